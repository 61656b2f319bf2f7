// uninstall/uninstall_rules.h: the uninstaller's decisions on text, portable so that they are tested
// on the host: the order of directories, the product's registry keys, the fonts and shared-files
// texts of the uninstall key, what becomes of the installation directory, and the self-delete batch.
#ifndef UNINSTALL_UNINSTALL_RULES_H
#define UNINSTALL_UNINSTALL_RULES_H

#include <stdint.h>

#include "core/string.h"
#include "core/vector.h"

// Sorts by length, longest first; paths of one length keep their order. A child therefore always
// comes before its parent, whatever order the removal list named them in.
void SortLongestFirst(Vector<String>& paths);

// The keys below a root that remove the product's registry path `path` ('Acme\Editor'):
// "Software\Acme\Editor" (with its subtree), then each parent up to but not including "Software"
// ("Software\Acme"), which goes only when empty. At most 20; none for a blank path.
Vector<String> ProductRegistryKeys(const String& path);

// Takes the next face and file name pair of a "ProductFonts" text ("face" "file" ...), leading
// whitespace skipped; false, and nothing more to take, when either is missing or empty.
bool PopFontPair(String& text, String& face, String& fileName);

// One entry of the "SharedFiles" text with its markers taken off.
struct SharedEntry {
  String path;
  bool comServer = false;    // '^'
  bool keep = false;         // ' ': the count is lowered, the file never deleted
  bool typeLibrary = false;  // 0xA9
};
// Takes the next double-quoted entry and one ';' after it; false when the text holds no more
// (an empty entry ends the list).
bool PopSharedEntry(String& text, SharedEntry& entry);

// What the option remove-whole-directory does with InstallDir, by the record of whether the
// installation created it: "created" (1) removes the tree; "existed" (0) removes only what the
// removal list named and then InstallDir when empty; an entry without the record (another
// builder's, or an earlier one of ours) keeps the old rule, the tree. The tree guard
// (core/protected_folders.h) applies to every tree either way.
enum WholeDirectoryAction { kKeepDirectory, kRemoveDirectoryTree, kRemoveDirectoryIfEmpty };
const int32_t kNoCreationRecord = -1;
WholeDirectoryAction DecideWholeDirectory(bool removeWholeDirectory, int32_t createdRecord);

// The self-delete batch: the program file deleted, tried `tries` times `waitSeconds` apart (the
// program ends meanwhile), then UninstallDir (unless empty) and InstallDir removed when empty, and
// last the batch's own folder with the batch in it (`nt`: by a detached interpreter that waits
// for this one to end and runs "rd /s /q"; else "deltree /y").
String SelfDeleteBatchText(const String& programPath, const String& uninstallDir,
                           const String& installDir, const String& batchFolder, bool nt,
                           int32_t tries, int32_t waitSeconds);

#endif
