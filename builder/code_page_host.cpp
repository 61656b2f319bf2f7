// builder/code_page_host.cpp: code page conversion through the C library's iconv.
#include "builder/code_page.h"

#include <errno.h>
#include <iconv.h>

#include <vector>

namespace {

std::string CodePageName(int codePage) { return "CP" + std::to_string(codePage); }

// An open conversion, closed when it goes out of scope.
class Conversion {
 public:
  Conversion(const std::string& to, const std::string& from)
      : handle(iconv_open(to.c_str(), from.c_str())) {}
  ~Conversion() {
    if (IsOpen()) iconv_close(handle);
  }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;
  bool IsOpen() const { return handle != reinterpret_cast<iconv_t>(-1); }

  // Converts `input` from `offset` on; returns false at the first byte that does not convert, with
  // `offset` there and the converted part appended to `output`.
  bool Convert(const std::string& input, size_t& offset, std::string& output) {
    std::vector<char> buffer(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data()) + offset;
    size_t inLeft = input.size() - offset;
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
    output.append(buffer.data(), static_cast<size_t>(out - buffer.data()));
    offset = input.size() - inLeft;
    return result != static_cast<size_t>(-1);
  }

 private:
  iconv_t handle;
};

}  // namespace

bool CodePageKnown(int codePage) { return Conversion(CodePageName(codePage), "UTF-8").IsOpen(); }

bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string& converted, size_t& failedAt) {
  Conversion conversion(CodePageName(codePage), "UTF-8");
  converted.clear();
  failedAt = std::string::npos;
  if (!conversion.IsOpen()) return false;
  size_t offset = 0;
  if (conversion.Convert(utf8, offset, converted)) return true;
  if (errno == EILSEQ || errno == EINVAL) failedAt = offset;
  return false;
}

std::string CodePageToUtf8(const std::string& text, int codePage) {
  Conversion conversion("UTF-8", CodePageName(codePage));
  if (!conversion.IsOpen()) return text;
  std::string utf8;
  size_t offset = 0;
  while (!conversion.Convert(text, offset, utf8) && offset < text.size()) {
    utf8 += '?';
    ++offset;
  }
  return utf8;
}
