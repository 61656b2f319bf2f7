// builder/setting_names.h: the names by which a project file sets option bits and coded settings
// (title positions, stretch modes, file kinds, ...), and by which `xarbuild inspect` shows them.
#ifndef BUILDER_SETTING_NAMES_H
#define BUILDER_SETTING_NAMES_H

#include <stdint.h>

#include <string>
#include <vector>

struct NamedValue {
  const char* name;
  uint32_t value;
};
typedef std::vector<NamedValue> NameTable;

// The `options` of [product]: one name per ProductFlags bit (archive/product_flags.h, and our own
// in archive/extensions.h). Bit 5 (packed file data) is set by [data] packing and the rollback bit
// by [product] rollback (default true); neither has an option name.
const NameTable& OptionNames();
const NameTable& ExcludedSystemNames();  // bits of ExcludedSystems
const NameTable& AdminRequirementNames();
const NameTable& ShortcutModeNames();
const NameTable& TitlePositionNames();
const NameTable& StretchModeNames();
const NameTable& ProgressPositionNames();
const NameTable& FileKindNames();
const NameTable& PlacementNames();  // the ExistenceMode of a file's Flags
const NameTable& AttributeNames();  // file attribute bits
const NameTable& DeletionConditionNames();
const NameTable& UninstallValueKindNames();

// Finds `name` in `table`; false when it is not there.
bool FindNamedValue(const NameTable& table, const std::string& name, uint32_t& value);
// The name of `value`, or null when no entry has it.
const char* NameOfValue(const NameTable& table, uint32_t value);
// The names joined with ", " (for messages that list what is allowed).
std::string ListOfNames(const NameTable& table);
// The names of the bits set in `mask` (a table of single-bit values), joined with ", "; bits
// without a name as "bit N".
std::string NamesOfMask(const NameTable& table, uint64_t mask);
// The option names of the ProductFlags bits set in `flags`, the same way.
std::string NamesOfOptions(uint64_t flags);

#endif
