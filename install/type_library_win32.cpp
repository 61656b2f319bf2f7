// install/type_library_win32.cpp: type-library registration through oleaut32's LoadTypeLib,
// RegisterTypeLib and UnRegisterTypeLib, taken from the library at run time.
#include "install/type_library.h"

#include <windows.h>
#include <oleauto.h>

#include "core/library_loader.h"

namespace {

typedef HRESULT(WINAPI* LoadTypeLibFunction)(LPCOLESTR, ITypeLib**);
typedef HRESULT(WINAPI* RegisterTypeLibFunction)(ITypeLib*, LPCOLESTR, LPCOLESTR);
typedef HRESULT(WINAPI* UnRegisterTypeLibFunction)(REFGUID, WORD, WORD, LCID, SYSKIND);

// A failed step leaves its code as the last error, so the caller's report names the real cause.
bool Succeeded(HRESULT result) {
  if (SUCCEEDED(result)) return true;
  SetLastError(static_cast<DWORD>(result));
  return false;
}

// `path` in UTF-16 through the ANSI code page; false when it does not fit.
bool WidePath(const String& path, WCHAR (&wide)[MAX_PATH]) {
  return MultiByteToWideChar(CP_ACP, 0, path.Text(), -1, wide, MAX_PATH) != 0;
}

// Loads the type library at `path` with the loader's LoadTypeLib; null on failure.
ITypeLib* LoadLibraryFile(const LibraryLoader& oleaut, const WCHAR* path) {
  LoadTypeLibFunction loadTypeLib = nullptr;
  if (!oleaut.Lookup("LoadTypeLib", loadTypeLib)) return nullptr;
  ITypeLib* library = nullptr;
  if (!Succeeded(loadTypeLib(path, &library))) return nullptr;
  return library;
}

bool Register(const LibraryLoader& oleaut, const String& path) {
  RegisterTypeLibFunction registerTypeLib = nullptr;
  WCHAR wide[MAX_PATH];
  if (!oleaut.Lookup("RegisterTypeLib", registerTypeLib) || !WidePath(path, wide)) return false;
  ITypeLib* library = LoadLibraryFile(oleaut, wide);
  if (!library) return false;
  bool registered = Succeeded(registerTypeLib(library, wide, nullptr));
  library->Release();
  return registered;
}

bool Unregister(const LibraryLoader& oleaut, const String& path) {
  UnRegisterTypeLibFunction unregisterTypeLib = nullptr;
  WCHAR wide[MAX_PATH];
  if (!oleaut.Lookup("UnRegisterTypeLib", unregisterTypeLib) || !WidePath(path, wide)) return false;
  ITypeLib* library = LoadLibraryFile(oleaut, wide);
  if (!library) return false;
  TLIBATTR* attributes = nullptr;
  bool unregistered = false;
  if (Succeeded(library->GetLibAttr(&attributes))) {
    unregistered = Succeeded(unregisterTypeLib(attributes->guid, attributes->wMajorVerNum,
                                               attributes->wMinorVerNum, attributes->lcid,
                                               attributes->syskind));
    library->ReleaseTLibAttr(attributes);
  }
  library->Release();
  return unregistered;
}

}  // namespace

// The type library's objects live in oleaut32: each is released before the loader lets it go.
bool RegisterTypeLibrary(const String& path) {
  LibraryLoader oleaut;
  return oleaut.Load("oleaut32.dll") && Register(oleaut, path);
}

bool UnregisterTypeLibrary(const String& path) {
  LibraryLoader oleaut;
  return oleaut.Load("oleaut32.dll") && Unregister(oleaut, path);
}
