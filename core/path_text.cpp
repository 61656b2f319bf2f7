// core/path_text.cpp: the text operations on paths.
#include "core/path_text.h"

#include <string.h>

#include "core/char_class.h"

namespace {

// Whether the text begins with a letter and a colon ('C:').
bool HasDriveColon(const String& text) {
  return IsLetter(text.CharAt(0)) && text.CharAt(1) == ':';
}

// The letter test fails on the terminator, so text[1] is not read for an empty text. The text must
// not be null.
bool HasDriveColon(const char* text) {
  return IsLetter(text[0]) && text[1] == ':';
}

bool ContainsAnyOf(const String& text, int32_t start, const char* set) {
  return text.FindAnyOf(set, start) >= 0;
}

bool EqualIgnoringCase(const String& left, const String& right) {
  return left.Length() == right.Length() && left.Compare(right, false, String::kAll) == 0;
}

}  // namespace

// The backslash search covers only the part before the first semicolon outside quotes: C:\a;D:\b
// gives 2. Without a backslash there the first colon counts, so C:name gives 1.
int32_t LastSeparator(const String& path) {
  int32_t semicolon = path.FindChar(';', 0, String::kSkipQuoted);
  int32_t last = semicolon < 0 ? path.FindLastChar('\\') : path.FindLastChar('\\', semicolon - 1);
  if (last >= 0) return last;
  return path.FindChar(':');
}

// Unlike LastSeparator this pays no heed to semicolons, so NameOf and StripDirectory work from the
// last backslash of the whole text.
int32_t NameStart(const String& path) {
  int32_t last = path.FindLastChar('\\');
  if (last >= 0) return last + 1;
  int32_t colon = path.FindChar(':');
  return colon >= 0 ? colon + 1 : 0;
}

int32_t ExtensionPos(const String& text) {
  int32_t dot = text.FindLastChar('.');
  // A backslash after the dot means that the dot belongs to a directory: C:\a.b\c has no
  // extension.
  if (dot < 0 || text.FindChar('\\', dot + 1) >= 0) return -1;
  return dot;
}

String DirectoryOf(const String& path) {
  int32_t separator = LastSeparator(path);
  if (separator < 0) return String();
  bool keep = path.CharAt(separator) == ':' || path.CharAt(separator - 1) == ':';
  return path.Substring(0, keep ? separator + 1 : separator);
}

String NameOf(const String& path) { return path.Substring(NameStart(path)); }

String DriveOf(const String& path) {
  if (!HasDriveColon(path)) return String();
  return path.Substring(0, path.CharAt(2) == '\\' ? 3 : 2);
}

String DriveSpec(const String& path) {
  // No colon is required here, unlike in DriveOf: the text data gives d:.
  if (!IsLetter(path.CharAt(0))) return String();
  return String(path.CharAt(0)) + ':';
}

char DriveLetter(const String& path) {
  return HasDriveColon(path) ? ToUpperAscii(path.CharAt(0)) : 0;
}

void StripDirectory(String& path) { path.DropFirst(NameStart(path)); }

bool StripExtension(String& path) {
  int32_t dot = ExtensionPos(path);
  if (dot < 0) return false;
  path.Truncate(dot);
  return true;
}

bool KeepDirectory(String& path) {
  int32_t separator = LastSeparator(path);
  if (separator < 0) return false;
  // The separator stays, unlike in DirectoryOf: C:\a\b becomes C:\a\.
  path.Truncate(separator + 1);
  return true;
}

String CutDirectory(String& path) {
  int32_t separator = LastSeparator(path);
  // A separator at position 0 counts as no directory, so \name stays whole.
  if (separator <= 0) return String();
  String directory = path.Cut(0, separator + 1);
  if (directory.LastIs('\\') && directory.CharAt(directory.Length() - 2) != ':') {
    directory.DropLast(1);
  }
  return directory;
}

bool SplitPath(const String& text, String& dir, String& name) {
  int32_t split = text.FindLastChar('\\') + 1;
  if (split == 0 && HasDriveColon(text)) split = 2;
  if (split > 0) {
    text.CopyRange(dir, 0, split);
    text.CopyRange(name, split, String::kAll);
    return true;
  }
  dir.Clear();
  name = text;
  return !name.IsEmpty();
}

