// tests/host/builder_system_test.cpp: the builder's system halves (code pages, temporary files,
// path facts, paths), run on the host and, against their Win32 halves, under wine: the same
// expectations hold for both, so the two builders write the same installers.
#include <errno.h>
#include <unistd.h>
#include <utime.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "builder/ansi_text.h"
#include "builder/file_stamp.h"
#include "builder/host_paths.h"
#include "builder/path_facts.h"
#include "builder/temporary_file.h"
#include "tests/host/builder_test_util.h"

namespace {

// Checks the builder's system functions against literal results, so an expectation depends on
// neither the machine's time zone nor its code page. The tests share no state. Those that touch
// the disk make their own ScratchDirectory, which removes whatever they leave behind, and Contents
// reads files back in binary so that the comparison is byte for byte.
std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(BuilderCodePages, ConvertBothWaysWithTheSystemsTables) {
  struct Case {
    const char* utf8;
    int codePage;
    const char* ansi;
  };
  // Each row is checked in both directions, so it may hold only text that survives the round trip.
  // The euro sign, three bytes in UTF-8, is the single byte 80 in page 1252, while the first
  // character of the 932 row becomes the pair 93 FA.
  const Case cases[] = {
      {"Caf\xC3\xA9 \xE2\x82\xAC", 1252, "Caf\xE9 \x80"},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2"},
      {"\xE6\x97\xA5\xE6\x9C\xAC.txt", 932, "\x93\xFA\x96\x7B.txt"},
      {"\xED\x95\x9C", 949, "\xC7\xD1"},
      {"\xE0\xB8\x81", 874, "\xA1"},
      {"", 1252, ""},
  };
  for (const Case& c : cases) {
    std::string ansi, fault;
    EXPECT_TRUE(ToAnsi(c.utf8, c.codePage, ansi, fault)) << c.codePage << ": " << fault;
    EXPECT_EQ(c.ansi, ansi) << c.codePage;
    EXPECT_EQ(c.utf8, FromAnsi(c.ansi, c.codePage)) << c.codePage;
  }
}

TEST(BuilderCodePages, NameTheFirstCharacterThePageLacks) {
  struct Case {
    const char* utf8;
    int codePage;
    const char* fault;
  };
  // The position in the message counts UTF-8 bytes from 1: "abc" fills bytes 1 to 3, so the next
  // character is at byte 4. The literal with FF is split because "\xFFb" would be read as one
  // longer hex escape.
  const Case cases[] = {
      {"abc\xE6\x97\xA5", 1252, "the character \"\xE6\x97\xA5\" (byte 4) has no place in code page 1252"},
      // A look-alike would be a different name: no best-fit mapping of A with macron to A.
      {"\xC4\x80", 1252, "the character \"\xC4\x80\" (byte 1) has no place in code page 1252"},
      {"a\xFF" "b", 1252, "the character \"\xFF\" (byte 2) has no place in code page 1252"},
      {"x", 12345, "code page 12345 is not known"},
  };
  for (const Case& c : cases) {
    std::string ansi, fault;
    EXPECT_FALSE(ToAnsi(c.utf8, c.codePage, ansi, fault)) << c.utf8;
    EXPECT_EQ(c.fault, fault);
  }
  EXPECT_EQ("a?", FromAnsi("a\x93", 932));  // a lead byte without its second byte
  EXPECT_TRUE(IsAnsiCodePage(1252));
  // 850 is an OEM (DOS) page, so it is refused although it is a real code page.
  EXPECT_FALSE(IsAnsiCodePage(850));
}

TEST(BuilderTemporaryFiles, AreNewBinaryFilesThatReplaceTheFinalOne) {
  ScratchDirectory scratch;
  std::string final = scratch.Write("Setup.exe", "old");
  std::string first, second;
  // Both calls get the same prefix while the first file still exists, so the function itself must
  // make the names differ.
  int one = CreateTemporaryFile(final + ".tmp-", first);
  int two = CreateTemporaryFile(final + ".tmp-", second);
  ASSERT_GE(one, 0);
  ASSERT_GE(two, 0);
  EXPECT_NE(first, second);
  // The length is given because the zero byte would otherwise end the string after six bytes.
  const std::string bytes("a\nb\r\n\x1A\0z", 8);  // no line-end or end-of-file translation
  EXPECT_EQ(static_cast<ssize_t>(bytes.size()), write(one, bytes.data(), bytes.size()));
  // Both files are closed before the move, since Windows normally refuses to rename an open file.
  EXPECT_EQ(0, close(one));
  EXPECT_EQ(0, close(two));
  EXPECT_EQ(bytes, Contents(first));
  // The target already holds "old", so success here means that an existing file is replaced.
  EXPECT_TRUE(MoveFileOver(first, final));
  EXPECT_EQ(bytes, Contents(final));
  EXPECT_EQ(PathKind::kMissing, FactsOfPath(first).kind);
  // Cleared so that a value left by an earlier call cannot satisfy the ENOENT check below.
  errno = 0;
  EXPECT_FALSE(MoveFileOver(first, final));
  EXPECT_EQ(ENOENT, errno);

  std::string folder;
  ASSERT_TRUE(CreateTemporaryFolder(final + ".sign-", folder));
  EXPECT_EQ(PathKind::kFolder, FactsOfPath(folder).kind);
  std::string again;
  ASSERT_TRUE(CreateTemporaryFolder(final + ".sign-", again));
  EXPECT_NE(folder, again);
}

TEST(BuilderPathFacts, GiveKindSizeAndUniversalTime) {
  ScratchDirectory scratch;
  std::string file = scratch.Write("bin/app.exe", "12345");
  // Access time and modification time, in seconds since 1970 UTC.
  utimbuf times = {1700000000, 1700000000};
  ASSERT_EQ(0, utime(file.c_str(), &times));
  PathFacts facts = FactsOfPath(file);
  EXPECT_EQ(PathKind::kFile, facts.kind);
  EXPECT_EQ(5u, facts.size);
  EXPECT_EQ(1700000000, facts.modified);
  StampFields stamp;
  ASSERT_TRUE(StampOfFile(file, stamp));
  EXPECT_EQ("2023-11-14 22:13:20", StampText(stamp));
  EXPECT_EQ(PathKind::kFolder, FactsOfPath(scratch.Path("bin")).kind);
  EXPECT_EQ(PathKind::kMissing, FactsOfPath(scratch.Path("none.exe")).kind);
  // A folder exists but gets no stamp; only the return value is checked.
  EXPECT_FALSE(StampOfFile(scratch.Path("bin"), stamp));
}

TEST(BuilderPathFacts, StampsFromUnixTimes) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // -1 catches division that rounds toward zero, which would land in 1970. 2000 is a leap year
  // because 400 divides it, and the last value does not fit a signed 32-bit time.
  const Case cases[] = {{0, "1970-01-01 00:00:00"}, {-1, "1969-12-31 23:59:59"},
                        {951782400, "2000-02-29 00:00:00"}, {4102444799, "2099-12-31 23:59:59"}};
  for (const Case& c : cases) EXPECT_EQ(c.text, StampText(StampFromUnixTime(c.seconds))) << c.seconds;
}

