// archive/uninstaller_image.h: UninstallerImage, the program file's bytes before its payload section,
// without that section, which the installer later writes as the product's uninstaller.
#ifndef ARCHIVE_UNINSTALLER_IMAGE_H
#define ARCHIVE_UNINSTALLER_IMAGE_H

#include <stdint.h>

#include "archive/payload.h"
#include "core/string.h"

// Removes the payload section from `image` (the file's bytes before the payload's raw data):
// section count one less, SizeOfInitializedData and SizeOfImage reduced by the raw size, the
// entries after the payload's moved up one place with their raw data pointers reduced, the vacated
// slot taking the bytes that followed the table. Returns 0, or 86 when the
// header words or the section table do not lie inside `image` (nothing is changed then).
int32_t RemovePayloadSection(String& image, const PayloadLocation& location);

// Overwrites `patch` at `offset` of `image` when `offset` > 0 and the patch fits inside it.
void ApplyUninstallerPatch(String& image, int32_t offset, const String& patch);

// Reads the program file's bytes before the payload's raw data into `image`, clears the signature
// fields (archive/signature_fields.h) and removes the section. Nothing after the raw data is taken:
// file data read from the file and a signature's certificate stay out of the uninstaller. With
// `checkStub` the checksum of the bytes, as read or with the signature fields cleared, must equal
// `stubChecksum`. Returns 0, or the code: 35 (the bytes cannot be read), 40 (checksum), 86 (see
// RemovePayloadSection).
int32_t AssembleUninstallerImage(const PayloadLocation& location, uint32_t stubChecksum, bool checkStub,
                                 String& image);

// AssembleUninstallerImage for the own file into UninstallerImage, then the uninstaller patch.
// Called once the settings have been read (it needs the stub-check flag, bit 32, and the patch).
// A failure ends the process with CorruptArchive(code).
void BuildUninstallerImage(bool checkStub, int32_t patchOffset, const String& patch);

extern String UninstallerImage;

#endif
