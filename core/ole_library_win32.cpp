// core/ole_library_win32.cpp: loads "ole32.dll" and looks up the stub's three functions of it.
#include "core/ole_library_win32.h"

#include "core/library_loader.h"

namespace {

LibraryLoader library;

}  // namespace

const OleFunctions& OleEntryPoints() {
  static OleFunctions functions;
  if (!library.IsLoaded() && library.Load("ole32.dll")) {
    library.Lookup("OleInitialize", functions.OleInitialize);
    library.Lookup("OleUninitialize", functions.OleUninitialize);
    library.Lookup("CoCreateInstance", functions.CoCreateInstance);
  }
  return functions;
}
