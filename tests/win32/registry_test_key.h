// tests/win32/registry_test_key.h: a registry key of its own for one test, below
// HKEY_CURRENT_USER\Software, deleted with its whole subtree when the test ends; and raw registry
// helpers that use the system directly, so they do not depend on the code under test.
#ifndef TESTS_WIN32_REGISTRY_TEST_KEY_H
#define TESTS_WIN32_REGISTRY_TEST_KEY_H

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

// Deletes `path` below `root` with everything under it.
inline void DeleteRawTree(HKEY root, const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  char name[256];
  while (RegEnumKeyA(key, 0, name, sizeof(name)) == ERROR_SUCCESS) DeleteRawTree(key, name);
  RegCloseKey(key);
  RegDeleteKeyA(root, path.c_str());
}

inline bool RawKeyExists(HKEY root, const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Stores `size` bytes of `data` as a value of `type` in root\path (created when missing).
inline bool PutRawValue(HKEY root, const std::string& path, const char* name, DWORD type,
                        const void* data, DWORD size) {
  HKEY key;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  LONG result = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// A REG_SZ as Windows programs store it: with its terminating zero counted.
inline bool PutRawText(HKEY root, const std::string& path, const char* name, const std::string& text,
                       DWORD type = REG_SZ) {
  return PutRawValue(root, path, name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

struct RawValue {
  bool present = false;
  DWORD type = REG_NONE;
  std::string data;   // every byte reported, terminators included
};

inline RawValue GetRawValue(HKEY root, const std::string& path, const char* name) {
  RawValue value;
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    value.present = RegQueryValueExA(key, name, nullptr, &value.type,
                                     reinterpret_cast<BYTE*>(&value.data[0]), &size) == ERROR_SUCCESS;
    value.data.resize(size);
  }
  RegCloseKey(key);
  return value;
}

// Keeps a value of HKEY_LOCAL_MACHINE as it was before the test: restored (or deleted, when it did
// not exist) when the test ends.
class SavedValue {
 public:
  SavedValue(HKEY root, const std::string& path, const char* name)
      : root(root), path(path), name(name), saved(GetRawValue(root, path, name)),
        keyExisted(RawKeyExists(root, path)) {}
  ~SavedValue() {
    if (saved.present) {
      PutRawValue(root, path, name.c_str(), saved.type, saved.data.data(),
                  static_cast<DWORD>(saved.data.size()));
      return;
    }
    if (!keyExisted) {
      DeleteRawTree(root, path);
      return;
    }
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
  }
  SavedValue(const SavedValue&) = delete;
  SavedValue& operator=(const SavedValue&) = delete;

 private:
  HKEY root;
  std::string path;
  std::string name;
  RawValue saved;
  bool keyExisted;
};

// "Software\XaruTest-<suite>-<test>-<process>" below HKEY_CURRENT_USER, gone before and after.
class RegistryTestKey {
 public:
  RegistryTestKey() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    name = std::string("XaruTest-") + test->test_suite_name() + "-" + test->name() + "-" +
           std::to_string(GetCurrentProcessId());
    path = "Software\\" + name;
    DeleteRawTree(HKEY_CURRENT_USER, path);
  }
  ~RegistryTestKey() { DeleteRawTree(HKEY_CURRENT_USER, path); }
  RegistryTestKey(const RegistryTestKey&) = delete;
  RegistryTestKey& operator=(const RegistryTestKey&) = delete;

  // The key's path below HKEY_CURRENT_USER, and below it "<path>\<child>".
  const std::string& Path() const { return path; }
  std::string Child(const std::string& child) const { return path + "\\" + child; }
  // The name below HKEY_CURRENT_USER\Software.
  const std::string& Name() const { return name; }

 private:
  std::string name;
  std::string path;
};

#endif
