// tests/win32/scratch_folder.h: a folder of its own for one test, under the temporary directory of
// the prefix, removed with everything in it when the test ends; and small file helpers that use the
// system directly, so they do not depend on the code under test.
#ifndef TESTS_WIN32_SCRATCH_FOLDER_H
#define TESTS_WIN32_SCRATCH_FOLDER_H

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "core/string.h"
#include "process/process_state.h"
#include "startup/system_defaults.h"

class ScratchFolder {
 public:
  ScratchFolder() {
    InitSystemDefaults();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::string(Process.TempDir.Text()) + "\\xaru-" + test->test_suite_name() + "-" +
           test->name() + "-" + std::to_string(GetCurrentProcessId());
    Remove();
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~ScratchFolder() { Remove(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path; }
  std::string Join(const std::string& name) const { return path + "\\" + name; }
  String JoinString(const std::string& name) const { return String(Join(name).c_str()); }

 private:
  void Remove() {
    std::string list = path + std::string(1, '\0');
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    SHFileOperationA(&operation);
  }

  std::string path;
};

// Writes `content` into `path` (created or replaced); false when the system refuses.
inline bool PutFile(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == content.size();
}

// The whole content of `path`, or "<missing>" when it cannot be opened.
inline std::string GetFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string content;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
    content.append(buffer, got);
  }
  CloseHandle(file);
  return content;
}

inline bool PathPresent(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string Str(const String& text) {
  return std::string(text.Text(), static_cast<size_t>(text.Length()));
}

// Opens `path` for reading and writing without sharing, as another program holding it would;
// closes it when it goes.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path)
      : handle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Holds() const { return handle != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return handle; }
  void Release() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle;
};

// After `ms` milliseconds, on a thread of its own, closes `handle` or (with `unlock`) releases its
// lock on the first 0xFFFFFFFF bytes; the destructor waits for that to have happened.
class DelayedRelease {
 public:
  DelayedRelease(HANDLE handle, DWORD ms, bool unlock) : handle(handle), ms(ms), unlock(unlock) {
    thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~DelayedRelease() {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  DelayedRelease(const DelayedRelease&) = delete;
  DelayedRelease& operator=(const DelayedRelease&) = delete;

 private:
  static DWORD WINAPI Run(void* self) {
    DelayedRelease* release = static_cast<DelayedRelease*>(self);
    Sleep(release->ms);
    if (release->unlock) {
      UnlockFile(release->handle, 0, 0, 0xFFFFFFFF, 0);
    } else {
      CloseHandle(release->handle);
    }
    return 0;
  }

  HANDLE handle;
  DWORD ms;
  bool unlock;
  HANDLE thread;
};

#endif
