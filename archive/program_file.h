// archive/program_file.h: the installer's own program file, opened once for reading: the PE walk,
// the uninstaller image and the file data read from the file all read it at absolute offsets.
#ifndef ARCHIVE_PROGRAM_FILE_H
#define ARCHIVE_PROGRAM_FILE_H

#include <stdint.h>

#include "core/string.h"

// The path the installer was started as, from the process's full command line: leading white space
// removed; a leading quoted section (a doubled quote inside stands for one), or else the text before
// the first blank; ".EXE" appended when the path is not blank and has no dot after its last
// backslash. Empty when the command line is (then the module's own file name is used).
String ProgramPathFromCommandLine(const char* commandLine);

// Opens `path` as an existing file, read-only, others may read; closes a file opened before. False
// on failure, with the error's number and text (Win32: the file layer's FileError and its text).
bool OpenProgramFile(const char* path, int32_t& errorNumber, String& errorText);

// The size of the open file (0 when none is open).
int64_t ProgramFileSize();

// Reads `n` bytes at the absolute `offset` into `destination`. False when no file is open, the
// range does not lie inside the file or the read fails.
bool ReadProgramFile(int64_t offset, void* destination, int32_t n);

// Moves the file position to `offset`; false when the system refuses.
bool SeekProgramFile(int64_t offset);

// Closes the open file, so it can be renamed on systems that refuse to rename an open file.
// Host builds only (the builder's read-back).
void CloseProgramFile();

// Opens the program's own file: the command line's path, else the module's file name; `path` is
// the one that opened. False when neither opens, with `path` the command line's and the file
// layer's error. Win32 only.
bool TryOpenOwnFile(String& path, int32_t& errorNumber, String& errorText);

// TryOpenOwnFile; ends the process with "Error code 1: ..." (the path, the file layer's error
// number and text) when it fails. Win32 only.
void OpenOwnFile();

// The path under which OpenOwnFile opened the program's own file (empty before). Win32 only.
const String& OwnFileOpenedPath();

#endif
