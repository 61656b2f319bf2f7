// builder/build_progress.cpp: the progress line and the summary.
#include "builder/build_progress.h"

#include <algorithm>

namespace {

// A human rate: often enough to look alive, rarely enough to cost nothing.
const auto kRedrawInterval = std::chrono::milliseconds(100);

// Rounds down, so 1199 of 1200 gives 99 and 100 appears only once the part reaches the whole. An
// empty whole counts as done, which also avoids dividing by zero.
unsigned Percent(uint64_t part, uint64_t whole) {
  return whole == 0 ? 100 : static_cast<unsigned>(part * 100 / whole);
}

}  // namespace

std::string ReadingLine(size_t files, size_t totalFiles, uint64_t bytes) {
  char line[160];
  snprintf(line, sizeof line, "reading: %zu of %zu files, %llu bytes, %u%%", files, totalFiles,
           static_cast<unsigned long long>(bytes), Percent(files, totalFiles));
  return line;
}

std::string PackingLine(size_t files, size_t totalFiles, uint64_t bytes, uint64_t totalBytes) {
  char line[160];
  snprintf(line, sizeof line, "packing: %zu of %zu files, %llu of %llu bytes, %u%%", files, totalFiles,
           static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(totalBytes),
           Percent(bytes, totalBytes));
  return line;
}

std::string SummaryLine(size_t files, uint64_t bytesIn, uint64_t installerSize, double seconds) {
  char line[200];
  int length = snprintf(line, sizeof line, "summary: %zu file%s, %llu bytes in, installer %llu bytes", files,
                        files == 1 ? "" : "s", static_cast<unsigned long long>(bytesIn),
                        static_cast<unsigned long long>(installerSize));
  // Each further piece is written over the terminating null of the one before, at `length`. The
  // fixed words and 64-bit numbers stay well below 200 characters, so the size left cannot wrap.
  if (bytesIn > 0) {
    length += snprintf(line + length, sizeof line - length, " (%.1f%% of the input)",
                       100.0 * static_cast<double>(installerSize) / static_cast<double>(bytesIn));
  }
  snprintf(line + length, sizeof line - length, ", %.2f s", seconds);
  return line;
}

BuildProgress::BuildProgress(FILE* terminal, size_t totalFiles) : terminal(terminal), totalFiles(totalFiles) {}

BuildProgress::~BuildProgress() { Clear(); }

void BuildProgress::Read(uint64_t bytes) {
  // `bytes` is the stream's length so far, not this file's size. The ends must never decrease,
  // since Packed searches them by halving.
  fileEnds.push_back(bytes);
  Draw(ReadingLine(fileEnds.size(), totalFiles, bytes), fileEnds.size() == totalFiles);
}

void BuildProgress::Packed(uint64_t bytes) {
  uint64_t total = fileEnds.empty() ? 0 : fileEnds.back();
  // Counts the ends at or below `bytes`: with ends 100, 250 and 400, 250 bytes make 2 files and
  // 249 make 1.
  size_t files = static_cast<size_t>(std::upper_bound(fileEnds.begin(), fileEnds.end(), bytes) - fileEnds.begin());
  Draw(PackingLine(files, totalFiles, bytes, total), bytes >= total);
}

void BuildProgress::Draw(const std::string& line, bool last) {
  if (terminal == nullptr) return;
  auto now = std::chrono::steady_clock::now();
  // The first and the last state are drawn whatever the time. A skipped line leaves `lastDraw`
  // alone, so the interval runs from the last line shown.
  if (drawn && !last && now - lastDraw < kRedrawInterval) return;
  // Blanks over what a longer line before left behind.
  std::string padding(width > line.size() ? width - line.size() : 0, ' ');
  fprintf(terminal, "\r%s%s", line.c_str(), padding.c_str());
  // The line has no newline, so a buffered stream could hold it back.
  fflush(terminal);
  width = line.size();
  lastDraw = now;
  drawn = true;
}

// Does nothing when no line stands, so the destructor may follow an explicit call. Resetting
// `drawn` lets the next line appear at once.
void BuildProgress::Clear() {
  if (terminal == nullptr || !drawn) return;
  fprintf(terminal, "\r%s\r", std::string(width, ' ').c_str());
  fflush(terminal);
  drawn = false;
  width = 0;
}
