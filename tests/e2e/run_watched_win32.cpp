// tests/e2e/run_watched_win32.cpp: starts a program with a command-line tail exactly as given,
// watches the screen while it runs and reports its whole exit code (the shell sees only 8 bits).
//   run_watched PROGRAM [TAIL]
// Prints "exit code: N" and one "window: CLASS | CAPTION" line for each top-level window that
// became visible while the program ran (of any process: a console a batch opens counts too).
// Exit code: 0 when the program ran, 120 when it could not be started.
#include <windows.h>

#include <stdio.h>

#include <set>
#include <string>

namespace {

const int kNotStarted = 120;
const DWORD kPollMs = 2;

struct Watch {
  std::set<HWND> visibleBefore;
  std::set<std::string> seen;
  bool recording = false;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM parameter) {
  Watch& watch = *reinterpret_cast<Watch*>(parameter);
  if (!IsWindowVisible(window)) return TRUE;
  if (!watch.recording) {
    watch.visibleBefore.insert(window);
    return TRUE;
  }
  if (watch.visibleBefore.count(window)) return TRUE;
  char className[256] = {0};
  char caption[512] = {0};
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, caption, sizeof caption);
  watch.seen.insert(std::string(className) + " | " + caption);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: run_watched PROGRAM [TAIL]\n");
    return kNotStarted;
  }
  std::string line = std::string("\"") + argv[1] + "\"";
  if (argc == 3) line += std::string(" ") + argv[2];
  Watch watch;
  EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&watch));
  watch.recording = true;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    fprintf(stderr, "run_watched: CreateProcess failed (%lu)\n", GetLastError());
    return kNotStarted;
  }
  do {
    EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&watch));
  } while (WaitForSingleObject(process.hProcess, kPollMs) == WAIT_TIMEOUT);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  printf("exit code: %lu\n", code);
  for (const std::string& window : watch.seen) printf("window: %s\n", window.c_str());
  return 0;
}
