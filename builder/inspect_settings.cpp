// builder/inspect_settings.cpp: the settings fields and records, and the message tables.
#include "builder/inspect_settings.h"

#include <string>

#include "builder/file_stamp.h"
#include "builder/inspect.h"
#include "builder/setting_names.h"

namespace {

// Prints installer settings and message texts as "name = value" lines. PrintSettings walks the
// settings and picks a small helper for each kind of value: quoted text, plain number, number with
// a name, colour or byte count. Lists of records have their own functions, which print the count
// first and then one numbered line per record. PrintMessages does the same for the message table,
// grouped by message. Nothing here changes or checks the values, so unknown codes are printed as
// they are stored.
std::string Quoted(const String& text) {
  return QuotedText(text.Data(), static_cast<size_t>(text.Length()));
}

// The quoting makes an empty value visible as "" and keeps a text of several lines on one output
// line.
void Text(FILE* out, const char* name, const String& value) {
  fprintf(out, "%s = %s\n", name, Quoted(value).c_str());
}

void Number(FILE* out, const char* name, uint32_t value) { fprintf(out, "%s = %u\n", name, value); }

// For values that are one choice from a list, not for bit masks. The number is always printed, so
// a value without a name can still be read.
void Coded(FILE* out, const char* name, uint32_t value, const NameTable& names) {
  const char* known = NameOfValue(names, value);
  fprintf(out, "%s = %u (%s)\n", name, value, known ? known : "no name");
}

// The lowest byte is red, as in a Windows COLORREF, while the output is in the usual web order:
// 0x00FF8040 prints as #4080FF. The shifts bind tighter than the masks, so no brackets are needed.
void Color(FILE* out, const char* name, uint32_t value) {
  fprintf(out, "%s = #%02X%02X%02X\n", name, value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
}

// For binary content, where only the length is useful; the bytes themselves would flood the
// output.
void Blob(FILE* out, const char* name, const String& value) {
  fprintf(out, "%s = %d bytes\n", name, value.Length());
}

// An empty list prints just its count of 0. Pages are numbered from one, while the vector counts
// from zero.
void Pages(FILE* out, const char* name, const Vector<String>& pages) {
  fprintf(out, "%s = %d\n", name, pages.Count());
  for (int32_t i = 0; i < pages.Count(); ++i)
    fprintf(out, "  %d: %s\n", i + 1, Quoted(pages[i]).c_str());
}

// Colours and coded values go through different helpers here, so a new field must be given the one
// that fits its stored form.
void PrintAppearance(const InstallSettings& settings, FILE* out) {
  Number(out, "BitmapSize", settings.BitmapSize);
  Coded(out, "StretchMode", settings.StretchMode, StretchModeNames());
  Color(out, "TitleColor", settings.TitleColor);
  Number(out, "TitleShadow", settings.TitleShadow);
  Coded(out, "TitlePosition", settings.TitlePosition, TitlePositionNames());
  Text(out, "TitleFont", settings.TitleFont);
  Color(out, "TopColor", settings.TopColor);
  Color(out, "BottomColor", settings.BottomColor);
  Blob(out, "BackgroundBitmap", settings.BackgroundBitmap);
}

// Batch texts often hold several lines; each stays on one output line with its line breaks shown
// as \r\n.
void PrintBatches(const InstallSettings& settings, FILE* out) {
  Text(out, "PreInstallBatch", settings.PreInstallBatch);
  Text(out, "PostInstallBatch", settings.PostInstallBatch);
  Text(out, "ExitBatch", settings.ExitBatch);
  Text(out, "UninstallBatch1", settings.UninstallBatch1);
  Text(out, "UninstallBatch2", settings.UninstallBatch2);
}

void PrintDeletions(const InstallSettings& settings, FILE* out) {
  fprintf(out, "FileDeletions = %d\n", settings.FileDeletions.Count());
  for (int32_t i = 0; i < settings.FileDeletions.Count(); ++i) {
    const FileDeletion& record = settings.FileDeletions[i];
    const char* condition = NameOfValue(DeletionConditionNames(), record.Condition);
    // The raw condition number stands beside its name, so a value missing from the table, which
    // prints as "always", can still be told apart. The flags are given in hex only, without names.
    fprintf(out, "  %d: FileSpec %s, Condition %u (%s), ConditionValue %s, DeletionFlags 0x%X\n",
            i + 1, Quoted(record.FileSpec).c_str(), record.Condition,
            condition ? condition : "always", Quoted(record.ConditionValue).c_str(),
            record.DeletionFlags);
  }
}

void PrintAssociations(const InstallSettings& settings, FILE* out) {
  fprintf(out, "FileAssociations = %d\n", settings.FileAssociations.Count());
  for (int32_t i = 0; i < settings.FileAssociations.Count(); ++i) {
    const FileAssociation& record = settings.FileAssociations[i];
    // The record is spread over joined string literals but makes a single line. The arguments must
    // keep the order of the placeholders, since most are texts and a swap would go unnoticed.
    fprintf(out,
            "  %d: flags 0x%X, extension %s, class %s, description %s, verb %s, verb text %s, "
            "command %s, "
            "language %s, icon %s\n",
            i + 1, record.flags, Quoted(record.extension).c_str(), Quoted(record.className).c_str(),
            Quoted(record.description).c_str(), Quoted(record.verb).c_str(),
            Quoted(record.verbText).c_str(), Quoted(record.command).c_str(),
            Quoted(record.language).c_str(), Quoted(record.icon).c_str());
  }
}

void PrintShortcuts(const InstallSettings& settings, FILE* out) {
  fprintf(out, "ExtraShortcuts = %d\n", settings.ExtraShortcuts.Count());
  for (int32_t i = 0; i < settings.ExtraShortcuts.Count(); ++i) {
    const ShortcutRecord& record = settings.ExtraShortcuts[i];
    // The last four values are printed as stored numbers, not as yes or no, so anything other than
    // 0 or 1 shows up.
    fprintf(out,
            "  %d: Target %s, Name %s, Icon %s, Arguments %s, WorkingDir %s, OnDesktop %u, "
            "InStartMenu %u, "
            "InStartup %u, Permanent %u\n",
            i + 1, Quoted(record.Target).c_str(), Quoted(record.Name).c_str(),
            Quoted(record.Icon).c_str(), Quoted(record.Arguments).c_str(),
            Quoted(record.WorkingDir).c_str(), record.OnDesktop, record.InStartMenu,
            record.InStartup, record.Permanent);
  }
}

void PrintUninstallValues(const InstallSettings& settings, FILE* out) {
  fprintf(out, "UninstallValues = %d\n", settings.UninstallValues.Count());
  for (int32_t i = 0; i < settings.UninstallValues.Count(); ++i) {
    const UninstallData& record = settings.UninstallValues[i];
    const char* kind = NameOfValue(UninstallValueKindNames(), record.kind);
    // A kind without a table entry is labelled "text"; the number before it shows which kind was
    // really stored.
    fprintf(out, "  %d: name %s, kind %u (%s), value %s\n", i + 1, Quoted(record.name).c_str(),
            record.kind, kind ? kind : "text", Quoted(record.value).c_str());
  }
}

}  // namespace

// The product flags come first, with their names, and the record lists last, so the single values
// stay together at the top.
void PrintSettings(const InstallSettings& settings, FILE* out) {
  fprintf(out, "\n[settings]\n");
  uint64_t flags = settings.ProductFlags.Value();
  // The flags are 64 bits wide, and uint64_t is not the same type on all platforms; the cast makes
  // the argument match %llX.
  fprintf(out, "ProductFlags = 0x%016llX (%s)\n", static_cast<unsigned long long>(flags),
          NamesOfOptions(flags).c_str());
  Text(out, "TaskbarText", settings.TaskbarText);
  Coded(out, "ProgressPosition", settings.ProgressPosition, ProgressPositionNames());
  Number(out, "MinimumStepTime", settings.MinimumStepTime);
  Coded(out, "ShortcutMode", settings.ShortcutMode, ShortcutModeNames());
  // The stub's stamp is converted first so that it prints in the same form as the file stamps,
  // with "none" when it has no date.
  fprintf(out, "UninstallerFileTime = %s\n",
          StampText(StampFromFileStamp(settings.UninstallerFileTime)).c_str());
  Text(out, "Publisher", settings.Publisher);
  Text(out, "ProductName", settings.ProductName);
  Text(out, "SharedPath", settings.SharedPath);
  Text(out, "ProductStartMenu", settings.ProductStartMenu);
  Text(out, "DefaultInstallDir", settings.DefaultInstallDir);
  Text(out, "DisplayVersion", settings.DisplayVersion);
  Text(out, "ProductRegistry", settings.ProductRegistry);
  PrintAppearance(settings, out);
  Pages(out, "LicensePages", settings.LicensePages);
  Pages(out, "ReadmePages", settings.ReadmePages);
  Text(out, "UninstallSubdir", settings.UninstallSubdir);
  Text(out, "VolumeBaseName", settings.VolumeBaseName);
  Text(out, "UninstallerName", settings.UninstallerName);
  Text(out, "UninstallKey", settings.UninstallKey);
  Text(out, "MasterProduct", settings.MasterProduct);
  Text(out, "DesktopFolder", settings.DesktopFolder);
  Blob(out, "DesktopFolderIcon", settings.DesktopFolderIcon);
  PrintBatches(settings, out);
  // Several systems can be excluded at once, so this is treated as a mask and all its names are
  // listed, unlike the single-choice values printed with Coded.
  fprintf(out, "ExcludedSystems = 0x%X (%s)\n", settings.ExcludedSystems,
          NamesOfMask(ExcludedSystemNames(), settings.ExcludedSystems).c_str());
  Number(out, "DataOutsideImage", settings.DataOutsideImage);
  Coded(out, "AdminRequirement", settings.AdminRequirement, AdminRequirementNames());
  Number(out, "FirstVolumeTag", settings.FirstVolumeTag);
  Text(out, "UpgradeFromVersion", settings.UpgradeFromVersion);
  Text(out, "InstallPassword", settings.InstallPassword);
  fprintf(out, "UninstallerPatchOffset = %d\n", settings.UninstallerPatchOffset);
  Blob(out, "UninstallerPatch", settings.UninstallerPatch);
  PrintDeletions(settings, out);
  PrintAssociations(settings, out);
  PrintShortcuts(settings, out);
  PrintUninstallValues(settings, out);
}

void PrintMessages(const MessageTable& messages, FILE* out) {
  fprintf(out, "\n[messages] %d languages, %d messages\n", messages.LanguageCount,
          messages.MessageCount);
  for (int32_t k = 0; k < messages.LanguageNames.Count(); ++k) {
    // The number k printed here is the position of the language within each message's group of
    // texts, and CurrentLanguage is compared on the same zero-based scale.
    fprintf(out, "language %d = %s%s\n", k, Quoted(messages.LanguageNames[k]).c_str(),
            k == messages.CurrentLanguage ? " (chosen at start)" : "");
  }
  // The outer loop runs over messages, so the translations of one message stand next to each other
  // for comparison.
  for (int32_t n = 0; n < messages.MessageCount; ++n) {
    for (int32_t k = 0; k < messages.LanguageCount; ++k) {
      // The texts lie in one flat list, with all languages of message 0 first. With 3 languages,
      // message 2 in language 1 is at 2 * 3 + 1 = 7.
      const String* text = messages.Texts.Get(n * messages.LanguageCount + k);
      // A missing text is skipped without a line, whereas an empty one is printed as "".
      if (text == nullptr) continue;
      fprintf(out, "%d %s = %s\n", n,
              messages.LanguageNames.Get(k) ? Quoted(messages.LanguageNames[k]).c_str() : "?",
              Quoted(*text).c_str());
    }
  }
}
