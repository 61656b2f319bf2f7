// builder/project_records.cpp: the record lists: [[deletions]], [[associations]], [[shortcuts]] and
// [[uninstall_values]].
#include <stdint.h>

#include "archive/settings_format.h"
#include "builder/path_variable_names.h"
#include "builder/project_names.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"

namespace {

// Turns each entry of the record lists into one record appended to the settings. An entry is read
// into a local record, checked as a whole and pushed last, so a refused entry leaves nothing
// behind. ReadRecordLists drives the four readers and checks the length of each list after reading
// it. The readers depend on the product's option flags, so the product section must be read before
// them.
std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  // The line break goes between lines and not after the last: "a" and "b" give "a\r\nb".
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// condition = "older-than", value = "2024-01-31 12:00" (dates) or value = 1024 (sizes).
void ReadCondition(ProjectTable& deletion, FileDeletionSpec& record) {
  // Starts at 0, the code that takes no value, so a deletion without a condition is unconditional.
  uint32_t condition = 0;
  ReadNamed(deletion, "condition", DeletionConditionNames(), condition);
  record.Condition = static_cast<uint8_t>(condition);
  // The codes fall into two groups: 1 to 3 compare dates and 4 to 6 compare sizes. A new condition
  // must be added to one of these ranges, or its value would be refused.
  bool needsDate = condition >= 1 && condition <= 3;
  bool needsSize = condition >= 4 && condition <= 6;
  if (!needsDate && !needsSize) {
    if (deletion.Has("value")) deletion.FailKey("value", "the condition \"always\" takes no value");
    return;
  }
  if (!deletion.Has("value")) deletion.FailTable("the condition needs its value: value = ...");
  if (needsDate) {
    StampFields stamp;
    ReadStamp(deletion, "value", stamp);
    // A month of 0 marks a stamp that holds no date, which leaves nothing to compare with.
    if (stamp.month == 0) deletion.FailKey("value", "the condition needs a date");
    record.ConditionValue = StampText(stamp);
    return;
  }
  // The installer reads the size back as a signed 64-bit number: every whole number TOML holds
  // from 0 up (at most 9223372036854775807) is stored exactly; a text or a fraction is refused.
  int64_t size = 0;
  deletion.Integer("value", 0, INT64_MAX, size);
  record.ConditionValue = std::to_string(size);
}

void ReadDeletion(ProjectTable& deletion, SettingsModel& settings) {
  FileDeletionSpec record;
  std::vector<std::string> lines;
  if (!deletion.TextList("path", lines) || lines.empty()) {
    deletion.FailTable("a deletion needs the files it deletes: path = \"%InstallDir%\\\\*.tmp\"");
  }
  // The paths become one text before the checks, so the checks below cover all of them at once.
  record.FileSpec = JoinedLines(lines);
  RefuseEmptySharedDir(deletion, "path", record.FileSpec, settings.ProductFlags);
  WarnUnknownVariables(deletion, "path", record.FileSpec);
  // A record with this text could not be told from the end of the stored list.
  if (record.FileSpec == kDeletionEndMark)
    deletion.FailKey("path", "this path is the list's end mark");
  ReadCondition(deletion, record);
  bool atRestart = false;
  // Only a true value sets the bit; at_restart = false is the same as leaving the key out.
  if (deletion.Flag("at_restart", atRestart) && atRestart) record.DeletionFlags |= 0x2;
  settings.FileDeletions.push_back(record);
}

void ReadAssociation(ProjectTable& association, SettingsModel& settings) {
  FileAssociationSpec record;
  // The extension may be written with its dot or without it, but a dot alone names nothing.
  if (!association.Text("extension", record.extension) || record.extension.empty() ||
      record.extension == ".") {
    association.FailTable("an association needs its extension: extension = \"txt\"");
  }
  association.Text("class", record.className);
  association.Text("description", record.description);
  // Set before the read, so an absent verb stays "open"; an empty one replaces it and is refused
  // below.
  record.verb = "open";
  association.Text("verb", record.verb);
  if (record.verb.empty()) association.FailKey("verb", "the verb may not be empty");
  association.Text("verb_text", record.verbText);
  if (!association.Text("command", record.command) || record.command.empty()) {
    association.FailTable(
        "an association needs its command: command = \"\\\"%InstallDir%\\\\app.exe\\\" "
        "\\\"%1\\\"\"");
  }
  association.Text("language", record.language);
  association.Text("icon", record.icon);
  RefuseEmptySharedDir(association, "command", record.command, settings.ProductFlags);
  RefuseEmptySharedDir(association, "icon", record.icon, settings.ProductFlags);
  WarnUnknownVariables(association, "command", record.command);
  WarnUnknownVariables(association, "icon", record.icon);
  bool defaultVerb = false;
  // Flag tells whether the key was there and defaultVerb what it said; both must be true to set
  // the bit.
  if (association.Flag("default_verb", defaultVerb) && defaultVerb) record.flags |= 0x1;
  // The uninstaller's record lines separate the three names with "~!~".
  const std::pair<const char*, const std::string*> names[] = {
      {"extension", &record.extension}, {"class", &record.className}, {"verb", &record.verb}};
  // A class such as "a~!~b" would read back as two names and shift the ones after it.
  for (const auto& name : names) {
    if (name.second->find("~!~") != std::string::npos) {
      association.FailKey(name.first, "the text may not hold \"~!~\"");
    }
  }
  settings.FileAssociations.push_back(record);
}

void ReadShortcut(ProjectTable& shortcut, SettingsModel& settings) {
  ExtraShortcutSpec record;
  if (!shortcut.Text("target", record.Target) || record.Target.empty()) {
    shortcut.FailTable("a shortcut needs its target: target = \"%InstallDir%\\\\app.exe\"");
  }
  ReadWindowsName(shortcut, "name", NameKind::kRelativePath, record.Name);
  ReadShortcutIcon(shortcut, record.Icon);
  shortcut.Text("arguments", record.Arguments);
  shortcut.Text("work_dir", record.WorkingDir);
  const std::pair<const char*, const std::string*> paths[] = {{"target", &record.Target},
                                                              {"icon", &record.Icon},
                                                              {"arguments", &record.Arguments},
                                                              {"work_dir", &record.WorkingDir}};
  for (const auto& path : paths) {
    // Absent keys are skipped, so the checks report only at keys that exist in the project.
    if (!shortcut.Has(path.first)) continue;
    RefuseEmptySharedDir(shortcut, path.first, *path.second, settings.ProductFlags);
    WarnUnknownVariables(shortcut, path.first, *path.second);
  }
  const char* keys[4] = {"desktop", "start_menu", "startup", "permanent"};
  // The two arrays are matched by index, so keys and fields must stay in the same order.
  uint8_t* fields[4] = {&record.OnDesktop, &record.InStartMenu, &record.InStartup,
                        &record.Permanent};
  for (int i = 0; i < 4; ++i) {
    bool set = false;
    // An absent key keeps the record's default, while false is written as 0.
    if (shortcut.Flag(keys[i], set)) *fields[i] = set ? 1 : 0;
  }
  // Judges the final fields, defaults included. permanent does not count, since it is not a place
  // where a shortcut appears.
  if (!record.OnDesktop && !record.InStartMenu && !record.InStartup) {
    shortcut.FailTable("the shortcut goes nowhere: set desktop, start_menu or startup to true");
  }
  settings.ExtraShortcuts.push_back(record);
}

void ReadUninstallValue(ProjectTable& entry, SettingsModel& settings) {
  UninstallValueSpec record;
  // Tests presence and not content, because an empty name is valid and means the default value.
  if (!entry.Has("name"))
    entry.FailTable(
        "an uninstall value needs its name: name = \"...\" (\"\" for the default value)");
  entry.Text("name", record.name);
  // ReadNamed writes 32 bits, so the one-byte field goes through a wider variable that starts from
  // the record's default kind.
  uint32_t kind = record.kind;
  ReadNamed(entry, "kind", UninstallValueKindNames(), kind);
  record.kind = static_cast<uint8_t>(kind);
  const toml::node* value = entry.Node("value");
  // A TOML integer is accepted only for the number kind and is stored as decimal text: value = 10
  // becomes "10", and 4294967295 is the largest. Everything else, a number written in quotes
  // included, is read as text.
  if (value != nullptr && value->is_integer() && kind == kUninstallValueNumber) {
    int64_t number = 0;
    entry.Integer("value", 0, 0xFFFFFFFFll, number);
    record.value = std::to_string(number);
  } else {
    entry.Text("value", record.value);
  }
  settings.UninstallValues.push_back(record);
}

void CheckCount(ProjectTable& root, const char* key, size_t count, size_t limit) {
  // A list of exactly the limit passes; one more is refused at the list's key.
  if (count > limit)
    root.FailKey(key, "an installer holds at most " + std::to_string(limit) + " of these");
}

}  // namespace

