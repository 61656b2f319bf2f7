// core/file_version.cpp: tidying and comparing version texts (the resource reader is Win32's).
#include "core/file_version.h"

#include "core/char_class.h"
#include "core/text_search.h"

namespace {

const int32_t kComponentWidth = 10;

// Pads every component between full stops that is shorter than ten characters with leading zeros.
String PadComponents(const String& text) {
  String padded;
  const char* data = text.Data();
  int32_t length = text.Length();
  int32_t start = 0;
  while (start <= length) {
    int32_t end = text.FindChar('.', start);
    if (end < 0) end = length;
    int32_t width = end - start;
    if (width < kComponentWidth) padded.Fill(padded.Length(), 0, '0', kComponentWidth - width);
    padded.Append(data + start, width);
    if (end < length) padded.Append('.');
    start = end + 1;
  }
  return padded;
}

// Reads a version text as a list of numbers, one at a time, and the suffix letter it ends up with.
class VersionReader {
 public:
  explicit VersionReader(const char* text) : at(text ? text : ""), started(false), suffix(0) {}

  // Sets `number` to the next number of the list; false at the end of the text.
  bool Next(uint32_t& number) {
    while (*at) {
      char ch = *at++;
      if (ch == '.' && !started) return Produce(0, number);
      if (IsLetter(ch)) suffix = ch;
      if (IsDigit(ch)) return Produce(ReadRun(ch), number);
    }
    return false;
  }

  char Suffix() const { return suffix; }

 private:
  // The decimal run that begins with `first`; consumes the character that ends it.
  uint32_t ReadRun(char first) {
    uint32_t value = static_cast<uint32_t>(first - '0');
    while (IsDigit(*at)) value = value * 10 + static_cast<uint32_t>(*at++ - '0');
    if (!*at) return value;
    if (IsLetter(*at)) suffix = *at;
    ++at;
    return value;
  }

  bool Produce(uint32_t value, uint32_t& number) {
    started = true;
    number = value;
    return true;
  }

  const char* at;
  bool started;
  char suffix;
};

}  // namespace

void TidyVersionText(String& text, bool normalise) {
  ReplaceChar(text, ',', '.');
  RemoveChars(text, " \t\r\n");
  if (!normalise || text.IsEmpty()) return;
  text.Uppercase();
  text = PadComponents(text);
}

int CompareVersions(const char* a, const char* b) {
  VersionReader left(a);
  VersionReader right(b);
  for (;;) {
    uint32_t leftNumber = 0;
    uint32_t rightNumber = 0;
    bool leftHas = left.Next(leftNumber);
    bool rightHas = right.Next(rightNumber);
    if (leftHas && rightHas) {
      if (leftNumber == rightNumber) continue;
      return leftNumber > rightNumber ? 1 : -1;
    }
    if (leftHas) return 1;
    if (rightHas) return -1;
    return static_cast<unsigned char>(left.Suffix()) - static_cast<unsigned char>(right.Suffix());
  }
}
