// builder/project_values.h: reads of project values that mean more than their TOML type: named
// settings, colours, stamps, and texts and bytes taken from files beside the project.
#ifndef BUILDER_PROJECT_VALUES_H
#define BUILDER_PROJECT_VALUES_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/product_flags.h"
#include "builder/file_stamp.h"
#include "builder/project_table.h"
#include "builder/setting_names.h"

// Each returns false when the key is absent and throws ProjectError when its value is wrong.

// A name from `names` ("top-left"); the fault lists the allowed names.
bool ReadNamed(ProjectTable& table, const char* key, const NameTable& names, uint32_t& value);
// A list of names from a table of single bits, or-ed together (a single name is a list of one).
bool ReadNamedMask(ProjectTable& table, const char* key, const NameTable& names, uint32_t& mask);
// "#RRGGBB", stored as the system's colour value 0x00BBGGRR.
bool ReadColor(ProjectTable& table, const char* key, uint32_t& color);
// A date and time as builder/file_stamp.h parses it.
bool ReadStamp(ProjectTable& table, const char* key, StampFields& stamp);
// The bytes of the file the text names (relative to the project).
bool ReadFileBytes(ProjectTable& table, const char* key, std::vector<uint8_t>& bytes);
// A shortcut's icon path. The installer takes it relative to the uninstall folder and expands no
// variable in it, so a text naming one ("%InstallDir%") is refused.
bool ReadShortcutIcon(ProjectTable& table, std::string& icon);
// A text that may have several lines; line ends become CR LF.
bool ReadLines(ProjectTable& table, const char* key, std::string& text);
// The texts of the files a list names (UTF-8, converted to the code page, line ends CR LF).
bool ReadTextFiles(ProjectTable& table, const char* key, std::vector<std::string>& texts);

// Throws at `key` when `text` uses %SharedDir% and the project lacks the option "uninstall": the
// variable is then empty, so a path made with it starts at the drive's root.
void RefuseEmptySharedDir(const ProjectTable& table, const char* key, const std::string& text,
                          const ProductFlags& flags);

// Calls `read` for each table of the list `key` (named "key[1]", "key[2]", ... in messages) and
// then refuses the keys it did not read. Returns the number of tables.
size_t ForEachTable(ProjectTable& table, const char* key,
                    const std::function<void(ProjectTable&)>& read);

// `text` with every line end (LF, CR LF or CR) written as CR LF.
std::string WindowsLineEnds(const std::string& text);

#endif
