// core/text_search.cpp: the text finder with its option flags, and removing and replacing by it.
#include "core/text_search.h"

#include <string.h>

#include "core/char_class.h"
#include "core/vector.h"

namespace {

// Searches and edits byte text, with FindInBytes as the shared search engine behind Find,
// RemoveText and the replacing functions. ReplaceBytes chooses between overwriting in place,
// shrinking and growing by comparing the two lengths; the last two first collect all match
// positions and then move the text in one pass. RemoveChars and Split do their own walking and
// share only the byte set test with the finder. Lengths are carried explicitly, and a null text
// measures as 0. A data pointer must be fetched again after a resize, since the buffer may have
// moved.
int32_t TextLength(const char* text) { return text ? static_cast<int32_t>(strlen(text)) : 0; }

// Whether `ch` is one of the `n` bytes of `set`, upper-casing both with `fold`.
bool InByteSet(const char* set, int32_t n, char ch, bool fold) {
  // The character is folded once here, the set's bytes one by one in the loop.
  if (fold) ch = ToUpperAscii(ch);
  for (int32_t i = 0; i < n; ++i) {
    if ((fold ? ToUpperAscii(set[i]) : set[i]) == ch) return true;
  }
  return false;
}

// Whether the `n` bytes at `at` match the pattern; '?' matches anything with kFindWildcard.
bool MatchesAt(const char* at, const char* pattern, int32_t n, uint32_t flags) {
  bool fold = (flags & kFindIgnoreCase) != 0;
  bool wildcard = (flags & kFindWildcard) != 0;
  for (int32_t i = 0; i < n; ++i) {
    // The wildcard test comes before folding and comparing, so "a?c" matches "abc" and also "a?c",
    // but not "ac", as '?' consumes exactly one byte.
    if (wildcard && pattern[i] == '?') continue;
    char a = fold ? ToUpperAscii(at[i]) : at[i];
    char b = fold ? ToUpperAscii(pattern[i]) : pattern[i];
    if (a != b) return false;
  }
  return true;
}

bool CandidateMatches(const char* data, int32_t pos, const char* pattern, int32_t n, uint32_t flags) {
  // In set mode `n` is the size of the set, not of the match, so just the one byte at `pos` is
  // read.
  if (flags & kFindCharSet) return InByteSet(pattern, n, data[pos], (flags & kFindIgnoreCase) != 0);
  return MatchesAt(data + pos, pattern, n, flags);
}

// With kFindWholeWord: neither the character before the match nor the one after is a word character.
bool StandsAlone(const char* data, int32_t length, int32_t pos, int32_t matchLength, uint32_t flags) {
  bool high = (flags & kFindHighIsWord) != 0;
  // Beyond either edge a zero byte is tested instead, which keeps the reads inside the text. For a
  // 3-byte match at 0 in a 3-byte text both neighbours are zero.
  char before = pos > 0 ? data[pos - 1] : 0;
  char after = pos + matchLength < length ? data[pos + matchLength] : 0;
  return !IsWordChar(before, high) && !IsWordChar(after, high);
}

// The position one step past the double quote that closes the stretch opened at `pos`.
int32_t PastQuotedStretch(const char* data, int32_t length, int32_t pos, int32_t step) {
  // Starts beyond the opening quote, which would otherwise close itself. In "\"ab\"c" from 0 the
  // closing quote is at 3 and the result is 4. An unclosed stretch gives length + 1 forwards or -2
  // backwards, and both end the caller's loop.
  int32_t i = pos + step;
  while (i >= 0 && i < length && data[i] != '"') i += step;
  return i + step;
}

// The common case: a case-sensitive forward search without options, by the first byte.
int32_t FindPlainForward(const char* data, int32_t length, const char* pattern, int32_t n,
                         int32_t start) {
  int32_t last = length - n;
  const char* at = data + start;
  // The end bounds the start of a match, not its last byte: with length 10 and n 3, memchr looks
  // at indexes 0 to 7, so memcmp always has 3 bytes to read.
  const char* end = data + last + 1;
  while (at < end) {
    const void* hit = memchr(at, pattern[0], static_cast<size_t>(end - at));
    if (!hit) return -1;
    at = static_cast<const char*>(hit);
    if (memcmp(at, pattern, static_cast<size_t>(n)) == 0) return static_cast<int32_t>(at - data);
    ++at;
  }
  return -1;
}

}  // namespace

