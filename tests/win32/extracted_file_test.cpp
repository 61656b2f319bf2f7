// tests/win32/extracted_file_test.cpp: WriteExtractedFile: new and existing destinations, the
// stamp and the attribute mask, and a held destination that stays exactly as it was.
#include "install/extracted_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "archive/file_entry.h"
#include "archive/install_settings.h"
#include "core/disk_file.h"
#include "core/file_finder.h"
#include "core/file_utils.h"
#include "install/journal_writer.h"
#include "process/process_state.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Checks that WriteExtractedFile puts content, stamp and attributes on a new or an existing
// destination, and that a refused replacement leaves the old file and adds to the report. Write
// supplies the usual arguments, and the results are read from disk by GetFile, WrittenAt and the
// system's attribute call. The product flags in Settings are shared by the whole process, so tests
// that set one clear it at the end.
const FileStamp kStamp = {2024, 5, 31, 18, 30, 7};

bool Write(const String& path, const std::string& data, String& report,
           uint32_t attributes = kKeepAttributes, const FileStamp& stamp = kStamp) {
  return WriteExtractedFile(path, BytesContent(data.data(), static_cast<int32_t>(data.size())),
                            stamp, report, attributes, false);
}

FileStamp WrittenAt(const String& path) {
  FileInfo info;
  FileFinder().GetInfo(path, &info);
  return info.lastWrite;
}

TEST(WriteExtractedFileTest, NewAndExistingFilesGetTheContentAndTheStamp) {
  ScratchFolder folder;
  String report;
  String path = folder.JoinString("app.exe");
  ASSERT_TRUE(Write(path, "first", report));
  EXPECT_EQ(GetFile(Str(path)), "first");
  EXPECT_EQ(CompareStamps(WrittenAt(path), kStamp), 0);
  // Without a stamp the replacement must not inherit the old file's time, which was kStamp.
  ASSERT_TRUE(Write(path, "second, longer", report, kKeepAttributes, NoStamp()));
  EXPECT_EQ(GetFile(Str(path)), "second, longer");
  EXPECT_NE(CompareStamps(WrittenAt(path), kStamp), 0);  // no stamp: the time of writing
  EXPECT_TRUE(report.IsEmpty());
  // Zero bytes are valid content: the longer file before it must end up empty, not untouched.
  ASSERT_TRUE(Write(path, "", report));
  EXPECT_EQ(GetFile(Str(path)), "");
  EXPECT_EQ(CompareStamps(WrittenAt(path), kStamp), 0);  // the replacement keeps the stamp
  // A name that differs only in case is the same file, replaced.
  ASSERT_TRUE(Write(folder.JoinString("APP.EXE"), "third", report));
  EXPECT_EQ(GetFile(Str(path)), "third");
  EXPECT_TRUE(report.IsEmpty()) << Str(report);
}

// With bit 18 each file is read back; the stamp set while writing survives the read.
TEST(WriteExtractedFileTest, ReadBackFilesKeepTheirStamp) {
  ScratchFolder folder;
  Settings.ProductFlags.Set(kFlagVerifyWrittenFiles);
  String report;
  String path = folder.JoinString("checked.dat");
  // The first pass creates the file and the second replaces it, so both ways of writing are read
  // back.
  for (const char* content : {"new file", "its replacement"}) {
    ASSERT_TRUE(Write(path, content, report)) << content;
    EXPECT_EQ(GetFile(Str(path)), content);
    EXPECT_EQ(CompareStamps(WrittenAt(path), kStamp), 0) << content;
  }
  EXPECT_TRUE(report.IsEmpty()) << Str(report);
  Settings.ProductFlags.Clear(kFlagVerifyWrittenFiles);
}

// With the run's journal the old file stays whole as its backup (a second link in the folder's
// staging folder) until the commit; the new file has its content and the stamp.
TEST(WriteExtractedFileTest, AReplacementUnderTheJournalKeepsABackupUntilTheCommit) {
  ScratchFolder folder;
  String report;
  String savedTemp = Process.TempDir;
  Process.TempDir = folder.JoinString("temp");
  ASSERT_TRUE(CreateDirectoryA(Process.TempDir.Text(), nullptr));
  String path = folder.JoinString("lib.dll");
  ASSERT_TRUE(Write(path, "version 1", report, kKeepAttributes, NoStamp()));
  ASSERT_TRUE(BeginJournal(String("Replacement Test")));
  ASSERT_TRUE(Write(path, "version 2, longer", report));
  EXPECT_EQ(GetFile(Str(path)), "version 2, longer");
  EXPECT_EQ(CompareStamps(WrittenAt(path), kStamp), 0);
  String backup = folder.JoinString("~xaru-staging\\0\\0");
  EXPECT_EQ(GetFile(Str(backup)), "version 1");
  EXPECT_FALSE(FileExists(folder.JoinString("~xaru-staging\\new")));
  CommitJournal();
  EXPECT_FALSE(FileExists(folder.JoinString("~xaru-staging")));
  EXPECT_EQ(GetFile(Str(path)), "version 2, longer");
  EXPECT_TRUE(report.IsEmpty()) << Str(report);
  Process.TempDir = savedTemp;
}

