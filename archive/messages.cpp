// archive/messages.cpp: the message lookup with its token replacement.
#include "archive/messages.h"

#include "core/text_search.h"
#include "process/process_state.h"

MessageTable Messages;

String* MessageTable::Find(int32_t number, int32_t language) {
  if (number < 0 || number >= MessageCount) return nullptr;
  if (language < 0 || language >= LanguageCount) return nullptr;
  return Texts.Get(number * LanguageCount + language);
}

String MessageText(int32_t number) {
  String* text = Messages.Find(number, Messages.CurrentLanguage);
  if (text == nullptr) return String();
  ReplaceAll(*text, "<product>", Process.ProductName, true);
  ReplaceAll(*text, "<os>", Process.WindowsDir, true);
  return *text;
}
