// tests/win32/long_division_test.cpp: the 64-bit division routines (core/compiler_runtime_win32.cpp)
// against quotients and remainders worked out on the host, signs and extremes included.
#include <stdint.h>

#include <gtest/gtest.h>

namespace {

// Compares 64-bit division and remainder, signed and unsigned, with tables of known results. Each
// row goes through small functions with volatile parameters, and quotient and remainder are
// checked separately.
struct DivisionCase {
  int64_t n, d, quotient, remainder;
};

// volatile: the division happens at run time, through the routines, not in the compiler.
int64_t Divide(volatile int64_t n, volatile int64_t d) { return n / d; }
int64_t Remainder(volatile int64_t n, volatile int64_t d) { return n % d; }
uint64_t DivideUnsigned(volatile uint64_t n, volatile uint64_t d) { return n / d; }
uint64_t RemainderUnsigned(volatile uint64_t n, volatile uint64_t d) { return n % d; }

TEST(LongDivision, SignedTruncatesTowardsZero) {
  // The remainder takes the sign of the dividend: -7 / 2 gives -3 and -1, since -3 * 2 - 1 = -7.
  // INT64_MIN by -1 must stay out of the table, because its quotient does not fit in 64 bits.
  const DivisionCase cases[] = {
      {7, 2, 3, 1},
      {-7, 2, -3, -1},
      {7, -2, -3, 1},
      {-7, -2, 3, -1},
      {0, 5, 0, 0},
      {5, 7, 0, 5},
      {1000000000000LL, 1000, 1000000000LL, 0},
      {123456789012345678LL, 1000000007LL, 123456788LL, 148148162LL},
      {INT64_MAX, 1, INT64_MAX, 0},
      {INT64_MAX, INT64_MAX, 1, 0},
      {INT64_MIN, 1, INT64_MIN, 0},
      {INT64_MIN, INT64_MAX, -1, -1},
      {INT64_MIN, 2, INT64_MIN / 2, 0},
      {-86400LL * 146097 - 1, 86400, -146097, -1},
  };
  for (const DivisionCase& c : cases) {
    EXPECT_EQ(c.quotient, Divide(c.n, c.d)) << c.n << " / " << c.d;
    EXPECT_EQ(c.remainder, Remainder(c.n, c.d)) << c.n << " % " << c.d;
  }
}

TEST(LongDivision, UnsignedUsesAllSixtyFourBits) {
  struct UnsignedCase {
    uint64_t n, d, quotient, remainder;
  };
  // Most dividends have the top bit set, which a signed division would take for a minus sign:
  // UINT64_MAX / 2 would be -1 / 2, that is 0. Several divisors need more than 32 bits.
  const UnsignedCase cases[] = {
      {UINT64_MAX, 1, UINT64_MAX, 0},
      {UINT64_MAX, 2, UINT64_MAX / 2, 1},
      {UINT64_MAX, UINT64_MAX, 1, 0},
      {UINT64_MAX - 1, UINT64_MAX, 0, UINT64_MAX - 1},
      {0x8000000000000000ULL, 0x100000000ULL, 0x80000000ULL, 0},
      {0xFEDCBA9876543210ULL, 0x123456789ULL, 0xE0000000ULL, 0x96543210ULL},
      {10000000000ULL, 3, 3333333333ULL, 1},
  };
  // The operands are printed on failure to identify the row.
  for (const UnsignedCase& c : cases) {
    EXPECT_EQ(c.quotient, DivideUnsigned(c.n, c.d)) << c.n << " / " << c.d;
    EXPECT_EQ(c.remainder, RemainderUnsigned(c.n, c.d)) << c.n << " % " << c.d;
  }
}

}  // namespace
