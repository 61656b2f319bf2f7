// builder/file_table.cpp: writes FileEntry records and reads them back through the stub's bounded
// section cursor.
#include "builder/file_table.h"

#include <stdexcept>

#include "archive/checksum.h"
#include "archive/format.h"
#include "archive/little_endian.h"
#include "archive/section_cursor.h"

bool FileRecord::operator==(const FileRecord& other) const {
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
  for (int32_t value : values) AppendWord(stream, static_cast<uint32_t>(value));
}

}  // namespace

void AppendFileEntry(std::vector<uint8_t>& stream, const FileRecord& record, const uint8_t* data,
                     size_t size) {
  if (record.name.empty()) throw std::invalid_argument("a file entry has an empty name");
  if (size > kMaxFileSize) {
    throw std::invalid_argument("the file \"" + record.name + "\" has " + std::to_string(size) +
                                " bytes; an archive file holds at most " +
                                std::to_string(kMaxFileSize));
  }
  AppendText(stream, record.name, record);
  AppendWord(stream, record.kind);
  AppendWord(stream, record.flags);
  AppendWord(stream, record.attributes);
  if (size > 0) stream.insert(stream.end(), data, data + size);
  AppendWord(stream, Checksum(data, static_cast<int32_t>(size)));
  AppendStamp(stream, record.stamp);
  AppendText(stream, record.caption, record);
  if (HasShortcutIcon(record.flags)) AppendText(stream, record.shortcutIcon, record);
  AppendText(stream, record.shortcutArguments, record);
  AppendText(stream, record.targetOverride, record);
  AppendText(stream, record.shortcutWorkDir, record);
}

namespace {

// Reads one entry with the cursor; returns what is wrong, or an empty text.
std::string ReadFileEntry(SectionCursor& cursor, uint32_t size, FileEntryView& entry) {
  const char* text = nullptr;
  const uint8_t* stamp = nullptr;
  FileRecord& record = entry.record;
  if (!cursor.TryReadText(text)) return "its name runs past the end of the stream";
  record.name = text;
  if (record.name.empty()) return "its name is empty";
  if (!cursor.TryReadU32(record.kind) || !cursor.TryReadU32(record.flags) ||
      !cursor.TryReadU32(record.attributes)) {
    return "its kind, flags or attributes run past the end of the stream";
  }
  if (size > kMaxFileSize || !cursor.TrySkip(static_cast<int32_t>(size), entry.data)) {
    return "its " + std::to_string(size) + " data bytes run past the end of the stream";
  }
  entry.size = size;
  if (!cursor.TryReadU32(entry.storedChecksum) || !cursor.TrySkip(kStampSize, stamp)) {
    return "its checksum or stamp runs past the end of the stream";
  }
  entry.checksumMatches = entry.storedChecksum == Checksum(entry.data, static_cast<int32_t>(size));
  int32_t* fields[6] = {&record.stamp.year, &record.stamp.month,  &record.stamp.day,
                        &record.stamp.hour, &record.stamp.minute, &record.stamp.second};
  for (int i = 0; i < 6; ++i) *fields[i] = static_cast<int32_t>(LoadU32(stamp + 4 * i));
  std::string* texts[5] = {&record.caption, &record.shortcutIcon, &record.shortcutArguments,
                           &record.targetOverride, &record.shortcutWorkDir};
  for (std::string* field : texts) {
    if (field == &record.shortcutIcon && !HasShortcutIcon(record.flags)) continue;
    if (!cursor.TryReadText(text)) return "its texts run past the end of the stream";
    *field = text;
  }
  return std::string();
}

}  // namespace

std::string ReadFileTable(const uint8_t* stream, int32_t length, const std::vector<uint32_t>& sizes,
                          std::vector<FileEntryView>& entries) {
  SectionCursor cursor;
  cursor.Reset(stream, length);
  entries.clear();
  for (size_t i = 0; i < sizes.size(); ++i) {
    FileEntryView entry;
    std::string fault = ReadFileEntry(cursor, sizes[i], entry);
    if (!fault.empty()) return "file entry " + std::to_string(i + 1) + ": " + fault;
    entries.push_back(entry);
  }
  if (cursor.Remaining() != 0) {
    return std::to_string(cursor.Remaining()) + " bytes follow the last file entry";
  }
  return std::string();
}
