// builder/windows_names.h: what Windows accepts as a file or folder name, judged on the project's
// UTF-8 text (characters, not the bytes of a code page) before it is stored in the installer.
// Each check returns an empty text when the name is sound, else what is wrong with it.
#ifndef BUILDER_WINDOWS_NAMES_H
#define BUILDER_WINDOWS_NAMES_H

#include <stddef.h>

#include <string>

// The longest path Windows opens (MAX_PATH without its terminating zero).
const size_t kMaxWindowsPath = 259;

// One name without separators: not blank, no character Windows refuses (<>:"|?*, control
// characters, / and \), no trailing dot or blank (Windows strips them), no device name (CON, NUL,
// COM1, ... with or without an extension), at most 255 characters, not "." or "..".
std::string NameFault(const std::string& name);

// A relative path whose parts (separated by \ or /) each pass NameFault: no leading separator, no
// drive, no empty part.
std::string RelativePathFault(const std::string& path);

// One folder name: as NameFault, but a trailing dot or blank, which Windows strips from a folder
// while every path through it still leads there ("Acme Inc."), is no fault.
std::string FolderNameFault(const std::string& name);

// A relative path of folders: RelativePathFault, with each part judged as FolderNameFault does.
std::string RelativeFolderFault(const std::string& path);

// A folder (its trailing dots and blanks judged as FolderNameFault does): absolute ("C:\\Acme", "\\\\server\\share"), after a leading path variable
// ("%ProgramFiles%\\Acme") or "<os>", or relative to the folder the installer puts it under
// ("Acme"); what follows its start passes RelativePathFault.
std::string FolderFault(const std::string& folder);

// The number of characters of UTF-8 text (bytes that do not begin a character are not counted).
size_t CharacterCount(const std::string& utf8);

bool IsAscii(const std::string& text);

// `text` in lower case (ASCII letters only), for comparing names as Windows does.
std::string LowerAscii(const std::string& text);

// Whether `text` holds `variable` ("%SharedDir%"), ignoring case.
bool HoldsVariable(const std::string& text, const std::string& variable);

#endif
