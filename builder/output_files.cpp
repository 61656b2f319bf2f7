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
  static std::vector<OutputFiles*> outputs;
  return outputs;
}

bool WriteAll(int descriptor, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

OutputFiles::OutputFiles() { LiveOutputs().push_back(this); }

OutputFiles::~OutputFiles() {
  Discard();
  std::vector<OutputFiles*>& outputs = LiveOutputs();
  outputs.erase(std::remove(outputs.begin(), outputs.end(), this), outputs.end());
}

std::string OutputFiles::WriteTemporary(const std::string& finalPath,
                                        const std::vector<uint8_t>& bytes) {
  std::string name;
  int descriptor = CreateTemporaryFile(finalPath + ".tmp-", name);
  if (descriptor < 0)
    throw std::runtime_error("cannot create " + finalPath + ": " + strerror(errno));
  pending.push_back({name, finalPath});
  bool written = WriteAll(descriptor, bytes);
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
