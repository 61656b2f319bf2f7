// core/ole_library_win32.h: the functions of "ole32.dll" the stub uses, looked up by name on first
// need (Win32 only): importing the library costs the stub more bytes than the look-up.
//
// The entry routine asks first, so the library is loaded when the process starts, as an import
// would be. While it cannot be loaded every entry is null and it is tried again at the next need;
// once loaded, it stays loaded.
#ifndef CORE_OLE_LIBRARY_WIN32_H
#define CORE_OLE_LIBRARY_WIN32_H

#include <windows.h>
#include <ole2.h>

struct OleFunctions {
  decltype(&::OleInitialize) OleInitialize;
  decltype(&::OleUninitialize) OleUninitialize;
  decltype(&::CoCreateInstance) CoCreateInstance;
};

const OleFunctions& OleEntryPoints();

#endif
