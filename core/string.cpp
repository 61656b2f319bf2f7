// core/string.cpp: String's storage, growth policy, editing, trimming, queries and readers.
#include "core/string.h"

#include <string.h>

#include "core/char_class.h"
#include "core/fatal.h"
#include "core/format_buffer.h"
#include "core/memory.h"
#include "core/text_search.h"

namespace {

// Keeps a counted run of bytes in one heap block, with a zero byte behind the content so that C
// functions can read it. An empty string owns no block: data is null, and length and capacity are
// 0. Edits such as Append, DropFirst and Cut go through Replace, where MakeRoom checks the range
// and shifts the tail while ResizeBuffer decides whether the block is reallocated. Pointers into
// the text are therefore good only until the next edit. The readers at the front, such as
// TakeToken and PopLine, return a piece and remove it from the string.
const char kEmptyText[1] = {0};
const char kModule[] = "core/string.cpp";

// Ends the process for a buffer request of 0x40000000 bytes or more.
[[noreturn]] void StringOverflow(int64_t bytes) {
  // The count is capped before the cast so that it fits the int that %d expects.
  FatalFormat("String overflow (%d)", static_cast<int>(bytes > String::kAll ? String::kAll : bytes));
}

// The length a buffer of `bytes` would serve must stay below the largest buffer.
int32_t CheckedLength(int64_t n) {
  // The parameter is 64 bits wide so that callers can add two lengths without overflow. Counting
  // the headroom here also keeps the later n + kHeadroom within range.
  if (n + String::kHeadroom > String::kMaxBuffer) StringOverflow(n + String::kHeadroom);
  return static_cast<int32_t>(n);
}

// Whether `ch` occurs in the zero-terminated `set`; a zero byte never does.
bool InSet(const char* set, char ch) {
  if (!set) return false;
  for (; *set; ++set) {
    if (*set == ch) return true;
  }
  return false;
}

// Null counts as length 0, so callers can treat it like an empty text.
int32_t TextLength(const char* text) { return text ? static_cast<int32_t>(strlen(text)) : 0; }

// Both runs must hold at least n bytes; the callers compare the lengths first.
bool SameIgnoringCase(const char* left, const char* right, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (ToLowerAscii(left[i]) != ToLowerAscii(right[i])) return false;
  }
  return true;
}

// Three-way comparison of two texts with their lengths; each has a zero byte at its length.
int CompareTexts(const char* left, int32_t leftLength, const char* right, int32_t rightLength,
                 bool caseSensitive, int32_t maxLen) {
  if (rightLength <= 0) return leftLength == 0 ? 0 : 1;
  if (leftLength == 0) return -1;
  // The extra position takes in the zero byte of the shorter text, which makes a prefix sort
  // first: "ab" against "abc" compares 3 positions, and 0 against 'c' gives -1.
  int32_t count = (leftLength < rightLength ? leftLength : rightLength) + 1;
  if (count > maxLen) count = maxLen;
  if (count <= 0) return -1;
  for (int32_t i = 0; i < count; ++i) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII whatever the signedness of
    // char.
    unsigned char a = static_cast<unsigned char>(left[i]);
    unsigned char b = static_cast<unsigned char>(right[i]);
    if (!caseSensitive) {
      a = static_cast<unsigned char>(ToLowerAscii(static_cast<char>(a)));
      b = static_cast<unsigned char>(ToLowerAscii(static_cast<char>(b)));
    }
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

// Index of the double quote that closes the stretch opened at `open`, or `length` when none.
int32_t ClosingQuote(const char* data, int32_t length, int32_t open) {
  int32_t i = open + 1;
  while (i < length && data[i] != '"') ++i;
  return i;
}

}  // namespace

const char String::kWhitespaceSet[] = " \r\n\t";

// ---- Construction, storage and release ----

String::String(const char* text) : String(text, kAll) {}

// The members must be null and 0 before Assign runs, because it inspects and may release the old
// block.
String::String(const void* bytes, int32_t n) : data(nullptr), length(0), capacity(0) {
  Assign(bytes, n);
}

String::String(char ch) : String(&ch, 1) {}

String::String(const String& other) : data(nullptr), length(0), capacity(0) { Assign(other); }