int32_t FindInBytes(const char* data, int32_t length, const char* pattern, int32_t n, int32_t start,
                    uint32_t flags) {
  if (!pattern || !data || length <= 0) return -1;
  if (n == String::kAll) n = TextLength(pattern);
  if (n <= 0) return -1;
  // A set matches one character however many it lists, so both the last possible position and the
  // reported end must use 1.
  int32_t matchLength = (flags & kFindCharSet) ? 1 : n;
  int32_t last = length - matchLength;
  if (last < 0) return -1;
  bool backwards = (flags & kFindBackwards) != 0;
  int32_t step = backwards ? -1 : 1;
  int32_t pos;
  if (backwards) {
    if (start <= 0) return -1;
    // Clamped to the last position where a match fits. With length 10 and n 3, a start of 5 begins
    // at 4, and String::kAll begins at 7.
    pos = start - 1 < last ? start - 1 : last;
  } else {
    pos = start > 0 ? start : 0;
  }
  int32_t endOffset = (flags & kFindReturnEnd) ? matchLength : 0;
  // kFindReturnEnd changes only the reported number, so it may use the fast search; any other flag
  // needs the general loop below.
  if ((flags & ~kFindReturnEnd) == 0) {
    if (pos > last) return -1;
    int32_t found = FindPlainForward(data, length, pattern, n, pos);
    // A miss must stay -1; adding the offset for a 3-byte pattern would turn it into position 2.
    return found < 0 ? -1 : found + endOffset;
  }
  // One loop serves both directions, because walking backwards leaves at -1 and walking forwards
  // leaves past `last`.
  while (pos >= 0 && pos <= last) {
    if ((flags & kFindSkipQuoted) && data[pos] == '"') {
      pos = PastQuotedStretch(data, length, pos, step);
      continue;
    }
    if (CandidateMatches(data, pos, pattern, n, flags) &&
        (!(flags & kFindWholeWord) || StandsAlone(data, length, pos, matchLength, flags))) {
      return pos + endOffset;
    }
    pos += step;
  }
  return -1;
}

// A call with four arguments lands here and its third is the start. Giving an explicit pattern
// length takes all five arguments of the other overload.
int32_t Find(const String& where, const char* pattern, int32_t start, uint32_t flags) {
  return FindInBytes(where.Data(), where.Length(), pattern, String::kAll, start, flags);
}

int32_t Find(const String& where, const char* pattern, int32_t n, int32_t start, uint32_t flags) {
  return FindInBytes(where.Data(), where.Length(), pattern, n, start, flags);
}

int32_t RemoveText(String& where, const char* text, int32_t count, bool caseSensitive) {
  int32_t n = TextLength(text);
  if (n <= 0) return 0;
  uint32_t flags = caseSensitive ? 0 : kFindIgnoreCase;
  int32_t removed = 0;
  int32_t pos = 0;
  while (removed < count) {
    // The search resumes at the seam and does not look back across it: removing "ab" from "aabb"
    // leaves "ab" and returns 1, although the remaining halves now form the text again.
    pos = Find(where, text, n, pos, flags);
    if (pos < 0) break;
    where.Replace(pos, n, nullptr, 0);
    ++removed;
  }
  return removed;
}

int32_t ReplaceChar(String& where, char from, char to, bool caseSensitive) {
  char* data = where.Data();
  char wanted = caseSensitive ? from : ToUpperAscii(from);
  int32_t replaced = 0;
  for (int32_t i = 0; i < where.Length(); ++i) {
    char ch = caseSensitive ? data[i] : ToUpperAscii(data[i]);
    if (ch != wanted) continue;
    // Overwrites in place, so the length stays the same; a match counts even when `to` equals
    // `from`.
    data[i] = to;
    ++replaced;
  }
  return replaced;
}

