// core/variant.cpp: Variant's kinds and the conversions the registry operations use.
#include "core/variant.h"

namespace {

// Whether `text` equals `word` (lower case) ignoring the case of ASCII letters.
bool EqualsWordNoCase(const String& text, const char* word) {
  return text.Compare(word, false, String::kAll) == 0;
}

// The decimal digits of `value`.
String DecimalText(int64_t value) {
  char digits[24];
  int32_t pos = sizeof(digits);
  // Negating as unsigned also covers the smallest int64_t, whose magnitude does not fit the signed
  // type.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // Runs at least once, so that 0 yields "0"; digits are written from the back of the buffer.
  do {
    digits[--pos] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--pos] = '-';
  return String(digits + pos, static_cast<int32_t>(sizeof(digits)) - pos);
}

}  // namespace

void Variant::Clear() {
  kind = kEmpty;
  isUnsigned = false;
  integer = 0;
  real = 0;
  text.Clear();
}

void Variant::SetInteger(int64_t value) {
  Clear();
  kind = kInteger;
  integer = value;
}

void Variant::SetUnsigned(uint32_t value) {
  SetInteger(value);
  // Must follow SetInteger, whose Clear resets the flag. The value is widened, so 4294967295 stays
  // positive in `integer`.
  isUnsigned = true;
}

void Variant::SetReal(double value) {
  Clear();
  kind = kReal;
  real = value;
}

void Variant::SetText(const String& value) {
  String copy(value);   // `value` may be this Variant's own text
  Clear();
  kind = kText;
  text = static_cast<String&&>(copy);
}

char* Variant::SetTextBuffer(int32_t n) {
  Clear();
  kind = kText;
  // The kind is already text here; the caller fills the returned buffer.
  return text.Resize(n);
}

bool Variant::ToBool() const {
  switch (kind) {
    case kInteger: return integer != 0;
    case kReal: return real != 0;
    case kText: break;
    default: return false;
  }
  String word(text);
  word.Trim();
  // Only the exact text "0" counts as zero after trimming, so "00" is true, whereas " No " is
  // false through the word list.
  if (word.IsEmpty() || word.Equals(String("0"))) return false;
  static const char* const kFalseWords[] = {"n", "no", "f", "false"};
  for (const char* falseWord : kFalseWords) {
    if (EqualsWordNoCase(word, falseWord)) return false;
  }
  return true;
}

int32_t Variant::ToInt32() const {
  switch (kind) {
    // Keeps the low 32 bits, so 4294967295 becomes -1.
    case kInteger: return static_cast<int32_t>(static_cast<uint32_t>(integer));
    case kReal: return static_cast<int32_t>(real);
    case kText: return static_cast<int32_t>(static_cast<uint32_t>(TextToInt64(text.Text())));
    default: return 0;
  }
}

String Variant::ToText() const {
  switch (kind) {
    case kText: return text;
    case kInteger: return DecimalText(integer);
    case kReal: {
      String result;
      // "%g" gives six significant digits: 1234567.0 becomes "1.23457e+06".
      result.Format("%g", real);
      return result;
    }
    default: return String();
  }
}

bool Variant::IsZero() const {
  switch (kind) {
    case kInteger: return integer == 0;
    case kReal: return real == 0;
    // Differs from ToBool: the text "0" is not zero here, only empty text is.
    case kText: return text.IsEmpty();
    default: return true;
  }
}

void Variant::ChangeToUnsigned32() {
  // The conversion finishes before SetUnsigned clears the old value; an integer -1 becomes
  // 4294967295.
  SetUnsigned(static_cast<uint32_t>(ToInt32()));
}
