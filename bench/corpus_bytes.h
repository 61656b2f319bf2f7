// bench/corpus_bytes.h: a benchmark corpus (scripts/make-corpus.sh, scripts/make-large-corpus.sh)
// as one run of bytes: its files in the order of its MANIFEST ("size name" lines), end to end.
#ifndef BENCH_CORPUS_BYTES_H
#define BENCH_CORPUS_BYTES_H

#include <stdint.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// The corpus in `directory`; `files` counts its files. Throws when there is no MANIFEST, a listed
// file is missing, or the corpus is empty.
inline std::vector<uint8_t> CorpusBytes(const std::string& directory, size_t* files = nullptr) {
  std::ifstream manifest(directory + "/MANIFEST");
  if (!manifest) {
    throw std::runtime_error("no corpus in " + directory +
                             " (no MANIFEST): run scripts/make-corpus.sh or scripts/make-large-corpus.sh");
  }
  std::vector<uint8_t> data;
  std::string size, name;
  size_t count = 0;
  while (manifest >> size >> name) {
    std::ifstream file(directory + "/" + name, std::ios::binary);
    if (!file) throw std::runtime_error("corpus file " + directory + "/" + name + " is missing");
    data.insert(data.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    ++count;
  }
  if (data.empty()) throw std::runtime_error("the corpus in " + directory + " is empty");
  if (files != nullptr) *files = count;
  return data;
}

#endif
