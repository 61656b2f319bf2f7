// install/shell_links_win32.cpp: link files through the shell's link object (IShellLinkA and its
// IPersistFile), created in-process with COM; the entry initialised OLE for the whole process.
#include "install/shell_links.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include "core/directories.h"
#include "core/ole_library_win32.h"
#include "core/os_version.h"
#include "core/path_text.h"
#include "core/system_folders.h"
#include "install/journal_writer.h"
#include "install/shortcut_rules.h"

namespace {

// The identifiers of the link object, spelled out so no import library has to supply them.
const CLSID kShellLinkClass = {0x00021401, 0x0000, 0x0000,
                               {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kShellLinkInterface = {0x000214EE, 0x0000, 0x0000,
                                 {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kPersistFileInterface = {0x0000010B, 0x0000, 0x0000,
                                   {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Fills the link object; the path and the icon always, the rest only when given.
void DescribeLink(IShellLinkA* link, const String& target, const String& arguments,
                  const String& workingDir, const String& icon) {
  link->SetPath(target.Text());
  link->SetIconLocation(icon.IsEmpty() ? target.Text() : icon.Text(), 0);
  if (!arguments.IsEmpty()) link->SetArguments(arguments.Text());
  if (!workingDir.IsEmpty()) link->SetWorkingDirectory(workingDir.Text());
}

// Saves the link under `path`; false when the path does not fit 260 UTF-16 characters or the
// save fails.
bool SaveLink(IPersistFile* file, const String& path) {
  WCHAR wide[MAX_PATH];
  if (MultiByteToWideChar(CP_ACP, 0, path.Text(), -1, wide, MAX_PATH) == 0) return false;
  return SUCCEEDED(file->Save(wide, TRUE));
}

}  // namespace

bool CreateShellLink(String& linkPath, const String& target, const String& arguments,
                     const String& workingDir, const String& icon) {
  AddLinkExtension(linkPath);
  IShellLinkA* link = nullptr;
  auto create = OleEntryPoints().CoCreateInstance;
  if (!create || FAILED(create(kShellLinkClass, nullptr, CLSCTX_INPROC_SERVER, kShellLinkInterface,
                               reinterpret_cast<void**>(&link)))) {
    return false;
  }
  DescribeLink(link, target, arguments, workingDir, icon);
  IPersistFile* file = nullptr;
  bool saved = false;
  if (SUCCEEDED(link->QueryInterface(kPersistFileInterface, reinterpret_cast<void**>(&file)))) {
    CreateDirectoryTree(DirectoryOf(linkPath));
    JournalRewrite(linkPath);
    saved = SaveLink(file, linkPath);
    file->Release();
  }
  link->Release();
  return saved;
}

bool MakeStartMenuShortcut(const String& relativePath, const String& target,
                           const String& arguments, const String& workingDir, const String& icon,
                           bool allUsers, String& first, String& second) {
  JoinPathTo(first, allUsers ? GetCommonProgramsFolder() : GetProgramsFolder(), relativePath);
  bool made = CreateShellLink(first, target, arguments, workingDir, icon);
  JoinPathTo(second, GetProgramsFolder(), relativePath);
  AddLinkExtension(second);
  if (!WantsSecondStartMenuLink(IsWin95Or98(), allUsers, first, second) ||
      !CreateShellLink(second, target, arguments, workingDir, icon)) {
    second.Clear();
  }
  return made;
}