namespace {

struct CharSetRule {
  const char* set;
  int32_t setLength;
  bool fold;
  bool invert;

  // The comparison flips the answer when `invert` is set: with the digits as an inverted set, 'a'
  // is not in it, false != true holds, and it is removed.
  bool Removes(char ch) const { return InByteSet(set, setLength, ch, fold) != invert; }
};

// Walks up from `pos`, packing the kept characters down over the removed ones.
int32_t RemoveForwards(String& where, int32_t pos, const CharSetRule& rule, uint32_t flags) {
  char* data = where.Data();
  int32_t length = where.Length();
  int32_t read = pos;
  int32_t write = pos;
  while (read < length) {
    if (rule.Removes(data[read])) {
      // Advancing before the break makes the gap between `read` and `write` include this
      // character, which is how the removals are counted.
      ++read;
      if (flags & kRemoveFirstOnly) break;
      continue;
    }
    data[write++] = data[read++];
    if (flags & kRemoveStopAtKept) break;
  }
  int32_t removed = read - write;
  if (removed == 0) return 0;
  // After an early break the unread tail still has to close the gap; after a full walk this moves
  // nothing. The ranges may overlap, hence memmove.
  memmove(data + write, data + read, static_cast<size_t>(length - read));
  where.Resize(length - removed);
  return removed;
}

// Walks down from `pos`, packing the kept characters up towards `pos`, then closes the gap.
int32_t RemoveBackwards(String& where, int32_t pos, const CharSetRule& rule, uint32_t flags) {
  char* data = where.Data();
  int32_t length = where.Length();
  int32_t read = pos;
  int32_t write = pos;
  while (read >= 0) {
    if (rule.Removes(data[read])) {
      --read;
      if (flags & kRemoveFirstOnly) break;
      continue;
    }
    data[write--] = data[read--];
    if (flags & kRemoveStopAtKept) break;
  }
  int32_t removed = write - read;
  if (removed == 0) return 0;
  // Removing digits from "a1b2" from position 3 packs "ab" into indexes 2 and 3 and leaves read at
  // -1 and write at 1. The 2 bytes from index 2 then move to index 0, and bytes above the starting
  // position move along with them.
  memmove(data + read + 1, data + write + 1, static_cast<size_t>(length - write - 1));
  where.Resize(length - removed);
  return removed;
}

}  // namespace

int32_t RemoveChars(String& where, const char* set, int32_t start, uint32_t flags) {
  // Null and empty sets differ when kRemoveInvertSet is given: null removes nothing, while an
  // empty set keeps no character.
  if (!set) return 0;
  CharSetRule rule = {set, TextLength(set), (flags & kRemoveIgnoreCase) != 0,
                      (flags & kRemoveInvertSet) != 0};
  int32_t length = where.Length();
  if (flags & kRemoveBackwards) {
    int32_t pos = start < length - 1 ? start : length - 1;
    // An empty string makes `pos` -1, and a negative start does the same, so neither walks at all.
    return pos < 0 ? 0 : RemoveBackwards(where, pos, rule, flags);
  }
  int32_t pos = start > 0 ? start : 0;
  return pos >= length ? 0 : RemoveForwards(where, pos, rule, flags);
}

namespace {

// The number of bytes of the line end at `i` (0 when there is none), and whether it is not CR LF.
int32_t LineEndAt(const char* data, int32_t length, int32_t i, bool& changes) {
  char ch = data[i];
  changes = false;
  if (ch != '\r' && ch != '\n') return 0;
  char partner = ch == '\r' ? '\n' : '\r';
  // Pairs are taken from left to right. In LF CR LF the first two bytes form one line end and the
  // last LF is another, while LF LF is two lone ones.
  bool paired = i + 1 < length && data[i + 1] == partner;
  changes = !(paired && ch == '\r');
  return paired ? 2 : 1;
}

// Writes `where` with every line end as CR LF into `out`, which has room for the result.
void WriteNormalized(const char* data, int32_t length, char* out) {
  // `out` may equal `data` when every line end is two bytes wide, because writing then never gets
  // ahead of reading.
  for (int32_t i = 0; i < length;) {
    bool changes;
    int32_t width = LineEndAt(data, length, i, changes);
    if (width == 0) {
      *out++ = data[i++];
      continue;
    }
    *out++ = '\r';
    *out++ = '\n';
    i += width;
  }
}

}  // namespace

