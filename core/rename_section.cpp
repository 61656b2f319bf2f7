// core/rename_section.cpp: InsertRenameEntry and RemoveRenameEntries.
#include "core/rename_section.h"

#include "core/text_search.h"

namespace {

// Splices one "left=right" line into ini text held in memory, behind the section header or with a
// new header at the end.
const char kRenameHeader[] = "[rename]";

bool SameText(const String& a, const String& b) {
  return a.Length() == b.Length() && a.Compare(b, false, String::kAll) == 0;
}

bool AnyOf(const String& text, const String* choices, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (!choices[i].IsEmpty() && SameText(text, choices[i])) return true;
  }
  return false;
}

}  // namespace

void InsertRenameEntry(String& text, const String& left, const String& right) {
  String entry;
  entry.Format("\r\n%s=%s", left.Text(), right.Text());
  int32_t header = Find(text, kRenameHeader, 0, kFindIgnoreCase);
  if (header >= 0) {
    // sizeof counts the terminating zero, hence the - 1: a header found at 0 puts the entry at 8,
    // just behind "]".
    text.Replace(header + static_cast<int32_t>(sizeof(kRenameHeader)) - 1, 0, entry.Data(),
                 entry.Length());
    return;
  }
  if (!text.EndsWithLineBreak()) text.Append("\r\n");
  text.Append(kRenameHeader);
  text.Append(entry);
}

// Removes the "[rename]" header when no entry follows it (before the next section or the end).
void DropEmptySection(String& text) {
  int32_t header = Find(text, kRenameHeader, 0, kFindIgnoreCase);
  if (header < 0) return;
  int32_t end = text.FindChar('\n', header);
  end = end < 0 ? text.Length() : end + 1;
  String rest = text.Substring(end);
  rest.TrimLeft();
  if (!rest.IsEmpty() && !rest.FirstIs('[')) return;
  text.Replace(header, end - header, nullptr, 0);
}

bool RemoveRenameEntries(String& text, const String* rights, int32_t count) {
  bool removed = false;
  bool inSection = false;
  int32_t start = 0;
  while (start < text.Length()) {
    int32_t end = text.FindChar('\n', start);
    int32_t next = end < 0 ? text.Length() : end + 1;
    String line = text.Substring(start, next - start);
    line.TrimRight("\r\n");
    String bare(line);
    bare.Trim();
    if (bare.FirstIs('[')) {
      inSection = SameText(bare, String(kRenameHeader));
    } else if (inSection) {
      int32_t equals = line.FindChar('=');
      if (equals >= 0 && AnyOf(line.Substring(equals + 1), rights, count)) {
        text.Replace(start, next - start, nullptr, 0);
        removed = true;
        continue;
      }
    }
    start = next;
  }
  if (removed) DropEmptySection(text);
  return removed;
}
