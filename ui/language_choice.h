// language_choice.h: which language the language dialog opens on: the first entry that begins with
// the user's language name (ignoring case), else "English", else the first entry.
#ifndef UI_LANGUAGE_CHOICE_H
#define UI_LANGUAGE_CHOICE_H

#include <stdint.h>

#include "core/string.h"
#include "core/vector.h"

// The system's localised language name cut before its first "(" and stripped of trailing
// whitespace: 'Deutsch (Deutschland)' gives 'Deutsch'.
String LanguageBaseName(const char* localeLanguageName);

// The index to preselect among `names` (0 for an empty list).
int32_t PreselectLanguage(const Vector<String>& names, const String& baseName);

#endif
