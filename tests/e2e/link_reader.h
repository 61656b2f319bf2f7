// tests/e2e/link_reader.h: reads a link file back through the shell's own link object, so the tests
// check what the shell will see (the link reader helper and the Win32 unit tests share it).
#ifndef TESTS_E2E_LINK_READER_H
#define TESTS_E2E_LINK_READER_H

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

struct LinkContents {
  bool loaded = false;
  std::string target;
  std::string arguments;
  std::string workingDir;
  std::string icon;
  int iconIndex = -1;
};

// The link's fields; `loaded` false when the file cannot be loaded as a link. COM must be
// initialised on the calling thread.
inline LinkContents ReadLink(const std::string& path) {
  LinkContents contents;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return contents;
  }
  IPersistFile* file = nullptr;
  WCHAR wide[MAX_PATH];
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) != 0 &&
      SUCCEEDED(file->Load(wide, STGM_READ))) {
    char text[1024] = "";
    contents.loaded = true;
    if (SUCCEEDED(link->GetPath(text, sizeof(text), nullptr, SLGP_RAWPATH))) contents.target = text;
    text[0] = 0;
    if (SUCCEEDED(link->GetArguments(text, sizeof(text)))) contents.arguments = text;
    text[0] = 0;
    if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof(text)))) contents.workingDir = text;
    text[0] = 0;
    if (SUCCEEDED(link->GetIconLocation(text, sizeof(text), &contents.iconIndex))) {
      contents.icon = text;
    }
  }
  if (file) file->Release();
  link->Release();
  return contents;
}

#endif
