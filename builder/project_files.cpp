// builder/project_files.cpp: [[files]]: one FileEntry for each file a table's `source` names (a
// file, a folder or a pattern), all taking the table's other keys, in byte order of their names.
#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>

#include "archive/file_entry.h"
#include "archive/format.h"
#include "archive/product_flags.h"
#include "builder/data_limits.h"
#include "builder/host_paths.h"
#include "builder/path_facts.h"
#include "builder/path_variable_names.h"
#include "builder/project_destinations.h"
#include "builder/project_names.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"
#include "builder/source_matches.h"
#include "builder/windows_names.h"

namespace {

// The last part of a path.
std::string BaseName(const std::string& path) {
  size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WindowsSeparators(const std::string& path) {
  std::string result = path;
  for (char& c : result) c = c == '/' ? '\\' : c;
  return result;
}

// The source must be a regular file that can be read and that fits in an installer of `limit`;
// its size is judged before a byte is read, so a huge file is refused at once. Adds its size to
// `total`.
void CheckSource(ProjectTable& file, const std::string& path, const DataLimit& limit,
                 uint64_t& total) {
  PathFacts facts = FactsOfPath(path);
  if (facts.kind == PathKind::kMissing) file.FailKey("source", "there is no file " + path);
  if (IsFolderKind(facts.kind)) file.FailKey("source", path + " is a directory, not a file");
  if (facts.kind != PathKind::kFile) {
    file.FailKey("source", path + " is not a regular file (a pipe, a device or a socket)");
  }
  uint64_t size = facts.size;
  total += size;
  if (size > kMaxFileSize) {
    file.FailKey("source", path + " is " + std::to_string(size) +
                               " bytes; an installer's file holds at most " +
                               std::to_string(kMaxFileSize));
  }
  if (total > limit.bytes) {
    file.FailKey("source", "with " + path + " (" + std::to_string(size) + " bytes), " +
                               DataLimitFault("the files", total, limit));
  }
  int descriptor = open(path.c_str(), O_RDONLY);
  if (descriptor < 0) file.FailKey("source", "cannot read " + path + ": " + strerror(errno));
  close(descriptor);
}

// The file's name under the installation folder, with Windows separators: `name` (or the source's
// file name) for a plain file; for a folder or a pattern, its path below the source, under the
// folder `name` gives (none: the installation folder itself).
std::string DestinationName(ProjectTable& file, SourceForm form, const SourceMatch& match) {
  const char* key = file.Has("name") ? "name" : "source";
  std::string name;
  if (form == SourceForm::kFile) {
    name = BaseName(match.path);
    file.Utf8Text("name", name);
  } else {
    std::string folder;
    file.Utf8Text("name", folder);
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    name = folder.empty() ? match.relative : folder + "/" + match.relative;
  }
  CheckWindowsName(file, key, NameKind::kRelativePath, name);
  NoteStoredName(file, key, name);
  return file.ToCodePage(WindowsSeparators(name), *file.Table().get(key));
}

// The keys that belong to one file (its new name or place, its shortcut's name, its font's face)
// cannot be shared by the several files of a folder or a pattern.
void RefuseOneFileKeys(const ProjectTable& file, size_t count, uint32_t kind) {
  std::string several = "the source matches " + std::to_string(count) + " files, and ";
  const char* own = "; give that file a [[files]] table of its own";
  if (file.Has("target")) file.FailKey("target", several + "a target belongs to one file" + own);
  if (file.Has("caption") && kind != kInstallFolderVersioned) {
    file.FailKey("caption",
                 several + "a caption names one file's shortcut or font face" + own);
  }
  for (const char* key : {"desktop", "start_menu"}) {
    const toml::node* node = file.Table().get(key);
    if (node != nullptr && node->is_string()) {
      file.FailKey(key, several + "a shortcut's name belongs to one file (true gives each file " +
                            "a shortcut of its own name)");
    }
  }
}

// target = "new.txt" (a new name), "sub\\" or "sub\\new.txt" (a path under the installation
// folder), "%WinDir%\\app.ini" (a path after a variable).
void ReadTarget(ProjectTable& file, const ProductFlags& flags, std::string& target) {
  std::string written;
  if (!file.Utf8Text("target", written)) return;
  if (written.empty()) return;
  std::string path = WindowsSeparators(written);
  std::string rest = path;
  // A leading variable stands for a folder of the system; what follows is checked.
  bool afterVariable = false;
  size_t close = rest[0] == '%' ? rest.find('%', 1) : std::string::npos;
  if (close != std::string::npos && (close + 1 == rest.size() || rest[close + 1] == '\\')) {
    rest.erase(0, std::min(close + 2, rest.size()));
    afterVariable = true;
  }
  // A trailing backslash keeps the file's name in that folder.
  if (!rest.empty() && rest.back() == '\\') rest.pop_back();
  if (!afterVariable || !rest.empty())
    CheckWindowsName(file, "target", NameKind::kRelativePath, rest);
  if (written.find('/') != std::string::npos) {
    file.FailKey("target", "\"" + written + "\": write the folders of a target with a backslash " +
                               "(a target with one is a path under the installation folder)");
  }
  if (HoldsVariable(written, "%SharedDir%") && !flags.Has(kFlagRegisterUninstall)) {
    file.FailKey("target", "%SharedDir% is empty without the option \"uninstall\"");
  }
  NoteStoredName(file, "target", written);
  WarnUnknownVariables(file, "target", written);
  target = file.ToCodePage(path, *file.Node("target"));
}

// desktop = true or desktop = "Caption": sets `bit` and, with a text, the caption.
void ReadShortcutChoice(ProjectTable& file, const char* key, uint32_t bit, FileRecord& record,
                        bool& captionGiven) {
  const toml::node* node = file.Node(key);
  if (node == nullptr) return;
  bool wanted = false;
  if (node->is_boolean()) {
    file.Flag(key, wanted);
  } else if (node->is_string()) {
    std::string caption;
    ReadWindowsName(file, key, NameKind::kRelativePath, caption);
    if (captionGiven && caption != record.caption)
      file.FailKey(key, "the file has one shortcut name only (caption)");
    record.caption = caption;
    captionGiven = true;
    wanted = true;
  } else {
    file.FailKey(key, "expected true, false or the shortcut's name");
  }
  if (wanted) record.flags |= bit;
}

// Which shortcuts the entry asks for, and the texts of the shortcut.
void ReadShortcutFields(ProjectTable& file, FileRecord& record, bool& captionGiven,
                        const ProductFlags& flags) {
  ReadShortcutChoice(file, "desktop", kDesktopShortcut, record, captionGiven);
  ReadShortcutChoice(file, "start_menu", kStartMenuShortcut, record, captionGiven);
  bool makesShortcut = HasShortcutIcon(record.flags) || record.kind == kInstallFolderStartup;
  if (HasShortcutIcon(record.flags) && record.kind != kInstallFolder &&
      record.kind != kInstallFolderStartup) {
    file.FailKey(file.Has("desktop") ? "desktop" : "start_menu",
                 "shortcuts are made for files of the kinds install and install-startup only");
  }
  // The caption names the shortcut's file.
  if (makesShortcut && file.Has("caption") && !record.caption.empty()) {
    std::string caption;
    file.Utf8Text("caption", caption);
    CheckWindowsName(file, "caption", NameKind::kRelativePath, caption);
  }
  ReadShortcutIcon(file, record.shortcutIcon);
  file.Text("arguments", record.shortcutArguments);
  file.Text("work_dir", record.shortcutWorkDir);
  for (const char* key : {"icon", "arguments", "work_dir"}) {
    if (file.Has(key) && !makesShortcut)
      file.FailKey(key, "the file makes no shortcut (desktop, start_menu)");
  }
  RefuseEmptySharedDir(file, "icon", record.shortcutIcon, flags);
  RefuseEmptySharedDir(file, "arguments", record.shortcutArguments, flags);
  RefuseEmptySharedDir(file, "work_dir", record.shortcutWorkDir, flags);
  WarnUnknownVariables(file, "arguments", record.shortcutArguments);
  WarnUnknownVariables(file, "work_dir", record.shortcutWorkDir);
  if (file.Has("icon") && !HasShortcutIcon(record.flags)) {
    file.FailKey("icon", "a shortcut icon is stored only with desktop or start_menu");
  }
}

// "1.2.3.4", "5, 1, 2600" or "1.0a": numbers between full stops (or commas), a letter at the end.
bool IsVersionText(const std::string& text) {
  std::string tidy;
  for (char c : text) {
    if (c == ',') c = '.';
    if (c != ' ' && c != '\t') tidy += c;
  }
  if (!tidy.empty() && isalpha(static_cast<unsigned char>(tidy.back()))) tidy.pop_back();
  if (tidy.empty() || tidy[0] == '.' || tidy.back() == '.') return false;
  if (tidy.find("..") != std::string::npos) return false;
  return tidy.find_first_not_of("0123456789.") == std::string::npos;
}

void CheckKind(ProjectTable& file, const FileRecord& record, const ProductFlags& flags) {
  if (record.kind == kSharedFolder && !flags.Has(kFlagRegisterUninstall)) {
    file.FailKey("kind",
                 "shared files go to the shared folder, which the installer has only with "
                 "the option \"uninstall\"");
  }
  if (record.kind == kFontsFolder && record.caption.empty()) {
    file.FailTable("a font needs its face name: caption = \"Face Name (TrueType)\"");
  }
  if (record.kind == kInstallFolderVersioned && file.Has("caption") &&
      record.caption.find_first_not_of(" ") != std::string::npos &&
      !IsVersionText(record.caption)) {
    std::string caption;
    file.Utf8Text("caption", caption);
    file.FailKey("caption", "\"" + caption +
                                "\" is not a version such as \"2.15.0.1\"; the installer compares "
                                "it with the installed file's version");
  }
}

void ReadPlacement(ProjectTable& file, FileRecord& record, const ProductFlags& flags) {
  uint32_t mode = kPlaceAlways;
  ReadNamed(file, "place", PlacementNames(), mode);
  record.flags |= mode;
  bool set = false;
  if (file.Flag("permanent", set) && set) record.flags |= kPermanent;
  if (file.Flag("in_uninstall_folder", set) && set) record.flags |= kInUninstallFolder;
  if (file.Has("attributes")) {
    const toml::node* node = file.Node("attributes");
    if (!(node->is_string() && node->as_string()->get() == "keep")) {
      ReadNamedMask(file, "attributes", AttributeNames(), record.attributes);
    }
  }
  const uint32_t kReadOnly = 0x1;
  if (record.attributes != kKeepAttributes && (record.attributes & kReadOnly) &&
      !flags.Has(kFlagResetAttributesOnRetry)) {
    file.WarnKey("attributes",
                 "a read-only file cannot be written again by a later run of the "
                 "installer unless the option \"reset-attributes-on-retry\" is set");
  }
  ReadTarget(file, flags, record.targetOverride);
}

// The keys every file of the table shares.
void ReadCommonKeys(ProjectTable& file, const ProductFlags& flags, size_t count,
                    FileRecord& record) {
  ReadNamed(file, "kind", FileKindNames(), record.kind);
  if (count > 1) RefuseOneFileKeys(file, count, record.kind);
  bool captionGiven = file.Text("caption", record.caption);
  ReadShortcutFields(file, record, captionGiven, flags);
  CheckKind(file, record, flags);
  ReadPlacement(file, record, flags);
}

void ReadFile(ProjectTable& file, Project& project, InstallFolderPlan& plan, uint64_t& total) {
  const ProductFlags& flags = project.settings.ProductFlags;
  std::string source;
  if (!file.Utf8Text("source", source))
    file.FailTable("a file needs its source: source = \"path/to/file\"");
  std::vector<std::string> excludes;
  file.Utf8TextList("exclude", excludes);
  SourceMatches matches = MatchSource(file, source, excludes);
  if (matches.files.empty()) {
    file.FailKey("source", "\"" + source + "\" matches no file" +
                               (excludes.empty() ? "" : " that exclude leaves in"));
  }
  FileRecord common;
  ReadCommonKeys(file, flags, matches.files.size(), common);
  StampFields stamp;
  bool stampGiven = ReadStamp(file, "stamp", stamp);
  std::vector<ProductFile> products;
  for (const SourceMatch& match : matches.files) {
    ProductFile product;
    product.record = common;
    product.sourcePath = match.path;
    file.Source().NoteInput(match.path);
    CheckSource(file, match.path, FileDataLimit(project.packData, project.integrityRecord), total);
    product.record.name = DestinationName(file, matches.form, match);
    if (stampGiven) {
      product.record.stamp = stamp;
    } else if (!StampOfFile(match.path, product.record.stamp)) {
      file.FailKey("source", "cannot read the time of " + match.path);
    }
    products.push_back(product);
  }
  // The order the file system lists a folder in differs between machines; the names' does not.
  std::sort(products.begin(), products.end(), [](const ProductFile& a, const ProductFile& b) {
    return a.record.name < b.record.name;
  });
  const char* key = file.Has("target") ? "target" : file.Has("name") ? "name" : "source";
  for (const ProductFile& product : products) {
    plan.Add(file, key, product.record);
    project.files.push_back(product);
  }
  if (matches.form != SourceForm::kFile) {
    project.fileTables.push_back(
        {file.Name(), file.Node("source")->source().begin.line, source, products.size()});
  }
}

}  // namespace

void ReadFiles(ProjectTable& root, Project& project) {
  InstallFolderPlan plan(project.settings, project.codePage);
  uint64_t total = 0;
  ForEachTable(root, "files", [&](ProjectTable& file) { ReadFile(file, project, plan, total); });
}
