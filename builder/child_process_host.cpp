// builder/child_process_host.cpp: fork, exec and wait.
#include "builder/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

// RunProgram puts the pipe's read end on descriptor 0, so a child opening this name reads the same
// input.
std::string ChildInputPath() { return "/dev/stdin"; }

namespace {

void WriteInput(int descriptor, const std::string& input) {
  // A child that does not read its input closes the pipe: ignore the signal, see the error.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  size_t done = 0;
  // A write may take only part of the input, so it goes on from `done`.
  while (done < input.size()) {
    ssize_t written = write(descriptor, input.data() + done, input.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // The rest of the input is dropped without a report; the child's exit status decides the
    // result.
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  // Gives the child its end of input; without it, a child that reads to the end would wait
  // forever, and so would RunProgram.
  close(descriptor);
  sigaction(SIGPIPE, &previous, nullptr);
}

std::string Outcome(const std::string& program, int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::string();
  if (WIFEXITED(status)) return program + " exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return program + " was ended by signal " + std::to_string(WTERMSIG(status));
  return program + " ended abnormally";
}

}  // namespace

std::string RunProgram(const std::vector<std::string>& words, const std::string& input) {
  if (words.empty()) return "no program to run";
  std::vector<char*> argv;
  // The pointers lead into `words`, which stays alive until exec; execvp needs the closing null.
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int feed[2];
  int report[2];  // the child writes errno here when exec fails; closed on a successful exec
  if (pipe(feed) != 0 || pipe(report) != 0) return std::string("cannot run ") + words[0] + ": " + strerror(errno);
  // A successful exec closes this end, so the parent reads 0 bytes; a failed one leaves it open to
  // carry errno.
  fcntl(report[1], F_SETFD, FD_CLOEXEC);
  pid_t child = fork();
  if (child < 0) return std::string("cannot run ") + words[0] + ": " + strerror(errno);
  if (child == 0) {
    dup2(feed[0], 0);
    close(feed[0]);
    // While the child held this copy, its own standard input would never end.
    close(feed[1]);
    close(report[0]);
    execvp(argv[0], argv.data());
    int error = errno;
    ssize_t ignored = write(report[1], &error, sizeof error);
    (void)ignored;
    // Unlike exit, this does not flush the output buffers copied from the parent, whose text would
    // appear twice.
    _exit(127);
  }
  // With the parent's copy gone, writing to a child that has ended fails instead of blocking on a
  // full pipe.
  close(feed[0]);
  close(report[1]);
  WriteInput(feed[1], input);
  int execError = 0;
  ssize_t got;
  do got = read(report[0], &execError, sizeof execError); while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Checked before the status, which would only say "exited with 127".
  if (got == static_cast<ssize_t>(sizeof execError)) return "cannot run " + words[0] + ": " + strerror(execError);
  return Outcome(words[0], status);
}
