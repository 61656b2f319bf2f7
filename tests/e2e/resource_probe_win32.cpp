// tests/e2e/resource_probe_win32.cpp: reads an installer's icon and version information with the
// system's own calls. `resource_probe FILE OUTDIR` prints the version numbers and texts as
// "Key=Value" lines (GetFileVersionInfo, VerQueryValue) and the images of the first icon group as
// "icon N WxH BITS SIZE", writing image N's bytes to OUTDIR\iconN.bin. Exit code 1 on failure.
#include <stdio.h>
#include <windows.h>

namespace {

// These signatures must match the wide exports of version.dll, which PrintVersion looks up by name
// at run time, so the program links without that library's import library.
typedef DWORD(WINAPI* SizeCall)(LPCWSTR, LPDWORD);
typedef BOOL(WINAPI* InfoCall)(LPCWSTR, DWORD, DWORD, LPVOID);
typedef BOOL(WINAPI* QueryCall)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

// The texts are read as Unicode and printed in UTF-8.
bool PrintVersion(const char* fileName) {
  wchar_t file[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, fileName, -1, file, MAX_PATH);
  HMODULE library = LoadLibraryA("version.dll");
  SizeCall size = reinterpret_cast<SizeCall>(GetProcAddress(library, "GetFileVersionInfoSizeW"));
  InfoCall info = reinterpret_cast<InfoCall>(GetProcAddress(library, "GetFileVersionInfoW"));
  QueryCall query = reinterpret_cast<QueryCall>(GetProcAddress(library, "VerQueryValueW"));
  if (size == nullptr || info == nullptr || query == nullptr) return false;
  DWORD handle = 0;
  DWORD length = size(file, &handle);
  if (length == 0) {
    printf("no version information (error %lu)\n", GetLastError());
    return false;
  }
  static char block[65536];
  // The block must hold the whole resource: one above 65536 bytes counts as a failure and is not
  // read in part.
  if (length > sizeof block || !info(file, 0, length, block)) return false;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  // The query returns a pointer into `block`, so there is nothing to free and it stays valid only
  // as long as the block is unchanged.
  if (query(block, L"\\", reinterpret_cast<LPVOID*>(&fixed), &fixedLength) && fixed != nullptr) {
    // Each DWORD packs two 16-bit numbers, high word first: 0x00020005 in dwFileVersionMS prints
    // as "2.5".
    printf("Numbers=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
           HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
  }
  const char* keys[] = {"CompanyName", "FileDescription", "FileVersion", "LegalCopyright", "ProductName",
                        "ProductVersion"};
  for (const char* key : keys) {
    wchar_t path[128];
    // 0409 is US English and 04B0 is code page 1200, Unicode. Texts stored under another
    // translation are not found, and a text not found prints no line but does not fail the probe.
    swprintf(path, 128, L"\\StringFileInfo\\040904B0\\%hs", key);
    wchar_t* value = nullptr;
    UINT valueLength = 0;
    if (query(block, path, reinterpret_cast<LPVOID*>(&value), &valueLength) && value != nullptr) {
      char text[1024];
      WideCharToMultiByte(CP_UTF8, 0, value, -1, text, sizeof text, nullptr, nullptr);
      printf("%s=%s\n", key, text);
    }
  }
  return true;
}

// FALSE ends the enumeration at the first group. EnumResourceNamesA then reports failure itself,
// so PrintIcons goes by whether `group` was set.
BOOL CALLBACK TakeFirst(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
  *reinterpret_cast<LPSTR*>(found) = name;
  return FALSE;
}

bool PrintIcons(const char* file, const char* folder) {
  // Loaded as data, the installer's code does not run.
  HMODULE module = LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  LPSTR group = nullptr;
  EnumResourceNamesA(module, RT_GROUP_ICON, TakeFirst, reinterpret_cast<LONG_PTR>(&group));
  HRSRC found = group != nullptr ? FindResourceA(module, group, RT_GROUP_ICON) : nullptr;
  const BYTE* directory = found != nullptr ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
  if (directory == nullptr) return false;
  // The group starts with three WORDs; the third, at offset 4, is the number of images.
  int count = *reinterpret_cast<const WORD*>(directory + 4);
  for (int i = 0; i < count; ++i) {
    // Entries of 14 bytes follow the 6-byte header: for i = 1 the entry starts at 20 and its image
    // id is at 32.
    const BYTE* entry = directory + 6 + 14 * i;
    WORD id = *reinterpret_cast<const WORD*>(entry + 12);
    HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON);
    if (image == nullptr) return false;
    DWORD size = SizeofResource(module, image);
    const void* bytes = LockResource(LoadResource(module, image));
    // Width and height are single bytes, in which 256 is stored as 0, so such an image prints as
    // "0x0".
    printf("icon %d %ux%u %u %lu\n", i + 1, entry[0], entry[1], *reinterpret_cast<const WORD*>(entry + 6), size);
    char path[MAX_PATH];
    // Files are numbered by place in the group, from 1, not by resource id.
    snprintf(path, sizeof path, "%s\\icon%d.bin", folder, i + 1);
    FILE* out = fopen(path, "wb");
    if (out == nullptr || fwrite(bytes, 1, size, out) != size) return false;
    fclose(out);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: resource_probe FILE OUTDIR\n");
    return 1;
  }
  bool version = PrintVersion(argv[1]);
  // The icons are read even when the version part failed, so one run reports on both.
  bool icons = PrintIcons(argv[1], argv[2]);
  return version && icons ? 0 : 1;
}