String::String(String&& other) noexcept
    : data(other.data), length(other.length), capacity(other.capacity) {
  // The source must let go of the block, or both destructors would release it. TakeToken and
  // PopLineKeeping also rely on a moved-from string being empty.
  other.data = nullptr;
  other.length = 0;
  other.capacity = 0;
}

String::~String() { MemoryRelease(data); }

String& String::operator=(const String& other) {
  Assign(other);
  return *this;
}

String& String::operator=(String&& other) noexcept {
  // Without this test a self-move would release the block and then keep the dangling pointer.
  if (this == &other) return *this;
  MemoryRelease(data);
  data = other.data;
  length = other.length;
  capacity = other.capacity;
  other.data = nullptr;
  other.length = 0;
  other.capacity = 0;
  return *this;
}

String& String::operator=(const char* text) {
  Assign(text, kAll);
  return *this;
}

String& String::operator=(char ch) {
  Assign(ch);
  return *this;
}

void String::Clear() {
  MemoryRelease(data);
  data = nullptr;
  length = 0;
  capacity = 0;
}

// The growth policy: reallocate to n + 33 when growing past the capacity or shrinking more than
// 512 bytes below it; otherwise keep the buffer. Exhausted memory ends the process unless the caller
// turned the out-of-memory report off (TryResize); then a growth returns null, unchanged.
char* String::Resize(int32_t n) {
  if (n <= 0) {
    Clear();
    return nullptr;
  }
  if (n == length) return data;
  if (n >= capacity || n < capacity - kShrinkMargin) {
    int32_t size = CheckedLength(n) + kHeadroom;
    char* block = static_cast<char*>(MemoryResize(data, static_cast<size_t>(size)));
    if (block) {
      data = block;
      capacity = size;
    } else if (n >= capacity) {
      return nullptr;
    }
    // A shrink that the heap refused keeps the larger buffer.
  }
  length = n;
  data[n] = 0;
  return data;
}

char* String::TryResize(int32_t n) {
  CheckedLength(n);  // an overflow is still reported, with the out-of-memory report on
  bool previous = SetOutOfMemoryReport(false);
  char* buffer = Resize(n);
  SetOutOfMemoryReport(previous);
  return buffer;
}

char* String::Extend(int32_t n) {
  if (n <= 0) return nullptr;
  // The block may move, so the old end is remembered as an offset. The caller gets a pointer to n
  // bytes that it still has to fill.
  int32_t oldLength = length;
  Resize(CheckedLength(static_cast<int64_t>(length) + n));
  return data + oldLength;
}

char* String::ReserveTail(int32_t n) {
  if (n < 0) return nullptr;
  if (!TryResize(CheckedLength(static_cast<int64_t>(length) + n))) return nullptr;
  // length already includes the n new bytes here, so stepping back by n gives the old end.
  return data + length - n;
}

// Raises the length and never lowers it. True says that the request went to Resize; false says
// that the present block was large enough, and any bytes gained hold whatever was in it.
bool String::ExtendTo(int32_t n) {
  if (n < capacity) {
    if (n > length) {
      length = n;
      data[n] = 0;
    }
    return false;
  }
  Resize(n);
  return true;
}

void String::SyncLength() {
  if (!data) return;
  // For use after the buffer was written directly: a zero in the last byte makes strlen stop
  // inside the block even if the writer left none.
  data[capacity - 1] = 0;
  int32_t n = static_cast<int32_t>(strlen(data));
  if (n == 0) {
    Clear();
    return;
  }
  length = n;
}

// Takes ownership of the buffer, which must come from the same allocator, since it is resized and
// later released here. It must not be this string's own data, because Clear releases that first. A
// length below 1 releases the buffer and leaves the string empty.
void String::Adopt(char* buffer, int32_t n) {
  Clear();
  if (!buffer || n < 1) {
    MemoryRelease(buffer);
    return;
  }
  int32_t size = CheckedLength(n) + 1;
  data = static_cast<char*>(MemoryResize(buffer, static_cast<size_t>(size)));
  length = n;
  capacity = size;
  data[n] = 0;
}

// Kept out of line: its test and the empty text's address are larger than a call at the several
// hundred places that ask for a text.
__attribute__((noinline)) const char* String::Text() const { return data ? data : kEmptyText; }

