// core/compiler_runtime_win32.cpp: the compiler run-time routines that i686 code calls for 64-bit
// integers, in place of libgcc's (which also bring their unwind tables). The six division routines
// share one shift-and-subtract loop, a tenth of libgcc's code; the stub divides 64-bit numbers only
// outside its byte loops (dates, sizes, progress), where 64 steps per division cost nothing.
// Division by zero is undefined, as in C.
#include <stdint.h>

namespace {

// The quotient of `n` by `d`; the remainder goes to `remainder`.
uint64_t DivideUnsigned(uint64_t n, uint64_t d, uint64_t* remainder) {
  uint64_t rest = 0;
  for (int step = 0; step < 64; ++step) {  // n's bits move into rest; the quotient's take their place
    rest = (rest << 1) | (n >> 63);
    n <<= 1;
    if (rest >= d) {
      rest -= d;
      n |= 1;
    }
  }
  *remainder = rest;
  return n;
}

uint64_t Magnitude(int64_t value) { return value < 0 ? 0 - static_cast<uint64_t>(value) : value; }

}  // namespace

// The names and signatures the compiler calls; kept whatever the link-time optimiser sees, since
// its calls to them appear only after it.
extern "C" {

__attribute__((used)) uint64_t __udivmoddi4(uint64_t n, uint64_t d, uint64_t* remainder) {
  uint64_t rest;
  uint64_t quotient = DivideUnsigned(n, d, &rest);
  if (remainder) *remainder = rest;
  return quotient;
}

__attribute__((used)) uint64_t __udivdi3(uint64_t n, uint64_t d) { return __udivmoddi4(n, d, nullptr); }

__attribute__((used)) uint64_t __umoddi3(uint64_t n, uint64_t d) {
  uint64_t rest;
  __udivmoddi4(n, d, &rest);
  return rest;
}

// Truncating towards zero: the remainder takes the sign of the dividend.
__attribute__((used)) int64_t __divmoddi4(int64_t n, int64_t d, int64_t* remainder) {
  uint64_t rest;
  uint64_t quotient = __udivmoddi4(Magnitude(n), Magnitude(d), &rest);
  if (remainder) *remainder = static_cast<int64_t>(n < 0 ? 0 - rest : rest);
  return static_cast<int64_t>((n < 0) != (d < 0) ? 0 - quotient : quotient);
}

__attribute__((used)) int64_t __divdi3(int64_t n, int64_t d) { return __divmoddi4(n, d, nullptr); }

__attribute__((used)) int64_t __moddi3(int64_t n, int64_t d) {
  int64_t rest;
  __divmoddi4(n, d, &rest);
  return rest;
}

// The trailing zero bits of a non-zero `x`.
__attribute__((used)) int __ctzdi2(uint64_t x) {
  uint32_t low = static_cast<uint32_t>(x);
  return low ? __builtin_ctz(low) : 32 + __builtin_ctz(static_cast<uint32_t>(x >> 32));
}

}  // extern "C"
