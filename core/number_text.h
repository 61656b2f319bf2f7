// core/number_text.h: numbers as the texts the installer shows or stores (integers, reals, ordinals,
// sizes). None of these fails.
#ifndef CORE_NUMBER_TEXT_H
#define CORE_NUMBER_TEXT_H

#include <stdint.h>

#include "core/string.h"

// Decimal text of a signed 32-bit / 64-bit value.
String IntText(int32_t n);
String Int64Text(int64_t n);

// With `precision` >= 0 exactly that many decimals; with a negative `precision` six decimals with
// the trailing zeros, and then a trailing decimal point, removed ('2.5', '3').
String RealText(double x, int32_t precision);

// `n` with its English ordinal suffix: 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
String OrdinalText(int32_t n);

// A byte count for people: "%d bytes" below 1,024 (also for negative counts), else "%.2f KB", "MB",
// "GB" or "TB" by powers of 1,024.
String SizeText(int64_t bytes);

// English words: NumberWords(2007) is 'two thousand seven', OrdinalWords(21) 'twenty-first';
// negative numbers begin with 'minus '.
String NumberWords(int32_t n);
String OrdinalWords(int32_t n);

#endif