// ---- Assignment and editing ----

void String::Assign(const void* bytes, int32_t n) {
  const char* source = static_cast<const char*>(bytes);
  if (source && n == kAll) n = TextLength(source);
  if (!source || n < 1) {
    Clear();
    return;
  }
  if (data && source >= data && source < data + length) {
    if (source == data && n == length) return;
    // Never read past the content of the own buffer.
    int32_t available = static_cast<int32_t>(data + length - source);
    if (n > available) n = available;
  }
  Replace(0, kAll, source, n);
}

void String::Assign(const String& other) { Assign(other.data, other.length); }

void String::Assign(char ch) { Assign(&ch, 1); }

// Stops at a zero byte or after n characters, so the text needs no terminator when it holds n
// characters.
void String::AssignUpTo(const char* text, int32_t n) {
  if (!text) {
    Clear();
    return;
  }
  int32_t count = 0;
  while (count < n && text[count]) ++count;
  Assign(text, count);
}

bool String::SetBytes(const void* bytes, int32_t n) {
  const char* source = static_cast<const char*>(bytes);
  if (!source || n <= 0) {
    Clear();
    return true;
  }
  if (data && source >= data && source < data + capacity) {
    // From the own buffer: move the bytes to the front first; shrinking never fails.
    int32_t offset = static_cast<int32_t>(source - data);
    // Only the content counts as a source, not the spare bytes behind it.
    if (n > length - offset) n = length - offset;
    if (n <= 0) {
      Clear();
      return true;
    }
    // The move comes before the resize, since a reallocation would leave the source pointer
    // dangling.
    memmove(data, source, static_cast<size_t>(n));
    TryResize(n);
    return true;
  }
  // Unlike Assign, a refused allocation is reported as false, with the old content still in place.
  if (!TryResize(n)) return false;
  memcpy(data, source, static_cast<size_t>(n));
  return true;
}

// Validates an edit of `count` characters at `pos` into `n` new ones, moves the tail and sets the
// new length; the caller then writes the `n` bytes at `pos`. False (unchanged) for a bad request.
bool String::MakeRoom(int32_t pos, int32_t& count, int32_t n) {
  // A position equal to the length is valid: that is how text is appended.
  if (pos < 0 || pos > length) return false;
  if (count > 0) {
    if (n < 0) return false;
    // A count past the end is cut back, and the caller sees the new value through the reference.
    if (count > length - pos) count = length - pos;
  } else {
    // With nothing to remove there must be something to insert, so inserting an empty text returns
    // false.
    if (n <= 0) return false;
    count = 0;
  }
  int32_t newLength = CheckedLength(static_cast<int64_t>(length) - count + n);
  // The edit reaches the end of the text, so there is no tail to move.
  if (pos + count >= length) {
    Resize(newLength);
    return true;
  }
  // The + 1 carries the zero byte along: removing 2 characters at 1 from "abcdef" moves the 4
  // bytes of "def" and its zero.
  size_t tail = static_cast<size_t>(length - pos - count + 1);
  // The order matters. A shrinking edit moves the tail while the old block is still whole; a
  // growing one needs the larger block before the tail can move up.
  if (count > n) {
    memmove(data + pos + n, data + pos + count, tail);
    Resize(newLength);
  } else if (count < n) {
    Resize(newLength);
    memmove(data + pos + n, data + pos + count, tail);
  }
  return true;
}

bool String::Replace(int32_t pos, int32_t count, const void* bytes, int32_t n) {
  const char* source = static_cast<const char*>(bytes);
  // A null source turns the call into a plain removal, which is how DropFirst, Cut and PopQuoted
  // use it.
  if (!source) n = 0;
  char* copy = nullptr;
  if (source && n > 0 && data && source >= data && source < data + capacity) {
    // The edit may move or shift the own buffer: read the source as it stands now.
    int32_t available = static_cast<int32_t>(data + capacity - source);
    // The limit is the capacity rather than the length, so the spare bytes of the own block are
    // accepted as a source.
    if (n > available) n = available;
    copy = static_cast<char*>(MemoryAllocate(static_cast<size_t>(n)));
    memcpy(copy, source, static_cast<size_t>(n));
    source = copy;
  }
  bool done = MakeRoom(pos, count, n);
  if (done && n > 0) memcpy(data + pos, source, static_cast<size_t>(n));
  MemoryRelease(copy);
  return done;
}

