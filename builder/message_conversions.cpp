// builder/message_conversions.cpp: the check of a message text against its number, its wording,
// and the text stored.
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

// The letters are compared as a whole, so both count and order matter: for a number that receives
// "sc", a text with %c before %s is a fault. A conversion that cannot be accepted is reported
// first, by its position, before the letters are compared.
std::string MessageConversionFault(int32_t number, const std::string& text) {
  std::string expected = MessageConversions(number);
  // Ends before the text is read: for a number without values, "100% done" is no fault.
  if (expected.empty()) return std::string();
  std::string name = "message " + std::to_string(number);
  std::string hint = " (write a percent sign meant as text as %%)";
  ConversionList list = ReadConversions(text.c_str());
  if (list.faultAt >= 0) return name + ": " + DescribeFault(list) + hint;
  std::string letters = list.letters.Text();
  if (letters == expected) return std::string();
  std::string found = letters.empty() ? "none" : ListOf(letters);
  return name + " receives " + DescribeExpected(expected) + ", but its text has " + found + hint;
}

std::string StoredMessageText(int32_t number, const std::string& text) {
  // Formatting turns "%%" into one percent sign later, so the pair has to stay doubled here.
  if (*MessageConversions(number) != 0) return text;
  std::string stored;
  for (size_t i = 0; i < text.size(); ++i) {
    stored += text[i];
    // Skips the second sign of a pair, so that it cannot begin another: "%%%%" gives "%%", and
    // "%%%" also gives "%%", its last sign being copied alone.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
  }
  return stored;
}
