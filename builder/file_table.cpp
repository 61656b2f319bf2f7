// builder/file_table.cpp: writes FileEntry records and reads them back through the stub's bounded
// section cursor.
#include "builder/file_table.h"

#include <stdexcept>

#include "archive/file_entry_reader.h"
#include "archive/format.h"
#include "archive/section_cursor.h"
#include "core/checksum.h"
#include "core/little_endian.h"

// Turns records of product files into one flat byte stream and back. AppendFileEntry adds an entry
// at the end of the stream through small helpers for words, texts and stamps; ReadFileTable walks
// such a stream with a single cursor, and ViewOf turns each decoded entry into a view. An entry
// does not store the length of its data, so the caller must keep the sizes in the order of
// appending and hand them to the reader.
bool FileRecord::operator==(const FileRecord& other) const {
  // The flags are compared before the icon, so testing this side's flags decides for both. An icon
  // kept in a record without shortcut flags is not stored; comparing it would make the record
  // differ from its own read-back.
  return name == other.name && kind == other.kind && flags == other.flags &&
         attributes == other.attributes && stamp == other.stamp && caption == other.caption &&
         (!HasShortcutIcon(flags) || shortcutIcon == other.shortcutIcon) &&
         shortcutArguments == other.shortcutArguments && targetOverride == other.targetOverride &&
         shortcutWorkDir == other.shortcutWorkDir;
}

namespace {

void AppendWord(std::vector<uint8_t>& stream, uint32_t value) {
  uint8_t word[4];
  StoreU32(word, value);
  stream.insert(stream.end(), word, word + 4);
}

void AppendText(std::vector<uint8_t>& stream, const std::string& text, const FileRecord& record) {
  // A zero byte marks the end of a stored text, so an inner one would cut the text short and shift
  // the fields after it.
  if (text.find('\0') != std::string::npos) {
    throw std::invalid_argument("a text of the file entry \"" + record.name +
                                "\" holds a zero byte");
  }
  stream.insert(stream.end(), text.begin(), text.end());
  stream.push_back(0);
}

void AppendStamp(std::vector<uint8_t>& stream, const StampFields& stamp) {
  const int32_t values[6] = {stamp.year, stamp.month,  stamp.day,
                             stamp.hour, stamp.minute, stamp.second};
  // The cast keeps the bits of negative values: hour -1 is written as FF FF FF FF.
  for (int32_t value : values) AppendWord(stream, static_cast<uint32_t>(value));
}

}  // namespace

void AppendFileEntry(std::vector<uint8_t>& stream, const FileRecord& record, const uint8_t* data,
                     size_t size) {
  AppendEntryHead(stream, record);
  if (size > 0) stream.insert(stream.end(), data, data + size);
  AppendEntryTail(stream, record, size);
}

void AppendEntryHead(std::vector<uint8_t>& stream, const FileRecord& record) {
  if (record.name.empty()) throw std::invalid_argument("a file entry has an empty name");
  AppendText(stream, record.name, record);
  AppendWord(stream, record.kind);
  AppendWord(stream, record.flags);
  AppendWord(stream, record.attributes);
}

void AppendEntryTail(std::vector<uint8_t>& stream, const FileRecord& record, size_t size) {
  if (size > kMaxFileSize) {
    throw std::invalid_argument("the file \"" + record.name + "\" has " + std::to_string(size) +
                                " bytes; an archive file holds at most " +
                                std::to_string(kMaxFileSize));
  }
  const uint8_t* data = stream.data() + stream.size() - size;
  AppendWord(stream, Checksum(data, static_cast<int32_t>(size)));
  AppendStamp(stream, record.stamp);
  AppendText(stream, record.caption, record);
  if (HasShortcutIcon(record.flags)) AppendText(stream, record.shortcutIcon, record);
  AppendText(stream, record.shortcutArguments, record);
  AppendText(stream, record.targetOverride, record);
  AppendText(stream, record.shortcutWorkDir, record);
}

namespace {

std::string EntryFault(int32_t code) {
  switch (code) {
    case kCodeEmptyFileName: return "CorruptArchive 70: its name is empty";
    case kCodeNegativeFileSize: return "CorruptArchive 71: its size is negative";
    case kCodeEntryFileTooLarge: return "CorruptArchive 72: its size is above 0x40000000";
    case kCodeFileChecksum: return "CorruptArchive 100: its checksum differs from its data's";
    case kCodeInvalidKind: return "CorruptArchive 110: its kind is invalid";
    case kCodeEntryPastStream: return "CorruptArchive 88: it runs past the end of the stream";
    default: return "CorruptArchive " + std::to_string(code);
  }
}

// Texts are copied, but the data pointer still refers to the stream that was read, so that buffer
// must outlive the view.
FileEntryView ViewOf(const FileEntry& entry) {
  FileEntryView view;
  FileRecord& record = view.record;
  record.name = entry.FileName.Text();
  record.kind = entry.Kind;
  record.flags = entry.Flags;
  record.attributes = entry.Attributes;
  record.stamp = StampFromFileStamp(entry.Stamp);
  record.caption = entry.Caption.Text();
  record.shortcutIcon = entry.ShortcutIcon.Text();
  record.shortcutArguments = entry.ShortcutArguments.Text();
  record.targetOverride = entry.TargetOverride.Text();
  record.shortcutWorkDir = entry.ShortcutWorkDir.Text();
  view.data = entry.Data;
  view.size = static_cast<uint32_t>(entry.Size);
  view.storedChecksum = entry.Checksum;
  return view;
}

}  // namespace

std::string ReadFileTable(const uint8_t* stream, int32_t length, const std::vector<uint32_t>& sizes,
                          std::vector<FileEntryView>& entries) {
  SectionCursor cursor;
  cursor.Reset(stream, length);
  entries.clear();
  for (size_t i = 0; i < sizes.size(); ++i) {
    FileEntry entry;
    int32_t code = ReadFileEntry(cursor, sizes[i], entry);
    // Reading cannot skip a bad entry, because the next one's start is known only from where this
    // one ends.
    if (code != kEntryRead) return "file entry " + std::to_string(i + 1) + ": " + EntryFault(code);
    entries.push_back(ViewOf(entry));
  }
  if (cursor.Remaining() != 0) {
    return std::to_string(cursor.Remaining()) + " bytes follow the last file entry";
  }
  return std::string();
}
