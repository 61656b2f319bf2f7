// core/string.h: String, the one owned text and byte-buffer type, with its growth policy.
//
// A String owns a heap buffer (or none when empty). While a buffer exists the byte after the last
// character is zero; the content may hold zero bytes, `Length()` is authoritative. Buffers are sized
// `length + 33` (terminator plus 32 bytes of headroom) and given back when the length drops more than
// 512 bytes below the capacity. Asking for 0x40000000 bytes or more ends the process with
// "String overflow (%d)"; exhausted memory ends it through the out-of-memory handler (core/memory.h),
// except in TryResize and SetBytes, which report it.
//
// Lengths and positions are signed 32-bit; kAll (0x7FFFFFFF) means "measure the zero-terminated
// source" as a length and "up to the end" as a count. Bad positions and null sources are not errors:
// the operation does nothing and says so by its result (false, -1, 0, 0xFFFF or an empty String).
#ifndef CORE_STRING_H
#define CORE_STRING_H

#include <stdarg.h>
#include <stdint.h>

// Lets the compiler check printf-style format strings against their arguments. The stub formats
// with msvcrt on Win32, so its conversions are checked against that dialect there.
#if defined(_WIN32)
#define XARU_PRINTF(format_index, first_arg) __attribute__((format(ms_printf, format_index, first_arg)))
#else
#define XARU_PRINTF(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))
#endif

class String {
 public:
  static const int32_t kAll = 0x7FFFFFFF;   // "everything": measure a text, or up to the end
  static const int32_t kMaxBuffer = 0x3FFFFFFF;
  static const int32_t kHeadroom = 33;      // terminator plus 32 spare bytes
  static const int32_t kShrinkMargin = 512;
  static const int32_t kFormatBuffer = 65536;
  // Flags of FindChar and FindLastChar (the same bits as the text finder's flag word).
  static const uint32_t kIgnoreCase = 1;
  static const uint32_t kSkipQuoted = 16;

  // ---- Construction, storage and release ----
  constexpr String() : data(nullptr), length(0), capacity(0) {}
  String(const char* text);                   // NOLINT: texts convert implicitly, as literals do
  String(const void* bytes, int32_t n);
  explicit String(char ch);
  String(const String& other);
  String(String&& other) noexcept;
  ~String();
  String& operator=(const String& other);
  String& operator=(String&& other) noexcept;
  String& operator=(const char* text);
  String& operator=(char ch);

  // Releases the buffer; all fields zero.
  void Clear();
  // Sets the length to `n` (content up to min(old, n) kept, new bytes unspecified). `n` <= 0 clears.
  // Returns the buffer, or null after clearing.
  char* Resize(int32_t n);
  // As Resize, but exhausted memory returns null (string unchanged) instead of ending the process.
  char* TryResize(int32_t n);
  // For `n` > 0 grows by `n`; returns a pointer to where the new bytes begin (null for `n` <= 0).
  char* Extend(int32_t n);
  // For `n` >= 0 grows by `n` with TryResize; returns a pointer to the last `n` bytes, null on failure.
  char* ReserveTail(int32_t n);
  // Within the capacity, raises the length to `n` without reallocating and returns false; otherwise
  // Resize(n) and returns true.
  bool ExtendTo(int32_t n);
  // Sets the length to the bytes before the first zero byte (after writing into the buffer directly).
  void SyncLength();
  // Takes ownership of a heap block from MemoryAllocate: the string becomes its first `n` bytes, with a
  // capacity of exactly n + 1. A null block or `n` < 1 releases the block and leaves the string empty.
  void Adopt(char* buffer, int32_t n);

  // ---- Read access ----
  int32_t Length() const { return length; }
  int32_t Capacity() const { return capacity; }
  bool IsEmpty() const { return length == 0; }
  // The buffer, or null when empty.
  char* Data() { return data; }
  const char* Data() const { return data; }
  // The zero-terminated text: never null, a shared empty text when the string is empty.
  const char* Text() const __attribute__((pure));