// A file too large for the unpacking ring comes from its spool file, copied in pieces: new, over
// an existing file, and read back with bit 18; a spool of another length is a failed write.
TEST(WriteExtractedFileTest, ASpoolIsCopiedInPieces) {
  ScratchFolder folder;
  std::string large(DiskFile::kWritePiece * 2 + 12345, 'x');
  for (size_t i = 0; i < large.size(); i += 4099) large[i] = static_cast<char>(i);
  String spool = folder.JoinString("spool.tmp");
  ASSERT_TRUE(PutFile(Str(spool), large));
  FileContent content;
  content.spool = &spool;
  content.size = static_cast<int32_t>(large.size());
  String report;
  String path = folder.JoinString("large.bin");
  Settings.ProductFlags.Set(kFlagVerifyWrittenFiles);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(WriteExtractedFile(path, content, kStamp, report, kKeepAttributes, false)) << round;
    EXPECT_TRUE(GetFile(Str(path)) == large) << round;
  }
  Settings.ProductFlags.Clear(kFlagVerifyWrittenFiles);
  EXPECT_TRUE(report.IsEmpty()) << Str(report);
  content.size -= 1;
  EXPECT_FALSE(WriteExtractedFile(folder.JoinString("short.bin"), content, kStamp, report,
                                  kKeepAttributes, false));
  EXPECT_FALSE(report.IsEmpty());
}

TEST(WriteExtractedFileTest, AttributesAreSetUnderTheMask) {
  ScratchFolder folder;
  String report;
  String path = folder.JoinString("data.bin");
  // Of the two requested bits the read-only one arrives, while the directory bit is filtered out.
  ASSERT_TRUE(Write(path, "x", report, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
  DWORD attributes = GetFileAttributesA(path.Text());
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);  // outside the mask
  // Takes the read-only attribute off again, as Windows would refuse to delete the file with it.
  SetFileAttributesA(path.Text(), FILE_ATTRIBUTE_NORMAL);
}

// As the system's create-or-replace, a hidden file is refused until bit 19 clears its attributes.
TEST(WriteExtractedFileTest, AHiddenFileIsReplacedOnlyWithTheAttributeReset) {
  ScratchFolder folder;
  String path = folder.JoinString("hidden.ini");
  // The first pass expects a refusal: false, "old" kept and a filled report. The second, with the
  // flag set, expects true, "new" and an empty report.
  for (bool reset : {false, true}) {
    if (reset) {
      Settings.ProductFlags.Set(kFlagResetAttributesOnRetry);
    } else {
      Settings.ProductFlags.Clear(kFlagResetAttributesOnRetry);
    }
    ASSERT_TRUE(PutFile(Str(path), "old"));
    SetFileAttributesA(path.Text(), FILE_ATTRIBUTE_HIDDEN);
    String report;
    EXPECT_EQ(Write(path, "new", report), reset);
    EXPECT_EQ(GetFile(Str(path)), reset ? "new" : "old");
    EXPECT_EQ(report.IsEmpty(), reset) << Str(report);
    // The file must be plain again before the next pass writes "old" over it, because replacing a
    // hidden file is what the system refuses.
    SetFileAttributesA(path.Text(), FILE_ATTRIBUTE_NORMAL);
  }
  Settings.ProductFlags.Clear(kFlagResetAttributesOnRetry);
}

TEST(WriteExtractedFileTest, AHeldFileIsReportedAndLeftAsItWas) {
  ScratchFolder folder;
  // Cleared at the start so that the outcome does not depend on how this shared flag was left.
  Settings.ProductFlags.Clear(kFlagReplaceNewFilesOnRestart);
  String report;
  String path = folder.JoinString("held.dll");
  ASSERT_TRUE(PutFile(Str(path), "old"));
  {
    HeldFile held(Str(path));
    ASSERT_TRUE(held.Holds());
    EXPECT_FALSE(Write(path, "new", report));
  }
  // The holder's block has ended, so this read is no longer shut out by its lock.
  EXPECT_EQ(GetFile(Str(path)), "old");
  EXPECT_NE(Str(report).find(Str(path)), std::string::npos) << Str(report);
  WIN32_FIND_DATAA found;
  // ZPK is how temporary names begin, so a match means that the failed replacement left its new
  // content beside the destination.
  HANDLE search = FindFirstFileA(folder.Join("ZPK*").c_str(), &found);
  // The message is built when the check fails, and in that case the search has filled in the name.
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left: " << found.cFileName;
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

}  // namespace
