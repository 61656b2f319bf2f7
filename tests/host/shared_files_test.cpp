// tests/host/shared_files_test.cpp: the shared list with its markers and the shared-files text.
#include "install/shared_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/string_test_util.h"

namespace {

// Copies the list into standard strings, so that a failed comparison prints the items with their
// markers.
std::vector<std::string> Items(const Vector<String>& list) {
  std::vector<std::string> items;
  for (int32_t i = 0; i < list.Count(); ++i) items.push_back(Bytes(list[i]));
  return items;
}

using Texts = std::vector<std::string>;

TEST(SharedFiles, KindsJoinTheListsWithTheirMarkers) {
  // The three lists are global and outlive a test, so they are emptied before use and again at the
  // end.
  ClearSharedLists();
  struct {
    uint32_t kind;
    uint32_t flags;
    const char* path;
  } entries[] = {
      {0, 0, "C:\\App\\a.exe"},  {1, 0, "C:\\Shared\\b.dll"}, {1, kPermanent, "C:\\Shared\\c.dll"},
      {6, 0, "C:\\Sys\\d.dll"},  {7, 0, "C:\\Sys\\e.dll"},    {8, 0, "C:\\Sys\\f.tlb"},
      {7, kPermanent, "C:\\Sys\\g.dll"}, {4, 0, "C:\\Fonts\\h.ttf"}, {9, 0, "C:\\App\\i.dll"},
  };
  for (const auto& e : entries) {
    FileEntry entry;
    entry.Kind = e.kind;
    entry.Flags = e.flags;
    AddSharedEntry(entry, String(e.path));
  }
  // Kinds 0, 4 and 9 leave no item. Kind 1 stays unmarked unless permanent, kind 6 ends in a
  // blank, kind 7 in '^' and kind 8 in \xA9. For the permanent kind 7 file g.dll the blank takes
  // the place of '^'.
  EXPECT_EQ(Items(SharedList),
            Texts({"C:\\Shared\\b.dll", "C:\\Shared\\c.dll ", "C:\\Sys\\d.dll ", "C:\\Sys\\e.dll^",
                   "C:\\Sys\\f.tlb\xA9", "C:\\Sys\\g.dll "}));
  // These paths carry no marker, and g.dll is listed although its shared item lost the '^'.
  EXPECT_EQ(Items(ComServerList), Texts({"C:\\Sys\\e.dll", "C:\\Sys\\g.dll"}));
  EXPECT_EQ(Items(TypeLibraryList), Texts({"C:\\Sys\\f.tlb"}));
  ClearSharedLists();
  EXPECT_TRUE(SharedList.IsEmpty() && ComServerList.IsEmpty() && TypeLibraryList.IsEmpty());
}

TEST(SharedFiles, ItemPathsLoseOneMarker) {
  EXPECT_EQ(Bytes(SharedItemPath(String("C:\\a.dll^"))), "C:\\a.dll");
  EXPECT_EQ(Bytes(SharedItemPath(String("C:\\a.dll "))), "C:\\a.dll");
  EXPECT_EQ(Bytes(SharedItemPath(String("C:\\a.tlb\xA9"))), "C:\\a.tlb");
  EXPECT_EQ(Bytes(SharedItemPath(String("C:\\a.dll"))), "C:\\a.dll");
  // Only the last character is taken off, so one of the two blanks stays.
  EXPECT_EQ(Bytes(SharedItemPath(String("C:\\a.dll  "))), "C:\\a.dll ");
}

TEST(SharedFiles, TheTextIsQuotedItemsSeparatedBySemicolons) {
  String text;
  AppendSharedItem(text, String("C:\\Shared\\b.dll"));
  // The marker goes inside the quotes and so survives until SharedItemPath removes it.
  AppendSharedItem(text, String("C:\\Sys\\e.dll^"));
  AppendSharedItem(text, String("C:\\Sys\\d.dll "));
  EXPECT_EQ(Bytes(text), "\"C:\\Shared\\b.dll\";\"C:\\Sys\\e.dll^\";\"C:\\Sys\\d.dll \"");

  Texts popped;
  // Each call takes the first item off the text and returns it without quotes; an empty result
  // ends the loop.
  for (String item = PopSharedItem(text); !item.IsEmpty(); item = PopSharedItem(text)) {
    popped.push_back(Bytes(SharedItemPath(item)));
  }
  EXPECT_EQ(popped, Texts({"C:\\Shared\\b.dll", "C:\\Sys\\e.dll", "C:\\Sys\\d.dll"}));
  EXPECT_TRUE(text.IsEmpty());

  // An item without an opening quote stops the reading: the result is empty and the text stays as
  // it was, even with a quoted item behind it.
  String unquoted = "C:\\a.dll;\"C:\\b.dll\"";
  EXPECT_TRUE(PopSharedItem(unquoted).IsEmpty());
  EXPECT_EQ(Bytes(unquoted), "C:\\a.dll;\"C:\\b.dll\"");
  // A quoted empty item gives the same result as the end of the text, so a loop like the one above
  // would stop before b.dll.
  String empty = "\"\";\"C:\\b.dll\"";
  EXPECT_TRUE(PopSharedItem(empty).IsEmpty());
}

}  // namespace
