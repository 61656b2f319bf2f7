// tests/host/builder_file_table_test.cpp: FileEntry records written by the builder and read back
// through the stub's section cursor, and streams that are cut short or run on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "builder/file_table.h"

namespace {

// Writes file entries into one byte stream with AppendFileEntry and reads them back with
// ReadFileTable, which also needs the data sizes in the same order. An empty result means success;
// otherwise it is the fault's text, and the entries read before the fault stay in the output
// vector. Record fills the fields with distinct values so that a mix-up shows, and sets an icon
// only if one of the two lowest flag bits is set, because an icon is not stored without a shortcut
// flag.
FileRecord Record(const std::string& name, uint32_t kind, uint32_t flags) {
  FileRecord record;
  record.name = name;
  record.kind = kind;
  record.flags = flags;
  record.attributes = 0x21;
  record.stamp.year = 2024;
  record.stamp.month = 5;
  record.stamp.day = 31;
  record.stamp.hour = 18;
  record.stamp.minute = 30;
  record.stamp.second = 59;
  record.caption = "Caption of " + name;
  record.shortcutIcon = flags & 3 ? "icon.ico" : "";
  record.shortcutArguments = "-a";
  record.targetOverride = "%WinDir%\\";
  record.shortcutWorkDir = "%InstallDir%";
  return record;
}

// The sizes travel beside the stream because ReadFileTable takes them as an argument of its own.
struct Written {
  std::vector<uint8_t> stream;
  std::vector<uint32_t> sizes;
};

// Takes one data string per record, matched by index, so datas must be at least as long as
// records.
Written WriteTable(const std::vector<FileRecord>& records, const std::vector<std::string>& datas) {
  Written written;
  for (size_t i = 0; i < records.size(); ++i) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(datas[i].data());
    AppendFileEntry(written.stream, records[i], data, datas[i].size());
    written.sizes.push_back(static_cast<uint32_t>(datas[i].size()));
  }
  return written;
}

TEST(FileTable, EntriesReadBackAsWritten) {
  std::vector<FileRecord> records = {
      Record("app.exe", kInstallFolder, kDesktopShortcut | kStartMenuShortcut),
      Record("sub\\empty.txt", kInstallFolderStartup, kPermanent | kPlaceIfMissing),
      Record("acme.ttf", kFontsFolder, 0),
      Record("lib.dll", kSystemComServer, kInUninstallFolder | kPlaceIfExists),
  };
  // Covers empty data and a run of zero bytes, which must be carried by length and not end at the
  // first zero.
  std::vector<std::string> datas = {"MZ program", "", std::string(1000, '\0'), "dll"};
  // A default stamp has to survive the round trip as well as a full one.
  records[1].stamp = StampFields();
  Written written = WriteTable(records, datas);
  std::vector<FileEntryView> entries;
  EXPECT_EQ(ReadFileTable(written.stream.data(), static_cast<int32_t>(written.stream.size()),
                          written.sizes, entries),
            "");
  ASSERT_EQ(entries.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(entries[i].record, records[i]) << records[i].name;
    EXPECT_EQ(std::string(entries[i].data, entries[i].data + entries[i].size), datas[i]);
  }
  // Without a shortcut flag the icon text is not stored at all.
  EXPECT_EQ(entries[2].record.shortcutIcon, "");
}

// Faults carry the installer's CorruptArchive codes, as the stub's entry reader finds them.
TEST(FileTable, DamagedStreamsAreNamed) {
  Written written = WriteTable({Record("a.txt", 0, 0), Record("b.txt", 0, 1)}, {"alpha", "beta"});
  const uint8_t* stream = written.stream.data();
  int32_t length = static_cast<int32_t>(written.stream.size());
  std::vector<uint8_t> badData(written.stream);
  // The name a.txt takes up the first 6 bytes of the stream, so the kind starts at offset 6 and
  // the data 12 bytes later, at 18.
  badData[6 + 12] ^= 0xFF;  // the first byte of the first file's data
  std::vector<uint8_t> badKind(written.stream);
  badKind[6] = 2;
  // The number of sizes decides how many entries are read: with {5}, reading stops after "alpha"
  // and the second entry is left over. With {5, 400}, the second entry asks for more than the
  // stream has. The read field counts the entries completed before the fault, so it is 1 when the
  // second is bad and 0 when the first is.
  const struct {
    const char* name;
    const uint8_t* stream;
    int32_t length;
    std::vector<uint32_t> sizes;
    const char* fault;
    size_t read;
  } cases[] = {
      {"cut short", stream, length - 1, written.sizes, "file entry 2: CorruptArchive 88", 1},
      {"data past the end", stream, length, {5, 400}, "file entry 2: CorruptArchive 88", 1},
      {"size above the limit",
       stream,
       length,
       {0x40000001, 4},
       "file entry 1: CorruptArchive 72",
       0},
      {"bytes left over", stream, length, {5}, "bytes follow the last file entry", 1},
      {"data changed", badData.data(), length, written.sizes, "file entry 1: CorruptArchive 100",
       0},
      {"kind 2", badKind.data(), length, written.sizes, "file entry 1: CorruptArchive 110", 0},
  };
  for (const auto& test : cases) {
    std::vector<FileEntryView> entries;
    std::string fault = ReadFileTable(test.stream, test.length, test.sizes, entries);
    EXPECT_NE(fault.find(test.fault), std::string::npos) << test.name << ": " << fault;
    EXPECT_EQ(entries.size(), test.read) << test.name;
  }
}

TEST(FileTable, RefusesWhatAnEntryCannotHold) {
  std::vector<uint8_t> stream;
  EXPECT_THROW(AppendFileEntry(stream, Record("", 0, 0), nullptr, 0), std::invalid_argument);
  FileRecord zero = Record("a.txt", 0, 0);
  // The explicit length 3 keeps the zero byte and the b; built from the literal alone, the string
  // would end after the a.
  zero.caption = std::string("a\0b", 3);
  EXPECT_THROW(AppendFileEntry(stream, zero, nullptr, 0), std::invalid_argument);
}

}  // namespace
