// core/rename_section.cpp: InsertRenameEntry.
#include "core/rename_section.h"

#include "core/text_search.h"

namespace {

// Splices one "left=right" line into ini text held in memory, behind the section header or with a
// new header at the end.
const char kRenameHeader[] = "[rename]";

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
