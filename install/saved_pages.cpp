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
  bool single = FirstNonEmpty(pages) == pages.Count() - 1;
  int32_t ordinal = 0;
  for (int32_t i = 0; i < pages.Count(); ++i) {
    String& name = names.AppendNew();
    if (pages[i].IsEmpty()) continue;
    // A precision of 0 writes no digit for 0: the single page's name has no number.
    name.Format("%s%.0d.txt", base, static_cast<int>(single ? 0 : ++ordinal));
  }
  return names;
}
