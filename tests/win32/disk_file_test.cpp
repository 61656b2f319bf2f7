// tests/win32/disk_file_test.cpp: DiskFile under wine: open results and their codes, the waits for
// a file that another program holds, block reads and writes with their texts, positions, ranges,
// appending, truncating and file times.
#include "core/disk_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/date_time.h"
#include "core/file_finder.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Drives DiskFile through real files: each test prepares content in a ScratchFolder, opens it with
// a set of flags, and checks the returned code, the error text, the position or the bytes left on
// disk. Open results are FileError codes, while block operations return a bool and leave their
// reason in ErrorText. Content and times are checked after Close by separate helpers, so they show
// what reached the disk and not what the object believes. One object may be opened again after
// use, and several tests rely on that.
TEST(DiskFileTest, OpenFailuresHaveTheirCodesAndTexts) {
  ScratchFolder scratch;
  ASSERT_TRUE(PutFile(scratch.Join("exists.txt"), "x"));
  const struct {
    std::string name;
    int32_t flags;
    FileError code;
    const char* text;
  } cases[] = {
      {"missing.txt", DiskFile::kReadExisting, kFileNotFound, "The file was not found."},
      {"no-dir\\a.txt", DiskFile::kOpenOrCreate, kFileDirectoryMissing,
       "The directory does not exist."},
      {"exists.txt", DiskFile::kCreateNew, kFileExists, "The file already exists."},
      {"", DiskFile::kOpenExisting, kFileInvalidName, "The filename is invalid."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiskFile file;
    // The empty name is passed as it is; joined to the scratch folder it would no longer be empty
    // and would miss the invalid-name case.
    String name = c.name.empty() ? String() : scratch.JoinString(c.name);
    EXPECT_EQ(file.OpenRequired(name, c.flags), c.code);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ(file.ErrorText().Text(), c.text);
  }
  // Refused for another reason than the read-only attribute: a directory.
  DiskFile directory;
  // Windows reports access denied for a directory as well as for a read-only file opened for
  // writing, so the system's code alone cannot separate kFileAccessDenied from kFileReadOnly.
  EXPECT_EQ(directory.Open(scratch.Path().c_str(), DiskFile::kOpenExisting), kFileAccessDenied);
}

TEST(DiskFileTest, ReadOnlyFileForWriting) {
  ScratchFolder scratch;
  std::string path = scratch.Join("readonly.txt");
  ASSERT_TRUE(PutFile(path, "x"));
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  DiskFile reader;
  // The attribute hinders writing, not reading, so this open must succeed.
  EXPECT_EQ(reader.Open(path.c_str(), DiskFile::kReadExisting), kFileOpened);
  reader.Close();
  // wine leaves the read-only attribute to the Unix permissions, which do not hold back root.
  HANDLE probe = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    // The attribute is taken off before leaving, since Windows does not delete a read-only file.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this user may write read-only files (wine run as root)";
  }
  DiskFile writer;
  EXPECT_EQ(writer.OpenRequired(path.c_str(), DiskFile::kOpenExisting), kFileReadOnly);
  EXPECT_STREQ(writer.ErrorText().Text(), "The file's Read-Only attribute is set.");
  // The system's last error must survive the search for the more exact code and the making of the
  // text, so a caller can still look it up.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(DiskFileTest, DispositionsCreateAndReplace) {
  ScratchFolder scratch;
  String name = scratch.JoinString("new.txt");
  DiskFile file;
  EXPECT_EQ(file.Open(name, DiskFile::kOpenExisting), kFileNotFound);
  EXPECT_EQ(file.Open(name, DiskFile::kOpenOrCreate), kFileOpened);
  EXPECT_TRUE(file.CanRead());
  EXPECT_TRUE(file.CanWrite());
  EXPECT_TRUE(WriteText(file, "hello"));
  file.Close();
  EXPECT_FALSE(file.CanRead());
  // Opening or creating keeps existing content, hence the 5 bytes of "hello"; kCreateAlways below
  // empties the file instead.
  EXPECT_EQ(file.Open(name, DiskFile::kOpenOrCreate), kFileOpened);
  EXPECT_EQ(file.Size(), 5);
  // The object is still open here: Open may be called again without a Close in between.
  EXPECT_EQ(file.Open(name, DiskFile::kCreateAlways), kFileOpened);
  EXPECT_EQ(file.Size(), 0);
  file.Close();
  EXPECT_EQ(file.Open(name, DiskFile::kCreateNew), kFileExists);
  // With kCloseAtOnce the result tells that the open worked, but no handle is kept, so IsOpen is
  // false.
  EXPECT_EQ(file.Open(name, DiskFile::kOpenExisting | DiskFile::kCloseAtOnce), kFileOpened);
  EXPECT_FALSE(file.IsOpen());
}