int32_t NormalizeLineEnds(String& where) {
  const char* data = where.Data();
  int32_t length = where.Length();
  int32_t changed = 0;
  int32_t inserted = 0;
  // This pass only counts, so that untouched text costs no write and the result can be sized
  // exactly.
  for (int32_t i = 0; i < length;) {
    bool changes;
    int32_t width = LineEndAt(data, length, i, changes);
    if (width == 0) {
      ++i;
      continue;
    }
    changed += changes ? 1 : 0;
    inserted += width == 1 ? 1 : 0;
    i += width;
  }
  if (changed == 0) return 0;
  // Changes without insertions mean that only LF CR pairs were found; their length is already
  // right, so the bytes are rewritten where they are.
  if (inserted == 0) {
    WriteNormalized(where.Data(), length, where.Data());
    return changed;
  }
  // Lone line ends grow by one byte, and writing in place would overwrite text not yet read.
  // "a\nb" needs 3 + 1 bytes.
  String result;
  WriteNormalized(data, length, result.Resize(length + inserted));
  where = static_cast<String&&>(result);
  return changed;
}

namespace {

// Counts the occurrences of `find`; with `out`, also writes the text with each one replaced there.
int32_t Splice(const String& where, const char* find, int32_t findLength, uint32_t flags,
               const char* replacement, int32_t replacementLength, char* out) {
  int32_t count = 0;
  int32_t from = 0;
  for (int32_t pos = 0;; pos += findLength) {
    pos = Find(where, find, findLength, pos, flags);
    int32_t kept = (pos < 0 ? where.Length() : pos) - from;
    if (out && kept > 0) {
      memcpy(out, where.Data() + from, static_cast<size_t>(kept));
      out += kept;
    }
    if (pos < 0) return count;
    if (out && replacementLength > 0) {
      memcpy(out, replacement, static_cast<size_t>(replacementLength));
      out += replacementLength;
    }
    from = pos + findLength;
    ++count;
  }
}

// The text is written once into a buffer of its final length, the string left as it stood until
// then (so a replacement taken from it reads as it was); with equal lengths it is copied back into
// the string's own buffer.
int32_t ReplaceBytes(String& where, const char* find, const char* replacement,
                     int32_t replacementLength, bool ignoreCase) {
  int32_t findLength = TextLength(find);
  if (findLength <= 0) return 0;
  uint32_t flags = ignoreCase ? kFindIgnoreCase : 0;
  int32_t count = Splice(where, find, findLength, flags, replacement, replacementLength, nullptr);
  if (count == 0) return 0;
  int64_t finalLength = where.Length() + static_cast<int64_t>(replacementLength - findLength) * count;
  String result;
  char* out = result.Resize(finalLength > String::kAll ? String::kAll : static_cast<int32_t>(finalLength));
  Splice(where, find, findLength, flags, replacement, replacementLength, out);
  if (replacementLength == findLength) {
    memcpy(where.Data(), out, static_cast<size_t>(finalLength));
  } else {
    where = static_cast<String&&>(result);
  }
  return count;
}

}  // namespace

int32_t ReplaceAll(String& where, const char* find, const char* replacement, bool ignoreCase) {
  // A null or empty replacement has length 0 and so deletes each occurrence.
  return ReplaceBytes(where, find, replacement, TextLength(replacement), ignoreCase);
}

int32_t ReplaceAll(String& where, const char* find, const String& replacement, bool ignoreCase) {
  return ReplaceBytes(where, find, replacement.Data(), replacement.Length(), ignoreCase);
}

int32_t ReplaceAll(String& where, const char* find, char replacement, bool ignoreCase) {
  return ReplaceBytes(where, find, &replacement, 1, ignoreCase);
}