  // ---- Assignment and editing ----
  // Replaces the content by `n` bytes (kAll: measure a text). Null or `n` < 1 clears. The source may
  // lie inside this string's own buffer.
  void Assign(const void* bytes, int32_t n = kAll);
  void Assign(const String& other);
  void Assign(char ch);
  // Copies at most `n` characters of `text`, stopping before its first zero byte; null clears.
  void AssignUpTo(const char* text, int32_t n);
  // Replaces the content by `n` bytes using TryResize; false only when memory ran out (the string is
  // then unchanged). Null or `n` <= 0 clears and returns true.
  bool SetBytes(const void* bytes, int32_t n);
  // Replaces the `count` characters at `pos` by `n` bytes: `count` 0 inserts, a null source or `n` 0
  // deletes, `count` kAll replaces the whole tail. False (unchanged) when `pos` < 0, `pos` > length,
  // `count` > 0 with `n` < 0, or `count` <= 0 with nothing to insert. The source may lie inside this
  // string; it is read as it stood before the call.
  bool Replace(int32_t pos, int32_t count, const void* bytes, int32_t n);
  // As above with the text's length; returns that length, or -1 when the edit failed.
  int32_t Replace(int32_t pos, int32_t count, const char* text);
  // Replaces the `count` characters at `pos` by `n` copies of `ch`; false as for Replace.
  bool Fill(int32_t pos, int32_t count, char ch, int32_t n);
  // Append forms: Replace(length, 0, ...). False when there was nothing to append.
  bool Append(char ch);
  bool Append(const char* text);
  bool Append(const void* bytes, int32_t n);
  bool Append(const String& other);
  String& operator+=(const char* text) { Append(text); return *this; }
  String& operator+=(const String& other) { Append(other); return *this; }
  String& operator+=(char ch) { Append(ch); return *this; }
  // Clears, then AppendFormat.
  void Format(const char* format, ...) XARU_PRINTF(2, 3);
  // Formats printf-style through a 65,536-byte scratch buffer and appends the result; a longer result
  // is cut to 65,535 characters.
  void AppendFormat(const char* format, ...) XARU_PRINTF(2, 3);
  void FormatList(const char* format, va_list args);
  void AppendFormatList(const char* format, va_list args);

  // Removes everything from `pos` (< 0 counts as 0) to the end.
  void Truncate(int32_t pos);
  // For `n` > 0 removes the first / last min(n, length) characters; returns the number removed.
  int32_t DropFirst(int32_t n);
  int32_t DropLast(int32_t n);
  // DropFirst(n) then DropLast(n); returns the total removed.
  int32_t DropBoth(int32_t n);
  // Removes every `ch` at or after max(start, 0); returns the number removed.
  int32_t RemoveChar(char ch, int32_t start = 0);
  // Upper-cases a-z in place.
  void Uppercase();

  // ---- Trimming and framing ----
  static const char kWhitespaceSet[];   // " \r\n\t"
  // Remove the leading / trailing run of characters in `set`; return the number removed.
  int32_t TrimLeft(const char* set = kWhitespaceSet);
  int32_t TrimRight(const char* set = kWhitespaceSet);
  // TrimLeft then TrimRight with the whitespace set; returns the total removed.
  int32_t Trim();
  // Removes the trailing run of `ch`; returns the number removed.
  int32_t TrimRightChar(char ch);
  // Remove the first / last character if it is `ch`; return whether they did.
  bool StripFirst(char ch);
  bool StripLast(char ch);
  // Removes the first and last character only when both are `ch` (and they are two characters).
  bool StripEnclosing(char ch);
  // Trim, StripEnclosing('"'), Trim; returns whether the quotes were stripped.
  bool Unquote();
  // Puts a double quote at both ends, unconditionally.
  void Quote();
  // Removes the first character if it occurs in `set`; returns whether it did.
  bool StripFirstIfIn(const char* set);
  // With m = min(n, strlen(text)) > 0: removes the first m characters when they equal `text`
  // ignoring case / the last m case-sensitively / the last m ignoring case. Returns whether it did.
  bool StripPrefix(const char* text, int32_t n = kAll);
  bool StripSuffix(const char* text, int32_t n = kAll);
  bool StripSuffixNoCase(const char* text, int32_t n = kAll);
  // Inserts `ch` at the start unless it is already the first character; returns whether it inserted.
  bool EnsureFirst(char ch);
  // Appends "\r\n" unless the last character is a line break; returns whether it appended.
  bool EnsureLineEnd();

