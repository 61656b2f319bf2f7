// fuzz/seed_file.h: writes one seed of a fuzzer's corpus, "seed<index>" in a directory.
#ifndef FUZZ_SEED_FILE_H
#define FUZZ_SEED_FILE_H

#include <stdio.h>

#include <string>

#include "core/string.h"

inline void WriteSeed(const std::string& directory, int index, const String& text) {
  std::string path = directory + "/seed" + std::to_string(index);
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  fwrite(text.Text(), 1, static_cast<size_t>(text.Length()), file);
  fclose(file);
}

#endif