TEST(DiskFileTest, HeldFileIsLockedAfterTheRetries) {
  ScratchFolder scratch;
  std::string path = scratch.Join("held.txt");
  HeldFile holder(path);
  ASSERT_TRUE(holder.Holds());
  DiskFile file;
  // The holder stays for the whole test, so the waits run out and the sharing violation is turned
  // into kFileLocked.
  EXPECT_EQ(file.OpenRequired(path.c_str(), DiskFile::kReadExisting), kFileLocked);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_STREQ(file.ErrorText().Text(), "The file is locked by another application.");
  // kNoRetry changes the waiting, not the result code.
  EXPECT_EQ(file.Open(path.c_str(), DiskFile::kReadExisting | DiskFile::kNoRetry), kFileLocked);
}

TEST(DiskFileTest, OpenWaitsForAProgramThatLetsGo) {
  ScratchFolder scratch;
  std::string path = scratch.Join("held.txt");
  // A share mode of 0 makes other opens fail with a sharing violation until this handle is closed.
  HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  DiskFile file;
  {
    // Let go well within the five pauses of 100 ms.
    DelayedRelease release(holder, 100, false);
    // The first attempt meets the held file and a later one succeeds, so a passing lock must not
    // surface as an error.
    EXPECT_EQ(file.Open(path.c_str(), DiskFile::kReadExisting), kFileOpened);
  }
  EXPECT_TRUE(file.IsOpen());
}

TEST(DiskFileTest, BlockReadsAndWritesReportTheirFailures) {
  ScratchFolder scratch;
  String name = scratch.JoinString("data.bin");
  ASSERT_TRUE(PutFile(scratch.Join("data.bin"), "abc"));
  DiskFile file;
  char buffer[8] = {};
  EXPECT_FALSE(file.ReadBlock(buffer, 1));  // closed
  ASSERT_EQ(file.Open(name, DiskFile::kReadExisting), kFileOpened);
  // Zero bytes succeed even on a file opened for reading, whereas a single byte is refused.
  EXPECT_TRUE(file.WriteBlock("x", 0));
  EXPECT_FALSE(file.WriteBlock("x", 1));
  EXPECT_STREQ(file.ErrorText().Text(), "Write access denied");
  // The size is judged before the access: this file is not writable either, yet the text names the
  // block size.
  EXPECT_FALSE(file.WriteBlock("x", -1));
  EXPECT_STREQ(file.ErrorText().Text(), "Illegal block size");
  EXPECT_FALSE(file.ReadBlock(buffer, -3));
  EXPECT_STREQ(file.ErrorText().Text(), "Illegal block size -3");
  EXPECT_FALSE(file.ReadBlock(nullptr, 2));
  EXPECT_STREQ(file.ErrorText().Text(), "NULL block pointer");
  EXPECT_TRUE(file.ReadBlock(buffer, 0));
  // A success does not clear the last failure's text.
  EXPECT_STREQ(file.ErrorText().Text(), "NULL block pointer");
  EXPECT_TRUE(file.ReadBlock(buffer, 2));
  EXPECT_EQ(std::string(buffer, 2), "ab");
  // Two of the three bytes are used up, so one is left. A block that cannot be filled is a
  // failure, not a short read.
  EXPECT_FALSE(file.ReadBlock(buffer, 2));
  EXPECT_STREQ(file.ErrorText().Text(), "Read past end of file");
  // Truncating counts as writing and needs the same access.
  EXPECT_FALSE(file.Truncate());
  EXPECT_STREQ(file.ErrorText().Text(), "Write access denied");
  file.Close();

  DiskFile writer;
  ASSERT_EQ(writer.Open(name, DiskFile::kOpenExisting | DiskFile::kNoRead), kFileOpened);
  EXPECT_FALSE(writer.ReadBlock(buffer, 1));
  EXPECT_STREQ(writer.ErrorText().Text(), "Read access denied");
}

