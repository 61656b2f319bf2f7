// builder/build_progress.h: the line that shows how far reading and packing the product's files
// has come (files, bytes, percent), redrawn in place on the standard error at most ten times a
// second and always in its last state, then cleared; and the build's one-line summary.
#ifndef BUILDER_BUILD_PROGRESS_H
#define BUILDER_BUILD_PROGRESS_H

#include <stdint.h>
#include <stdio.h>

#include <chrono>
#include <string>
#include <vector>

class BuildProgress {
 public:
  // Draws on `terminal` (null: draws nothing) the progress over `totalFiles` files.
  BuildProgress(FILE* terminal, size_t totalFiles);
  ~BuildProgress();
  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;

  // One more file read; the stream is now `bytes` long.
  void Read(uint64_t bytes);
  // `bytes` of the stream packed (the files read before are counted as packed by where they end).
  void Packed(uint64_t bytes);
  // Erases the line (the next output starts on a clean line).
  void Clear();

 private:
  void Draw(const std::string& line, bool last);

  FILE* terminal;
  size_t totalFiles;
  std::vector<uint64_t> fileEnds;  // where each file's entry ends in the stream
  std::chrono::steady_clock::time_point lastDraw;
  bool drawn = false;
  size_t width = 0;  // the length of the line drawn last
};

// The progress lines: "reading: 3 of 5 files, 1200 bytes, 60%" (percent of the files) and
// "packing: 3 of 5 files, 1200 of 2400 bytes, 50%" (percent of the bytes).
std::string ReadingLine(size_t files, size_t totalFiles, uint64_t bytes);
std::string PackingLine(size_t files, size_t totalFiles, uint64_t bytes, uint64_t totalBytes);

// The build's summary: "summary: 5 files, 256421 bytes in, installer 319511 bytes (124.6% of the
// input), 0.42 s"; the ratio is left out when there is no input.
std::string SummaryLine(size_t files, uint64_t bytesIn, uint64_t installerSize, double seconds);

#endif
