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

}  // namespace
