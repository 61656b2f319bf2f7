// tests/host/settings_test_util.h: settings blocks made by the builder's writer, read back with the
// installer's reader, and located by marker texts so a test can damage one field.
#ifndef TESTS_HOST_SETTINGS_TEST_UTIL_H
#define TESTS_HOST_SETTINGS_TEST_UTIL_H

#include <gtest/gtest.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/settings_reader.h"
#include "builder/settings_model.h"
#include "builder/settings_writer.h"
#include "core/checksum.h"
#include "core/string.h"

const int64_t kLargeProgramFile = 0x7FFFFFFF;

// A model with a product name and nothing else.
inline SettingsModel MinimalModel() {
  SettingsModel model;
  model.ProductName = "Acme Editor";
  return model;
}

// Reads `block` as the installer does, keyed with its own checksum unless `key` is given.
inline int32_t ParseBlock(const std::vector<uint8_t>& block, InstallSettings& settings,
                          MessageTable& messages, int64_t fileSize = kLargeProgramFile) {
  String unpacked(block.data(), static_cast<int32_t>(block.size()));
  uint32_t key = Checksum(block.data(), static_cast<int32_t>(block.size()));
  return ParseSettingsBlock(static_cast<String&&>(unpacked), key, fileSize, settings, messages);
}

inline int32_t ParseBlock(const std::vector<uint8_t>& block, int64_t fileSize = kLargeProgramFile) {
  InstallSettings settings;
  MessageTable messages;
  return ParseBlock(block, settings, messages, fileSize);
}

// The offset just past the first occurrence of `marker` and its zero byte; the test fails when the
// block does not hold it.
inline size_t OffsetAfter(const std::vector<uint8_t>& block, const std::string& marker) {
  std::string bytes(block.begin(), block.end());
  size_t found = bytes.find(marker + '\0');
  EXPECT_NE(found, std::string::npos) << "no marker " << marker;
  return found == std::string::npos ? 0 : found + marker.size() + 1;
}

inline void PutU32(std::vector<uint8_t>& block, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    block.at(offset + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
}

inline std::string Text(const String& s) {
  return std::string(s.Text(), static_cast<size_t>(s.Length()));
}

#endif
