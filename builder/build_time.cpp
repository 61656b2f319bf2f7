// builder/build_time.cpp: SOURCE_DATE_EPOCH.
#include "builder/build_time.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

// Reads a fixed time from the environment, accepting only decimal digits up to the end of year
// 9999; `seconds` is written only on success.
bool SourceDateEpoch(int64_t& seconds) {
  const char* text = getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == 0) return false;
  const int64_t kLast = 253402300799;  // 9999-12-31 23:59:59
  int64_t value = 0;
  for (const char* c = text; *c != 0; ++c) {
    if (*c < '0' || *c > '9' || value > kLast)
      throw std::runtime_error(std::string("SOURCE_DATE_EPOCH \"") + text +
                               "\" is not a number of seconds since 1970");
    // The range test before each step keeps this multiplication far from overflowing.
    value = value * 10 + (*c - '0');
  }
  if (value > kLast)
    throw std::runtime_error(std::string("SOURCE_DATE_EPOCH ") + text + " lies after the year 9999");
  seconds = value;
  return true;
}
