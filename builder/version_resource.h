// builder/version_resource.h: the version resource (VS_VERSIONINFO) that Windows shows in a file's
// properties: the numbers of the version, and its texts in US English, Unicode.
#ifndef BUILDER_VERSION_RESOURCE_H
#define BUILDER_VERSION_RESOURCE_H

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

struct VersionInfo {
  uint16_t numbers[4] = {0, 0, 0, 0};                          // major, minor, build, revision
  std::vector<std::pair<std::string, std::string>> strings;    // key, value (UTF-8)
};

// The numbers of a version text: up to four dot-separated numbers from its start ("2.15" ->
// 2.15.0.0, "1.2.3-beta" -> 1.2.3.0); each stops at its first non-digit and saturates at 65535.
void ParseVersionNumbers(const std::string& text, uint16_t numbers[4]);

// The resource's bytes. Texts are converted from UTF-8 (characters beyond U+FFFF as surrogate pairs).
std::vector<uint8_t> WriteVersionResource(const VersionInfo& info);

// The language and code page the texts are stored under: US English, Unicode.
const uint16_t kVersionLanguage = 0x0409;
const uint16_t kVersionCodePage = 1200;

#endif
