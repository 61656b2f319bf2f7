// builder/settings_writer.cpp: the settings block, field by field in the installer's reading order.
#include "builder/settings_writer.h"

#include <stdexcept>
#include <string>

#include "archive/settings_format.h"
#include "builder/default_messages.h"
#include "builder/message_conversions.h"

namespace {

// The messages Uninstall.DAT carries for the uninstaller; a line of theirs may not begin with '~'.
const int32_t kUninstallerMessages[] = {10, 15, 20, 30, 34, 35, 39, 49, 53, 55,
                                        56, 57, 58, 59, 67, 68, 69, 70, 71, 74};

// Each fault met while the block is written leaves through here. The block is local to
// WriteSettingsBlock, so a throw drops what was written so far and the caller receives no partial
// block.
[[noreturn]] void Refuse(const std::string& what) { throw std::invalid_argument(what); }

// An empty text counts as blank too, since nothing is found in it either.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \r\n\t") == std::string::npos;
}

// Appends the settings' integers, texts and blobs to a block.
class BlockWriter {
 public:
  // Only a reference is kept, so the vector must outlive the writer.
  explicit BlockWriter(std::vector<uint8_t>& block) : block(block) {}

  void U8(uint8_t value) { block.push_back(value); }
  void U16(uint16_t value) { Bytes(value, 2); }
  void U32(uint32_t value) { Bytes(value, 4); }
  // The cast keeps the bit pattern, so -1 is stored as four bytes of 0xFF.
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  // Narrows to 32 bits. The list writers compare their size with a limit first, while it is still
  // a full size_t.
  void Count(size_t n) { U32(static_cast<uint32_t>(n)); }
  // `name` says which field the text is, should it hold a zero byte.
  void Text(const std::string& text, const std::string& name) {
    // A text has no length before it and ends at its first zero byte. One inside it would end the
    // field early, and the rest would be read as the next field.
    if (text.find('\0') != std::string::npos) Refuse(name + " holds a zero byte");
    block.insert(block.end(), text.begin(), text.end());
    block.push_back(0);
  }
  void Blob(const std::vector<uint8_t>& bytes) {
    Count(bytes.size());
    block.insert(block.end(), bytes.begin(), bytes.end());
  }
  // `n` becomes a size_t, so it must not be negative.
  void Zeros(int32_t n) { block.insert(block.end(), static_cast<size_t>(n), 0); }
  size_t Position() const { return block.size(); }

 private:
  // Lowest byte first: 0x1234 with width 2 is stored as 34 12. The width may be at most 4, as a
  // shift by 32 bits or more is undefined.
  void Bytes(uint32_t value, int width) {
    for (int i = 0; i < width; ++i) block.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }

  std::vector<uint8_t>& block;
};

// A count equal to the limit passes; 5 against a limit of 4 is refused with "5 given, at most 4".
void CheckLimit(size_t n, size_t limit, const std::string& what) {
  if (n > limit)
    Refuse(what + ": " + std::to_string(n) + " given, at most " + std::to_string(limit));
}

// Faults count from one: index 0 of "LicensePages" is called "LicensePages 1".
std::string Item(const std::string& list, size_t index) {
  return list + " " + std::to_string(index + 1);
}

void WritePages(BlockWriter& out, const std::vector<std::string>& pages, uint32_t limit,
                const std::string& name) {
  CheckLimit(pages.size(), limit, name);
  out.Count(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) out.Text(pages[i], Item(name, i));
}

// Fields 1-11: what the installer reads before it takes the defaults of the product's directories.
void WriteProductFields(BlockWriter& out, const SettingsModel& model) {
  CheckLimit(model.MinimumStepTime, kMaxMinimumStepTime, "MinimumStepTime");
  // The low half goes first, so the two together lie in the block like one little-endian 64-bit
  // number.
  out.U32(model.ProductFlags.low);
  out.U32(model.ProductFlags.high);
  out.Text(model.TaskbarText, "TaskbarText");
  out.U32(model.ProgressPosition);
  out.U16(model.MinimumStepTime);
  out.U8(model.ShortcutMode);
  const StampFields& stamp = model.UninstallerFileTime;
  // Six signed 32-bit values, 24 bytes in all, from year down to second. Their ranges are not
  // checked here.
  for (int32_t value :
       {stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second}) {
    out.I32(value);
  }
  out.Text(model.Publisher, "Publisher");
  out.Text(model.ProductName, "ProductName");
  out.Text(model.SharedPath, "SharedPath");
  out.Text(model.ProductStartMenu, "ProductStartMenu");
  out.Text(model.DefaultInstallDir, "DefaultInstallDir");
}

