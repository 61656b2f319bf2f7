// uninstall/uninstall_rules.cpp: the uninstaller's decisions on text.
#include "uninstall/uninstall_rules.h"

#include "core/path_text.h"

namespace {

// Turns texts and flags of the uninstall key into answers the removal steps act on, without
// touching disk or registry itself. The two Pop functions eat their text from the front, so a
// caller loops on one string until it gets false; they clear the text then, which keeps a
// malformed rest from being parsed again.
const int32_t kMostRegistryKeys = 20;

}  // namespace

void SortLongestFirst(Vector<String>& paths) {
  // Insertion sort: stable, and the lists are short.
  for (int32_t i = 1; i < paths.Count(); ++i) {
    String moving = paths[i];
    int32_t j = i;
    // Strictly shorter, so equal lengths never swap: lengths 3, 7, 7, 5 end as 7, 7, 5, 3 with the
    // sevens in their first order.
    while (j > 0 && paths[j - 1].Length() < moving.Length()) {
      paths[j] = paths[j - 1];
      --j;
    }
    paths[j] = moving;
  }
}

Vector<String> ProductRegistryKeys(const String& path) {
  Vector<String> keys;
  String rest(path);
  rest.Trim();
  if (rest.IsEmpty()) return keys;
  keys.Append("Software\\" + rest);
  while (keys.Count() < kMostRegistryKeys) {
    rest.StripLast('\\');
    int32_t separator = rest.FindLastChar('\\');
    if (separator <= 0) break;
    rest.Truncate(separator);
    keys.Append("Software\\" + rest);
  }
  return keys;
}

bool PopFontPair(String& text, String& face, String& fileName) {
  text.TrimLeft();
  face = text.PopQuoted('"', 0);
  text.TrimLeft();
  fileName = text.PopQuoted('"', 0);
  if (face.IsEmpty() || fileName.IsEmpty()) {
    text.Clear();
    return false;
  }
  return true;
}

bool PopSharedEntry(String& text, SharedEntry& entry) {
  String& item = entry.path;  // every field is set anew
  item = text.PopQuoted('"', 0);
  text.StripFirst(';');
  entry.comServer = item.StripLast('^');
  entry.keep = item.StripLast(' ');
  entry.typeLibrary = item.StripLast('\xA9');
  if (item.IsEmpty()) {
    text.Clear();
    return false;
  }
  return true;
}

WholeDirectoryAction DecideWholeDirectory(bool removeWholeDirectory, int32_t createdRecord) {
  if (!removeWholeDirectory) return kKeepDirectory;
  if (createdRecord == 0) return kRemoveDirectoryIfEmpty;
  return kRemoveDirectoryTree;
}

String SelfDeleteBatchText(const String& programPath, const String& uninstallDir,
                           const String& installDir, const String& batchFolder, bool nt,
                           int32_t tries, int32_t waitSeconds) {
  const char* program = programPath.Text();
  int pause = static_cast<int>(waitSeconds + 1);
  String text("@echo off\r\n");
  // Unrolled, so that it needs neither arithmetic nor a loop, which the 9x interpreter lacks.
  for (int32_t i = 0; i < tries; ++i) {
    text.AppendFormat(
        "del \"%s\"\r\nif not exist \"%s\" goto Removed\r\nping -n %d 127.0.0.1 >nul\r\n", program,
        program, pause);
  }
  text.Append(":Removed\r\n");
  if (!uninstallDir.IsEmpty()) text.AppendFormat("rd \"%s\"\r\n", uninstallDir.Text());
  text.AppendFormat("rd \"%s\"\r\n", installDir.Text());
  // The NT interpreter may hold its batch file open until it ends: a second one, started
  // detached, removes the folder a moment after this one has ended.
  if (nt) {
    text.AppendFormat("start \"\" /min cmd /c ping -n %d 127.0.0.1 ^>nul ^& rd /s /q \"%s\"\r\n",
                      pause, batchFolder.Text());
  } else {
    text.AppendFormat("deltree /y \"%s\"\r\n", batchFolder.Text());
  }
  return text;
}
