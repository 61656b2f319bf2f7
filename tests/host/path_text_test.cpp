// tests/host/path_text_test.cpp: the path text helpers, by tables of paths and their parts.
#include "core/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies by length rather than up to the first zero, so a wrong length or an embedded zero shows
// up in the comparison.
std::string Str(const String& s) { return std::string(s.Text(), static_cast<size_t>(s.Length())); }

// Positions are zero-based and -1 means none. In "C:\dir\a.txt" the last separator is at 6 and the
// extension at 8, the index of its dot.
struct PartsCase {
  const char* path;
  const char* directory;
  const char* name;
  int32_t lastSeparator;
  int32_t extension;
};

// A drive's colon counts as a separator, so "C:a.txt" splits after index 1. The directory loses
// its final separator except at a drive root, where "C:\" must not turn into the drive-relative
// "C:". A dot in a directory name, as in "C:\dir.x\file", is no extension.
TEST(PathTextTest, DirectoryNameAndSeparators) {
  const PartsCase cases[] = {
      {"C:\\dir\\a.txt", "C:\\dir", "a.txt", 6, 8},
      {"C:\\a.txt", "C:\\", "a.txt", 2, 4},
      {"C:a.txt", "C:", "a.txt", 1, 3},
      {"file.txt", "", "file.txt", -1, 4},
      {"C:\\", "C:\\", "", 2, -1},
      {"C:\\dir\\", "C:\\dir", "", 6, -1},
      {"C:\\dir.x\\file", "C:\\dir.x", "file", 8, -1},
      {"\\\\server\\share\\f", "\\\\server\\share", "f", 14, -1},
      {"", "", "", -1, -1},
      // The last separator is looked for before the first ';' outside quotes only.
      {"C:\\a\\b;D:\\c\\d", "C:\\a", "d", 4, -1},
      {"\"C:\\a;b\"\\c", "\"C:\\a;b\"", "c", 8, -1},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LastSeparator(c.path), c.lastSeparator);
    EXPECT_EQ(ExtensionPos(c.path), c.extension);
    EXPECT_EQ(Str(DirectoryOf(c.path)), c.directory);
    EXPECT_EQ(Str(NameOf(c.path)), c.name);
  }
}

// DriveOf keeps a separator that follows the colon, DriveSpec stops at the colon, and DriveLetter
// gives the letter in upper case or 0. The first two leave the letter's case as it was, and a
// digit before the colon makes no drive.
TEST(PathTextTest, Drives) {
  EXPECT_EQ(Str(DriveOf("c:\\x")), "c:\\");
  EXPECT_EQ(Str(DriveOf("c:x")), "c:");
  EXPECT_EQ(Str(DriveOf("\\\\s\\x")), "");
  EXPECT_EQ(Str(DriveOf("1:\\")), "");
  EXPECT_EQ(Str(DriveSpec("d:\\x")), "d:");
  EXPECT_EQ(Str(DriveSpec("\\x")), "");
  EXPECT_EQ(DriveLetter("d:\\x"), 'D');
  EXPECT_EQ(DriveLetter("dx"), 0);
  EXPECT_EQ(DriveLetter(""), 0);
}

// These helpers change their argument, and the result tells whether anything was changed. The
// steps build on each other: the second StripExtension gets the "name" left by the first and has
// nothing to remove.
TEST(PathTextTest, EditingInPlace) {
  String path("C:\\dir\\name.ext");
  StripDirectory(path);
  EXPECT_EQ(Str(path), "name.ext");
  EXPECT_TRUE(StripExtension(path));
  EXPECT_EQ(Str(path), "name");
  EXPECT_FALSE(StripExtension(path));

  path = "C:\\dir\\name.ext";
  // The final separator stays here, unlike in the result of DirectoryOf.
  EXPECT_TRUE(KeepDirectory(path));
  EXPECT_EQ(Str(path), "C:\\dir\\");
  path = "name";
  EXPECT_FALSE(KeepDirectory(path));
  EXPECT_EQ(Str(path), "name");

  path = "name";
  // The dot is supplied when the extension comes without one, so "txt" and ".log" both end up with
  // a single dot.
  EXPECT_TRUE(AddExtensionIfNone(path, "txt"));
  EXPECT_EQ(Str(path), "name.txt");
  EXPECT_FALSE(AddExtensionIfNone(path, ".log"));
  path = "name";
  EXPECT_TRUE(AddExtensionIfNone(path, ".log"));
  EXPECT_EQ(Str(path), "name.log");
  // A path of blanks has no name to extend and is refused.
  path = "  ";
  EXPECT_FALSE(AddExtensionIfNone(path, "txt"));
  EXPECT_FALSE(AddExtensionIfNone(path, nullptr));
}

