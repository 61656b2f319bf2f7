// tests/host/file_entry_reader_test.cpp: the stub's FileEntry reader on streams the builder writes:
// every field, the shortcut icon's presence, the codes of a damaged entry, and truncated streams
// read from buffers of their exact length.
#include "archive/file_entry_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/file_table.h"
#include "core/checksum.h"
#include "tests/host/string_test_util.h"

namespace {

// Checks the entry reader against streams made by the builder's own writer, so both sides must
// agree on the layout. Stream writes one record with its data, and Read runs the reader over it
// with a fresh cursor. The data size is not taken from the stream but handed in by the caller,
// which lets the tests pass wrong sizes over good bytes. Damage is made either in the record
// before writing or in the bytes afterwards.
std::vector<uint8_t> Stream(const FileRecord& record, const std::string& data) {
  std::vector<uint8_t> stream;
  AppendFileEntry(stream, record, reinterpret_cast<const uint8_t*>(data.data()), data.size());
  return stream;
}

// A record with each text filled, so a field that is skipped or swapped shows up. The desktop flag
// is needed for the icon text to be in the stream at all.
FileRecord ShortcutRecordOf(const char* name) {
  FileRecord record;
  record.name = name;
  record.kind = kInstallFolderStartup;
  record.flags = kDesktopShortcut | kPermanent | kPlaceIfMissing;
  record.attributes = 0x21;
  record.stamp = {2024, 5, 31, 18, 30, 7};
  record.caption = "Acme Editor";
  record.shortcutIcon = "editor.ico";
  record.shortcutArguments = "-q";
  record.targetOverride = "%WinDir%\\app.ini";
  record.shortcutWorkDir = "C:\\work";
  return record;
}

// The entry's Data points into the stream, so the caller must keep the stream alive for as long as
// it reads the data.
int32_t Read(const std::vector<uint8_t>& stream, uint32_t size, FileEntry& entry) {
  SectionCursor cursor;
  cursor.Reset(stream.data(), static_cast<int32_t>(stream.size()));
  return ReadFileEntry(cursor, size, entry);
}

TEST(FileEntryReader, ReadsEveryFieldAndBorrowsTheData) {
  std::vector<uint8_t> stream = Stream(ShortcutRecordOf("bin\\editor.exe"), "MZ data");
  stream.push_back(0xEE);  // the next entry's first byte
  SectionCursor cursor;
  cursor.Reset(stream.data(), static_cast<int32_t>(stream.size()));
  FileEntry entry;
  ASSERT_EQ(ReadFileEntry(cursor, 7, entry), kEntryRead);
  EXPECT_EQ(Bytes(entry.FileName), "bin\\editor.exe");
  EXPECT_EQ(entry.Kind, kInstallFolderStartup);
  // The existence mode is held in the same flags word as kPermanent and the shortcut flag, and
  // must come out without them.
  EXPECT_EQ(entry.ExistenceMode(), kPlaceIfMissing);
  EXPECT_TRUE(entry.Has(kPermanent));
  EXPECT_EQ(entry.Attributes, 0x21u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.Data), entry.Size), "MZ data");
  // An address behind the stream's start fits data that are borrowed from the stream, after the
  // name and the fixed fields.
  EXPECT_GT(entry.Data, stream.data());
  EXPECT_EQ(entry.Checksum, Checksum("MZ data", 7));
  const FileStamp& s = entry.Stamp;
  EXPECT_EQ(std::vector<int32_t>({s.year, s.month, s.day, s.hour, s.minute, s.second}),
            std::vector<int32_t>({2024, 5, 31, 18, 30, 7}));
  EXPECT_EQ(Bytes(entry.Caption), "Acme Editor");
  EXPECT_EQ(Bytes(entry.ShortcutIcon), "editor.ico");
  EXPECT_EQ(Bytes(entry.ShortcutArguments), "-q");
  EXPECT_EQ(Bytes(entry.TargetOverride), "%WinDir%\\app.ini");
  EXPECT_EQ(Bytes(entry.ShortcutWorkDir), "C:\\work");
  // The reader must stop exactly behind the entry, leaving the one extra byte for the next.
  EXPECT_EQ(cursor.Remaining(), 1);
}

TEST(FileEntryReader, TheIconTextIsPresentOnlyForShortcutFlags) {
  FileRecord record = ShortcutRecordOf("a.txt");
  record.flags = 0;
  record.shortcutIcon.clear();
  FileEntry entry;
  // An entry may be used again for the next file. The reader has to clear the icon when the stream
  // has none, or the old one would stay.
  entry.ShortcutIcon = "left from before";
  // The stream is a temporary and gone after this line, so only the texts and the size may be
  // checked below, not the data.
  ASSERT_EQ(Read(Stream(record, ""), 0, entry), kEntryRead);
  EXPECT_EQ(entry.Size, 0);
  EXPECT_TRUE(entry.ShortcutIcon.IsEmpty());
  EXPECT_EQ(Bytes(entry.ShortcutArguments), "-q");
  EXPECT_EQ(Bytes(entry.ShortcutWorkDir), "C:\\work");
}

