// archive/signature_fields.cpp: finds and clears the fields a signature changes.
#include "archive/signature_fields.h"

#include <string.h>

#include "archive/format.h"
#include "core/little_endian.h"

namespace {

// Finds the checksum and the certificate directory entry in a PE32 header, to read them or to
// overwrite them with zeros. Both public functions ask HasCertificateEntry first, so an image that
// fails its tests gives default fields or stays untouched.
const uint16_t kPe32Magic = 0x10B;
const int32_t kDirectoryEntrySize = 8;

bool HasCertificateEntry(const char* bytes, int64_t length, int64_t headerOffset) {
  // This is 160 bytes past the PE signature. The checksum at 88 and the directory count at 116 lie
  // before it, so the one bound covers them as well.
  int64_t entryEnd = headerOffset + kPeCertificateDirectory + kDirectoryEntrySize;
  if (headerOffset < 0 || headerOffset > kMaxPeOffset || entryEnd > length) return false;
  const char* header = bytes + headerOffset;
  int64_t optionalEnd = kPeOptionalHeader + LoadU16(header + kPeOptionalHeaderSize);
  // The count must exceed the index: 4 directories would be entries 0 to 3, without the
  // certificate's.
  return LoadU16(header + kPeOptionalHeader) == kPe32Magic &&
         optionalEnd >= kPeCertificateDirectory + kDirectoryEntrySize &&
         LoadU32(header + kPeNumberOfDirectories) > static_cast<uint32_t>(kCertificateDirectoryIndex);
}

}  // namespace

SignatureFields ReadSignatureFields(const char* bytes, int64_t length, int64_t headerOffset) {
  SignatureFields fields;
  if (!HasCertificateEntry(bytes, length, headerOffset)) return fields;
  const char* header = bytes + headerOffset;
  fields.present = true;
  fields.imageChecksum = LoadU32(header + kPeImageChecksum);
  fields.certificateOffset = LoadU32(header + kPeCertificateDirectory);
  fields.certificateSize = LoadU32(header + kPeCertificateDirectory + 4);
  return fields;
}

void ClearSignatureFields(char* bytes, int64_t length, int64_t headerOffset) {
  if (!HasCertificateEntry(bytes, length, headerOffset)) return;
  memset(bytes + headerOffset + kPeImageChecksum, 0, 4);
  memset(bytes + headerOffset + kPeCertificateDirectory, 0, kDirectoryEntrySize);
}
