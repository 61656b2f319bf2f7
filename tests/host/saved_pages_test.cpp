// tests/host/saved_pages_test.cpp: which names the saved read-me and licence pages get.
#include "install/saved_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/string_test_util.h"

namespace {

std::vector<std::string> Names(std::vector<const char*> pages, const char* base) {
  Vector<String> list;
  for (const char* page : pages) list.Append(String(page));
  Vector<String> names = SavedPageNames(list, base);
  std::vector<std::string> out;
  for (int32_t i = 0; i < names.Count(); ++i) out.push_back(Bytes(names[i]));
  return out;
}

using Expected = std::vector<std::string>;

TEST(SavedPageNames, OneNonEmptyPageAtTheEndIsTheSingleName) {
  EXPECT_EQ(Names({"Read me."}, "readme"), Expected({"readme.txt"}));
  EXPECT_EQ(Names({"", "", "Read me."}, "eula"), Expected({"", "", "eula.txt"}));
}

TEST(SavedPageNames, OtherwiseNonEmptyPagesAreCountedFromOne) {
  EXPECT_EQ(Names({"Inserted text", "Read me."}, "readme"), Expected({"readme1.txt", "readme2.txt"}));
  EXPECT_EQ(Names({"a", "", "b"}, "eula"), Expected({"eula1.txt", "", "eula2.txt"}));
  // The only non-empty page is not the last entry of the list: it is numbered.
  EXPECT_EQ(Names({"a", ""}, "readme"), Expected({"readme1.txt", ""}));
}

TEST(SavedPageNames, NoPagesNoNames) {
  EXPECT_EQ(Names({}, "readme"), Expected());
  EXPECT_EQ(Names({"", ""}, "readme"), Expected({"", ""}));
}

}  // namespace
