// fuzz/settings_fuzz.cpp: the settings reader and the message lookup on arbitrary unpacked blocks.
// The key is the block's own checksum, so every input reaches the fields behind the checksum test.
#include <stddef.h>
#include <stdint.h>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/settings_reader.h"
#include "core/checksum.h"
#include "core/string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x3FFFFFFF) return 0;
  int32_t length = static_cast<int32_t>(size);
  String block(data, length);
  Settings = InstallSettings();
  Messages = MessageTable();
  int32_t code = ParseSettingsBlock(static_cast<String&&>(block), Checksum(data, length), 1 << 20,
                                    Settings, Messages);
  if (code != 0) return 0;
  for (int32_t number = -1; number <= Messages.MessageCount; ++number) MessageText(number);
  return 0;
}
