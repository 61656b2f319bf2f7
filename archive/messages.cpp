// archive/messages.cpp: the message lookup with its token replacement, as text and as a format.
#include "archive/messages.h"

#include "core/text_search.h"
#include "process/process_state.h"

MessageTable Messages;

String* MessageTable::Find(int32_t number, int32_t language) {
  if (number < 0 || number >= MessageCount) return nullptr;
  if (language < 0 || language >= LanguageCount) return nullptr;
  return Texts.Get(number * LanguageCount + language);
}

namespace {

// `value` with each percent sign doubled, so that a format shows it as written.
String PercentDoubled(const String& value) {
  String doubled;
  for (int32_t i = 0; i < value.Length(); ++i) {
    char c = value.Data()[i];
    doubled.Append(c);
    if (c == '%') doubled.Append(c);
  }
  return doubled;
}

String LookUp(int32_t number, bool asFormat) {
  const String* stored = Messages.Find(number, Messages.CurrentLanguage);
  if (stored == nullptr) return String();
  if (!Messages.TokensTaken) {
    Messages.ProductValue = Process.ProductName;
    Messages.WindowsDirValue = Process.WindowsDir;
    Messages.TokensTaken = true;
  }
  String text(*stored);
  if (asFormat) {
    ReplaceAll(text, "<product>", PercentDoubled(Messages.ProductValue), true);
    ReplaceAll(text, "<os>", PercentDoubled(Messages.WindowsDirValue), true);
  } else {
    ReplaceAll(text, "<product>", Messages.ProductValue, true);
    ReplaceAll(text, "<os>", Messages.WindowsDirValue, true);
  }
  return text;
}

}  // namespace

String MessageText(int32_t number) { return LookUp(number, false); }

String MessageFormatText(int32_t number) { return LookUp(number, true); }
