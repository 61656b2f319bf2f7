// tests/e2e/run_restricted_win32.cpp: starts a program as a user without administrator rights, for
// the scenarios of the installer's administrator rules (wine's own user is an administrator).
//   run_restricted PROGRAM [ARGUMENTS...]
// The program runs with a copy of this process's token in which the Administrators group only
// denies. Exit code: the program's, or 120 when it could not be started.
#include <windows.h>

#include <stdio.h>

#include <string>

namespace {

const int kNotStarted = 120;

HANDLE TokenWithoutAdministrators() {
  HANDLE own = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own)) return nullptr;
  SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  HANDLE restricted = nullptr;
  if (AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                               DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators)) {
    SID_AND_ATTRIBUTES denyOnly = {administrators, 0};
    if (!CreateRestrictedToken(own, 0, 1, &denyOnly, 0, nullptr, 0, nullptr, &restricted)) {
      restricted = nullptr;
    }
    FreeSid(administrators);
  }
  CloseHandle(own);
  return restricted;
}

// The arguments after our own name, each quoted.
std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    line += '"';
    line += argv[i];
    line += '"';
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: run_restricted PROGRAM [ARGUMENTS...]\n");
    return kNotStarted;
  }
  HANDLE token = TokenWithoutAdministrators();
  if (token == nullptr) return kNotStarted;
  std::string line = CommandLine(argc, argv);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessAsUserA(token, nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process)) {
    fprintf(stderr, "run_restricted: CreateProcessAsUser failed (%lu)\n", GetLastError());
    return kNotStarted;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = kNotStarted;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(token);
  return static_cast<int>(code);
}
