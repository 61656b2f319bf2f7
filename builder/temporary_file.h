// builder/temporary_file.h: new files and folders under unique names beside an output, and putting
// a finished file in its final place (host: temporary_file_host.cpp; Windows: _win32.cpp).
#ifndef BUILDER_TEMPORARY_FILE_H
#define BUILDER_TEMPORARY_FILE_H

#include <string>

// Creates a new file named `prefix` and a unique ending, opened for binary writing with the usual
// permissions, and returns its descriptor (write() and close() it); `path` is its name. -1 on
// failure, with errno set.
int CreateTemporaryFile(const std::string& prefix, std::string& path);

// Creates a new folder named `prefix` and a unique ending, for the owner alone; `path` is its name.
// False on failure, with errno set.
bool CreateTemporaryFolder(const std::string& prefix, std::string& path);

// Moves the file `from` to `to`, replacing a file there. False on failure, with errno set.
bool MoveFileOver(const std::string& from, const std::string& to);

#endif
