// install/batch_file.h: the archive's command batches: the batch file's text, its command line, and
// running it through the command interpreter.
//
// The text and the command line are plain text (install/batch_file.cpp); RunBatch is the Win32 part
// (install/batch_file_win32.cpp). The file is written into a new folder of its own under TempDir,
// never into the installation directory, so that nobody who can write there can swap it before it
// runs; it runs with the caller's directory as its current directory.
#ifndef INSTALL_BATCH_FILE_H
#define INSTALL_BATCH_FILE_H

#include <stdint.h>

#include "core/string.h"
#include "install/path_variables.h"

extern const char kBatchFileName[];          // "XARUBAT.BAT"
const int32_t kBatchEnvironmentSize = 10000;  // the interpreter's environment size (/e:)

// "@echo off", the SET lines of the directory variables (InstallDir and InstallDrive from
// `directory`, only when it is not empty; the others from `values`), then `commands` (without their
// PAUSE lines when `stripPauses`), every line end made CR LF.
String BuildBatchText(const PathVariableValues& values, const String& directory,
                      const String& commands, bool stripPauses);
// "<comSpec> /e:10000 /c \"<batchPath>\"".
String BatchCommandLine(const String& comSpec, const String& batchPath);

// Writes the batch for `commands` (in the OEM code page, which the interpreter reads), runs it with
// `directory` as its current directory (hidden when `hidden`, and always in quiet mode), waits for
// it while keeping the windows alive, then deletes the file and its folder. Does nothing for blank
// commands. Returns the interpreter's exit code, or kRunNotStarted (from core/process.h) when
// nothing ran: blank commands, no folder or file could be written, or the interpreter did not
// start. Callers may ignore it.
uint32_t RunBatch(const String& directory, bool hidden, const String& commands);

// A new folder under TempDir that this call created itself (an existing name is never reused, so
// nobody can have prepared it); empty when none could be made. Win32 only.
String CreateBatchFolder();
// Converts an ANSI text in place to the OEM code page, in which the interpreter reads batch files.
// Win32 only.
void ToOemPage(String& text);

#endif
