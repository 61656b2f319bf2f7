// builder/project_names.h: reads of the names the installer creates on Windows (files, folders,
// shortcuts): judged on the project's UTF-8 text (builder/windows_names.h), then converted to the
// code page; the first stored name that is not ASCII gets one warning, since the format stores no
// code page and such a name comes out right only where the system's ANSI page is the project's.
#ifndef BUILDER_PROJECT_NAMES_H
#define BUILDER_PROJECT_NAMES_H

#include <string>

#include "builder/project_table.h"

enum class NameKind {
  kName,          // one name: "editor.exe"
  kRelativePath,  // names separated by \ or /: "sub\\editor.exe"
  kFolderPath,    // the same, of folders only, whose trailing dots Windows strips harmlessly
};

// Reads `key` as a name of `kind` (an empty text, which leaves the installer's default, passes);
// `utf8` (when given) receives the text as written. Returns false
// when the key is absent; throws ProjectError at the key, quoting the text, when Windows cannot
// hold the name.
bool ReadWindowsName(ProjectTable& table, const char* key, NameKind kind, std::string& ansi,
                     std::string* utf8 = nullptr);

// The same checks on a text already read from `key`.
void CheckWindowsName(const ProjectTable& table, const char* key, NameKind kind,
                      const std::string& utf8);

// Gives the code-page warning at `key` when `utf8` is the first stored name that is not ASCII.
void NoteStoredName(const ProjectTable& table, const char* key, const std::string& utf8);

#endif
