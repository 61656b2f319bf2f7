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

// Loads the type library at `path` and registers it (`unregister`: unregisters it by its
// identifier, version, locale and system kind) through the loader's entry points.
bool ChangeRegistration(const LibraryLoader& oleaut, const String& path, bool unregister) {
  LoadTypeLibFunction loadTypeLib = nullptr;
  void (*change)() = nullptr;  // RegisterTypeLib or UnRegisterTypeLib, by `unregister`
  bool found = oleaut.Lookup(unregister ? "UnRegisterTypeLib" : "RegisterTypeLib", change);
  WCHAR wide[MAX_PATH];
  if (!found || !WidePath(path, wide) || !oleaut.Lookup("LoadTypeLib", loadTypeLib)) return false;
  ITypeLib* library = nullptr;
  if (!Succeeded(loadTypeLib(wide, &library))) return false;
  bool changed = false;
  if (!unregister) {
    changed = Succeeded(reinterpret_cast<RegisterTypeLibFunction>(change)(library, wide, nullptr));
  } else {
    TLIBATTR* attributes = nullptr;
    if (Succeeded(library->GetLibAttr(&attributes))) {
      auto unregisterTypeLib = reinterpret_cast<UnRegisterTypeLibFunction>(change);
      changed = Succeeded(unregisterTypeLib(attributes->guid, attributes->wMajorVerNum,
                                            attributes->wMinorVerNum, attributes->lcid,
                                            attributes->syskind));
      library->ReleaseTLibAttr(attributes);
    }
  }
  library->Release();
  return changed;
}

}  // namespace

// The type library's objects live in oleaut32: each is released before the loader lets it go.
bool RegisterTypeLibrary(const String& path) {
  LibraryLoader oleaut;
  return oleaut.Load("oleaut32.dll") && ChangeRegistration(oleaut, path, false);
}

bool UnregisterTypeLibrary(const String& path) {
  LibraryLoader oleaut;
  return oleaut.Load("oleaut32.dll") && ChangeRegistration(oleaut, path, true);
}
