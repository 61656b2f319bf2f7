// core/own_path.h: the running program's own file, directory and drive.
#ifndef CORE_OWN_PATH_H
#define CORE_OWN_PATH_H

#include "core/string.h"

// The full path of the program file (read into a buffer of kOwnPathBuffer characters); empty when
// the system fails.
const int kOwnPathBuffer = 500;
String OwnPath();
String OwnDirectory();      // DirectoryOf(OwnPath())
String OwnName();           // NameOf(OwnPath())
char OwnDriveLetter();      // DriveLetter(OwnPath()), 0 for a network path
String JoinOwnDirectory(const String& name);
// MakeAbsolute(path, OwnDirectory()); false as MakeAbsolute.
bool MakeAbsoluteToOwnDirectory(String& path);

#endif
