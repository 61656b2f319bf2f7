// tests/host/rename_section_test.cpp: the "[rename]" entries of wininit.ini's text.
#include "core/rename_section.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Insert(const char* text, const char* left, const char* right) {
  String s(text);
  InsertRenameEntry(s, left, right);
  return std::string(s.Text(), static_cast<size_t>(s.Length()));
}

// A line break goes before the header unless the text already ends in one, and a lone "\n" is
// enough. Empty text gets the break as well.
TEST(RenameSectionTest, AppendsTheSectionWhenAbsent) {
  EXPECT_EQ(Insert("", "NUL", "C:\\A.TXT"), "\r\n[rename]\r\nNUL=C:\\A.TXT");
  EXPECT_EQ(Insert("[other]\r\nx=1", "NUL", "C:\\A.TXT"),
            "[other]\r\nx=1\r\n[rename]\r\nNUL=C:\\A.TXT");
  EXPECT_EQ(Insert("[other]\r\nx=1\r\n", "NUL", "C:\\A.TXT"),
            "[other]\r\nx=1\r\n[rename]\r\nNUL=C:\\A.TXT");
  EXPECT_EQ(Insert("[other]\n", "D", "S"), "[other]\n[rename]\r\nD=S");
}

// Each new entry goes above the earlier ones, so the latest comes first in the section. The header
// is found in any case, and its own spelling is kept.
TEST(RenameSectionTest, NewEntriesGoDirectlyBelowTheHeader) {
  std::string once = Insert("[other]\r\nx=1", "NUL", "C:\\FIRST.TXT");
  String text(once.c_str());
  InsertRenameEntry(text, "C:\\DEST.DLL", "C:\\SOURCE.DLL");
  EXPECT_EQ(std::string(text.Text()),
            "[other]\r\nx=1\r\n[rename]\r\nC:\\DEST.DLL=C:\\SOURCE.DLL\r\nNUL=C:\\FIRST.TXT");
  EXPECT_EQ(Insert("[Rename]\r\nold=x\r\n[next]\r\n", "NUL", "C:\\B"),
            "[Rename]\r\nNUL=C:\\B\r\nold=x\r\n[next]\r\n");
}

// The undo of a run withdraws its own restart entries and nothing else.
TEST(RenameSectionTest, RemovesOnlyTheEntriesOfTheGivenSources) {
  struct Case {
    const char* text;
    const char* expected;
    bool removed;
  };
  const String sources[2] = {"C:\\TEMP\\XARU1.TMP", "C:\\TEMP\\XARU~1.TMP"};
  const Case cases[] = {
      {"[rename]\r\nC:\\A.TXT=c:\\temp\\xaru1.tmp\r\nNUL=C:\\B\r\n",
       "[rename]\r\nNUL=C:\\B\r\n", true},
      {"[rename]\r\nNUL=C:\\B\r\nC:\\A.TXT=C:\\TEMP\\XARU~1.TMP",
       "[rename]\r\nNUL=C:\\B\r\n", true},
      // The same right side in another section, a longer name, no section: all stay.
      {"[other]\r\nx=C:\\TEMP\\XARU1.TMP\r\n[rename]\r\nNUL=C:\\TEMP\\XARU1.TMPX\r\n",
       "[other]\r\nx=C:\\TEMP\\XARU1.TMP\r\n[rename]\r\nNUL=C:\\TEMP\\XARU1.TMPX\r\n", false},
      {"", "", false},
      // A section left empty goes with its header; what InsertRenameEntry made of nothing becomes
      // blank.
      {"[Rename]\nD=C:\\TEMP\\XARU1.TMP\n[next]\nD=C:\\TEMP\\XARU1.TMP\n",
       "[next]\nD=C:\\TEMP\\XARU1.TMP\n", true},
      {"\r\n[rename]\r\nC:\\A.TXT=C:\\TEMP\\XARU1.TMP", "\r\n", true},
  };
  for (const Case& c : cases) {
    String text(c.text);
    EXPECT_EQ(RemoveRenameEntries(text, sources, 2), c.removed) << c.text;
    EXPECT_EQ(std::string(text.Text()), c.expected) << c.text;
  }
}

}  // namespace