String JoinPath(const String& dir, const String& name) {
  if (dir.IsEmpty()) return name;
  if (name.IsEmpty()) return dir;
  String joined(dir);
  if (name.FirstIs('\\')) {
    joined.StripLast('\\');
  } else if (!joined.LastIs(':') && !joined.LastIs('\\')) {
    joined.Append('\\');
  }
  joined.Append(name);
  return joined;
}

String JoinPath(const String& dir, const char* name) { return JoinPath(dir, String(name)); }

void JoinPathTo(String& path, const String& dir, const String& name) { path = JoinPath(dir, name); }

void JoinPathTo(String& path, const String& dir, const char* name) { path = JoinPath(dir, name); }

bool AddExtensionIfNone(String& path, const char* ext) {
  if (!ext || path.IsBlank() || ExtensionPos(path) >= 0) return false;
  if (ext[0] != '.') path.Append('.');
  path.Append(ext);
  return true;
}

bool IsAbsolute(const String& text) {
  int32_t start = text.FindNoneOf(String::kWhitespaceSet);
  if (start < 0) return false;
  if (text.CharAt(start) == '\\' && text.CharAt(start + 1) == '\\') return true;
  return IsLetter(text.CharAt(start)) && text.CharAt(start + 1) == ':' &&
         text.CharAt(start + 2) == '\\';
}

// Returns true only when it has put a front part from base onto path; an absolute path gives
// false, just like an unusable base. The trimming of path remains even then. With base C:\dir,
// name becomes C:\dir\name.
bool MakeAbsolute(String& path, const char* base) {
  path.Trim();
  if (path.IsEmpty() || !base) return false;
  while (IsWhitespace(*base)) ++base;
  if (base[0] != '\\' && !IsAbsolute(String(base))) return false;
  if (path.StartsWith("\\\\")) return false;
  if (path.FirstIs('\\')) {
    // Only the drive of base is inserted, so \name becomes C:\name; a network base has no drive to
    // lend.
    if (!HasDriveColon(base)) return false;
    path.Replace(0, 0, base, 2);
    return true;
  }
  // The path keeps its own drive and takes only the directory of base: D:name with base C:\dir
  // becomes D:\dir\name.
  if (path.CharAt(1) == ':') {
    if (path.CharAt(2) == '\\') return false;
    // base has at least two characters here: it is absolute or begins with a backslash.
    String rest(base[1] ? base + 2 : base + 1);
    if (!rest.LastIs('\\')) rest.Append('\\');
    path.Replace(2, 0, rest.Data(), rest.Length());
    return true;
  }
  String prefix(base);
  if (!prefix.LastIs('\\')) prefix.Append('\\');
  path.Replace(0, 0, prefix.Data(), prefix.Length());
  return true;
}

bool IsValidPath(const String& path, int32_t flags) {
  String text(path);
  if (flags & kPathTrimFirst) text.Trim();
  if (text.IsEmpty()) return false;
  text.StripEnclosing('"');
  if (text.IsEmpty()) return false;
  int32_t start = 0;
  if (text.CharAt(1) == ':') {
    if (!IsLetter(text.CharAt(0))) return false;
    // Skips the drive's colon, which the character set below would otherwise reject.
    start = 2;
  }
  if (ContainsAnyOf(text, start, "/\"<>|:;")) return false;
  // Either flag admits a star, whereas a question mark needs kPathAllowWildcards.
  if (!(flags & (kPathAllowStar | kPathAllowWildcards)) && text.FindChar('*', start) >= 0) {
    return false;
  }
  return (flags & kPathAllowWildcards) || text.FindChar('?', start) < 0;
}

bool SamePath(const String& left, const String& right) {
  String a(left), b(right);
  a.Trim();
  b.Trim();
  a.StripLast('\\');
  b.StripLast('\\');
  return EqualIgnoringCase(a, b);
}

// Drops all trailing backslashes where SamePath drops one from each side, but does not trim
// whitespace, so a leading space makes two paths differ.
bool SamePathLoose(const String& left, const String& right) {
  String a(left), b(right);
  a.TrimRightChar('\\');
  b.TrimRightChar('\\');
  return EqualIgnoringCase(a, b);
}

bool IsValidEntryName(const char* name) {
  if (!name || !name[0]) return false;
  if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return false;
  for (; *name; ++name) {
    if (strchr("/\"<>|*?:;", *name)) return false;
  }
  return true;
}