// Returns the number of characters written, or -1 when refused. 0 is a success: the range was
// removed and nothing put in its place.
int32_t String::Replace(int32_t pos, int32_t count, const char* text) {
  int32_t n = TextLength(text);
  return Replace(pos, count, text, n) ? n : -1;
}

bool String::Fill(int32_t pos, int32_t count, char ch, int32_t n) {
  if (!MakeRoom(pos, count, n)) return false;
  if (n > 0) memset(data + pos, static_cast<unsigned char>(ch), static_cast<size_t>(n));
  return true;
}

// The length is given as 1, so a zero byte is appended like any other character.
bool String::Append(char ch) { return Replace(length, 0, &ch, 1); }

// A null or empty text returns false, because nothing was added.
bool String::Append(const char* text) { return Replace(length, 0, text) > 0; }

bool String::Append(const void* bytes, int32_t n) { return Replace(length, 0, bytes, n); }

// Appending a string to itself works because Replace copies a source that lies in its own block.
bool String::Append(const String& other) { return Replace(length, 0, other.data, other.length); }

void String::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatList(format, args);
  va_end(args);
}

void String::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatList(format, args);
  va_end(args);
}

void String::FormatList(const char* format, va_list args) { ReplaceFormatted(0, kAll, format, args); }

void String::AppendFormatList(const char* format, va_list args) {
  ReplaceFormatted(length, 0, format, args);
}

// Formats into the scratch buffer before touching this string, so the arguments may be its own text.
void String::ReplaceFormatted(int32_t pos, int32_t count, const char* format, va_list args) {
  char scratch[kFormatBuffer];
  int32_t n = FormatToBuffer(scratch, kFormatBuffer, format, args);
  Replace(pos, count, scratch, n);
}

void String::Truncate(int32_t pos) {
  if (pos < 0) pos = 0;
  // A position at or past the end changes nothing; the text is never lengthened.
  if (pos < length) Resize(pos);
}

int32_t String::DropFirst(int32_t n) {
  if (n <= 0) return 0;
  int32_t count = n < length ? n : length;
  // The rest of the text is moved to the front at each call, so taking many small pieces off a
  // long text costs time in proportion to its length each time.
  Replace(0, count, nullptr, 0);
  return count;
}

int32_t String::DropLast(int32_t n) {
  if (n <= 0) return 0;
  int32_t count = n < length ? n : length;
  Resize(length - count);
  return count;
}

// The second step sees what the first one left: "abc" with n of 2 loses "ab", then "c", and the
// result is 3.
int32_t String::DropBoth(int32_t n) {
  int32_t first = DropFirst(n);
  return first + DropLast(n);
}

int32_t String::RemoveChar(char ch, int32_t start) {
  int32_t kept = start < 0 ? 0 : start;
  if (kept >= length) return 0;
  for (int32_t i = kept; i < length; ++i) {
    // Compacts in place: kept never runs ahead of i, so no character is overwritten before it has
    // been read.
    if (data[i] != ch) data[kept++] = data[i];
  }
  int32_t removed = length - kept;
  if (removed > 0) Resize(kept);
  return removed;
}

void String::Uppercase() {
  for (int32_t i = 0; i < length; ++i) data[i] = ToUpperAscii(data[i]);
}

// ---- Trimming and framing ----

int32_t String::TrimLeft(const char* set) {
  // A null or empty set matches nothing, and a zero byte in the content stops the trimming.
  int32_t n = 0;
  while (n < length && InSet(set, data[n])) ++n;
  return DropFirst(n);
}

int32_t String::TrimRight(const char* set) {
  int32_t n = 0;
  while (n < length && InSet(set, data[length - 1 - n])) ++n;
  return DropLast(n);
}

int32_t String::Trim() {
  int32_t left = TrimLeft();
  return left + TrimRight();
}

int32_t String::TrimRightChar(char ch) {
  int32_t n = 0;
  while (n < length && data[length - 1 - n] == ch) ++n;
  return DropLast(n);
}

bool String::StripFirst(char ch) {
  if (length == 0 || data[0] != ch) return false;
  DropFirst(1);
  return true;
}

