// tests/host/string_storage_test.cpp: String's buffer, growth policy, adoption and memory failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <stdlib.h>

#include "core/memory.h"
#include "core/string.h"
#include "tests/host/string_test_util.h"

namespace {

// An empty String has no buffer and capacity 0, whether it is new, cleared, or built from an empty
// or null text.
TEST(StringStorage, NewAndClearedStringsOwnNothing) {
  String fresh;
  EXPECT_TRUE(WellFormed(fresh));
  EXPECT_STREQ("", fresh.Text());

  String filled("abc");
  filled.Clear();
  EXPECT_TRUE(WellFormed(filled));
  EXPECT_EQ(fresh.Text(), filled.Text());  // the one shared empty text

  String fromEmpty("");
  String fromNull(static_cast<const char*>(nullptr));
  EXPECT_TRUE(WellFormed(fromEmpty));
  EXPECT_TRUE(WellFormed(fromNull));
}

// A fresh buffer holds the length plus 33 bytes, so one character gives 34. The length must stay
// below the capacity to leave room for the terminator, which is why 43 in a buffer of 43 grows to
// 76. Shrinking reallocates once the capacity exceeds the new length by more than 512: 600 - 87 =
// 513 gives 120.
TEST(StringStorage, GrowthPolicyNumbers) {
  String one;
  one.Append('x');
  EXPECT_EQ(34, one.Capacity());

  struct Row {
    int32_t from, to, capacity;
  } rows[] = {
      {567, 80, 113},   // 80 is more than 512 below 600: give memory back
      {567, 100, 600},  // within the margin: keep the buffer
      {567, 88, 600},   // exactly 512 below is still kept
      {567, 87, 120},
      {10, 42, 43},     // below the capacity: kept
      {10, 43, 76},     // reaching the capacity: grows
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.to);
    String s;
    s.Resize(row.from);
    ASSERT_EQ(row.from + 33, s.Capacity());
    s.Resize(row.to);
    EXPECT_EQ(row.capacity, s.Capacity());
    EXPECT_EQ(row.to, s.Length());
    EXPECT_TRUE(WellFormed(s));
  }
}

TEST(StringStorage, ResizeKeepsContentAndClearsAtZero) {
  String s("abcdef");
  EXPECT_NE(nullptr, s.Resize(3));
  EXPECT_EQ("abc", Bytes(s));
  // A length of 0 or less releases the buffer, so the null result here is not a failure.
  EXPECT_EQ(nullptr, s.Resize(0));
  EXPECT_TRUE(WellFormed(s));
  s = "abc";
  EXPECT_EQ(nullptr, s.Resize(-5));
  EXPECT_TRUE(WellFormed(s));
}

TEST(StringStorage, ExtendAndReserveTailPointAtTheNewBytes) {
  String s("abc");
  // Extend lengthens the text at once and returns the first new byte for the caller to fill; the
  // terminator is already in place behind it.
  char* tail = s.Extend(2);
  ASSERT_EQ(s.Data() + 3, tail);
  tail[0] = 'd';
  tail[1] = 'e';
  EXPECT_EQ("abcde", Bytes(s));
  EXPECT_EQ(nullptr, s.Extend(0));
  EXPECT_EQ(nullptr, s.Extend(-1));

  char* last = s.ReserveTail(3);
  ASSERT_EQ(s.Data() + 5, last);
  EXPECT_EQ(8, s.Length());
  EXPECT_EQ(nullptr, s.ReserveTail(-1));
  EXPECT_EQ(8, s.Length());
}

// The result tells whether the buffer had to be replaced, and so whether pointers taken earlier
// are stale. Length 36 does not fit a capacity of 36, so the buffer becomes 36 + 33 = 69.
TEST(StringStorage, ExtendToStaysInsideTheCapacity) {
  String s("abc");  // capacity 36
  char* buffer = s.Data();
  EXPECT_FALSE(s.ExtendTo(10));
  EXPECT_EQ(buffer, s.Data());
  EXPECT_EQ(10, s.Length());
  EXPECT_EQ(0, s.Data()[10]);
  EXPECT_FALSE(s.ExtendTo(5));  // below the length: nothing
  EXPECT_EQ(10, s.Length());
  EXPECT_TRUE(s.ExtendTo(36));
  EXPECT_EQ(36, s.Length());
  EXPECT_EQ(69, s.Capacity());
}

