// tests/e2e/com_server_dll_win32.cpp: a COM server for the registration tests. Its registration
// entry stores its own file name as the value "Registered" below HKEY_CURRENT_USER\Software\Xaru
// Tests\COM\<file name>; a copy whose file name holds "fail" stores it too and then reports failure.
#include <windows.h>

#include <string.h>

namespace {
HMODULE self = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllRegisterServer() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(self, path, MAX_PATH);
  const char* name = strrchr(path, '\\') ? strrchr(path, '\\') + 1 : path;
  char keyPath[MAX_PATH + 40] = "Software\\Xaru Tests\\COM\\";
  strncat(keyPath, name, MAX_PATH);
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
