// builder/command_words.cpp: shell-like word splitting without expansions.
#include "builder/command_words.h"

#include <stdexcept>

// Works in two steps that must stay in this order: SplitCommandWords cuts the text into words,
// then PutInPaths fills the paths into the finished words, so a blank or quote in a path cannot
// split an argument. The splitter makes one pass and remembers the open quote and whether a word
// has begun.
std::vector<std::string> SplitCommandWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != 0 && c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'') {
      // The backslash and its follower are consumed together, so an escaped quote neither opens
      // nor closes a part. Inside double quotes the backslash is dropped before any character too.
      if (++i == text.size()) throw std::invalid_argument("the command ends with a backslash");
      word += text[i];
      inWord = true;
    } else if (quote != 0) {
      word += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      // `inWord` decides, not the word's length: "" gives an empty argument, while a run of blanks
      // gives none.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote != 0) throw std::invalid_argument(std::string("the command leaves a ") + quote + " open");
  if (inWord) words.push_back(word);
  if (words.empty()) throw std::invalid_argument("the command is blank");
  return words;
}

namespace {

// The search resumes after the inserted text, so a `with` that contains `what` is not replaced
// again. `what` must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

std::vector<std::string> PutInPaths(const std::vector<std::string>& words, const std::string& input,
                                    const std::string& output) {
  std::vector<std::string> result;
  // Split at %out and replace %in in the pieces: a path put in is never searched for placeholders.
  for (const std::string& word : words) {
    std::string withOutput;
    size_t start = 0;
    for (size_t at = word.find("%out"); ; at = word.find("%out", start)) {
      std::string piece = word.substr(start, at == std::string::npos ? std::string::npos : at - start);
      withOutput += ReplaceAll(piece, "%in", input);
      if (at == std::string::npos) break;
      withOutput += output;
      // Skips the four characters of "%out".
      start = at + 4;
    }
    result.push_back(withOutput);
  }
  return result;
}
