// builder/output_files.cpp: temporary files beside the final names, renamed after the self-check.
#include "builder/output_files.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "builder/temporary_file.h"

namespace {

// The builds in progress, so a fatal exit can clean up after them.
std::vector<OutputFiles*>& LiveOutputs() {
  // The list holds plain pointers and owns nothing; it has no lock, so OutputFiles objects must
  // not be created or destroyed concurrently.
  static std::vector<OutputFiles*> outputs;
  return outputs;
}

// At most 1 GiB a call: a 32-bit write takes no more, and some systems write less.
const uint64_t kLargestWrite = 1 << 30;

bool WriteAll(int descriptor, const ByteRun& run) {
  uint64_t done = 0;
  while (done < run.length) {
    uint64_t left = run.length - done;
    size_t count = static_cast<size_t>(left < kLargestWrite ? left : kLargestWrite);
    // A call may write less than asked, so the loop goes on from `done`. A run of 2.5 GiB takes at
    // least three calls: 1, 1 and 0.5 GiB.
    ssize_t written = write(descriptor, run.bytes + done, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<uint64_t>(written);
  }
  return true;
}

}  // namespace

OutputFiles::OutputFiles() { LiveOutputs().push_back(this); }

OutputFiles::~OutputFiles() {
  // After a full Commit nothing is pending, so this removes only files never renamed.
  Discard();
  std::vector<OutputFiles*>& outputs = LiveOutputs();
  outputs.erase(std::remove(outputs.begin(), outputs.end(), this), outputs.end());
}

std::string OutputFiles::WriteTemporary(const std::string& finalPath,
                                        const std::vector<ByteRun>& runs) {
  std::string name;
  int descriptor = CreateTemporaryFile(finalPath + ".tmp-", name);
  if (descriptor < 0)
    throw std::runtime_error("cannot create " + finalPath + ": " + strerror(errno));
  // Recorded before the first byte is written, so a file left half written by a failure below is
  // still removed by Discard.
  pending.push_back({name, finalPath});
  bool written = true;
  for (const ByteRun& run : runs) written = written && WriteAll(descriptor, run);
  // Saved before close can overwrite it. A failing close counts only if the writes succeeded, so
  // the first error is the one reported.
  int error = errno;
  if (close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) throw std::runtime_error("cannot write " + finalPath + ": " + strerror(error));
  return name;
}

void OutputFiles::Commit() {
  while (!pending.empty()) {
    const Pending& last = pending.back();
    if (!MoveFileOver(last.temporary, last.final)) {
      // The text is built before Discard, which destroys the entry `last` refers to and may change
      // errno.
      std::string fault = "cannot write " + last.final + ": " + strerror(errno);
      Discard();
      throw std::runtime_error(fault);
    }
    pending.pop_back();
  }
}

void OutputFiles::Discard() {
  for (const Pending& file : pending) unlink(file.temporary.c_str());
  pending.clear();
}

void DiscardAllTemporaryOutputs() {
  for (OutputFiles* output : LiveOutputs()) output->Discard();
}
