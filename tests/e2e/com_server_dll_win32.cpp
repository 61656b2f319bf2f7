// tests/e2e/com_server_dll_win32.cpp: a COM server for the registration tests. Its registration
// entry stores its own file name as the value "Registered" below HKEY_CURRENT_USER\Software\Xaru
// Tests\COM\<file name>; a copy whose file name holds "fail" stores it too and then reports failure.
// Its unregistration entry deletes that key, and its parents once they are empty.
#include <windows.h>

#include <string.h>

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

// The server's own path, and its key's path below HKEY_CURRENT_USER; returns the file name part.
const char* OwnKey(char (&path)[MAX_PATH], char (&keyPath)[MAX_PATH + 40]) {
  GetModuleFileNameA(self, path, MAX_PATH);
  const char* name = strrchr(path, '\\') ? strrchr(path, '\\') + 1 : path;
  strcpy(keyPath, "Software\\Xaru Tests\\COM\\");
  strncat(keyPath, name, MAX_PATH);
  return name;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllRegisterServer() {
  char path[MAX_PATH] = "";
  char keyPath[MAX_PATH + 40] = "";
  const char* name = OwnKey(path, keyPath);
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return E_FAIL;
  }
  RegSetValueExA(key, "Registered", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                 static_cast<DWORD>(strlen(path) + 1));
  RegCloseKey(key);
  return strstr(name, "fail") ? E_FAIL : S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllUnregisterServer() {
  char path[MAX_PATH] = "";
  char keyPath[MAX_PATH + 40] = "";
  OwnKey(path, keyPath);
  HRESULT result = RegDeleteKeyA(HKEY_CURRENT_USER, keyPath) == ERROR_SUCCESS ? S_OK : S_FALSE;
  // A key with subkeys is refused: only empty parents go.
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Xaru Tests\\COM");
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Xaru Tests");
  return result;
}
