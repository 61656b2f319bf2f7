// builder/message_conversions.cpp: the wording of a text that does not match its number.
#include "builder/message_conversions.h"

#include "archive/message_conversions.h"

namespace {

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

std::string DescribeFault(const ConversionList& list) {
  std::string at = std::to_string(list.faultAt);
  if (list.faultLetter == 0) return "a percent sign at position " + at + " begins no conversion";
  return "the conversion at position " + at + " uses '" + list.faultLetter +
         "', which reads a value the installer does not pass";
}

}  // namespace

std::string MessageConversionFault(int32_t number, const std::string& text) {
  std::string name = "message " + std::to_string(number);
  std::string hint = " (write a percent sign meant as text as %%)";
  ConversionList list = ReadConversions(text.c_str());
  if (list.faultAt >= 0) return name + ": " + DescribeFault(list) + hint;
  std::string letters = list.letters.Text();
  std::string expected = MessageConversions(number);
  if (letters == expected) return std::string();
  std::string found = letters.empty() ? "none" : ListOf(letters);
  return name + " receives " + DescribeExpected(expected) + ", but its text has " + found + hint;
}
