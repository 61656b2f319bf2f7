// core/protected_folders.cpp: the path-text rules of the tree guard.
#include "core/protected_folders.h"

#include "core/path_text.h"

namespace {

// Judges by text alone whether removing a tree would take a root or a listed folder with it. Both
// sides lose outer blanks and final backslashes first, so spellings such as 'C:\App' and 'C:\App\'
// compare equal.
String WithoutFinalSeparators(const String& path) {
  String text(path);
  text.Trim();
  text.TrimRightChar('\\');
  return text;
}

}  // namespace

bool IsRootOrRelative(const String& path) {
  String text = WithoutFinalSeparators(path);
  // The backslash goes back on because 'C:\' was cut to 'C:', which is not absolute.
  if (!IsAbsolute(text + "\\")) return true;
  if (text.Length() <= 2) return true;  // 'C:'
  if (!text.StartsWith("\\\\")) return false;
  // '\\server' and '\\server\share' name roots; a folder below the share does not.
  int32_t separators = 0;
  for (int32_t i = 2; i < text.Length(); ++i) {
    if (text.CharAt(i) == '\\') ++separators;
  }
  // '\\server\share' counts 1, '\\server\share\dir' counts 2.
  return separators <= 1;
}

bool TreeHolds(const String& tree, const String& folder) {
  String outer = WithoutFinalSeparators(tree);
  String inner = WithoutFinalSeparators(folder);
  if (inner.IsEmpty() || outer.IsEmpty()) return false;
  if (SamePath(outer, inner)) return true;
  // The added backslash keeps 'C:\App' from holding 'C:\Apple'.
  outer.Append('\\');
  return inner.Compare(outer, false, outer.Length()) == 0;
}

bool IsProtectedTreeOf(const String& tree, const Vector<String>& folders) {
  if (IsRootOrRelative(tree)) return true;
  for (int32_t i = 0; i < folders.Count(); ++i) {
    if (TreeHolds(tree, folders[i])) return true;
  }
  return false;
}
