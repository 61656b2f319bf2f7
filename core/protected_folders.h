// core/protected_folders.h: the folders that are never removed as a whole tree: drive and share
// roots, the folders the system names for the user or the machine, and every folder above one.
//
// The rules on the path text are portable; the list of system folders is the Win32 layer's.
#ifndef CORE_PROTECTED_FOLDERS_H
#define CORE_PROTECTED_FOLDERS_H

#include "core/string.h"
#include "core/vector.h"

// A drive root ('C:', 'C:\'), a share root ('\\server\share', '\\server') or anything that is not
// an absolute path (blank, relative, a bare drive letter).
bool IsRootOrRelative(const String& path);
// Whether `folder` is `tree` itself or lies below it, ignoring case and final backslashes. An empty
// `folder` is neither.
bool TreeHolds(const String& tree, const String& folder);
// Whether `tree` is a root, is relative, or holds one of `folders` (TreeHolds).
bool IsProtectedTreeOf(const String& tree, const Vector<String>& folders);

// The system's folders: the user's profile and its shell folders (desktop, documents, downloads,
// pictures, music, videos, favourites, application data, start menu, programs, startup), the
// all-users profile and its shell folders, the program-files and common-files folders of both
// views, the Windows and system directories. Entries the system does not name are left out.
// Win32 only.
Vector<String> SystemNamedFolders();
// IsProtectedTreeOf(tree, SystemNamedFolders()), judged by the full long form of `tree`, so that
// 'C:\Windows\..', 'C:\PROGRA~1' or 'C:\Users\.' count as what they name. Win32 only.
bool IsProtectedTree(const String& tree);

#endif
