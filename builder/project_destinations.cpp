// builder/project_destinations.cpp: the product files' places in the installation folder.
#include "builder/project_destinations.h"

#include "archive/file_entry.h"
#include "archive/product_flags.h"
#include "builder/ansi_text.h"
#include "builder/windows_names.h"

namespace {

// Where a relative installation folder lands: the program-files folder of a usual system.
const char kProgramFiles[] = "C:\\Program Files";
// Below this many characters of room a longer folder chosen by the user is worth a warning.
const size_t kRoomWorthNoting = 40;

// The size test comes first so that path[1] and path[2] exist. "C:\App" and "\\server\share" count
// as absolute; "C:App" and "\App" do not.
bool IsAbsolute(const std::string& path) {
  return (path.size() >= 3 && path[1] == ':' && path[2] == '\\') || path.compare(0, 2, "\\\\") == 0;
}

// An empty folder gives the bare name, so an empty uninstallSubdir puts "Install.LOG" in the
// installation folder itself. A folder ending in a backslash gets no second one.
std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `key` must be present in the table, because the line is taken from its node; ReadFile picks
// target or name only when the table has it, else the required source.
std::string Origin(const ProjectTable& file, const char* key) {
  return file.Name() + " (line " + std::to_string(file.Table().get(key)->source().begin.line) + ")";
}

}  // namespace

// uninstallSubdir is set through Utf8, which reads codePage; that works because the class declares
// codePage first, and members are initialised in the order of declaration.
InstallFolderPlan::InstallFolderPlan(const SettingsModel& settings, int codePage)
    : codePage(codePage), uninstallSubdir(Utf8(settings.UninstallSubdir)) {
  const ProductFlags& flags = settings.ProductFlags;
  std::string folder =
      Utf8(settings.DefaultInstallDir.empty() ? settings.ProductName : settings.DefaultInstallDir);
  // A folder that only the user's system can settle leaves defaultFolder empty, and CheckLength
  // then does nothing. Otherwise a product "Foo" with no DefaultInstallDir gives "C:\Program
  // Files\Foo".
  bool systemDependent = folder.find('%') != std::string::npos ||
                         LowerAscii(folder).find("<os>") != std::string::npos ||
                         LowerAscii(folder) == "<master>";
  if (!systemDependent) defaultFolder = IsAbsolute(folder) ? folder : Joined(kProgramFiles, folder);
  if (flags.Has(kFlagSaveReadmePages)) {
    Reserve("readme.txt", "its read-me page (option \"save-readme-pages\")");
    // The count runs one past the number of pages: two pages reserve readme1.txt to readme3.txt,
    // and no pages still reserve readme1.txt.
    for (size_t i = 1; i <= settings.ReadmePages.size() + 1; ++i)
      Reserve("readme" + std::to_string(i) + ".txt",
              "a read-me page (option \"save-readme-pages\")");
  }
  if (flags.Has(kFlagSaveLicensePages)) {
    Reserve("eula.txt", "its licence page (option \"save-license-pages\")");
    for (size_t i = 1; i <= settings.LicensePages.size() + 1; ++i)
      Reserve("eula" + std::to_string(i) + ".txt",
              "a licence page (option \"save-license-pages\")");
  }
  // The log is appended to after every run with problems, and after every run with "log-always".
  Reserve(Joined(uninstallSubdir, "Install.LOG"), "its installation log");
  if (flags.Has(kFlagRegisterUninstall)) {
    Reserve(Joined(uninstallSubdir, "Uninstall.DAT"), "its uninstall data (option \"uninstall\")");
    Reserve(Joined(uninstallSubdir, Utf8(settings.UninstallerName)),
            "the uninstaller (option \"uninstall\")");
  }
  if (flags.Has(kFlagSaveBackgroundBitmap)) {
    Reserve(Joined(uninstallSubdir, "Installer Background.BMP"),
            "the background bitmap (option \"save-background-bitmap\")");
  }
}

// Settings and records hold texts in the project's code page, while the maps and messages here use
// UTF-8; a key left unconverted could miss its match.
std::string InstallFolderPlan::Utf8(const std::string& ansi) const {
  return FromAnsi(ansi, codePage);
}

void InstallFolderPlan::Reserve(const std::string& relative, const std::string& what) {
  reserved[LowerAscii(relative)] = what;
}

std::string InstallFolderPlan::RelativeDestination(const FileRecord& record) const {
  std::string name = Utf8(record.name);
  std::string target = Utf8(record.targetOverride);
  // A target without a backslash is only a new name: it replaces the record's whole name, and the
  // flags and kind below still choose the folder. OutsideDestination repeats this step, and the
  // two must agree.
  if (!target.empty() && target.find('\\') == std::string::npos) {
    name = target;
    target.clear();
  }
  if (!target.empty()) {
    // A target path starting with a variable lands outside; a shared file's is under SharedPath.
    if (target[0] == '%' || record.kind == kSharedFolder) return std::string();
    // With the name "bin\app.exe", the target "sub\" gives "sub\app.exe", while "sub\new.exe" is
    // taken as it stands.
    return target.back() == '\\' ? target + NameOf(name) : target;
  }
  // Tested after the target, so a target with a folder overrides the uninstall folder, and before
  // the kind, so the flag wins even for a kind that lands outside.
  if (record.flags & kInUninstallFolder) return Joined(uninstallSubdir, name);
  bool inInstallFolder = record.kind == kInstallFolder || record.kind == kInstallFolderStartup ||
                         record.kind == kInstallFolderVersioned;
  return inInstallFolder ? name : std::string();
}

