// tests/host/string_test_util.h: helpers that let the host tests compare Strings with plain texts.
#ifndef TESTS_HOST_STRING_TEST_UTIL_H
#define TESTS_HOST_STRING_TEST_UTIL_H

#include <string>

#include "core/string.h"

// The whole content, embedded zero bytes included.
inline std::string Bytes(const String& s) { return std::string(s.Text(), static_cast<size_t>(s.Length())); }

// Whether the invariants hold: a buffer exactly when non-empty, a terminator after the content, and
// a capacity above the length.
inline bool WellFormed(const String& s) {
  if (s.Length() == 0) return s.Data() == nullptr && s.Capacity() == 0 && s.Text()[0] == 0;
  return s.Data() != nullptr && s.Capacity() > s.Length() && s.Data()[s.Length()] == 0;
}

#endif
