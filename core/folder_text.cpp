// core/folder_text.cpp: trailing separators, levels up, the boot drive and "%SystemRoot%".
#include "core/folder_text.h"

#include "core/char_class.h"
#include "core/text_search.h"

// Edits path texts purely as characters, without asking whether a folder exists. WebServerFolderOf
// builds on ParentFolder; the other functions stand alone.
const char kSystemRootVariable[] = "%SystemRoot%";

void TrimShellFolderValue(String& value) {
  if (value.Length() >= 4) value.StripLast('\\');
}

String ParentFolder(const String& path) {
  int32_t separator = path.FindLastChar('\\');
  if (separator < 0) return String();
  return path.Substring(0, separator);
}

String WebServerFolderOf(const String& webRoot) {
  String root(webRoot);
  // Without this, 'C:\inetpub\wwwroot\' would lose only its final '\' in ParentFolder; with it the
  // result is 'C:\inetpub'.
  root.StripLast('\\');
  return ParentFolder(root);
}

char BootDriveLetterOf(const String& bootDir) {
  char first = bootDir.CharAt(0);
  if (bootDir.CharAt(1) != ':' || !IsLetter(first)) return 'C';
  return ToUpperAscii(first);
}

bool ReplaceFirstSystemRoot(String& devicePath, const String& systemRoot) {
  if (systemRoot.IsEmpty()) return false;
  int32_t pos = Find(devicePath, kSystemRootVariable, 0, kFindIgnoreCase);
  if (pos < 0) return false;
  // The size less one leaves out the terminating zero, so exactly the variable's 12 characters are
  // replaced.
  return devicePath.Replace(pos, sizeof(kSystemRootVariable) - 1, systemRoot.Text(),
                            systemRoot.Length());
}