void InstallFolderPlan::CheckLength(const ProjectTable& file, const char* key,
                                    const std::string& relative) {
  if (defaultFolder.empty()) return;
  std::string path = Joined(defaultFolder, relative);
  size_t length = CharacterCount(path);
  if (length > kMaxWindowsPath) {
    file.FailKey(key, "the file lands at " + path + ", " + std::to_string(length) +
                          " characters under the default installation folder; Windows opens " +
                          "paths of at most " + std::to_string(kMaxWindowsPath));
  }
  // The failure above has ruled out a length over the limit, so this unsigned difference cannot
  // wrap. Room for 39 characters warns and 40 does not. The warning names the first such path, not
  // necessarily the longest.
  if (lengthNoted || kMaxWindowsPath - length >= kRoomWorthNoting) return;
  lengthNoted = true;
  file.WarnKey(key, "the file lands at " + path + ", " + std::to_string(length) +
                        " characters under the default installation folder; an installation " +
                        "folder more than " + std::to_string(kMaxWindowsPath - length) +
                        " characters longer, chosen by the user, will fail");
}

// Where a file that lands outside the installation folder goes, as a key that two files share
// exactly when one would overwrite the other: the folder its kind names (the system folder's kinds
// are one folder), or its target path, and its name, in lower case.
std::string InstallFolderPlan::OutsideDestination(const FileRecord& record) const {
  std::string name = Utf8(record.name);
  std::string target = Utf8(record.targetOverride);
  if (!target.empty() && target.find('\\') == std::string::npos) {
    name = target;
    target.clear();
  }
  std::string folder;
  if (!target.empty()) {
    // "%WinDir%\app.ini" splits into "%WinDir%\" and "app.ini", and the key becomes
    // "%windir%\app.ini". The target holds a backslash here, or it would have been cleared above,
    // so rfind finds one.
    folder = target.back() == '\\' ? target : target.substr(0, target.rfind('\\') + 1);
    name = target.back() == '\\' ? NameOf(name) : NameOf(target);
    if (record.kind == kSharedFolder) folder = "%SharedDir%\\" + folder;
  } else if (record.kind == kSharedFolder) {
    folder = "%SharedDir%\\";
  } else if (record.kind == kFontsFolder) {
    folder = "%FontDir%\\";
  } else {
    folder = "%SystemDir%\\";
  }
  return LowerAscii(Joined(folder, name));
}

void InstallFolderPlan::Add(const ProjectTable& file, const char* key, const FileRecord& record) {
  std::string relative = RelativeDestination(record);
  // Files that land outside are compared only with each other; the reserved names and the length
  // test do not apply to them.
  if (relative.empty()) {
    std::string outside = OutsideDestination(record);
    auto same = elsewhere.find(outside);
    if (same != elsewhere.end()) {
      file.FailKey(key, "the file " + Utf8(record.name) + " lands where the file of " +
                            same->second + " does; one of them would be lost");
    }
    elsewhere.emplace(outside, Origin(file, key));
    return;
  }
  std::string lower = LowerAscii(relative);
  auto same = files.find(lower);
  if (same != files.end()) {
    file.FailKey(key, "the file " + relative + " is also the file of " + same->second +
                          " (names differing in case only are the same on Windows); one of "
                          "them would be lost");
  }
  auto writer = reserved.find(lower);
  if (writer != reserved.end()) {
    file.FailKey(key,
                 "the file " + relative + " lands where the installer writes " + writer->second);
  }
  // Covers a folder met first: after "docs\a.txt", a file "Docs" fails here. The loop below covers
  // the other order, where the file "docs" came before "docs\a.txt".
  auto folder = folders.find(lower);
  if (folder != folders.end()) {
    file.FailKey(
        key, "the file " + relative + " is also a folder, holding the file of " + folder->second);
  }
  // Visits each parent folder: "a\b\c.txt" gives "a", then "a\b". The offset also cuts `relative`
  // for the message, which relies on LowerAscii keeping the length.
  for (size_t slash = lower.find('\\'); slash != std::string::npos;
       slash = lower.find('\\', slash + 1)) {
    std::string prefix = lower.substr(0, slash);
    auto other = files.find(prefix);
    if (other != files.end()) {
      file.FailKey(
          key, "the folder " + relative.substr(0, slash) + " is also the file of " + other->second);
    }
    // emplace keeps the first file seen in the folder, so a later clash names that one.
    folders.emplace(prefix, Origin(file, key));
  }
  files.emplace(lower, Origin(file, key));
  CheckLength(file, key, relative);
}
