// install/saved_pages.cpp: names of the saved read-me and licence pages.
#include "install/saved_pages.h"

#include <stdint.h>

namespace {

// Names pages by position, so an empty page still takes a slot and the result can be indexed like
// the input.
int32_t FirstNonEmpty(const Vector<String>& pages) {
  for (int32_t i = 0; i < pages.Count(); ++i) {
    if (!pages[i].IsEmpty()) return i;
  }
  return -1;
}

}  // namespace

Vector<String> SavedPageNames(const Vector<String>& pages, const char* base) {
  Vector<String> names;
  // For {"", "A"}, 1 equals 2 - 1 and the name is unnumbered; {"A", ""} gives "<base>1.txt".
  bool single = FirstNonEmpty(pages) == pages.Count() - 1;
  int32_t ordinal = 0;
  for (int32_t i = 0; i < pages.Count(); ++i) {
    String& name = names.AppendNew();
    if (pages[i].IsEmpty()) continue;
    if (single) {
      name.Format("%s.txt", base);
    } else {
      name.Format("%s%d.txt", base, static_cast<int>(++ordinal));
    }
  }
  return names;
}
