// builder/ansi_text.cpp: code page conversion through the C library's iconv.
#include "builder/ansi_text.h"

#include <errno.h>
#include <iconv.h>

#include <vector>

namespace {

// Converts text between UTF-8 and Windows code pages through iconv and finds the first malformed
// byte in UTF-8 text. Each conversion opens its own handle, which is released at scope exit, and
// advances an offset through the input. ToAnsi stops at the first failure and builds a message
// from that offset, while FromAnsi puts in a question mark and carries on.
std::string CodePageName(int codePage) { return "CP" + std::to_string(codePage); }

// An open conversion, closed when it goes out of scope.
class Conversion {
 public:
  Conversion(const std::string& to, const std::string& from)
      : handle(iconv_open(to.c_str(), from.c_str())) {}
  ~Conversion() {
    // A handle that failed to open must not be passed to iconv_close.
    if (IsOpen()) iconv_close(handle);
  }
  // A copy would close the same handle twice.
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;
  bool IsOpen() const { return handle != reinterpret_cast<iconv_t>(-1); }

  // Converts `input` from `offset` on; returns false at the first byte that does not convert, with
  // `offset` there and the converted part appended to `output`.
  bool Convert(const std::string& input, size_t& offset, std::string& output) {
    // Four bytes per input byte is the longest UTF-8 form; the extra 16 keep the buffer non-empty
    // for empty input.
    std::vector<char> buffer(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data()) + offset;
    size_t inLeft = input.size() - offset;
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
    output.append(buffer.data(), static_cast<size_t>(out - buffer.data()));
    // iconv lowers inLeft as it consumes input: 10 bytes with 3 left puts the offset at 7.
    offset = input.size() - inLeft;
    return result != static_cast<size_t>(-1);
  }

 private:
  iconv_t handle;
};

// The UTF-8 character at `offset`, for messages.
std::string CharacterAt(const std::string& text, size_t offset) {
  size_t end = offset + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(offset, end - offset);
}

}  // namespace

const char kAnsiCodePageList[] = "874, 932, 936, 949, 950 or 1250 to 1258";

bool IsAnsiCodePage(int64_t codePage) {
  bool ansi = codePage == 874 || codePage == 932 || codePage == 936 || codePage == 949 ||
              codePage == 950 || (codePage >= 1250 && codePage <= 1258);
  // Tested on the 64-bit value, so the cast below only sees listed numbers.
  if (!ansi) return false;
  Conversion conversion(CodePageName(static_cast<int>(codePage)), "UTF-8");
  return conversion.IsOpen();
}

bool IsUtf8(const std::string& text, size_t& offset) {
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // 0 marks a byte that cannot start a character: a stray continuation byte, C0 and C1 (overlong
    // forms) or anything above F4.
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF                ? 3
                    : lead >= 0xF0 && lead <= 0xF4                ? 4
                                                                  : 0;
    // Checked first, so the loop below never reads past the end.
    bool whole = length != 0 && i + length <= text.size();
    for (size_t j = 1; whole && j < length; ++j)
      whole = (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
    if (!whole) {
      offset = i;
      return false;
    }
    i += length;
  }
  return true;
}

bool ToAnsi(const std::string& utf8, int codePage, std::string& ansi, std::string& fault) {
  Conversion conversion(CodePageName(codePage), "UTF-8");
  if (!conversion.IsOpen()) {
    fault = "code page " + std::to_string(codePage) + " is not known";
    return false;
  }
  ansi.clear();
  size_t offset = 0;
  if (conversion.Convert(utf8, offset, ansi)) return true;
  // EILSEQ reports a sequence that does not convert, EINVAL one cut off at the end of the input.
  if (errno == EILSEQ || errno == EINVAL) {
    fault = "the character \"" + CharacterAt(utf8, offset) + "\" (byte " +
            std::to_string(offset + 1) + ") has no place in code page " + std::to_string(codePage);
  } else {
    fault = "the text cannot be converted to code page " + std::to_string(codePage);
  }
  return false;
}

std::string FromAnsi(const std::string& ansi, int codePage) {
  Conversion conversion("UTF-8", CodePageName(codePage));
  if (!conversion.IsOpen()) return ansi;
  std::string utf8;
  size_t offset = 0;
  // Each failure costs one byte, so the loop always advances: "a", a bad byte and "b" give "a?b".
  while (!conversion.Convert(ansi, offset, utf8) && offset < ansi.size()) {
    utf8 += '?';
    ++offset;
  }
  return utf8;
}
