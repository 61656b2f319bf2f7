// core/variant.h: Variant, the small typed value that registry reads produce and writes consume.
//
// A Variant is empty, an integer (signed or unsigned, up to 64 bits), a real or a text (any bytes).
// Conversions never fail: a value that does not fit a target kind converts to that kind's zero.
#ifndef CORE_VARIANT_H
#define CORE_VARIANT_H

#include <stdint.h>

#include "core/string.h"

class Variant {
 public:
  enum Kind { kEmpty, kInteger, kReal, kText };

  Variant() : kind(kEmpty), isUnsigned(false), integer(0), real(0) {}
  explicit Variant(int32_t value) : Variant() { SetInteger(value); }
  explicit Variant(const String& value) : Variant() { SetText(value); }
  explicit Variant(const char* value) : Variant() { SetText(String(value)); }

  Kind GetKind() const { return kind; }
  bool IsEmpty() const { return kind == kEmpty; }
  bool IsInteger() const { return kind == kInteger; }
  bool IsText() const { return kind == kText; }
  bool IsUnsigned() const { return kind == kInteger && isUnsigned; }

  void Clear();
  void SetInteger(int64_t value);
  void SetUnsigned(uint32_t value);
  void SetReal(double value);
  void SetText(const String& value);
  // Makes this a text of `n` bytes (contents unspecified) and returns its buffer, so that a reader
  // can fill it in place; null for `n` <= 0 (the text is then empty).
  char* SetTextBuffer(int32_t n);
  // The stored text (empty unless the kind is text).
  const String& Text() const { return text; }

  // Integer not 0, real not 0; a text, trimmed, is true unless it is empty, "0", "n", "no", "f" or
  // "false" (ignoring case). Empty is false.
  bool ToBool() const;
  // The low 32 bits of an integer, a truncated real, a text read as a signed decimal number (0
  // when there is none). Empty is 0.
  int32_t ToInt32() const;
  // A text unchanged; an integer as its decimal digits; a real in printf's "%g"; empty gives "".
  String ToText() const;
  // Whether the value is an integer 0, a real 0 or a text of length 0 (empty counts as zero too).
  bool IsZero() const;
  // Changes the kind to an unsigned 32-bit integer, keeping the value ToInt32 reads.
  void ChangeToUnsigned32();

 private:
  Kind kind;
  bool isUnsigned;
  int64_t integer;
  double real;
  String text;
};

#endif
