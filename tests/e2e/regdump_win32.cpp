// tests/e2e/regdump_win32.cpp: prints the values of a registry key, for the scenarios that check
// what the installer wrote (wine's own reg.exe fails on a zero-length text value).
//   regdump KEY        KEY begins with HKLM\, HKCU\ or HKCR\ (or the long root names)
// One line "NAME|TYPE|DATA" per value in the key's order; "(Default)" names the default value;
// texts are printed as stored, without a final zero byte, CR and LF written as \r and \n; numbers
// in decimal. Exit code 0, or 1 when the key cannot be opened.
#include <windows.h>

#include <stdio.h>
#include <string.h>

namespace {

HKEY RootOf(const char* path, const char** rest) {
  struct Root {
    const char* name;
    HKEY key;
  };
  const Root roots[] = {{"HKLM\\", HKEY_LOCAL_MACHINE},       {"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},
                        {"HKCU\\", HKEY_CURRENT_USER},        {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
                        {"HKCR\\", HKEY_CLASSES_ROOT},        {"HKEY_CLASSES_ROOT\\", HKEY_CLASSES_ROOT}};
  for (const Root& root : roots) {
    size_t n = strlen(root.name);
    if (_strnicmp(path, root.name, n) == 0) {
      *rest = path + n;
      return root.key;
    }
  }
  return nullptr;
}

const char* TypeName(DWORD type) {
  switch (type) {
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_DWORD: return "REG_DWORD";
    case REG_BINARY: return "REG_BINARY";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    default: return "REG_OTHER";
  }
}

void PrintText(const BYTE* data, DWORD size) {
  if (size > 0 && data[size - 1] == 0) --size;
  for (DWORD i = 0; i < size; ++i) {
    if (data[i] == '\r') {
      fputs("\\r", stdout);
    } else if (data[i] == '\n') {
      fputs("\\n", stdout);
    } else {
      fputc(data[i], stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const char* subkey = nullptr;
  HKEY root = RootOf(argv[1], &subkey);
  HKEY key = nullptr;
  if (!root || RegOpenKeyExA(root, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  static char name[16384];
  static BYTE data[1 << 16];
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = sizeof(name);
    DWORD dataSize = sizeof(data);
    DWORD type = 0;
    if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    printf("%s|%s|", nameSize == 0 ? "(Default)" : name, TypeName(type));
    if (type == REG_DWORD && dataSize == 4) {
      DWORD number = 0;
      memcpy(&number, data, 4);
      printf("%lu", static_cast<unsigned long>(number));
    } else {
      PrintText(data, dataSize);
    }
    fputc('\n', stdout);
  }
  RegCloseKey(key);
  return 0;
}
