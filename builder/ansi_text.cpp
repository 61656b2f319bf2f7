// builder/ansi_text.cpp: the project's texts in the installer's code page: which pages are allowed,
// UTF-8 checks and the faults worded for the project file.
#include "builder/ansi_text.h"

#include "builder/code_page.h"

namespace {

// The UTF-8 character at `offset`, for messages.
std::string CharacterAt(const std::string& text, size_t offset) {
  // Steps over the continuation bytes (10xxxxxx), so a character of several bytes is shown whole
  // and not as its first byte alone.
  size_t end = offset + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(offset, end - offset);
}

}  // namespace

const char kAnsiCodePageList[] = "874, 932, 936, 949, 950 or 1250 to 1258";

bool IsAnsiCodePage(int64_t codePage) {
  // Compared in 64 bits, because the cast below would turn 4294968548 into 1252.
  bool ansi = codePage == 874 || codePage == 932 || codePage == 936 || codePage == 949 ||
              codePage == 950 || (codePage >= 1250 && codePage <= 1258);
  return ansi && CodePageKnown(static_cast<int>(codePage));
}

bool IsUtf8(const std::string& text, size_t& offset) {
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // C0 and C1 could only begin overlong forms and F5 upwards lies past U+10FFFF, so they get
    // length 0, as a stray continuation byte does.
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF                ? 3
                    : lead >= 0xF0 && lead <= 0xF4                ? 4
                                                                  : 0;
    // A sequence cut off by the end of the text fails here, before the loop could read past it:
    // for "a" and then E2 82, i is 1, the length 3, and 4 exceeds the size 3.
    bool whole = length != 0 && i + length <= text.size();
    for (size_t j = 1; whole && j < length; ++j)
      whole = (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
    if (!whole) {
      // Points at the lead byte, even when a later byte of the sequence is the wrong one.
      offset = i;
      return false;
    }
    i += length;
  }
  return true;
}

bool ToAnsi(const std::string& utf8, int codePage, std::string& ansi, std::string& fault) {
  if (!CodePageKnown(codePage)) {
    fault = "code page " + std::to_string(codePage) + " is not known";
    return false;
  }
  size_t failedAt = 0;
  if (Utf8ToCodePage(utf8, codePage, ansi, failedAt)) return true;
  // npos must not reach CharacterAt, whose substr would throw on it.
  if (failedAt != std::string::npos) {
    // The offset counts from 0, the message from 1.
    fault = "the character \"" + CharacterAt(utf8, failedAt) + "\" (byte " +
            std::to_string(failedAt + 1) + ") has no place in code page " + std::to_string(codePage);
  } else {
    fault = "the text cannot be converted to code page " + std::to_string(codePage);
  }
  return false;
}

std::string FromAnsi(const std::string& ansi, int codePage) { return CodePageToUtf8(ansi, codePage); }
