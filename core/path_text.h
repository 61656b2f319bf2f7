// core/path_text.h: text operations on paths (directory part, name, extension, drive, joining,
// making absolute, validity, comparison). Pure text, no file-system access; the separator is '\'.
//
// Nothing here fails loudly: a position that does not exist is -1, a part that does not exist is an
// empty String, an operation that cannot apply returns false and leaves its argument unchanged.
#ifndef CORE_PATH_TEXT_H
#define CORE_PATH_TEXT_H

#include <stdint.h>

#include "core/string.h"

// The last '\' before the first ';' outside double quotes (in the whole text when there is no such
// ';'); when there is none, the first ':'; -1 when neither.
int32_t LastSeparator(const String& path);
// One past the last '\'; else one past the first ':'; else 0.
int32_t NameStart(const String& path);
// The position of the last '.' that no '\' follows, or -1.
int32_t ExtensionPos(const String& text);

// The text before LastSeparator, keeping the separator when it is a ':' or follows one:
// 'C:\dir\a.txt' -> 'C:\dir', 'C:\a.txt' -> 'C:\', 'C:a.txt' -> 'C:'. Empty without a separator.
String DirectoryOf(const String& path);
// The text from NameStart ('C:\dir\' -> empty).
String NameOf(const String& path);
// For a path beginning with a letter and ':', those two characters plus a '\' if the third is one;
// else empty.
String DriveOf(const String& path);
// For a path beginning with a letter, that letter and ':'; else empty.
String DriveSpec(const String& path);
// The upper-cased first letter of a path beginning with a letter and ':'; else 0.
char DriveLetter(const String& path);

// Removes everything before NameStart.
void StripDirectory(String& path);
// Removes the extension from ExtensionPos on; false when there is none.
bool StripExtension(String& path);
// Removes everything after LastSeparator (the separator stays); false when there is none.
bool KeepDirectory(String& path);
// When LastSeparator is above 0, moves the text up to and including it out of `path` and returns it
// without its final '\' (unless that follows a ':'); else returns an empty String.
String CutDirectory(String& path);
// `dir` receives the text up to and including the last '\', `name` the rest. Without a '\', a
// text beginning with a letter and ':' splits after the ':'; any other goes wholly to `name`.
// Returns true when the text was split, else whether `name` is non-empty.
bool SplitPath(const String& text, String& dir, String& name);
// `dir` and `name` with one '\' between them: an empty side gives the other; a `name` beginning
// with '\' drops one final '\' of `dir`; no '\' is added after a ':' or a '\'.
String JoinPath(const String& dir, const String& name);
// The same with a fixed name (a null one is empty): the one String made of it is made here.
String JoinPath(const String& dir, const char* name);
// `path` = JoinPath(dir, name), also when `path` is `dir` or `name` itself: the joined text is
// moved in here rather than at each assignment.
void JoinPathTo(String& path, const String& dir, const String& name);
void JoinPathTo(String& path, const String& dir, const char* name);
// Appends '.' (unless `ext` begins with one) and `ext`; false for a null `ext`, a blank path or a
// path that has an extension.
bool AddExtensionIfNone(String& path, const char* ext);

// After leading whitespace: begins with two '\', or with a letter, ':' and '\'.
bool IsAbsolute(const String& text);
// Makes `path` absolute against `base` ('sub\f' against 'D:\app' -> 'D:\app\sub\f', '\f' ->
// 'D:\f', 'C:data' -> 'C:\app\data'). False, `path` unchanged except for trimming, when `path` is
// blank or already absolute, or `base` is null or not absolute.
bool MakeAbsolute(String& path, const char* base);
// Flags of IsValidPath.
const int32_t kPathAllowStar = 1;       // '*' is allowed
const int32_t kPathAllowWildcards = 2;  // '*' and '?' are allowed
const int32_t kPathTrimFirst = 4;
// Whether `path` (one pair of enclosing quotes stripped, a drive letter's ':' disregarded) contains
// none of / " < > | : ; * ? and is not empty.
bool IsValidPath(const String& path, int32_t flags = 0);
// Trimmed, one final '\' dropped from each, equal ignoring case.
bool SamePath(const String& left, const String& right);
// Every final '\' dropped from each, equal ignoring case.
bool SamePathLoose(const String& left, const String& right);

// A directory entry's name is valid when it is not empty, not "." or "..", and contains none of
// / " < > | * ? : ;
bool IsValidEntryName(const char* name);

#endif