bool String::StripLast(char ch) {
  if (length == 0 || data[length - 1] != ch) return false;
  DropLast(1);
  return true;
}

bool String::StripEnclosing(char ch) {
  // The minimum of 2 keeps a lone quote from counting as both the opening and the closing one.
  if (length < 2 || data[0] != ch || data[length - 1] != ch) return false;
  DropBoth(1);
  return true;
}

bool String::Unquote() {
  Trim();
  bool stripped = StripEnclosing('"');
  // Trims again because the quotes may have enclosed blanks: the text " a " including its quotes
  // ends up as a single a.
  Trim();
  return stripped;
}

void String::Quote() {
  Replace(0, 0, "\"", 1);
  Append('"');
}

bool String::StripFirstIfIn(const char* set) {
  if (length == 0 || !InSet(set, data[0])) return false;
  DropFirst(1);
  return true;
}

bool String::StripPrefix(const char* text, int32_t n) {
  int32_t m = TextLength(text);
  // n limits how much of the given text is compared and dropped. A null or empty text never
  // matches.
  if (n < m) m = n;
  if (m <= 0 || length < m || !SameIgnoringCase(data, text, m)) return false;
  DropFirst(m);
  return true;
}

bool String::StripSuffix(const char* text, int32_t n) {
  int32_t m = TextLength(text);
  // The limit keeps the start of the given text: ".text" with n of 4 looks for ".tex" at the end.
  // Case matters here, unlike in StripSuffixNoCase.
  if (n < m) m = n;
  if (m <= 0 || length < m || memcmp(data + length - m, text, static_cast<size_t>(m)) != 0) {
    return false;
  }
  DropLast(m);
  return true;
}

bool String::StripSuffixNoCase(const char* text, int32_t n) {
  int32_t m = TextLength(text);
  if (n < m) m = n;
  if (m <= 0 || length < m || !SameIgnoringCase(data + length - m, text, m)) return false;
  DropLast(m);
  return true;
}

bool String::EnsureFirst(char ch) {
  if (length > 0 && data[0] == ch) return false;
  return Replace(0, 0, &ch, 1);
}

bool String::EnsureLineEnd() {
  // An empty string has no line break, so it receives one.
  if (EndsWithLineBreak()) return false;
  return Append("\r\n", 2);
}

// ---- Queries ----

char String::CharAt(int32_t i) const { return (i < 0 || i >= length) ? 0 : data[i]; }

char& String::At(int32_t i) {
  // An index outside the content goes to InternalError, where CharAt answers 0 instead.
  if (i < 0 || i >= length) InternalError(kModule, __LINE__);
  return data[i];
}

char String::At(int32_t i) const {
  if (i < 0 || i >= length) InternalError(kModule, __LINE__);
  return data[i];
}

// An empty string matches only the zero character, the same value that CharAt gives for it.
bool String::FirstIs(char ch) const { return length == 0 ? ch == 0 : data[0] == ch; }

bool String::LastIs(char ch) const { return length == 0 ? ch == 0 : data[length - 1] == ch; }

bool String::EndsWithLineBreak() const { return length > 0 && IsLineBreak(data[length - 1]); }

// An empty string counts as blank.
bool String::IsBlank() const {
  for (int32_t i = 0; i < length; ++i) {
    if (!IsWhitespace(data[i])) return false;
  }
  return true;
}

bool String::HasWhitespace() const {
  for (int32_t i = 0; i < length; ++i) {
    if (IsWhitespace(data[i])) return true;
  }
  return false;
}

bool String::Equals(const String& other) const {
  if (length != other.length) return false;
  // Two empty strings both have null data, so memcmp is not called for them.
  return length == 0 || memcmp(data, other.data, static_cast<size_t>(length)) == 0;
}

int String::Compare(const char* text) const { return Compare(text, true, kAll); }

int String::Compare(const char* text, bool caseSensitive, int32_t maxLen) const {
  // A null text is compared as an empty one.
  return CompareTexts(Text(), length, text ? text : kEmptyText, TextLength(text), caseSensitive,
                      maxLen);
}

int String::Compare(const String& other, bool caseSensitive, int32_t maxLen) const {
  return CompareTexts(Text(), length, other.Text(), other.length, caseSensitive, maxLen);
}

