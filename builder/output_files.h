// builder/output_files.h: the files a build writes (the installer and its volumes): first under
// temporary names beside their final ones, renamed only after the self-check, and removed after a
// failure, including a fatal exit of the reader code (DiscardAllTemporaryOutputs).
#ifndef BUILDER_OUTPUT_FILES_H
#define BUILDER_OUTPUT_FILES_H

#include <stdint.h>

#include <string>
#include <vector>

// Bytes a file is written from, one run after another (they stay owned by the caller).
struct ByteRun {
  const uint8_t* bytes;
  uint64_t length;
};

class OutputFiles {
 public:
  OutputFiles();
  // Removes every file that is still temporary.
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // Writes `runs` one after another to a new temporary file beside `finalPath` and returns its
  // path. Throws std::runtime_error naming the file when it cannot be written.
  std::string WriteTemporary(const std::string& finalPath, const std::vector<ByteRun>& runs);

  // Renames every temporary file to its final name, the first one written last (the installer is
  // written first, so it appears only when its volumes are in place). Throws std::runtime_error
  // when a rename fails; the files not yet renamed are then removed.
  void Commit();

  // Removes the temporary files.
  void Discard();

 private:
  struct Pending {
    std::string temporary;
    std::string final;
  };
  std::vector<Pending> pending;
};

// Removes the temporary files of every OutputFiles still alive (for the fatal hook).
void DiscardAllTemporaryOutputs();

#endif
