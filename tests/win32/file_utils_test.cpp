// tests/win32/file_utils_test.cpp: the whole-file operations under wine.
#include "core/file_utils.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/path_text.h"
#include "process/process_state.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Checks reading, writing, appending to and comparing whole files by setting up content with
// PutFile and looking at the result with GetFile, so that the functions under test do not vouch
// for each other. Each test has its own ScratchFolder, except the one for WriteTempFile, which
// picks its own place and name. Empty names, missing files and null data are tried beside the
// normal cases.
TEST(FileUtilsTest, ReadFileToString) {
  ScratchFolder scratch;
  // The explicit length keeps the zero byte and the "b" after it.
  ASSERT_TRUE(PutFile(scratch.Join("data.bin"), std::string("a\0b", 3)));
  ASSERT_TRUE(PutFile(scratch.Join("empty.bin"), ""));
  // Filled beforehand, here and before the next reads, so that an empty result proves that the
  // call cleared it, on failure too.
  String out("stale");
  EXPECT_EQ(ReadFileToString(scratch.JoinString("data.bin"), out), kFileOpened);
  EXPECT_EQ(Str(out), std::string("a\0b", 3));
  out = "stale";
  EXPECT_EQ(ReadFileToString(scratch.JoinString("empty.bin"), out), kFileOpened);
  EXPECT_TRUE(out.IsEmpty());
  out = "stale";
  EXPECT_EQ(ReadFileToString(scratch.JoinString("missing.bin"), out), kFileNotFound);
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_EQ(ReadFileToString(String(), out), kFileInvalidName);
}

TEST(FileUtilsTest, WriteFileFromBytes) {
  ScratchFolder scratch;
  String name = scratch.JoinString("out.txt");
  EXPECT_TRUE(WriteFileFromBytes(name, "measured text", String::kAll));
  EXPECT_EQ(GetFile(scratch.Join("out.txt")), "measured text");
  // Only three bytes are taken, and the 13 bytes written before must not show behind them.
  EXPECT_TRUE(WriteFileFromBytes(name, "abcdef", 3));
  EXPECT_EQ(GetFile(scratch.Join("out.txt")), "abc");
  // Null data gives an empty file, whatever the length says.
  EXPECT_TRUE(WriteFileFromBytes(name, nullptr, 5));
  EXPECT_EQ(GetFile(scratch.Join("out.txt")), "");
  EXPECT_TRUE(WriteFileFromBytes(name, String("from a string")));
  EXPECT_EQ(GetFile(scratch.Join("out.txt")), "from a string");
  EXPECT_FALSE(WriteFileFromBytes(String(), "x", 1));
  EXPECT_FALSE(WriteFileFromBytes(scratch.JoinString("no-dir\\out.txt"), "x", 1));
}

TEST(FileUtilsTest, WriteTempFileHandsTheNameBack) {
  InitSystemDefaults();
  String name;
  ASSERT_TRUE(WriteTempFile("temporary", String::kAll, name));
  EXPECT_EQ(Str(NameOf(name)).substr(0, 3), "ZPK");
  EXPECT_EQ(GetFile(Str(name)), "temporary");
  // The file outlives the call, so deleting it is up to the caller.
  EXPECT_TRUE(DeleteFileA(name.Text()));
}

TEST(FileUtilsTest, SameContentsComparesEveryChunk) {
  ScratchFolder scratch;
  // Two full chunks and a rest of 100 bytes. The changed byte below lies at offset 50 of that
  // rest, so only a comparison that reaches the last, partial chunk finds it.
  std::string content(kCompareChunk * 2 + 100, 'q');
  ASSERT_TRUE(PutFile(scratch.Join("data.bin"), content));
  String name = scratch.JoinString("data.bin");
  int32_t size = static_cast<int32_t>(content.size());
  EXPECT_TRUE(SameContents(name, content.data(), size));
  std::string late = content;
  late[kCompareChunk * 2 + 50] = 'r';
  EXPECT_FALSE(SameContents(name, late.data(), size));
  // All bytes up to the shorter size agree, so the length alone makes the difference.
  EXPECT_FALSE(SameContents(name, content.data(), size - 1));
  EXPECT_FALSE(SameContents(scratch.JoinString("missing.bin"), content.data(), size));
  ASSERT_TRUE(PutFile(scratch.Join("empty.bin"), ""));
  EXPECT_TRUE(SameContents(scratch.JoinString("empty.bin"), nullptr, 0));
}

TEST(FileUtilsTest, FileExistsAlsoWhenHeld) {
  ScratchFolder scratch;
  std::string path = scratch.Join("held.txt");
  EXPECT_FALSE(FileExists(path.c_str()));
  HeldFile holder(path);
  ASSERT_TRUE(holder.Holds());
  // The answer must not depend on being able to open the file.
  EXPECT_TRUE(FileExists(path.c_str()));
  EXPECT_FALSE(FileExists(scratch.Path().c_str()));  // a directory is not a file
  EXPECT_FALSE(FileExists(String()));
}

TEST(FileUtilsTest, AppendTextToFile) {
  ScratchFolder scratch;
  String name = scratch.JoinString("log.txt");
  EXPECT_FALSE(AppendTextToFile(name, "x", kAppendExistingOnly));
  EXPECT_FALSE(PathPresent(scratch.Join("log.txt")));
  EXPECT_TRUE(AppendTextToFile(name, "first", 0));
  EXPECT_TRUE(AppendTextToFile(name, "second", kAppendLineBreakFirst));
  // The line break is added even when the text begins with one, which gives the empty line before
  // "third".
  EXPECT_TRUE(AppendTextToFile(name, "\r\nthird", kAppendLineBreakFirst | kAppendExistingOnly));
  EXPECT_TRUE(AppendTextToFile(name, nullptr, 0));
  EXPECT_EQ(GetFile(scratch.Join("log.txt")), "first\r\nsecond\r\n\r\nthird");
  EXPECT_FALSE(AppendTextToFile(String(), "x", 0));
}

// The file is opened without sharing, so a program that holds it makes the open fail (after the
// open's own waits) rather than the write.
TEST(FileUtilsTest, AppendTextToFileFailsOnAHeldFile) {
  ScratchFolder scratch;
  std::string path = scratch.Join("held.txt");
  ASSERT_TRUE(PutFile(path, "start"));
  {
    HeldFile holder(path);
    ASSERT_TRUE(holder.Holds());
    EXPECT_FALSE(AppendTextToFile(path.c_str(), "-end", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  // The failed append changed nothing, and once the holder is gone the same text goes in.
  EXPECT_EQ(GetFile(path), "start");
  EXPECT_TRUE(AppendTextToFile(path.c_str(), "-end", kAppendExistingOnly));
  EXPECT_EQ(GetFile(path), "start-end");
}

}  // namespace
