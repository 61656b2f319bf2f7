// archive/messages.h: the message tables: every user-visible text of the installer, in each of the
// archive's languages, and the lookup in the chosen language.
#ifndef ARCHIVE_MESSAGES_H
#define ARCHIVE_MESSAGES_H

#include <stdint.h>

#include "core/string.h"
#include "core/vector.h"

// The languages and texts of the settings block. Filled once while the settings are read; the
// lookup replaces the product and system tokens in a copy of the stored text.
struct MessageTable {
  int32_t LanguageCount = 0;  // 0 until a table is loaded
  int32_t MessageCount = 0;
  Vector<String> LanguageNames;
  Vector<String> Texts;         // message n of language k at n * LanguageCount + k, as stored
  int32_t CurrentLanguage = 0;  // the last language named "English", else 0; then the user's choice
  // What "<product>" and "<os>" stand for: Process.ProductName and Process.WindowsDir as the first
  // lookup of a text found them, kept for every later lookup.
  bool TokensTaken = false;
  String ProductValue;
  String WindowsDirValue;

  // The stored text of message `number` in `language`; null outside the table.
  String* Find(int32_t number, int32_t language);
};

extern MessageTable Messages;

// Text number `number` in Messages.CurrentLanguage as it is shown without values, every "<product>"
// and "<os>" (any case) replaced by the product name and the Windows directory; empty when there is
// no such text (also before the settings are read).
String MessageText(int32_t number);

// The same text as a format for the values it takes (archive/message_format.h): the product name
// and the Windows directory go in with each percent sign doubled, so the text's only conversions
// are the ones it was stored with and the values read as written.
String MessageFormatText(int32_t number);

#endif
