// archive/signature_fields.h: the two PE header fields that signing a program changes (the optional
// header's checksum and the certificate table's data-directory entry). The builder writes both as
// zero, the stub checksum counts them as zero, so a signed installer keeps the sum its builder
// wrote, and the uninstaller clears them.
#ifndef ARCHIVE_SIGNATURE_FIELDS_H
#define ARCHIVE_SIGNATURE_FIELDS_H

#include <stdint.h>

// Offsets from the PE signature, in a PE32 optional header.
const int32_t kPeImageChecksum = 24 + 64;          // u32
const int32_t kPeNumberOfDirectories = 24 + 92;    // u32
const int32_t kPeCertificateDirectory = 24 + 128;  // u32 file offset, u32 size (entry 4)
const int32_t kCertificateDirectoryIndex = 4;

struct SignatureFields {
  bool present = false;  // the header is a PE32 optional header holding the certificate entry
  uint32_t imageChecksum = 0;
  uint32_t certificateOffset = 0;  // file offset of the certificate table (0: not signed)
  uint32_t certificateSize = 0;
};

// The fields of the image `bytes` (PE signature at `headerOffset`); not present where the header
// is no PE32 optional header holding the certificate entry, lies beyond 4096 or does not lie
// inside `length`.
SignatureFields ReadSignatureFields(const char* bytes, int64_t length, int64_t headerOffset);

// Sets both fields of the image `bytes` to zero where they are present.
void ClearSignatureFields(char* bytes, int64_t length, int64_t headerOffset);

#endif
