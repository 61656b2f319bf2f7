// tests/host/pending_moves_test.cpp: withdrawing pairs from the NT family's list of restart moves.
#include "core/pending_moves.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Removed(const std::string& list, bool expected) {
  const String sources[2] = {"C:\\Temp\\xaru1.tmp", "C:\\TEMP\\XARU~1.TMP"};
  String bytes(list.data(), static_cast<int32_t>(list.size()));
  EXPECT_EQ(RemovePendingMoves(bytes, sources, 2), expected);
  return std::string(bytes.Data() ? bytes.Data() : "", static_cast<size_t>(bytes.Length()));
}

std::string List(std::initializer_list<const char*> strings) {
  std::string list;
  for (const char* text : strings) list.append(text).push_back('\0');
  list.push_back('\0');
  return list;
}

TEST(PendingMovesTest, OnlyThePairsOfTheSourcesGo) {
  // A replacement (with "!"), then another program's deletion.
  EXPECT_EQ(Removed(List({"\\??\\C:\\TEMP\\XARU1.TMP", "!\\??\\C:\\App\\a.dll",
                          "\\??\\C:\\other.tmp", ""}), true),
            List({"\\??\\C:\\other.tmp", ""}));
  // The short form, and a deletion of the source itself.
  EXPECT_EQ(Removed(List({"\\??\\C:\\other.tmp", "", "\\??\\c:\\temp\\xaru~1.tmp", "",
                          "\\??\\C:\\Temp\\xaru1.tmp", "!\\??\\C:\\b"}), true),
            List({"\\??\\C:\\other.tmp", ""}));
  // The last pair gone leaves the list's end alone.
  EXPECT_EQ(Removed(List({"\\??\\C:\\Temp\\xaru1.tmp", "!\\??\\C:\\b"}), true), List({}));
}

TEST(PendingMovesTest, OtherListsStayAsTheyAre) {
  for (const std::string& list :
       {List({"\\??\\C:\\Temp\\xaru1.tmpx", "", "\\??\\C:\\x", "!\\??\\C:\\Temp\\xaru1.tmp"}),
        List({}), std::string(), std::string("\\??\\C:\\Temp\\xaru1.tmp")}) {
    EXPECT_EQ(Removed(list, false), list);
  }
}

}  // namespace