TEST(StringStorage, SyncLengthMeasuresUpToTheFirstZero) {
  String s;
  s.SyncLength();
  EXPECT_TRUE(WellFormed(s));
  char* p = s.Resize(20);
  // Eight bytes are the seven written characters and the literal's own terminator. SyncLength then
  // stops at the zero after "abc".
  memcpy(p, "abc\0def", 8);
  s.SyncLength();
  EXPECT_EQ("abc", Bytes(s));
  s.Data()[0] = 0;
  s.SyncLength();
  EXPECT_TRUE(WellFormed(s));
}

TEST(StringStorage, AdoptSizesTheBlockExactly) {
  // Adopt takes over the block, so it has to come from the allocator that String itself releases
  // to.
  char* block = static_cast<char*>(MemoryAllocate(100));
  memcpy(block, "hello", 5);
  String s("old");
  s.Adopt(block, 5);
  EXPECT_EQ("hello", Bytes(s));
  // An adopted block is cut to the length plus the terminator, without the usual spare room.
  EXPECT_EQ(6, s.Capacity());
  EXPECT_TRUE(WellFormed(s));

  s.Adopt(static_cast<char*>(MemoryAllocate(10)), 0);  // released, stays empty
  EXPECT_TRUE(WellFormed(s));
  s.Adopt(nullptr, 5);
  EXPECT_TRUE(WellFormed(s));
}

TEST(StringStorage, CopiesAndMovesAreValues) {
  String a("text");
  String b(a);
  EXPECT_NE(a.Data(), b.Data());
  b.Append('!');
  EXPECT_EQ("text", Bytes(a));
  String c(static_cast<String&&>(b));
  EXPECT_EQ("text!", Bytes(c));
  EXPECT_TRUE(WellFormed(b));
  // Releasing the old buffer before copying would destroy the source, since both sides are the
  // same object.
  a = a;  // self-assignment keeps the text
  EXPECT_EQ("text", Bytes(a));
  String d('x');
  EXPECT_EQ("x", Bytes(d));
  String bytes("a\0b", 3);
  EXPECT_EQ(std::string("a\0b", 3), Bytes(bytes));
}

// The requested size includes the 33 extra bytes: 0x3FFFFFFF - 32 + 33 is 1073741824. In the
// second case 3 + 0x7FFFFFF0 + 33 does not fit in 32 signed bits and is reported as 2147483647.
TEST(StringStorageDeath, OverflowEndsTheProcess) {
  EXPECT_EXIT({ String s; s.Resize(0x3FFFFFFF - 32); }, testing::ExitedWithCode(1),
              "FATAL ERROR: String overflow \\(1073741824\\)");
  EXPECT_EXIT({ String s("abc"); s.Extend(0x7FFFFFF0); }, testing::ExitedWithCode(1),
              "FATAL ERROR: String overflow \\(2147483647\\)");
}

#if defined(__SANITIZE_ADDRESS__)
#define XARU_HEAP_LIMIT_TESTS 0  // the sanitizer's allocator does not live within an address limit
#else
#define XARU_HEAP_LIMIT_TESTS 1
#endif

#if XARU_HEAP_LIMIT_TESTS
// Caps the address space so that a large request fails (used only in death-test children).
void LimitAddressSpace() {
  // Soft and hard limits are both 512 MiB, below the 700 MiB the tests ask for.
  rlimit limit = {512u << 20, 512u << 20};
  setrlimit(RLIMIT_AS, &limit);
}

// The child exits with 7 if each call reported failure and "keep" survived, with 8 otherwise.
// SetBytes gets a one-byte source, so it has to fail on the allocation before it reads from it.
TEST(StringStorageDeath, TryResizeAndSetBytesReportExhaustedMemory) {
  EXPECT_EXIT(
      {
        LimitAddressSpace();
        String s("keep");
        bool failed = s.TryResize(700 << 20) == nullptr && Bytes(s) == "keep";
        failed = failed && s.ReserveTail(700 << 20) == nullptr;
        static char big[1];
        failed = failed && !s.SetBytes(big, 700 << 20) && Bytes(s) == "keep";
        exit(failed ? 7 : 8);
      },
      testing::ExitedWithCode(7), "");
}

// The reported size is 700 * 1048576 + 33 = 734003233.
TEST(StringStorageDeath, ExhaustedMemoryShowsTheReport) {
  EXPECT_EXIT(
      {
        LimitAddressSpace();
        String s;
        s.Resize(700 << 20);
      },
      testing::ExitedWithCode(1),
      "FATAL ERROR: Out Of Memory.  Make sure the hard drive is not full.\r\n"
      "Requested size = 734003233 \\(0x2BC00021\\)\r\n\r\nStack contents:\r11223344 55667788 ");
}
#endif

}  // namespace