// Fields 12-31: versions, pages, uninstaller names and the background window's appearance.
void WriteAppearanceFields(BlockWriter& out, const SettingsModel& model) {
  out.Text(model.DisplayVersion, "DisplayVersion");
  out.Text(model.ProductRegistry, "ProductRegistry");
  CheckLimit(model.BitmapSize, kMaxBitmapSize, "BitmapSize");
  out.U32(model.BitmapSize);
  out.U32(model.StretchMode);
  WritePages(out, model.LicensePages, kMaxLicensePages, "LicensePages");
  WritePages(out, model.ReadmePages, kMaxReadmePages, "ReadmePages");
  out.Text(model.UninstallSubdir, "UninstallSubdir");
  // The other texts of this group may be empty and then take a single zero byte; this one must
  // hold a visible character.
  if (IsBlank(model.VolumeBaseName)) Refuse("VolumeBaseName is blank");
  out.Text(model.VolumeBaseName, "VolumeBaseName");
  out.Text(model.UninstallerName, "UninstallerName");
  out.Text(model.UninstallKey, "UninstallKey");
  out.U32(model.TitleColor);
  out.U8(model.TitleShadow);
  out.U8(model.TitlePosition);
  out.Text(model.TitleFont, "TitleFont");
  out.U32(model.TopColor);
  out.U32(model.BottomColor);
  out.Blob(model.BackgroundBitmap);
  // The field exists only when the flag is set, and nothing else in the block marks its presence:
  // a reader has to go by the flags stored at the start. Without the flag a given text has no
  // place in the block, so it is refused rather than dropped. With the flag an empty text is still
  // written, as its zero byte.
  bool master = model.ProductFlags.Has(kFlagMasterProductRequired);
  if (master) {
    out.Text(model.MasterProduct, "MasterProduct");
  } else if (!model.MasterProduct.empty()) {
    Refuse("MasterProduct is given, but the master product option (flag 16) is not set");
  }
  out.Text(model.DesktopFolder, "DesktopFolder");
  out.Blob(model.DesktopFolderIcon);
}

// Fields 32-45: batches, system options and the uninstaller patch.
void WriteRunFields(BlockWriter& out, const SettingsModel& model, size_t& recordOffset) {
  out.Text(model.PreInstallBatch, "PreInstallBatch");
  out.Text(model.PostInstallBatch, "PostInstallBatch");
  out.Text(model.ExitBatch, "ExitBatch");
  out.Text(model.UninstallBatch1, "UninstallBatch1");
  out.Text(model.UninstallBatch2, "UninstallBatch2");
  // Taken before the zeros are appended; after them it would point at ExcludedSystems.
  recordOffset = out.Position();
  out.Zeros(kUnusedFieldSize);
  out.U32(model.ExcludedSystems);
  out.U8(model.DataOutsideImage);
  out.U8(model.AdminRequirement);
  out.U32(model.FirstVolumeTag);
  out.Text(model.UpgradeFromVersion, "UpgradeFromVersion");
  out.Text(model.InstallPassword, "InstallPassword");
  // Three outcomes are possible. Without the uninstall flag the offset must be 0 and neither field
  // is written. With the flag and offset 0, the offset alone is written. With the flag and an
  // offset of, say, 512, both the offset and the patch blob follow, the blob even when it is
  // empty, as a zero count.
  int32_t offset = model.UninstallerPatchOffset;
  bool registered = model.ProductFlags.Has(kFlagRegisterUninstall);
  if (offset < 0) Refuse("UninstallerPatchOffset is negative");
  if (offset != 0 && !registered) {
    Refuse("UninstallerPatchOffset is given, but the uninstall option (flag 2) is not set");
  }
  if (!model.UninstallerPatch.empty() && offset == 0)
    Refuse("UninstallerPatch is given without an offset");
  if (registered) out.I32(offset);
  if (offset > 0) out.Blob(model.UninstallerPatch);
}

