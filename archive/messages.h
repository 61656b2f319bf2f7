// archive/messages.h: the message tables: every user-visible text of the installer, in each of the
// archive's languages, and the lookup in the chosen language.
#ifndef ARCHIVE_MESSAGES_H
#define ARCHIVE_MESSAGES_H

#include <stdint.h>

#include "core/string.h"
#include "core/vector.h"

// The languages and texts of the settings block. Filled once while the settings are read; the
// lookup replaces the product and system tokens in the stored texts.
struct MessageTable {
  int32_t LanguageCount = 0;  // 0 until a table is loaded
  int32_t MessageCount = 0;
  Vector<String> LanguageNames;
  Vector<String> Texts;         // message n of language k at n * LanguageCount + k
  int32_t CurrentLanguage = 0;  // the last language named "English", else 0; then the user's choice

  // The stored text of message `number` in `language`; null outside the table.
  String* Find(int32_t number, int32_t language);
};

extern MessageTable Messages;

// Text number `number` in Messages.CurrentLanguage; empty when there is no such text (also before
// the settings are read). The first lookup replaces every "<product>" and "<os>" (any case) in the
// stored text by Process.ProductName and Process.WindowsDir, so later lookups keep those values.
String MessageText(int32_t number);

#endif
