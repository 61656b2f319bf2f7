// archive/message_conversions.cpp: which values each message receives, and the reading of a text's
// conversions.
#include "archive/message_conversions.h"

#include <string.h>

namespace {

// Five bytes an entry, the letters in place rather than behind a pointer.
struct Received {
  uint8_t number;
  char letters[4];
};

const Received kReceived[] = {
    {10, "s"},  {12, "s"}, {13, "d"}, {16, "c"}, {18, "s"}, {19, "scs"}, {22, "s"}, {23, "s"},
    {26, "dc"}, {38, "s"}, {40, "s"}, {56, "s"}, {59, "s"}, {61, "s"},   {73, "s"},
};

const char kFlagChars[] = "-+ #0";
const char kLengthChars[] = "hlLqjztIw";

// strchr also finds the set's terminating zero, so without the first test the end of a text would
// count as a member.
bool IsIn(const char* set, char c) { return c != 0 && strchr(set, c) != nullptr; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past the flags, the width and the precision of the conversion that begins after a '%'.
const char* SkipModifiers(const char* at) {
  while (IsIn(kFlagChars, *at)) ++at;
  while (IsDigit(*at)) ++at;
  if (*at == '.') ++at;
  while (IsDigit(*at)) ++at;
  return at;
}

}  // namespace

const char* MessageConversions(int32_t number) {
  for (const Received& entry : kReceived) {
    if (entry.number == number) return entry.letters;
  }
  return "";
}

ConversionList ReadConversions(const char* text) {
  ConversionList list;
  if (!text) return list;
  for (const char* at = text; *at; ++at) {
    if (*at != '%') continue;
    const char* start = at++;
    if (*at == '%') continue;
    at = SkipModifiers(at);
    // A zero has to return here, or the loop's ++at would step past the terminator.
    if (*at == 0 || *at == '*' || IsIn(kLengthChars, *at)) {
      list.faultAt = static_cast<int32_t>(start - text);
      list.faultLetter = *at;
      return list;
    }
    list.letters.Append(*at);
  }
  return list;
}

bool HasConversions(const char* format, const char* letters) {
  if (!format || !letters) return false;
  ConversionList list = ReadConversions(format);
  // "%s %ld" leaves the letters "s" with faultAt 3, so equal letters alone do not suffice.
  return list.faultAt < 0 && strcmp(list.letters.Text(), letters) == 0;
}
