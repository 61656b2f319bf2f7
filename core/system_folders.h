// core/system_folders.h: the well-known folders of the machine, each looked up in the registry or
// the shell and, when they have nothing, built from a fixed fallback. None of them fails.
//
// Paths come without a trailing '\' unless the source stored one where noted. The fallbacks built
// on the Windows directory use the process state's WindowsDir.
#ifndef CORE_SYSTEM_FOLDERS_H
#define CORE_SYSTEM_FOLDERS_H

#include <stdint.h>

#include "core/string.h"

// The sources the queries share.
// The value `name` below "...\CurrentVersion\Explorer\Shell Folders" of HKEY_LOCAL_MACHINE
// (`common`) or HKEY_CURRENT_USER, one trailing '\' removed from 4 characters on; empty when absent.
String ShellFolderValue(const char* name, bool common);
// The value below "Software\Microsoft\Windows\CurrentVersion\" + name of HKEY_LOCAL_MACHINE (a
// name with '\' reaches deeper keys); empty when absent.
String CurrentVersionValue(const char* name);
// The shell's folder `csidl` (not created); empty when the shell fails or lacks the function.
String SpecialFolder(int32_t csidl);

String GetDesktopFolder();
String GetCommonDesktopFolder();
// The device (INF) folder, "%SystemRoot%" in the registry's value expanded once; a list of several
// folders separated by ';' is returned whole.
String GetInfFolder();
String GetDocumentsFolder();
String GetCommonDocumentsFolder();
String GetFavoritesFolder();
String GetCommonFavoritesFolder();
String GetFontsFolder();
// The web server's root folder as the registry stores it (possibly with a trailing '\').
String GetWebRootFolder();
// The folder above the web root.
String GetWebServerFolder();
String GetMediaFolder();
String GetProgramFilesFolder();
String GetStartMenuFolder();
String GetCommonStartMenuFolder();
String GetProgramsFolder();
String GetCommonProgramsFolder();
String GetStartupFolder();
String GetCommonStartupFolder();
// Empty when neither the registry nor the shell knows it.
String GetAppDataFolder();
String GetCommonAppDataFolder();
String GetCommonFilesFolder();
String GetSystemFolder();
// The letter of the boot drive, upper case; 'C' when the registry does not name one.
char GetBootDrive();

#endif
