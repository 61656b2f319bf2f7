// builder/message_conversions.cpp: which values each message receives, and the check of a text.
#include "builder/message_conversions.h"

#include <string.h>

namespace {

struct Received {
  int32_t number;
  const char* letters;
};

const Received kReceived[] = {
    {10, "s"},  {12, "s"}, {13, "d"}, {16, "c"}, {18, "s"}, {19, "scs"}, {22, "s"}, {23, "s"},
    {26, "dc"}, {38, "s"}, {40, "s"}, {56, "s"}, {59, "s"}, {61, "s"},   {73, "s"},
};

const char kFlagChars[] = "-+ #0";
const char kLengthChars[] = "hlLqjztIw";

bool IsIn(const char* set, char c) { return c != '\0' && strchr(set, c) != nullptr; }

// "%s, %c, %s" for "scs".
std::string ListOf(const std::string& letters) {
  std::string text;
  for (char letter : letters) {
    if (!text.empty()) text += ", ";
    text += '%';
    text += letter;
  }
  return text;
}

// What a number receives: "no value", "one %s" or "%s, %c, %s".
std::string DescribeExpected(const std::string& letters) {
  if (letters.empty()) return "no value";
  return letters.size() == 1 ? "one " + ListOf(letters) : ListOf(letters);
}

}  // namespace

std::string ExpectedConversions(int32_t number) {
  for (const Received& entry : kReceived) {
    if (entry.number == number) return entry.letters;
  }
  return std::string();
}

bool ConversionsOf(const std::string& text, std::string& letters, std::string& fault) {
  letters.clear();
  size_t i = 0;
  while ((i = text.find('%', i)) != std::string::npos) {
    size_t start = i++;
    if (i < text.size() && text[i] == '%') {
      ++i;
      continue;
    }
    while (i < text.size() && IsIn(kFlagChars, text[i])) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    if (i >= text.size()) {
      fault = "a percent sign at position " + std::to_string(start) + " begins no conversion";
      return false;
    }
    char letter = text[i++];
    if (letter == '*' || IsIn(kLengthChars, letter)) {
      fault = "the conversion at position " + std::to_string(start) + " uses '" + letter +
              "', which reads a value the installer does not pass";
      return false;
    }
    letters += letter;
  }
  return true;
}

std::string MessageConversionFault(int32_t number, const std::string& text) {
  std::string name = "message " + std::to_string(number);
  std::string hint = " (write a percent sign meant as text as %%)";
  std::string letters;
  std::string fault;
  if (!ConversionsOf(text, letters, fault)) return name + ": " + fault + hint;
  std::string expected = ExpectedConversions(number);
  if (letters == expected) return std::string();
  std::string found = letters.empty() ? "none" : ListOf(letters);
  return name + " receives " + DescribeExpected(expected) + ", but its text has " + found + hint;
}
