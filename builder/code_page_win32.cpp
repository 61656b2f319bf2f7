// builder/code_page_win32.cpp: code page conversion through the system's own tables, one character
// at a time, so the first character the page lacks can be named. No best-fit mapping: a character
// the page lacks is a fault, as it is with the host's tables, never a look-alike.
#include "builder/code_page.h"

#include <windows.h>

namespace {

// The UTF-8 character at `offset` as UTF-16; empty when the bytes there are no whole character.
std::wstring WideCharacterAt(const std::string& utf8, size_t offset, size_t& length) {
  unsigned char lead = static_cast<unsigned char>(utf8[offset]);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (offset + length > utf8.size()) return std::wstring();
  wchar_t wide[2];
  int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data() + offset,
                                  static_cast<int>(length), wide, 2);
  return units <= 0 ? std::wstring() : std::wstring(wide, static_cast<size_t>(units));
}

void AppendUtf8(const wchar_t* wide, int units, std::string& utf8) {
  char bytes[16];
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, units, bytes, sizeof bytes, nullptr, nullptr);
  if (length > 0) utf8.append(bytes, static_cast<size_t>(length));
}

}  // namespace

bool CodePageKnown(int codePage) { return IsValidCodePage(static_cast<UINT>(codePage)) != 0; }

bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string& converted, size_t& failedAt) {
  converted.clear();
  failedAt = std::string::npos;
  if (!CodePageKnown(codePage)) return false;
  for (size_t offset = 0; offset < utf8.size();) {
    size_t length = 0;
    std::wstring wide = WideCharacterAt(utf8, offset, length);
    char bytes[8];
    BOOL usedDefault = FALSE;
    int written = wide.empty() ? 0
                               : WideCharToMultiByte(static_cast<UINT>(codePage), WC_NO_BEST_FIT_CHARS,
                                                     wide.data(), static_cast<int>(wide.size()), bytes,
                                                     sizeof bytes, nullptr, &usedDefault);
    if (written <= 0 || usedDefault) {
      failedAt = offset;
      return false;
    }
    converted.append(bytes, static_cast<size_t>(written));
    offset += length;
  }
  return true;
}

std::string CodePageToUtf8(const std::string& text, int codePage) {
  if (!CodePageKnown(codePage)) return text;
  std::string utf8;
  for (size_t offset = 0; offset < text.size();) {
    size_t length = IsDBCSLeadByteEx(static_cast<UINT>(codePage), static_cast<BYTE>(text[offset])) &&
                            offset + 1 < text.size()
                        ? 2
                        : 1;
    wchar_t wide[2];
    int units = MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS,
                                    text.data() + offset, static_cast<int>(length), wide, 2);
    if (units <= 0) {
      utf8 += '?';
      offset += 1;
      continue;
    }
    AppendUtf8(wide, units, utf8);
    offset += length;
  }
  return utf8;
}