TEST(BuilderHostPaths, SeparateFoldersAsTheSystemDoes) {
  EXPECT_EQ(3u, LastSeparator("a/b/c"));
  EXPECT_EQ(std::string::npos, LastSeparator("c"));
  EXPECT_TRUE(IsAbsolutePath("/x"));
  EXPECT_FALSE(IsAbsolutePath("x/y"));
  // A separator already at the end is not doubled.
  EXPECT_EQ(JoinPath("a/", "b"), "a/b");
#ifdef _WIN32
  EXPECT_EQ(1u, LastSeparator("a\\b"));
  EXPECT_TRUE(IsAbsolutePath("C:\\x"));
  EXPECT_TRUE(IsAbsolutePath("C:/x"));
  // A drive letter without a slash is relative to the current directory of that drive.
  EXPECT_FALSE(IsAbsolutePath("C:x"));
  EXPECT_EQ("a\\b", JoinPath("a", "b"));
  EXPECT_NE("", BuilderDirectory());
#else
  // Outside Windows a backslash is an ordinary character in a file name.
  EXPECT_EQ(std::string::npos, LastSeparator("a\\b"));
  EXPECT_FALSE(IsAbsolutePath("C:\\x"));
  EXPECT_EQ("a/b", JoinPath("a", "b"));
#endif
}

}  // namespace
