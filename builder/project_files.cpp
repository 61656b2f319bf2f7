// builder/project_files.cpp: [[files]]: one FileEntry per table, its data from `source`.
#include <sys/stat.h>

#include "archive/file_entry.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"

namespace {

// The last part of a path.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the relative path `name` (backslashes) names something inside its folder: no leading
// separator, no empty, "." or ".." part.
bool StaysInside(const std::string& name) {
  if (name.empty() || name[0] == '\\') return false;
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find('\\', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool HoldsForbiddenCharacter(const std::string& name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 32 || std::string("<>:\"|?*").find(c) != std::string::npos)
      return true;
  }
  return false;
}

// The file name under the destination folder, with Windows separators.
std::string DestinationName(ProjectTable& file, const std::string& given) {
  std::string name = given;
  for (char& c : name) c = c == '/' ? '\\' : c;
  const char* key = file.Has("name") ? "name" : "source";
  if (!StaysInside(name)) {
    file.FailKey(key, "\"" + given +
                          "\" is no file name under the destination folder (a relative " +
                          "path without \"..\")");
  }
  if (HoldsForbiddenCharacter(name)) {
    file.FailKey(key, "\"" + given + "\" holds a character Windows file names cannot hold");
  }
  return name;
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
    file.Text(key, caption);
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
void ReadShortcutFields(ProjectTable& file, FileRecord& record, bool& captionGiven) {
  ReadShortcutChoice(file, "desktop", kDesktopShortcut, record, captionGiven);
  ReadShortcutChoice(file, "start_menu", kStartMenuShortcut, record, captionGiven);
  bool makesShortcut = HasShortcutIcon(record.flags) || record.kind == kInstallFolderStartup;
  if (HasShortcutIcon(record.flags) && record.kind != kInstallFolder &&
      record.kind != kInstallFolderStartup) {
    file.FailKey(file.Has("desktop") ? "desktop" : "start_menu",
                 "shortcuts are made for files of the kinds install and install-startup only");
  }
  ReadShortcutIcon(file, record.shortcutIcon);
  file.Text("arguments", record.shortcutArguments);
  file.Text("work_dir", record.shortcutWorkDir);
  for (const char* key : {"icon", "arguments", "work_dir"}) {
    if (file.Has(key) && !makesShortcut)
      file.FailKey(key, "the file makes no shortcut (desktop, start_menu)");
  }
  if (file.Has("icon") && !HasShortcutIcon(record.flags)) {
    file.FailKey("icon", "a shortcut icon is stored only with desktop or start_menu");
  }
}

void ReadPlacement(ProjectTable& file, FileRecord& record) {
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
  file.Text("target", record.targetOverride);
}

void ReadStampOf(ProjectTable& file, const std::string& source, FileRecord& record) {
  if (ReadStamp(file, "stamp", record.stamp)) return;
  if (!StampOfFile(source, record.stamp))
    file.FailKey("source", "cannot read the time of " + source);
}

void ReadFile(ProjectTable& file, Project& project) {
  ProductFile product;
  FileRecord& record = product.record;
  std::string source;
  if (!file.Text("source", source))
    file.FailTable("a file needs its source: source = \"path/to/file\"");
  product.sourcePath = file.Source().Resolve(source);
  struct stat info;
  if (stat(product.sourcePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    file.FailKey("source", "there is no file " + product.sourcePath);
  }
  std::string name = BaseName(source);
  file.Text("name", name);
  record.name = DestinationName(file, name);
  ReadNamed(file, "kind", FileKindNames(), record.kind);
  bool captionGiven = file.Text("caption", record.caption);
  ReadShortcutFields(file, record, captionGiven);
  if (record.kind == kFontsFolder && record.caption.empty()) {
    file.FailTable("a font needs its face name: caption = \"Face Name (TrueType)\"");
  }
  ReadPlacement(file, record);
  ReadStampOf(file, product.sourcePath, record);
  project.files.push_back(product);
}

}  // namespace

void ReadFiles(ProjectTable& root, Project& project) {
  ForEachTable(root, "files", [&project](ProjectTable& file) { ReadFile(file, project); });
}