bool String::StartsWith(const char* text, int32_t n) const {
  int32_t m = TextLength(text);
  if (n < m) m = n;
  // An empty or null text is not a prefix of anything here, and case matters, unlike in
  // StripPrefix.
  return m > 0 && length >= m && memcmp(data, text, static_cast<size_t>(m)) == 0;
}

int32_t String::FindChar(char ch, int32_t start, uint32_t flags) const {
  bool fold = (flags & kIgnoreCase) != 0;
  bool skipQuoted = (flags & kSkipQuoted) != 0;
  char target = fold ? ToUpperAscii(ch) : ch;
  for (int32_t i = start < 0 ? 0 : start; i < length; ++i) {
    char c = data[i];
    if (skipQuoted && c == '"') {
      // Jumps to the closing quote, and the loop then steps past it: in a "b,c",d the comma found
      // is the one at 7, not at 4. An unclosed quote gives the length, which ends the search with
      // -1. Quotes are tested before the target, so a quote cannot itself be found in this mode.
      i = ClosingQuote(data, length, i);
      continue;
    }
    if ((fold ? ToUpperAscii(c) : c) == target) return i;
  }
  return -1;
}

int32_t String::FindLastChar(char ch, int32_t start, uint32_t flags) const {
  bool fold = (flags & kIgnoreCase) != 0;
  bool skipQuoted = (flags & kSkipQuoted) != 0;
  char target = fold ? ToUpperAscii(ch) : ch;
  // Scanning backward, a quote met first is taken as a closing one, so start is assumed to lie
  // outside quotes.
  bool insideQuotes = false;
  for (int32_t i = start < length - 1 ? start : length - 1; i >= 0; --i) {
    char c = data[i];
    if (skipQuoted && c == '"') {
      insideQuotes = !insideQuotes;
      continue;
    }
    if (insideQuotes) continue;
    if ((fold ? ToUpperAscii(c) : c) == target) return i;
  }
  return -1;
}

int32_t String::FindAnyOf(const char* set, int32_t start) const {
  if (!set || !set[0]) return -1;
  for (int32_t i = start < 0 ? 0 : start; i < length; ++i) {
    if (InSet(set, data[i])) return i;
  }
  return -1;
}

int32_t String::FindNoneOf(const char* set, int32_t start) const {
  for (int32_t i = start < 0 ? 0 : start; i < length; ++i) {
    // With a null or empty set no character matches, so the result is the first position searched.
    if (!InSet(set, data[i])) return i;
  }
  return -1;
}

bool String::ContainsChar(char ch) const {
  // Searches by length, so characters behind an embedded zero byte are found as well.
  return length > 0 && memchr(data, static_cast<unsigned char>(ch), static_cast<size_t>(length));
}

// ---- Extraction ----

bool String::CopyRange(String& dest, int32_t start, int32_t n) const {
  // A negative start is moved to 0 without shortening n: start -2 with n of 3 copies the first 3
  // characters.
  if (start < 0) start = 0;
  if (n > length - start) n = length - start;
  if (n <= 0) {
    dest.Clear();
    return false;
  }
  // dest may be this same string, since Assign copes with a source in its own block.
  dest.Assign(data + start, n);
  return true;
}

String String::Substring(int32_t start, int32_t n) const {
  String result;
  CopyRange(result, start, n);
  return result;
}

String String::Cut(int32_t start, int32_t n) {
  String result;
  // Removes result.length characters rather than n, because CopyRange may have cut n back at the
  // end of the text.
  if (CopyRange(result, start, n)) Replace(start < 0 ? 0 : start, result.length, nullptr, 0);
  return result;
}

String String::CutAtText(const char* text, uint32_t flags) {
  int32_t pos = Find(*this, text, 0, flags);
  if (pos < 0) return String();
  return Cut(pos);
}

String String::TakeToken(char ch) {
  int32_t pos = FindChar(ch);
  // Without a separator the whole text is the token, and the move leaves this string empty, which
  // ends loops that run until nothing is left. "a," also leaves an empty string after "a", so such
  // loops see no empty last token.
  if (pos < 0) return static_cast<String&&>(*this);
  String result = Substring(0, pos);
  DropFirst(pos + 1);
  return result;
}

