// core/text_search.h: finding text with options, removing, replacing and splitting, on String's bytes.
//
// Every operation works on the string in place and reports what it did by a position or a count.
// Nothing fails loudly: null or empty patterns, sets and texts and positions outside the string make
// the operation do nothing and report -1 (finding) or 0 (counting). Exhausted memory while growing
// ends the process through the out-of-memory handler (core/memory.h).
#ifndef CORE_TEXT_SEARCH_H
#define CORE_TEXT_SEARCH_H

#include <stdint.h>

#include "core/string.h"

template <typename T>
class Vector;

// The flag word of Find.
const uint32_t kFindIgnoreCase = 1;        // fold ASCII letters
const uint32_t kFindWholeWord = 2;         // the characters around the match are not word characters
const uint32_t kFindWildcard = 4;          // '?' in the pattern matches any one character
const uint32_t kFindSkipQuoted = 16;       // double-quoted stretches, quotes included, never match
const uint32_t kFindBackwards = 32;        // search from start - 1 towards the front
const uint32_t kFindReturnEnd = 0x2000;    // report the position just after the match
const uint32_t kFindCharSet = 0x4000;      // the pattern is a set; any one of its characters matches
const uint32_t kFindHighIsWord = 0x100000; // with kFindWholeWord, bytes 128-255 are word characters

// The flag word of RemoveChars.
const uint32_t kRemoveIgnoreCase = 1;
const uint32_t kRemoveFirstOnly = 8;       // stop after the first removal
const uint32_t kRemoveBackwards = 32;
const uint32_t kRemoveStopAtKept = 64;     // stop at the first character that stays
const uint32_t kRemoveInvertSet = 128;     // remove the characters that are not in the set

// The flag word of Split.
const uint32_t kSplitKeepEmpty = 1;        // keep empty items, and a last one after a final delimiter
const uint32_t kSplitAtZero = 2;           // a zero byte ends an item
const uint32_t kSplitLines = 4;            // LF or CR ends an item; LF CR and CR LF count as one
const uint32_t kSplitTrim = 8;             // trim whitespace from each item
const uint32_t kSplitSkipQuoted = 16;      // a double-quoted stretch is never split
const uint32_t kSplitKeepDelimiter = 32;   // the ending character(s) stay at the end of the item
const uint32_t kSplitStripQuotes = 0x100;  // strip one enclosing pair of double quotes
const uint32_t kSplitUndoubleQuotes = 0x200;  // with kSplitStripQuotes: "" becomes "
const uint32_t kSplitDoubledDelimiter = 0x400;  // a delimiter followed by itself does not split
const uint32_t kSplitBackslashEscape = 0x800;   // a backslash makes the next character ordinary

// Position of the first match of the `n` pattern bytes (kAll: measure `pattern` as a text) in the
// `length` bytes at `data`, at or after `start`; with kFindBackwards at or before `start - 1`
// (pass String::kAll to search from the end). -1 when there is none, when the pattern is null or
// empty, or when the text is empty.
int32_t FindInBytes(const char* data, int32_t length, const char* pattern, int32_t n, int32_t start,
                    uint32_t flags);

// Find in a String: with the pattern's text length, or with an explicit length `n` (kAll measures).
int32_t Find(const String& where, const char* pattern, int32_t start = 0, uint32_t flags = 0);
int32_t Find(const String& where, const char* pattern, int32_t n, int32_t start, uint32_t flags);

// Up to `count` times, finds `text` from where the last removal happened (ignoring case unless
// `caseSensitive`) and removes it. Returns the number removed; an empty or null text removes nothing.
int32_t RemoveText(String& where, const char* text, int32_t count = String::kAll,
                   bool caseSensitive = true);

// Removes the characters of `where` that occur in `set`, walking from `start` (see the kRemove
// flags; backwards pass String::kAll to begin at the last character). Returns the number removed;
// a null set removes nothing.
int32_t RemoveChars(String& where, const char* set, int32_t start = 0, uint32_t flags = 0);

// Every character equal to `from` (both upper-cased first unless `caseSensitive`) becomes `to`.
// Returns the number replaced.
int32_t ReplaceChar(String& where, char from, char to, bool caseSensitive = true);

// Replaces every occurrence of `find` by the replacement, left to right; occurrences never overlap
// and the inserted text is never examined again. Every byte is copied once, into a text of the final
// length. Returns the number replaced; a null or empty `find` replaces nothing.
int32_t ReplaceAll(String& where, const char* find, const char* replacement, bool ignoreCase = false);
int32_t ReplaceAll(String& where, const char* find, const String& replacement,
                   bool ignoreCase = false);
int32_t ReplaceAll(String& where, const char* find, char replacement, bool ignoreCase = false);

// Rewrites every line end (lone LF, lone CR, LF CR) as CR LF. Returns the number of line ends changed.
int32_t NormalizeLineEnds(String& where);

// Appends the items of `where` to `list` (see the kSplit flags); a null `delimiters` is an empty set.
// Returns the number of items appended.
int32_t Split(const String& where, Vector<String>& list, const char* delimiters, uint32_t flags = 0);

#endif
