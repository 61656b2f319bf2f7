// core/file_version_win32.cpp: reading the "FileVersion" text from a file's version resource.
#include "core/file_version.h"

#include <string.h>
#include <windows.h>

#include "core/library_loader.h"

namespace {

// The functions of "version.dll", looked up on first need: importing the library costs the stub
// more bytes than the look-up. All null while the library cannot be loaded (tried again next time).
struct VersionFunctions {
  decltype(&::GetFileVersionInfoSizeA) GetFileVersionInfoSizeA;
  decltype(&::GetFileVersionInfoA) GetFileVersionInfoA;
  decltype(&::VerQueryValueA) VerQueryValueA;
};

LibraryLoader library;

const VersionFunctions& VersionEntryPoints() {
  static VersionFunctions functions;
  if (!library.IsLoaded() && library.Load("version.dll")) {
    library.Lookup("GetFileVersionInfoSizeA", functions.GetFileVersionInfoSizeA);
    library.Lookup("GetFileVersionInfoA", functions.GetFileVersionInfoA);
    library.Lookup("VerQueryValueA", functions.VerQueryValueA);
  }
  return functions;
}

// The raw "FileVersion" text of the block, without its final zero byte, under the block's first
// translation (language, code page; 040904E4 without one); empty when absent.
String RawFileVersion(decltype(&::VerQueryValueA) VerQueryValueA, void* block) {
  void* value = nullptr;
  UINT size = 0;
  uint16_t translation[2] = {0x0409, 0x04E4};
  if (VerQueryValueA(block, "\\VarFileInfo\\Translation", &value, &size) && value && size >= 4) {
    memcpy(translation, value, 4);
  }
  String query;
  query.Format("\\StringFileInfo\\%04X%04X\\FileVersion", translation[0], translation[1]);
  String text;
  if (!VerQueryValueA(block, query.Text(), &value, &size) || !value || size == 0) return text;
  const char* raw = static_cast<const char*>(value);
  const void* zero = memchr(raw, 0, size);
  text.Assign(raw, zero ? static_cast<int32_t>(static_cast<const char*>(zero) - raw) : static_cast<int32_t>(size));
  return text;
}

}  // namespace

String GetFileVersionText(const char* path, bool normalise) {
  if (!path || !*path) return String();
  const VersionFunctions& version = VersionEntryPoints();
  if (!version.GetFileVersionInfoSizeA || !version.GetFileVersionInfoA || !version.VerQueryValueA) return String();
  DWORD ignored = 0;
  DWORD size = version.GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0 || size > static_cast<DWORD>(String::kMaxBuffer - String::kHeadroom)) return String();
  String block;
  char* buffer = block.TryResize(static_cast<int32_t>(size));
  if (!buffer || !version.GetFileVersionInfoA(path, 0, size, buffer)) return String();
  String text = RawFileVersion(version.VerQueryValueA, buffer);
  TidyVersionText(text, normalise);
  return text;
}
