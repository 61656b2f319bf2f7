// core/number_text.cpp: decimal, real, ordinal and size texts.
#include "core/number_text.h"

#include <string.h>

// Builds number texts in two ways: digits come from String::Format or a local buffer, while
// English words are put together from constant tables. NumberWords splits the value into groups of
// up to three digits and lets AppendHundreds spell each one. OrdinalWords then takes that finished
// text and changes only its last word.
String IntText(int32_t n) {
  String text;
  text.Format("%d", static_cast<int>(n));
  return text;
}

// Formats through unsigned 64-bit digits, so no printf dialect for 64-bit values is needed.
String Int64Text(int64_t n) {
  char digits[24];
  int32_t at = sizeof(digits);
  // Negating in unsigned arithmetic also covers the smallest value, whose magnitude
  // 9223372036854775808 has no signed 64-bit form.
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  digits[--at] = 0;
  // Runs at least once, so 0 gives "0". The lowest digit comes out first, which is why the buffer
  // is filled from its end.
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) digits[--at] = '-';
  return String(digits + at);
}

String RealText(double x, int32_t precision) {
  String text;
  if (precision >= 0) {
    text.Format("%.*f", static_cast<int>(precision), x);
    return text;
  }
  text.Format("%.6f", x);
  if (text.ContainsChar('.')) {
    // The zeros must go before the point: 3.000000 becomes "3." and then "3".
    text.TrimRightChar('0');
    text.StripLast('.');
  }
  return text;
}

namespace {

const char* OrdinalSuffix(int32_t n) {
  if (n >= 4 && n <= 20) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

}  // namespace

String OrdinalText(int32_t n) {
  String text;
  text.Format("%d%s", static_cast<int>(n), OrdinalSuffix(n));
  return text;
}

String SizeText(int64_t bytes) {
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
  String text;
  if (bytes < 1024) {
    text.Format("%d bytes", static_cast<int>(static_cast<int32_t>(bytes)));
    return text;
  }
  // Moves up while the next unit is reached: 1048576 becomes "1.00 MB", but 1048575 stays in KB
  // and rounds to "1024.00 KB". TB is the last unit, so larger counts only get a larger number.
  int32_t unit = 0;
  while (unit < 3 && bytes >= (int64_t{1} << (10 * (unit + 2)))) ++unit;
  double divisor = static_cast<double>(int64_t{1} << (10 * (unit + 1)));
  text.Format("%.2f %s", static_cast<double>(bytes) / divisor, kUnits[unit]);
  return text;
}

namespace {

const char* const kSmallWords[20] = {
    "zero",    "one",     "two",       "three",    "four",    "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
// Entries 0 and 1 stay empty because AppendHundreds spells everything below 20 from kSmallWords.
const char* const kTensWords[10] = {"",      "",      "twenty",  "thirty", "forty",
                                    "fifty", "sixty", "seventy", "eighty", "ninety"};

// Words of 1-999, appended to `out`.
void AppendHundreds(String& out, int32_t n) {
  if (n >= 100) {
    out += kSmallWords[n / 100];
    out += " hundred";
    n %= 100;
    // An exact hundred ends here; going on would add "zero".
    if (n == 0) return;
    out += ' ';
  }
  if (n < 20) {
    out += kSmallWords[n];
    return;
  }
  out += kTensWords[n / 10];
  if (n % 10 == 0) return;
  out += '-';
  out += kSmallWords[n % 10];
}

// The ordinal form of the last word of cardinal words ('one' -> 'first', 'twenty' -> 'twentieth').
void MakeLastWordOrdinal(String& words) {
  static const char* const kIrregular[][2] = {{"one", "first"},  {"two", "second"}, {"three", "third"},
                                              {"five", "fifth"}, {"eight", "eighth"}, {"nine", "ninth"},
                                              {"twelve", "twelfth"}};
  for (const auto& pair : kIrregular) {
    int32_t length = static_cast<int32_t>(strlen(pair[0]));
    // Where the candidate would begin as the last word: in "twenty-one", "one" begins at 7, after
    // a hyphen, which gives "twenty-first". A text shorter than the candidate gives a negative
    // start and is passed over.
    int32_t start = words.Length() - length;
    bool wordStart = start == 0 || (start > 0 && (words.CharAt(start - 1) == ' ' ||
                                                  words.CharAt(start - 1) == '-'));
    if (!wordStart || !words.StripSuffix(pair[0])) continue;
    words += pair[1];
    return;
  }
  if (words.StripLast('y')) {
    words += "ieth";
    return;
  }
  words += "th";
}

}  // namespace

String NumberWords(int32_t n) {
  static const char* const kGroupWords[] = {" billion", " million", " thousand", ""};
  static const int64_t kGroupSizes[] = {1000000000, 1000000, 1000, 1};
  if (n == 0) return String(kSmallWords[0]);
  String words;
  // Widened before the sign change, because the magnitude of the smallest 32-bit value does not
  // fit in 32 bits.
  int64_t rest = n;
  if (rest < 0) {
    words += "minus ";
    rest = -rest;
  }
  for (int32_t group = 0; group < 4; ++group) {
    int32_t count = static_cast<int32_t>(rest / kGroupSizes[group]);
    rest %= kGroupSizes[group];
    if (count == 0) continue;
    // After "minus " the text already ends in a space, so no second one is added.
    if (!words.IsEmpty() && !words.LastIs(' ')) words += ' ';
    AppendHundreds(words, count);
    words += kGroupWords[group];
  }
  return words;
}

String OrdinalWords(int32_t n) {
  String words = NumberWords(n);
  MakeLastWordOrdinal(words);
  return words;
}