void ReadRecordLists(ProjectTable& root, Project& project) {
  SettingsModel& settings = project.settings;
  // The count is tested after the entries are read, so a faulty entry is reported before a list
  // that is too long.
  size_t count = ForEachTable(root, "deletions",
                              [&settings](ProjectTable& entry) { ReadDeletion(entry, settings); });
  CheckCount(root, "deletions", count, kMaxFileDeletions);
  count = ForEachTable(root, "associations",
                       [&settings](ProjectTable& entry) { ReadAssociation(entry, settings); });
  CheckCount(root, "associations", count, kMaxFileAssociations);
  count = ForEachTable(root, "shortcuts",
                       [&settings](ProjectTable& entry) { ReadShortcut(entry, settings); });
  CheckCount(root, "shortcuts", count, kMaxExtraShortcuts);
  // Comes before the entries are read, so the missing option is reported and not a fault inside
  // one of them.
  if (root.Has("uninstall_values") && !settings.ProductFlags.Has(kFlagRegisterUninstall)) {
    root.FailKey("uninstall_values", "uninstall values are written only with the option "
                                     "\"uninstall\"");
  }
  count = ForEachTable(root, "uninstall_values",
                       [&settings](ProjectTable& entry) { ReadUninstallValue(entry, settings); });
  CheckCount(root, "uninstall_values", count, kMaxUninstallValues);
}
