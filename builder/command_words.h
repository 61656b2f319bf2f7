// builder/command_words.h: a vendor's command line (sign_command) taken apart into program and
// arguments the way a shell would split it, without any of a shell's expansions, so the paths put
// in for %in and %out reach the program as they are, whatever characters they hold.
#ifndef BUILDER_COMMAND_WORDS_H
#define BUILDER_COMMAND_WORDS_H

#include <string>
#include <vector>

// Splits `text` at blanks and tabs; a double- or single-quoted part belongs to its word (the quotes
// are dropped) and a backslash outside single quotes takes the next character as it is. Throws
// std::invalid_argument for a quote left open, a backslash at the end, or no word at all.
std::vector<std::string> SplitCommandWords(const std::string& text);

// `words` with every "%in" replaced by `input` and every "%out" by `output`, inside the words.
std::vector<std::string> PutInPaths(const std::vector<std::string>& words, const std::string& input,
                                    const std::string& output);

#endif