  // ---- Queries ----
  // The character at `i`, or 0 outside the string.
  char CharAt(int32_t i) const;
  // The character at `i`; outside the string an internal fatal error.
  char& At(int32_t i);
  char At(int32_t i) const;
  // Whether the first / last character is `ch`; an empty string answers whether `ch` is 0.
  bool FirstIs(char ch) const;
  bool LastIs(char ch) const;
  bool EndsWithLineBreak() const;
  // True when empty or every character is whitespace.
  bool IsBlank() const;
  bool HasWhitespace() const;
  // Byte-exact equality of length and content.
  bool Equals(const String& other) const;
  bool Differs(const String& other) const { return !Equals(other); }
  // Case-sensitive three-way comparison (negative, 0, positive); a proper prefix sorts first, an
  // empty string sorts before everything but another empty one.
  int Compare(const char* text) const;
  // The same with a case option and a limit on the bytes compared; a limit <= 0 gives -1.
  int Compare(const char* text, bool caseSensitive, int32_t maxLen) const;
  // The sort order of string containers.
  int Compare(const String& other, bool caseSensitive, int32_t maxLen) const;
  // Case-sensitive: with m = min(n, strlen(text)) > 0, whether the first m bytes equal `text`.
  bool StartsWith(const char* text, int32_t n = kAll) const;
  // First index >= max(start, 0) holding `ch`, or -1. kIgnoreCase folds letters; kSkipQuoted passes
  // over double-quoted stretches, quotes included.
  int32_t FindChar(char ch, int32_t start = 0, uint32_t flags = 0) const;
  // Last index <= min(start, length - 1) holding `ch`, or -1; the same flags.
  int32_t FindLastChar(char ch, int32_t start = kAll, uint32_t flags = 0) const;
  // First index >= max(start, 0) whose character is in / not in `set`, or -1 (also for a null or
  // empty set, or a start past the end).
  int32_t FindAnyOf(const char* set, int32_t start = 0) const;
  int32_t FindNoneOf(const char* set, int32_t start = 0) const;
  bool ContainsChar(char ch) const;

  // ---- Extraction ----
  // Copies up to `n` characters from max(start, 0) into `dest`; false (dest cleared) when none.
  bool CopyRange(String& dest, int32_t start, int32_t n) const;
  String Substring(int32_t start, int32_t n = kAll) const;
  // Substring, then removes that range from this string.
  String Cut(int32_t start, int32_t n = kAll);
  // Finds `text` with the text finder's flags; if found, cuts from there to the end (the result
  // begins with `text`); if not, returns an empty string and leaves this one unchanged.
  String CutAtText(const char* text, uint32_t flags = 0);
  // Splits at the first `ch`: returns the text before it and keeps the text after it. Without `ch`
  // the whole text moves into the result.
  String TakeToken(char ch);
  // Removes the first `ch` and everything after it; returns whether `ch` occurred.
  bool TruncateAtChar(char ch);
  // Removes and returns the first character (0 when empty).
  char PopFirst();
  // Moves the first line into the result, without / with its line end (LF CR and CR LF are one line
  // end, so is a zero byte). Without a line end the whole text moves.
  String PopLine();
  String PopLineWithEnd();
  // Moves the item quoted by `q` that begins at `pos` (a doubled `q` inside stands for one) into the
  // result, removing it with its quotes. Empty and unchanged when `pos` does not hold `q`.
  String PopQuoted(char q, int32_t pos);

  // ---- Numbers held in the text ----
  // Reads an optional sign and digits at `index`, advancing it. Outside the string returns
  // -2147483648; no digits give 0.
  int32_t ParseIntAt(int32_t& index) const;
  // First index >= max(start, 0) holding a digit, '+', '-' or '.', or -1.
  int32_t FindNumber(int32_t start = 0) const;
  // The number at FindNumber(0) as atoi reads it; 0 when none.
  int32_t FirstInt() const;
  // The number at FindNumber(0) with every ',' removed, as a signed 64-bit value; 0 when none.
  int64_t FirstInt64() const;

  // ---- Byte access (little-endian, unaligned) ----
  // -1 / 0xFFFF when the value does not lie wholly inside the string.
  int32_t GetInt32(int32_t off) const;
  uint16_t GetUInt16(int32_t off) const;
  // False, unchanged, when the value would not lie wholly inside the string.
  bool SetInt32(int32_t off, int32_t value);
  bool SetUInt16(int32_t off, uint16_t value);
  // Overwrites `n` bytes at `pos`; false, unchanged, when pos < 0, n < 0 or pos + n > length.
  bool WriteBytes(int32_t pos, const void* bytes, int32_t n);

 private:
  bool MakeRoom(int32_t pos, int32_t& count, int32_t n);
  String PopLineKeeping(bool keepEnd);
  // Replace(pos, count, ...) with the printf-style result as the new bytes.
  void ReplaceFormatted(int32_t pos, int32_t count, const char* format, va_list args);

  char* data;
  int32_t length;
  int32_t capacity;
};

// Concatenation: each builds a new String and leaves the operands unchanged.
String operator+(const String& left, char right);
String operator+(const String& left, const char* right);
String operator+(const String& left, const String& right);
String operator+(const char* left, const String& right);

// Reads an optional sign and a run of digits from a text as a signed 64-bit value (0 without
// digits or for null; no overflow check).
int64_t TextToInt64(const char* text);
// Reads an optional sign, digits and an optional '.' with fraction digits (no exponent); 0 for null.
double TextToDouble(const char* text);

#endif