bool String::TruncateAtChar(char ch) {
  int32_t pos = FindChar(ch);
  if (pos < 0) return false;
  Truncate(pos);
  return true;
}

char String::PopFirst() {
  // 0 also stands for a zero byte in the content, so callers that may meet one must check the
  // length.
  if (length == 0) return 0;
  char first = data[0];
  DropFirst(1);
  return first;
}

String String::PopLineKeeping(bool keepEnd) {
  int32_t end = 0;
  while (end < length && data[end] != '\n' && data[end] != '\r' && data[end] != 0) ++end;
  // The last line may lack a line end; it is handed over whole and the string becomes empty.
  if (end == length) return static_cast<String&&>(*this);
  int32_t endLength = 1;
  // Two different break characters in a row form one line end, so "a\r\nb" gives "a" and leaves
  // "b". Two equal ones are two line ends with an empty line between them, and a zero byte ends a
  // line by itself.
  if (end + 1 < length && data[end] != 0 && IsLineBreak(data[end + 1]) &&
      data[end + 1] != data[end]) {
    endLength = 2;
  }
  String line = Substring(0, keepEnd ? end + endLength : end);
  DropFirst(end + endLength);
  return line;
}

String String::PopLine() { return PopLineKeeping(false); }

String String::PopLineWithEnd() { return PopLineKeeping(true); }

String String::PopQuoted(char q, int32_t pos) {
  String item;
  // Without the quote character at pos the result is empty and the string stays as it was.
  if (pos < 0 || pos >= length || data[pos] != q) return item;
  int32_t runStart = pos + 1;
  int32_t i = runStart;
  for (; i < length; ++i) {
    if (data[i] != q) continue;
    item.Append(data + runStart, i - runStart);
    // A doubled quote stands for one quote inside the item: from "a""b",c at position 0 the item
    // is a"b and ,c remains.
    if (i + 1 < length && data[i + 1] == q) {
      item.Append(q);
      runStart = ++i + 1;
      continue;
    }
    break;
  }
  // The closing quote is missing: the item takes the rest of the text, and the string is cut off
  // at the opening quote.
  if (i >= length) {
    item.Append(data + runStart, length - runStart);
    Truncate(pos);
    return item;
  }
  Replace(pos, i - pos + 1, nullptr, 0);
  return item;
}

// ---- Numbers held in the text ----

namespace {

// Reads an optional sign and a run of digits at `text`; sets `end` past what was read.
int64_t ReadSignedDigits(const char* text, const char* limit, const char** end) {
  bool negative = false;
  // The sign is consumed even when no digit follows; the value is then 0 and end lies behind the
  // sign.
  if (text < limit && (*text == '+' || *text == '-')) negative = *text++ == '-';
  uint64_t value = 0;
  while (text < limit && IsDigit(*text)) value = value * 10 + static_cast<uint64_t>(*text++ - '0');
  if (end) *end = text;
  // The digits are gathered and negated as unsigned, so a number too large for 64 bits wraps
  // around instead of being undefined.
  return static_cast<int64_t>(negative ? 0 - value : value);
}

}  // namespace

int32_t String::ParseIntAt(int32_t& index) const {
  // INT32_MIN with index unchanged reports a position outside the text; a number can have that
  // value too, but reading it moves index.
  if (index < 0 || index >= length) return INT32_MIN;
  const char* end = nullptr;
  int64_t value = ReadSignedDigits(data + index, data + length, &end);
  // Set to the first character not read. When neither sign nor digit stands there, index stays put
  // and the result is 0, so a caller's loop must step on by itself.
  index = static_cast<int32_t>(end - data);
  // Keeps the low 32 bits: "4294967297" gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t String::FindNumber(int32_t start) const {
  for (int32_t i = start < 0 ? 0 : start; i < length; ++i) {
    char c = data[i];
    // A sign or point counts even without a digit behind it: in "a-b 7" the result is 1, and
    // FirstInt then reads 0.
    if (IsDigit(c) || c == '+' || c == '-' || c == '.') return i;
  }
  return -1;
}