// Unlike the other lists this one stores no count: a reader goes on until a FileSpec equals the
// end mark.
void WriteDeletions(BlockWriter& out, const std::vector<FileDeletionSpec>& deletions) {
  CheckLimit(deletions.size(), kMaxFileDeletions, "FileDeletions");
  for (size_t i = 0; i < deletions.size(); ++i) {
    const FileDeletionSpec& record = deletions[i];
    std::string name = Item("file deletion", i);
    // Such a record would end the list early, and its remaining fields would be read as the start
    // of the associations.
    if (record.FileSpec == kDeletionEndMark) Refuse(name + ": its FileSpec is the list's end mark");
    out.Text(record.FileSpec, name + " FileSpec");
    out.U8(record.Condition);
    out.Text(record.ConditionValue, name + " ConditionValue");
    out.U32(record.DeletionFlags);
  }
  // Written for an empty list as well. The mark stands alone, without the condition and flags a
  // record has.
  out.Text(kDeletionEndMark, "the end mark");
}

void WriteAssociations(BlockWriter& out, const std::vector<FileAssociationSpec>& associations) {
  CheckLimit(associations.size(), kMaxFileAssociations, "FileAssociations");
  out.Count(associations.size());
  for (size_t i = 0; i < associations.size(); ++i) {
    const FileAssociationSpec& record = associations[i];
    std::string name = Item("file association", i);
    // The extension is the one text an association must have; the others may be empty.
    if (record.extension.empty()) Refuse(name + " has no extension");
    out.U32(record.flags);
    out.Text(record.extension, name + " extension");
    out.Text(record.className, name + " className");
    out.Text(record.description, name + " description");
    out.Text(record.verb, name + " verb");
    out.Text(record.verbText, name + " verbText");
    out.Text(record.command, name + " command");
    out.Text(record.language, name + " language");
    out.Text(record.icon, name + " icon");
  }
}

void WriteShortcuts(BlockWriter& out, const std::vector<ExtraShortcutSpec>& shortcuts) {
  CheckLimit(shortcuts.size(), kMaxExtraShortcuts, "ExtraShortcuts");
  out.Count(shortcuts.size());
  for (size_t i = 0; i < shortcuts.size(); ++i) {
    const ExtraShortcutSpec& record = shortcuts[i];
    std::string name = Item("extra shortcut", i);
    out.Text(record.Target, name + " Target");
    out.Text(record.Name, name + " Name");
    out.Text(record.Icon, name + " Icon");
    out.Text(record.Arguments, name + " Arguments");
    out.Text(record.WorkingDir, name + " WorkingDir");
    out.U8(record.OnDesktop);
    out.U8(record.InStartMenu);
    out.U8(record.InStartup);
    out.U8(record.Permanent);
  }
}

void WriteUninstallValues(BlockWriter& out, const std::vector<UninstallValueSpec>& values) {
  CheckLimit(values.size(), kMaxUninstallValues, "UninstallValues");
  out.Count(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    std::string name = Item("uninstall value", i);
    out.Text(values[i].name, name + " name");
    out.U8(values[i].kind);
    // The value is stored as text whatever its kind is.
    out.Text(values[i].value, name + " value");
  }
}

bool IsUninstallerMessage(int32_t number) {
  for (int32_t uninstallerNumber : kUninstallerMessages) {
    if (uninstallerNumber == number) return true;
  }
  return false;
}

// A line starts at the text's beginning or after either line end character, so "a\r\n~b" is caught
// and "a~b" is not.
bool HasLineStartingWithTilde(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~' && (i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r')) return true;
  }
  return false;
}