TEST(DiskFileTest, LargeWritesGoOutWhole) {
  ScratchFolder scratch;
  // Two full pieces and a rest of 12345 bytes make the write cross a piece border twice and end on
  // a short piece.
  std::string content(DiskFile::kWritePiece * 2 + 12345, '\0');
  // The second term breaks up the pattern, which would otherwise repeat every 256 bytes: offset 0
  // gives 0, but offset 1024 gives 7168 + 1, whose low byte is 1. Misplaced pieces then show up in
  // the comparison.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 1000);
  DiskFile file;
  ASSERT_EQ(file.Open(scratch.JoinString("big.bin"), DiskFile::kCreateAlways), kFileOpened);
  EXPECT_TRUE(file.WriteBlock(content.data(), static_cast<int32_t>(content.size())));
  file.Close();
  EXPECT_EQ(GetFile(scratch.Join("big.bin")), content);
}

TEST(DiskFileTest, PositionsStackAndReadsAtPositions) {
  ScratchFolder scratch;
  ASSERT_TRUE(PutFile(scratch.Join("data.txt"), "0123456789"));
  DiskFile file;
  EXPECT_EQ(file.Tell(), -1);
  EXPECT_EQ(file.Size(), -1);
  // A closed file counts as at its end, so a loop that reads until the end stops at once.
  EXPECT_TRUE(file.AtEnd());
  ASSERT_EQ(file.Open(scratch.JoinString("data.txt"), DiskFile::kReadExisting), kFileOpened);
  EXPECT_EQ(file.Size(), 10);
  EXPECT_TRUE(file.HasMore());
  EXPECT_TRUE(file.Seek(3));
  // With nothing pushed, the marker value comes back and the position stays at 3.
  EXPECT_EQ(file.PopPosition(), DiskFile::kNoPosition);
  EXPECT_EQ(file.Tell(), 3);
  // Pushes 3 and moves to 7; the next call pushes 7 and moves to the end at 10. The pops return in
  // reverse order, first 7 and then 3, and move the file there.
  EXPECT_TRUE(file.PushAndSeek(7));
  EXPECT_TRUE(file.PushAndSeekEnd());
  EXPECT_TRUE(file.AtEnd());
  EXPECT_FALSE(file.HasMore());
  EXPECT_EQ(file.PopPosition(), 7);
  EXPECT_EQ(file.Tell(), 7);
  EXPECT_EQ(file.PopPosition(), 3);
  EXPECT_EQ(file.Tell(), 3);

  char buffer[4] = {};
  EXPECT_TRUE(file.ReadAt(5, buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "567");
  EXPECT_EQ(file.Tell(), 3);
  // 8 + 3 passes the size of 10. The position must return to 3 after a failed read too.
  EXPECT_FALSE(file.ReadAt(8, buffer, 3));
  EXPECT_EQ(file.Tell(), 3);
  EXPECT_TRUE(file.ReadTail(buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "6789");
  // An empty tail is refused, unlike ReadBlock, which accepts a size of 0.
  EXPECT_FALSE(file.ReadTail(buffer, 0));
  EXPECT_TRUE(file.SeekFromEnd(2));
  EXPECT_EQ(file.Tell(), 8);
  EXPECT_FALSE(file.Seek(-1));
}

TEST(DiskFileTest, WholeAndRangeReads) {
  ScratchFolder scratch;
  ASSERT_TRUE(PutFile(scratch.Join("data.txt"), "0123456789"));
  ASSERT_TRUE(PutFile(scratch.Join("empty.txt"), ""));
  DiskFile file;
  String out("stale");
  EXPECT_FALSE(file.ReadAll(out));
  ASSERT_EQ(file.Open(scratch.JoinString("data.txt"), DiskFile::kReadExisting), kFileOpened);
  // A position in the middle shows that ReadAll starts from the beginning and afterwards returns
  // to where it was.
  file.Seek(4);
  EXPECT_TRUE(file.ReadAll(out));
  EXPECT_EQ(Str(out), "0123456789");
  EXPECT_EQ(file.Tell(), 4);
  const struct {
    int32_t pos;
    int32_t n;
    bool result;
    const char* text;
  } ranges[] = {
      {2, 3, true, "234"}, {0, 10, true, "0123456789"}, {10, 0, true, ""},
      {8, 3, false, ""},   {-1, 2, false, ""},          {2, -1, false, ""},
      {1, 0x7FFFFFFF, false, ""},
  };
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.pos);
    out = "stale";
    // A refused range also empties the output, so "stale" must vanish in either case. Position 10
    // with length 0 is still valid at the end of the file. Position 1 with length 0x7FFFFFFF would
    // overflow a 32-bit sum to a negative number, so the limit must be tested without that
    // addition.
    EXPECT_EQ(file.ReadRange(out, r.pos, r.n), r.result);
    EXPECT_EQ(Str(out), r.text);
  }
  ASSERT_EQ(file.Open(scratch.JoinString("empty.txt"), DiskFile::kReadExisting), kFileOpened);
  out = "stale";
  // An empty file is a success with empty text, not a failure.
  EXPECT_TRUE(file.ReadAll(out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(DiskFileTest, ReadTextStopsAtZeroOrEnd) {
  ScratchFolder scratch;
  // The count of 7 is needed because the text holds a zero byte: three characters, the zero, three
  // characters.
  ASSERT_TRUE(PutFile(scratch.Join("texts.bin"), std::string("one\0two", 7)));
  DiskFile file;
  ASSERT_EQ(file.Open(scratch.JoinString("texts.bin"), DiskFile::kReadExisting), kFileOpened);
  String text;
  EXPECT_TRUE(file.ReadText(text));
  EXPECT_EQ(Str(text), "one");
  EXPECT_TRUE(file.ReadText(text));
  EXPECT_EQ(Str(text), "two");
  // At the end of the file the call still succeeds and gives empty text, so its result cannot end
  // a reading loop; AtEnd or HasMore has to.
  EXPECT_TRUE(file.ReadText(text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST(DiskFileTest, AppendingAndTruncating) {
  ScratchFolder scratch;
  String name = scratch.JoinString("log.txt");
  ASSERT_TRUE(PutFile(scratch.Join("log.txt"), "line"));
  DiskFile file;
  ASSERT_EQ(file.Open(name, DiskFile::kOpenExisting), kFileOpened);
  file.Seek(1);
  // Adds the two bytes of a line break behind "line", making 6 bytes, and puts the position back
  // to 1.
  EXPECT_TRUE(file.EnsureFinalLineBreak());
  EXPECT_EQ(file.Tell(), 1);
  EXPECT_TRUE(file.EnsureFinalLineBreak());  // already ends with a line break
  EXPECT_TRUE(file.AppendText("more"));
  // A null text adds nothing and counts as success.
  EXPECT_TRUE(file.AppendText(nullptr));
  EXPECT_EQ(file.Tell(), 1);
  EXPECT_TRUE(file.Seek(6));
  // Cuts at the current position: the file is 10 bytes long with "more", and 6 keeps "line" and
  // its line break.
  EXPECT_TRUE(file.Truncate());
  file.Close();
  EXPECT_EQ(GetFile(scratch.Join("log.txt")), "line\r\n");

  ASSERT_EQ(file.Open(name, DiskFile::kOpenExisting | DiskFile::kAppend), kFileOpened);
  // kAppend puts the position at the end on opening, so the next write extends the file.
  EXPECT_EQ(file.Tell(), 6);
  EXPECT_TRUE(WriteText(file, "end"));
  file.Close();
  EXPECT_EQ(GetFile(scratch.Join("log.txt")), "line\r\nend");

  ASSERT_EQ(file.Open(scratch.JoinString("empty.txt"), DiskFile::kCreateAlways), kFileOpened);
  // An empty file has no unfinished line, so nothing is added.
  EXPECT_TRUE(file.EnsureFinalLineBreak());
  EXPECT_EQ(file.Size(), 0);
}

TEST(DiskFileTest, TemporaryModeMakesANewFileInTheTempFolder) {
  ScratchFolder scratch;
  DiskFile file;
  ASSERT_EQ(file.Open("ignored.txt", DiskFile::kTemporary), kFileOpened);
  // The given name is not used in this mode; Path tells which file was really made.
  std::string path = Str(file.Path());
  std::string folder = std::string(Process.TempDir.Text()) + "\\ZPK";
  EXPECT_EQ(path.compare(0, folder.size(), folder), 0) << path;
  EXPECT_TRUE(WriteText(file, "scratch"));
  file.Close();
  EXPECT_EQ(GetFile(path), "scratch");
  // Closing leaves the temporary file on disk, so whoever opened it has to delete it.
  DeleteFileA(path.c_str());
  EXPECT_FALSE(PathPresent(scratch.Join("ignored.txt")));
}

TEST(DiskFileTest, FileTimesAreStoredAsLocalTime) {
  ScratchFolder scratch;
  String name = scratch.JoinString("dated.txt");
  ASSERT_TRUE(PutFile(scratch.Join("dated.txt"), "x"));
  FileStamp written = {2007, 3, 5, 15, 7, 10};
  FileStamp created = {2001, 12, 24, 8, 30, 0};
  DiskFile file;
  EXPECT_FALSE(file.SetWriteTime(written));
  ASSERT_EQ(file.Open(name, DiskFile::kSetTimes), kFileOpened);
  EXPECT_TRUE(WriteText(file, "y"));
  // The time is set after the write, since writing would otherwise move it to the present.
  EXPECT_TRUE(file.SetWriteTime(written));
  EXPECT_TRUE(file.SetCreationTime(created));
  // A stamp without a date cannot be converted and is refused.
  EXPECT_FALSE(file.SetCreationTime(NoStamp()));
  file.Close();
  FileFinder finder;
  FileInfo info;
  ASSERT_TRUE(finder.GetInfo(name, &info));
  EXPECT_EQ(CompareStamps(info.lastWrite, written), 0);
  // wine keeps no creation time of its own on Linux file systems, so only the call is checked.

  // Both times through the handle that writes, the writes before them not flushed.
  ASSERT_EQ(file.Open(name, DiskFile::kCreateAlways), kFileOpened);
  EXPECT_TRUE(WriteText(file, "rewritten"));
  EXPECT_TRUE(file.SetStampTimes(created));
  EXPECT_FALSE(file.SetStampTimes(NoStamp()));
  file.Close();
  ASSERT_TRUE(finder.GetInfo(name, &info));
  EXPECT_EQ(CompareStamps(info.lastWrite, created), 0);
  EXPECT_EQ(GetFile(Str(name)), "rewritten");
}

}  // namespace