int32_t String::FirstInt() const {
  int32_t pos = FindNumber(0);
  if (pos < 0) return 0;
  int64_t value = ReadSignedDigits(data + pos, data + length, nullptr);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int64_t String::FirstInt64() const {
  int32_t pos = FindNumber(0);
  if (pos < 0) return 0;
  String rest = Substring(pos);
  // Removes thousands separators from a copy, so "1,234,567" is read as 1234567 and this string
  // keeps its commas.
  rest.RemoveChar(',');
  return TextToInt64(rest.Text());
}

int64_t TextToInt64(const char* text) {
  if (!text) return 0;
  return ReadSignedDigits(text, text + strlen(text), nullptr);
}

double TextToDouble(const char* text) {
  if (!text) return 0;
  bool negative = false;
  // The sign is kept apart and applied at the end, since the whole part of "-0.5" is 0 and could
  // not carry it.
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  double value = 0;
  while (IsDigit(*text)) value = value * 10 + (*text++ - '0');
  if (*text == '.') {
    ++text;
    double scale = 1;
    double fraction = 0;
    while (IsDigit(*text)) {
      fraction = fraction * 10 + (*text++ - '0');
      scale *= 10;
    }
    // For "3.25" the fraction is 25 and the scale 100, which adds 0.25 to 3. Reading stops at the
    // first other character, so an exponent is ignored.
    value += fraction / scale;
  }
  return negative ? -value : value;
}

// ---- Byte access ----

int32_t String::GetInt32(int32_t off) const {
  // Subtracting from the length avoids an overflow of off + 4 and also refuses strings shorter
  // than 4 bytes. A stored -1 looks the same as a refusal.
  if (off < 0 || off > length - 4) return -1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data + off);
  // The lowest byte comes first: 01 02 00 00 gives 1 + 2 * 256 = 513. Unsigned bytes prevent sign
  // extension, and the cast keeps the top byte from being shifted into the sign bit of an int.
  uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(value);
}

uint16_t String::GetUInt16(int32_t off) const {
  if (off < 0 || off > length - 2) return 0xFFFF;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data + off);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool String::SetInt32(int32_t off, int32_t value) {
  if (off < 0 || off > length - 4) return false;
  // Written byte by byte so the compiler merges them into one unaligned store.
  uint32_t bits = static_cast<uint32_t>(value);
  char* p = data + off;
  p[0] = static_cast<char>(bits);
  p[1] = static_cast<char>(bits >> 8);
  p[2] = static_cast<char>(bits >> 16);
  p[3] = static_cast<char>(bits >> 24);
  return true;
}

bool String::SetUInt16(int32_t off, uint16_t value) {
  if (off < 0 || off > length - 2) return false;
  data[off] = static_cast<char>(value);
  data[off + 1] = static_cast<char>(value >> 8);
  return true;
}

bool String::WriteBytes(int32_t pos, const void* bytes, int32_t n) {
  // Overwrites existing content only and never changes the length; the sum is taken in 64 bits so
  // that it cannot overflow.
  if (pos < 0 || n < 0 || static_cast<int64_t>(pos) + n > length) return false;
  if (n == 0) return true;
  if (!bytes) return false;
  // memmove, because the bytes may come from this same string and overlap the target.
  memmove(data + pos, bytes, static_cast<size_t>(n));
  return true;
}

// ---- Concatenation ----

namespace {

String Joined(const char* left, int32_t leftLength, const char* right, int32_t rightLength) {
  String result;
  char* p = result.Resize(CheckedLength(static_cast<int64_t>(leftLength) + rightLength));
  // Two empty sides request 0 bytes, for which Resize returns null; the empty result is then right
  // as it is.
  if (!p) return result;
  // An empty side may have a null pointer, so it is left out of the copy.
  if (leftLength > 0) memcpy(p, left, static_cast<size_t>(leftLength));
  if (rightLength > 0) memcpy(p + leftLength, right, static_cast<size_t>(rightLength));
  return result;
}

}  // namespace

String operator+(const String& left, char right) {
  return Joined(left.Data(), left.Length(), &right, 1);
}

String operator+(const String& left, const char* right) {
  return Joined(left.Data(), left.Length(), right, TextLength(right));
}

String operator+(const String& left, const String& right) {
  return Joined(left.Data(), left.Length(), right.Data(), right.Length());
}

String operator+(const char* left, const String& right) {
  return Joined(left, TextLength(left), right.Data(), right.Length());
}
