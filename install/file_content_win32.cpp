// install/file_content_win32.cpp: writing and comparing a file's content, a spool in pieces.
#include "install/file_content.h"

#include <string.h>

#include "core/file_utils.h"

namespace {

const int32_t kSpoolPiece = DiskFile::kWritePiece;

// Reads the spool in pieces and hands each to `use`; false when the spool cannot be read whole
// or `use` refuses a piece.
template <class Use>
bool ForEachSpoolPiece(const FileContent& content, Use use) {
  DiskFile source;
  if (source.Open(*content.spool, DiskFile::kReadExisting) != kFileOpened) return false;
  if (source.Size() != content.size) return false;
  String buffer;
  buffer.Resize(content.size < kSpoolPiece ? content.size : kSpoolPiece);
  for (int32_t left = content.size; left > 0;) {
    int32_t piece = left < buffer.Length() ? left : buffer.Length();
    if (!source.ReadBlock(buffer.Data(), piece) || !use(buffer.Data(), piece)) return false;
    left -= piece;
  }
  return true;
}

}  // namespace

bool WriteContent(DiskFile& file, const FileContent& content) {
  if (content.spool == nullptr) return file.WriteBlock(content.data, content.size);
  return ForEachSpoolPiece(content, [&file](const char* bytes, int32_t n) {
    return file.WriteBlock(bytes, n);
  });
}

bool SameContent(const String& path, const FileContent& content) {
  if (content.spool == nullptr) return SameContents(path, content.data, content.size);
  DiskFile written;
  if (written.Open(path, DiskFile::kReadExisting) != kFileOpened) return false;
  if (written.Size() != content.size) return false;
  String mine;
  return ForEachSpoolPiece(content, [&written, &mine](const char* bytes, int32_t n) {
    mine.Resize(n);
    return written.ReadBlock(mine.Data(), n) && memcmp(mine.Data(), bytes, n) == 0;
  });
}

bool WriteTempContent(const FileContent& content, String& temporary) {
  if (content.spool == nullptr) return WriteTempFile(content.data, content.size, temporary);
  DiskFile file;
  FileError code = file.Open(String(), DiskFile::kTemporary);
  temporary = file.Path();
  return code == kFileOpened && WriteContent(file, content);
}
