// archive/settings_peek_win32.cpp: the own archive's option word, through the non-fatal readers.
#include "archive/settings_peek.h"

#include "archive/archive_header.h"
#include "archive/payload.h"
#include "archive/program_file.h"
#include "archive/scramble.h"
#include "archive/section_cursor.h"
#include "archive/settings_reader.h"
#include "archive/unpack.h"
#include "core/checksum.h"

bool PeekOwnProductFlags(ProductFlags& flags) {
  String path, errorText;
  int32_t errorNumber = 0;
  if (!TryOpenOwnFile(path, errorNumber, errorText)) return false;
  PayloadLocation location;
  SectionCursor cursor;
  if (FindOwnPayload(location, cursor) != 0) return false;
  ArchiveHeader header;
  if (ParseArchiveHeader(cursor, header) != kHeaderValid) return false;
  String block = static_cast<String&&>(header.settingsBlock);
  Unscramble(block, header.settingsKey);
  // Only a block that passes its checksum is what the builder wrote, lead fields and all.
  if (!Unpack(block) || Checksum(block.Data(), block.Length()) != header.settingsKey) return false;
  SettingsStream stream(static_cast<String&&>(block));
  flags = ReadProductFlags(stream);
  return true;
}
