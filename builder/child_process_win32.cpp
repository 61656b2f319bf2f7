// builder/child_process_win32.cpp: CreateProcess with a pipe for the child's standard input, or a
// named pipe for a child that opens its input by name, and a wait. The command line is quoted as
// the C runtime's argument parser reads it back.
#include "builder/child_process.h"

#include <windows.h>

#include <vector>

#ifndef PIPE_REJECT_REMOTE_CLIENTS
#define PIPE_REJECT_REMOTE_CLIENTS 0x00000008
#endif

std::string ChildInputPath() {
  return "\\\\.\\pipe\\xarbuild-" + std::to_string(GetCurrentProcessId()) + "-input";
}

namespace {

// `word` as one argument: in double quotes when it is empty or holds a blank or a quote; a quote
// inside gets a backslash, and the backslashes before a quote (or the closing one) are doubled.
std::string QuotedArgument(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

std::string SystemText(DWORD error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == '.'))
    --length;
  return length == 0 ? "error " + std::to_string(error) : std::string(text, length);
}

// A copy of one of our standard handles that the child inherits (null when there is none).
HANDLE InheritableStandardHandle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

void CloseIfOpen(HANDLE handle) {
  if (handle != nullptr) CloseHandle(handle);
}

void WriteInput(HANDLE pipe, const std::string& input) {
  size_t done = 0;
  while (done < input.size()) {
    DWORD written = 0;
    if (!WriteFile(pipe, input.data() + done, static_cast<DWORD>(input.size() - done), &written, nullptr) ||
        written == 0)
      break;  // the child closed its input without reading it all: its exit code tells the rest
    done += written;
  }
  CloseHandle(pipe);
}

// A security descriptor that lets this process's user alone open what it guards.
class UserOnly {
 public:
  bool Make() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.resize(size);
    bool known = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    if (!known) return false;
    PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
    list.resize(aclSize);
    PACL acl = reinterpret_cast<PACL>(list.data());
    return InitializeAcl(acl, aclSize, ACL_REVISION) && AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, sid) &&
           InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
  }
  SECURITY_DESCRIPTOR* Descriptor() { return &descriptor; }

 private:
  std::vector<unsigned char> user;
  std::vector<unsigned char> list;
  SECURITY_DESCRIPTOR descriptor;
};

// The named pipe of ChildInputPath: one client, this user's, never another machine's; made before
// the child starts, so nobody else can take the name meanwhile (a name already taken is a fault).
class NamedInput {
 public:
  ~NamedInput() {
    if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
    if (event != nullptr) CloseHandle(event);
  }
  bool Create(std::string& fault) {
    UserOnly security;
    if (!security.Make()) {
      fault = SystemText(GetLastError());
      return false;
    }
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, security.Descriptor(), FALSE};
    const DWORD open = PIPE_ACCESS_OUTBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED;
    std::string name = ChildInputPath();
    pipe = CreateNamedPipeA(name.c_str(), open, PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                            4096, 4096, 0, &attributes);
    if (pipe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER)  // a system before Vista
      pipe = CreateNamedPipeA(name.c_str(), open, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, &attributes);
    event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (pipe == INVALID_HANDLE_VALUE || event == nullptr) {
      fault = SystemText(GetLastError());
      return false;
    }
    return true;
  }
  // Waits until `child` opens the pipe, then writes `input`; gives up when the child ends first.
  void Serve(HANDLE child, const std::string& input) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = event;
    if (!ConnectNamedPipe(pipe, &overlapped)) {
      DWORD error = GetLastError();
      if (error == ERROR_IO_PENDING && !Wait(child, overlapped)) return;
      if (error != ERROR_IO_PENDING && error != ERROR_PIPE_CONNECTED) return;
    }
    ResetEvent(event);
    overlapped = OVERLAPPED{};
    overlapped.hEvent = event;
    DWORD written = 0;
    if (!WriteFile(pipe, input.data(), static_cast<DWORD>(input.size()), &written, &overlapped) &&
        GetLastError() == ERROR_IO_PENDING)
      Wait(child, overlapped);
  }

 private:
  // Whether the pending operation completed before the child ended.
  bool Wait(HANDLE child, OVERLAPPED& overlapped) {
    HANDLE handles[2] = {event, child};
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0) return true;
    CancelIo(pipe);
    DWORD ignored = 0;
    GetOverlappedResult(pipe, &overlapped, &ignored, TRUE);
    return false;
  }

  HANDLE pipe = INVALID_HANDLE_VALUE;
  HANDLE event = nullptr;
};

bool NamesChildInput(const std::vector<std::string>& words) {
  std::string path = ChildInputPath();
  for (const std::string& word : words)
    if (word == path) return true;
  return false;
}

}  // namespace

std::string RunProgram(const std::vector<std::string>& words, const std::string& input) {
  if (words.empty()) return "no program to run";
  std::string commandLine;
  for (const std::string& word : words) commandLine += (commandLine.empty() ? "" : " ") + QuotedArgument(word);
  NamedInput named;
  bool byName = NamesChildInput(words);
  std::string fault;
  if (byName && !named.Create(fault)) return "cannot run " + words[0] + ": its input pipe: " + fault;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
    return "cannot run " + words[0] + ": " + SystemText(GetLastError());
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = readEnd;
  startup.hStdOutput = InheritableStandardHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = InheritableStandardHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child = {};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &child);
  DWORD startError = GetLastError();
  CloseHandle(readEnd);
  CloseIfOpen(startup.hStdOutput);
  CloseIfOpen(startup.hStdError);
  if (!started) {
    CloseHandle(writeEnd);
    return "cannot run " + words[0] + ": " + SystemText(startError);
  }
  CloseHandle(child.hThread);
  if (byName) {
    CloseHandle(writeEnd);  // its standard input is empty then
    named.Serve(child.hProcess, input);
  } else {
    WriteInput(writeEnd, input);
  }
  // The named pipe stays open until the child has ended, so it reads what is still buffered.
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hProcess);
  return code == 0 ? std::string() : words[0] + " exited with " + std::to_string(code);
}