// The number of messages stored: every number the installer uses and every number a language
// gives, or the model's own count when that is larger.
int32_t StoredMessageCount(const SettingsModel& model, const std::vector<LanguageSpec>& languages) {
  // A MessageCount below the default, negative ones included, gives way to the default.
  int32_t count =
      model.MessageCount > kDefaultMessageCount ? model.MessageCount : kDefaultMessageCount;
  CheckLimit(static_cast<size_t>(count), kMaxMessageCount, "MessageCount");
  for (const LanguageSpec& language : languages) {
    for (const auto& message : language.Messages) {
      // Checked before the count is raised, so the count cannot pass kMaxMessageCount.
      if (message.first < 0 || message.first >= static_cast<int32_t>(kMaxMessageCount)) {
        Refuse("language \"" + language.Name + "\": message " + std::to_string(message.first) +
               " is outside 0.." + std::to_string(kMaxMessageCount - 1));
      }
      // The table has no gaps: if the count stood at 100, a message 120 would raise it to 121, and
      // numbers 100 to 119 would be stored for every language too.
      if (message.first >= count) count = message.first + 1;
    }
  }
  return count;
}

std::string MessageOf(const LanguageSpec& language, int32_t number) {
  auto found = language.Messages.find(number);
  // A text the language gives counts even when it is empty; only a missing number takes the
  // default. Defaults pass through the same checks below.
  std::string text = found != language.Messages.end() ? found->second : DefaultMessageText(number);
  std::string where = "language \"" + language.Name + "\": ";
  std::string fault = MessageConversionFault(number, text);
  if (!fault.empty()) Refuse(where + fault);
  if (IsUninstallerMessage(number) && HasLineStartingWithTilde(text)) {
    Refuse(where + "message " + std::to_string(number) +
           " has a line beginning with '~', which the uninstaller's data file cannot hold");
  }
  // The checks above look at the text as it was given, so the conversion to its stored form comes
  // last.
  return StoredMessageText(number, text);
}

// Fields 50-54: the languages, the message table, message-major, and the trailer.
void WriteMessageTables(BlockWriter& out, const SettingsModel& model) {
  // A copy, because the model is const and a default language may have to be added.
  std::vector<LanguageSpec> languages = model.Languages;
  // With no messages of its own, this language takes the default text for each number.
  if (languages.empty()) languages.push_back(LanguageSpec{kDefaultLanguageName, {}});
  CheckLimit(languages.size(), kMaxLanguageCount, "Languages");
  // Needed before anything is written here, since the count stands ahead of the messages.
  int32_t count = StoredMessageCount(model, languages);
  // The count is narrowed to one byte, so the limit check has to come first.
  out.U8(static_cast<uint8_t>(languages.size()));
  out.U32(static_cast<uint32_t>(count));
  for (size_t i = 0; i < languages.size(); ++i)
    out.Text(languages[i].Name, Item("language", i) + " name");
  // With languages A and B the order is 0A, 0B, 1A, 1B and so on. The texts carry no numbers, so
  // every language must supply one for each number below the count; a skipped text would shift all
  // that follow.
  for (int32_t number = 0; number < count; ++number) {
    for (const LanguageSpec& language : languages) {
      out.Text(MessageOf(language, number),
               "language \"" + language.Name + "\": message " + std::to_string(number));
    }
  }
  out.U32(kSettingsTrailer);
}

}  // namespace

// The fields carry no tags, and a field's place follows from the lengths of those before it. The
// order of these calls is therefore part of the format.
std::vector<uint8_t> WriteSettingsBlock(const SettingsModel& model, size_t* recordOffset) {
  std::vector<uint8_t> block;
  BlockWriter out(block);
  WriteProductFields(out, model);
  WriteAppearanceFields(out, model);
  size_t offset = 0;
  WriteRunFields(out, model, offset);
  // Set before the later lists are checked, so the caller's variable may already be changed when
  // one of those throws.
  if (recordOffset) *recordOffset = offset;
  WriteDeletions(out, model.FileDeletions);
  WriteAssociations(out, model.FileAssociations);
  WriteShortcuts(out, model.ExtraShortcuts);
  WriteUninstallValues(out, model.UninstallValues);
  WriteMessageTables(out, model);
  return block;
}
