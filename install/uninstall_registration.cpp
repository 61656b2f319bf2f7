// install/uninstall_registration.cpp: the texts of the uninstall key that do not need the system.
#include "install/uninstall_registration.h"

#include "archive/message_conversions.h"
#include "archive/messages.h"
#include "core/vector.h"
#include "install/font_registration.h"

const char kUninstallKeyError[] =
    "Unable to save the uninstall information to the registry.  Uninstall will not work properly.\r\n\r\n";

String UninstallerMessageText(int32_t number) {
  return *MessageConversions(number) ? MessageFormatText(number) : MessageText(number);
}

String UninstallCommand(const String& uninstallerPath, const String& arguments, bool quiet) {
  String command(uninstallerPath);
  command.Quote();
  command.Append(quiet ? " /a " : " ");
  command.Append(arguments);
  return command;
}

bool VersionNumbers(const String& displayVersion, int32_t& major, int32_t& minor) {
  int32_t dot = displayVersion.FindChar('.');
  if (dot < 0) return false;
  major = displayVersion.FirstInt();
  int32_t index = dot + 1;
  // A version ending in its dot has minor 0, not the parser's out-of-range mark.
  minor = index < displayVersion.Length() ? displayVersion.ParseIntAt(index) : 0;
  return true;
}

namespace {

// The fonts text's items, each as it is written: "face" "file" and a space. A text that does not
// follow the layout ends the list where it stops following it.
Vector<String> FontItems(const String& text) {
  Vector<String> items;
  String rest(text);
  for (;;) {
    rest.TrimLeft();
    if (!rest.FirstIs('"')) return items;
    String face = rest.PopQuoted('"', 0);
    rest.TrimLeft();
    if (!rest.FirstIs('"')) return items;
    String file = rest.PopQuoted('"', 0);
    AppendFontItem(items.AppendNew(), face, file);
  }
}

bool HasItem(const Vector<String>& items, const String& item) {
  for (int32_t i = 0; i < items.Count(); ++i) {
    if (items[i].Compare(item, false, String::kAll) == 0) return true;
  }
  return false;
}

}  // namespace

String KeptFontsText(const String& previous, const String& current) {
  Vector<String> currentItems = FontItems(current);
  Vector<String> previousItems = FontItems(previous);
  String text(current);
  for (int32_t i = 0; i < previousItems.Count(); ++i) {
    if (HasItem(currentItems, previousItems[i])) continue;
    text.Append(previousItems[i]);
    currentItems.Append(previousItems[i]);
  }
  return text;
}