TEST(FileEntryReader, DamagedEntriesGiveTheirCodes) {
  FileRecord record = ShortcutRecordOf("a.txt");
  std::vector<uint8_t> good = Stream(record, "abcd");
  // The bad kinds go through the writer, so the rest of the entry is intact and only the kind can
  // be the cause.
  record.kind = 2;
  std::vector<uint8_t> kindTwo = Stream(record, "abcd");
  record.kind = 10;
  std::vector<uint8_t> kindTen = Stream(record, "abcd");
  std::vector<uint8_t> emptyName = good;
  emptyName.erase(emptyName.begin(), emptyName.begin() + 5);  // "a.txt" gone, its zero stays
  // The sizes sit on the limits. 0x80000000 is negative as a signed number, 0x40000001 is one
  // above the largest allowed, and 0x40000000 passes that check but runs past the short stream.
  struct Case {
    const std::vector<uint8_t>* stream;
    uint32_t size;
    int32_t code;
  } cases[] = {
      {&good, 4, kEntryRead},
      {&emptyName, 4, kCodeEmptyFileName},
      {&good, 0x80000000u, kCodeNegativeFileSize},
      {&good, 0x40000001u, kCodeEntryFileTooLarge},
      {&good, 3, kCodeFileChecksum},  // the size decides where the data end
      {&kindTwo, 4, kCodeInvalidKind},
      {&kindTen, 4, kCodeInvalidKind},
      {&good, 0x40000000u, kCodeEntryPastStream},
  };
  for (const Case& c : cases) {
    FileEntry entry;
    EXPECT_EQ(Read(*c.stream, c.size, entry), c.code) << "size " << c.size;
  }
}

TEST(FileEntryReader, AFlippedDataByteFailsTheChecksum) {
  std::vector<uint8_t> stream = Stream(ShortcutRecordOf("a.txt"), "abcd");
  // The data follow the name, its zero and twelve bytes of fixed fields: 5 + 1 + 12 = 18, the
  // place of the "a" of "abcd".
  size_t dataAt = std::string("a.txt").size() + 1 + 12;
  stream[dataAt] ^= 1;
  FileEntry entry;
  EXPECT_EQ(Read(stream, 4, entry), kCodeFileChecksum);
}

// Read in halves, as the ring does for a file it cannot hold whole: the head leaves the cursor at
// the data, the tail takes the data's checksum from its caller.
TEST(FileEntryReader, HeadAndTailReadTheSameEntryAroundItsData) {
  const std::string data = "large file's bytes";
  std::vector<uint8_t> stream = Stream(ShortcutRecordOf("big.bin"), data);
  SectionCursor cursor;
  cursor.Reset(stream.data(), static_cast<int32_t>(stream.size()));
  FileEntry entry;
  ASSERT_EQ(ReadFileEntryHead(cursor, static_cast<uint32_t>(data.size()), entry), kEntryRead);
  EXPECT_EQ(Bytes(entry.FileName), "big.bin");
  EXPECT_EQ(entry.Size, static_cast<int32_t>(data.size()));
  EXPECT_EQ(entry.Data, nullptr);
  EXPECT_EQ(entry.Kind, kInstallFolderStartup);
  const uint8_t* bytes = nullptr;
  ASSERT_TRUE(cursor.TrySkip(entry.Size, bytes));
  uint32_t sum = Checksum(data.data(), static_cast<int32_t>(data.size()));
  SectionCursor tail = cursor;
  EXPECT_EQ(ReadFileEntryTail(tail, sum + 1, entry), kCodeFileChecksum);
  ASSERT_EQ(ReadFileEntryTail(cursor, sum, entry), kEntryRead);
  EXPECT_EQ(cursor.Remaining(), 0);
  EXPECT_EQ(Bytes(entry.TargetOverride), "%WinDir%\\app.ini");
  EXPECT_EQ(Bytes(entry.ShortcutWorkDir), "C:\\work");
  FileEntry tooLarge;
  cursor.Reset(stream.data(), static_cast<int32_t>(stream.size()));
  EXPECT_EQ(ReadFileEntryHead(cursor, 0x40000001u, tooLarge), kCodeEntryFileTooLarge);
}

// Every prefix of a valid entry, in a heap buffer of exactly that length (so a read past it shows
// under the sanitizers), ends with code 88 or the code of the field it cut.
TEST(FileEntryReader, TruncatedStreamsNeverReadPastTheirEnd) {
  std::vector<uint8_t> whole = Stream(ShortcutRecordOf("bin\\editor.exe"), "0123456789");
  // Stops one byte short of the whole entry, so each round has something missing and success is
  // never right.
  for (size_t length = 0; length < whole.size(); ++length) {
    std::vector<uint8_t> prefix(whole.begin(), whole.begin() + static_cast<long>(length));
    prefix.shrink_to_fit();
    FileEntry entry;
    // The size stays 10 even where the data are cut, so the reader has to compare it with what is
    // left.
    int32_t code = Read(prefix, 10, entry);
    if (length == 0) {
      EXPECT_EQ(code, kCodeEntryPastStream);
    } else {
      EXPECT_TRUE(code == kCodeEntryPastStream || code == kCodeEmptyFileName) << length;
    }
  }
}

}  // namespace
