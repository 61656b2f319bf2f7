// language_choice.cpp: the locale rule of the language dialog.
#include "ui/language_choice.h"

#include "archive/settings_format.h"

namespace {

// The list box's own prefix rule: the first entry that begins with `prefix`, ignoring case; -1 for none.
int32_t FindPrefix(const Vector<String>& names, const String& prefix) {
  for (int32_t i = 0; i < names.Count(); ++i) {
    if (names[i].Compare(prefix.Text(), false, prefix.Length()) == 0) return i;
  }
  return -1;
}

}  // namespace

String LanguageBaseName(const char* localeLanguageName) {
  String name(localeLanguageName);
  name.TruncateAtChar('(');
  name.TrimRight();
  return name;
}

int32_t PreselectLanguage(const Vector<String>& names, const String& baseName) {
  int32_t index = FindPrefix(names, baseName);
  if (index < 0) index = FindPrefix(names, String(kDefaultLanguageName));
  return index < 0 ? 0 : index;
}