namespace {

// Where an item ends: the index after its text and the number of ending characters (0 at the end).
struct ItemEnd {
  int32_t end;
  int32_t width;
};

// One step past the double quote that closes the stretch opened at `open` (may pass the end).
int32_t PastSplitQuote(const char* data, int32_t length, int32_t open, bool escapes) {
  // With escapes a backslash takes the next byte along, so an escaped quote does not close the
  // stretch.
  int32_t i = open + 1;
  while (i < length && data[i] != '"') i += (escapes && data[i] == '\\') ? 2 : 1;
  return i + 1;
}

ItemEnd FindItemEnd(const char* data, int32_t length, int32_t start, const char* delimiters,
                    int32_t delimiterCount, uint32_t flags) {
  bool escapes = (flags & kSplitBackslashEscape) != 0;
  int32_t i = start;
  while (i < length) {
    char ch = data[i];
    // The order of the tests sets the priority: an escaped character or a skipped quoted stretch
    // is passed over before it can count as a zero, line break or delimiter.
    if (escapes && ch == '\\') {
      i += 2;
      continue;
    }
    if ((flags & kSplitSkipQuoted) && ch == '"') {
      i = PastSplitQuote(data, length, i, escapes);
      continue;
    }
    if (ch == 0 && (flags & kSplitAtZero)) return {i, 1};
    if ((flags & kSplitLines) && IsLineBreak(ch)) {
      char partner = ch == '\r' ? '\n' : '\r';
      return {i, (i + 1 < length && data[i + 1] == partner) ? 2 : 1};
    }
    if (InByteSet(delimiters, delimiterCount, ch, false)) {
      // Delimiters are consumed in pairs and both stay in the item: "a,,,b" skips the first two
      // commas and splits at the third, giving "a,," and "b".
      bool doubled = (flags & kSplitDoubledDelimiter) && i + 1 < length && data[i + 1] == ch;
      if (!doubled) return {i, 1};
      i += 2;
      continue;
    }
    ++i;
  }
  // Steps of two or an unclosed quote may carry `i` beyond the text, so the length is returned
  // instead. Width 0 tells Split that no delimiter ended the item.
  return {length, 0};
}

// The item's text after trimming and unquoting as the flags ask.
String ItemText(const char* data, int32_t start, const ItemEnd& end, uint32_t flags) {
  int32_t width = (flags & kSplitKeepDelimiter) ? end.width : 0;
  String item(data + start, end.end - start + width);
  bool trim = (flags & kSplitTrim) != 0;
  // Trimming first lets quotes behind outer blanks be recognised. The second trim below handles
  // blanks that were inside the quotes.
  if (trim) item.Trim();
  if (!(flags & kSplitStripQuotes) || !item.StripEnclosing('"')) return item;
  if (flags & kSplitUndoubleQuotes) ReplaceAll(item, "\"\"", '"');
  if (trim) item.Trim();
  return item;
}

}  // namespace

int32_t Split(const String& where, Vector<String>& list, const char* delimiters, uint32_t flags) {
  int32_t length = where.Length();
  // Empty text appends nothing, even with kSplitKeepEmpty.
  if (length <= 0) return 0;
  const char* data = where.Data();
  int32_t delimiterCount = TextLength(delimiters);
  bool keepEmpty = (flags & kSplitKeepEmpty) != 0;
  int32_t appended = 0;
  for (int32_t start = 0;;) {
    ItemEnd end = FindItemEnd(data, length, start, delimiters, delimiterCount, flags);
    String item = ItemText(data, start, end, flags);
    if (!item.IsEmpty() || keepEmpty) {
      list.AppendNew() = static_cast<String&&>(item);
      ++appended;
    }
    start = end.end + end.width;
    if (start < length) continue;
    // A delimiter at the very end leaves one more empty item: "a,b," gives 3 items with
    // kSplitKeepEmpty and 2 without, while "a,b" gives 2 either way.
    if (end.width > 0 && keepEmpty) {
      list.AppendNew();
      ++appended;
    }
    return appended;
  }
}
