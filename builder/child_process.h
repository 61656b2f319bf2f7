// builder/child_process.h: runs a helper program (the signing tool) directly, without a shell, and
// waits for it.
#ifndef BUILDER_CHILD_PROCESS_H
#define BUILDER_CHILD_PROCESS_H

#include <string>
#include <vector>

// Runs `words[0]` (looked up in PATH) with the arguments `words[1..]`, `input` written to its
// standard input (then closed; a pipe, so a secret passed this way is never on disk or in the
// process list), its standard output and error passed through. Returns an empty text when it
// exited with 0, else what went wrong ("osslsigncode exited with 1", "cannot run x: ...").
std::string RunProgram(const std::vector<std::string>& words, const std::string& input);

// The path under which the child opens that input as a file, for a program that takes a file name
// for it: "/dev/stdin"; on Windows a named pipe that RunProgram serves to this process's user
// alone, once, when a word names it.
std::string ChildInputPath();

#endif
