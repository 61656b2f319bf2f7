// core/pending_moves.cpp: RemovePendingMoves.
#include "core/pending_moves.h"

namespace {

const char kNtPrefix[] = "\\??\\";

// The zero-ended string at `next` (without its zero); `next` moves past it. False at the list's
// end (an empty string there, or no zero before the end).
bool NextString(const String& list, int32_t& next, String& text) {
  int32_t start = next;
  int32_t end = list.FindChar('\0', start);
  if (end < 0 || end == start) return false;
  list.CopyRange(text, start, end - start);
  next = end + 1;
  return true;
}

bool IsOneOf(String path, const String* sources, int32_t count) {
  path.StripPrefix(kNtPrefix);
  for (int32_t i = 0; i < count; ++i) {
    String source(sources[i]);
    source.StripPrefix(kNtPrefix);
    if (!source.IsEmpty() && source.Length() == path.Length() &&
        source.Compare(path, false, String::kAll) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool RemovePendingMoves(String& list, const String* sources, int32_t count) {
  bool removed = false;
  int32_t at = 0;
  for (;;) {
    int32_t next = at;
    String source;
    if (!NextString(list, next, source)) break;
    // The destination may be empty (a deletion): a lone zero.
    int32_t end = list.FindChar('\0', next);
    if (end < 0) break;
    next = end + 1;
    if (IsOneOf(source, sources, count)) {
      list.Replace(at, next - at, nullptr, 0);
      removed = true;
    } else {
      at = next;
    }
  }
  return removed;
}
