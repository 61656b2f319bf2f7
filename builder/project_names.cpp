// builder/project_names.cpp: checked reads of names that the installer creates.
#include "builder/project_names.h"

#include "builder/windows_names.h"

// Checks names against the rules of Windows while they are still UTF-8, and converts them to the
// code page only afterwards. ReadWindowsName runs the whole path of read, check, note and convert;
// callers that read a text themselves, such as the product name's reader, use NoteStoredName
// alone. The single warning depends on a mark in the ProjectNotes that tables of one source share.
void CheckWindowsName(const ProjectTable& table, const char* key, NameKind kind,
                      const std::string& utf8) {
  std::string fault = kind == NameKind::kName           ? NameFault(utf8)
                      : kind == NameKind::kFolderPath ? RelativeFolderFault(utf8)
                                                      : RelativePathFault(utf8);
  if (!fault.empty()) table.FailKey(key, "\"" + utf8 + "\": " + fault);
}

void NoteStoredName(const ProjectTable& table, const char* key, const std::string& utf8) {
  ProjectNotes* notes = table.Source().notes;
  // A source without notes gets no warning, as there is nowhere to remember that one was given.
  if (IsAscii(utf8) || notes == nullptr || notes->nonAsciiNameNoted) return;
  notes->nonAsciiNameNoted = true;
  table.WarnKey(key, "\"" + utf8 + "\" is not ASCII: the installer stores it in code page " +
                         std::to_string(table.CodePage()) +
                         " and it comes out right only on systems whose ANSI code page that is");
}

bool ReadWindowsName(ProjectTable& table, const char* key, NameKind kind, std::string& ansi,
                     std::string* utf8) {
  std::string written;
  if (!table.Utf8Text(key, written)) return false;
  if (!written.empty()) CheckWindowsName(table, key, kind, written);
  NoteStoredName(table, key, written);
  // The node is there to dereference, because Utf8Text has just found the key.
  ansi = table.ToCodePage(written, *table.Table().get(key));
  if (utf8 != nullptr) *utf8 = written;
  return true;
}