// Returns the directory and leaves the name in the argument; the separator between them is dropped
// from both unless it belongs to a drive root. "C:\dir\a.txt" gives "C:\dir" and "a.txt", while
// "C:\a.txt" gives "C:\" and "a.txt".
TEST(PathTextTest, CutDirectory) {
  const struct {
    const char* path;
    const char* cut;
    const char* rest;
  } cases[] = {
      {"C:\\dir\\a.txt", "C:\\dir", "a.txt"},
      {"C:\\a.txt", "C:\\", "a.txt"},
      {"C:a.txt", "C:", "a.txt"},
      {"\\a.txt", "", "\\a.txt"},  // a separator at 0 is not cut
      {"a.txt", "", "a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    String path(c.path);
    EXPECT_EQ(Str(CutDirectory(path)), c.cut);
    EXPECT_EQ(Str(path), c.rest);
  }
}

// The directory keeps its separator here, so directory and name put together give the text back.
// Empty text is the failing case; a bare name or a bare directory still succeeds with the other
// part empty.
TEST(PathTextTest, SplitPath) {
  const struct {
    const char* text;
    const char* dir;
    const char* name;
    bool result;
  } cases[] = {
      {"C:\\dir\\a.txt", "C:\\dir\\", "a.txt", true},
      {"C:\\dir\\", "C:\\dir\\", "", true},
      {"C:a.txt", "C:", "a.txt", true},
      {"a.txt", "", "a.txt", true},
      {"", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Filled beforehand to show that both outputs are overwritten, even when the result is false.
    String dir("junk"), name("junk");
    EXPECT_EQ(SplitPath(c.text, dir, name), c.result);
    EXPECT_EQ(Str(dir), c.dir);
    EXPECT_EQ(Str(name), c.name);
  }
}

// One separator ends up between the parts whether neither, one or both bring it. "C:" gets none,
// since adding it would turn a drive-relative path into one from the root. An empty part yields
// the other part unchanged.
TEST(PathTextTest, JoinPath) {
  const struct {
    const char* dir;
    const char* name;
    const char* joined;
  } cases[] = {
      {"C:\\", "a", "C:\\a"},          {"C:\\dir", "\\a", "C:\\dir\\a"},
      {"C:\\dir\\", "\\a", "C:\\dir\\a"}, {"C:", "a", "C:a"},
      {"C:\\dir", "a", "C:\\dir\\a"},   {"", "a", "a"},
      {"C:\\dir", "", "C:\\dir"},       {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " + " + c.name);
    EXPECT_EQ(Str(JoinPath(c.dir, c.name)), c.joined);
  }
}

// What is missing is taken from the base: "\file" needs its drive, "C:data" keeps its own drive
// and takes the base's directory, giving "C:\app\data". The base must itself be absolute, so
// "relative" and "D:app" are refused, and a share has no drive to lend to "\file". False also
// covers a path that is already absolute. Blanks are trimmed even on failure: "   " comes back
// empty.
TEST(PathTextTest, MakeAbsolute) {
  const struct {
    const char* path;
    const char* base;
    bool result;
    const char* after;
  } cases[] = {
      {"sub\\file", "D:\\app", true, "D:\\app\\sub\\file"},
      {"sub\\file", "D:\\app\\", true, "D:\\app\\sub\\file"},
      {"  sub  ", "  D:\\app", true, "D:\\app\\sub"},
      {"\\file", "D:\\app", true, "D:\\file"},
      {"C:data", "D:\\app", true, "C:\\app\\data"},
      {"C:data", "D:\\", true, "C:\\data"},
      {"C:\\x", "D:\\app", false, "C:\\x"},
      {"\\\\srv\\x", "D:\\app", false, "\\\\srv\\x"},
      {"\\file", "\\\\srv\\share", false, "\\file"},
      {"file", "\\\\srv\\share", true, "\\\\srv\\share\\file"},
      {"file", "relative", false, "file"},
      {"file", "D:app", false, "file"},
      {"   ", "D:\\app", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " against " + c.base);
    String path(c.path);
    EXPECT_EQ(MakeAbsolute(path, c.base), c.result);
    EXPECT_EQ(Str(path), c.after);
  }
  String path("file");
  EXPECT_FALSE(MakeAbsolute(path, nullptr));
}

// Leading blanks are skipped. "C:x" depends on the drive's current directory and "\x" on the
// current drive, so neither is absolute.
TEST(PathTextTest, IsAbsolute) {
  EXPECT_TRUE(IsAbsolute("C:\\x"));
  EXPECT_TRUE(IsAbsolute("  \\\\srv\\x"));
  EXPECT_FALSE(IsAbsolute("C:x"));
  EXPECT_FALSE(IsAbsolute("\\x"));
  EXPECT_FALSE(IsAbsolute("1:\\x"));
  EXPECT_FALSE(IsAbsolute(""));
}

// A colon is accepted just after a drive letter and quotes just around the whole path. The star
// flag admits '*' but not '?', the wildcard flag both. Blanks pass unless kPathTrimFirst reduces
// them to an empty path, which is refused.
TEST(PathTextTest, IsValidPath) {
  const struct {
    const char* path;
    int32_t flags;
    bool valid;
  } cases[] = {
      {"C:\\Program Files\\App", 0, true},
      {"\"C:\\Program Files\\App\"", 0, true},
      {"relative\\dir", 0, true},
      {"C:\\a*b", 0, false},
      {"C:\\a*b", kPathAllowStar, true},
      {"C:\\a?b", kPathAllowStar, false},
      {"C:\\a?b", kPathAllowWildcards, true},
      {"C:\\a*b", kPathAllowWildcards, true},
      {"1:\\dir", 0, false},
      {"C:\\a:b", 0, false},
      {"C:\\a;b", 0, false},
      {"C:/a", 0, false},
      {"C:\\a|b", 0, false},
      {"C:\\a<b", 0, false},
      {"C:\\a\"b", 0, false},
      {"", 0, false},
      {"  ", 0, true},
      {"  ", kPathTrimFirst, false},
      {"\"\"", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsValidPath(c.path, c.flags), c.valid);
  }
}

// SamePath trims outer blanks and drops one trailing separator, so "C:\Dir\\" still differs from
// "c:\dir". SamePathLoose drops both separators but keeps a leading blank. Both ignore letter
// case, and an empty path equals a lone separator.
TEST(PathTextTest, SamePath) {
  EXPECT_TRUE(SamePath(" C:\\Dir\\ ", "c:\\dir"));
  EXPECT_FALSE(SamePath("C:\\Dir\\\\", "c:\\dir"));
  EXPECT_TRUE(SamePathLoose("C:\\Dir\\\\", "c:\\dir"));
  EXPECT_FALSE(SamePathLoose(" C:\\Dir", "c:\\dir"));
  EXPECT_FALSE(SamePath("C:\\Dir1", "c:\\dir"));
  EXPECT_TRUE(SamePath("", "\\"));
}

// Dots are refused just when they are the whole name, "." or "..", which stand for directories;
// "...x" is an ordinary name.
TEST(PathTextTest, EntryNames) {
  EXPECT_TRUE(IsValidEntryName("file.txt"));
  EXPECT_TRUE(IsValidEntryName("...x"));
  for (const char* bad : {"", ".", "..", "a/b", "a\"b", "a<b", "a>b", "a|b", "a*b", "a?b", "a:b",
                          "a;b"}) {
    EXPECT_FALSE(IsValidEntryName(bad)) << bad;
  }
  EXPECT_FALSE(IsValidEntryName(nullptr));
}

}  // namespace
