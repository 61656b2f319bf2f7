// archive/settings_reader.cpp: the settings block's fields in stream order, with their checks.
#include "archive/settings_reader.h"

#include "archive/extensions.h"
#include "archive/settings_format.h"
#include "core/checksum.h"
#include "core/text_search.h"

static_assert(kIntegrityRecordSize == kUnusedFieldSize, "the integrity record fills field 37");

namespace {

// Reads a u32 count and that many texts; false when the count exceeds `limit`.
bool ReadPages(SettingsStream& stream, uint32_t limit, Vector<String>& pages) {
  uint32_t count = stream.ReadU32();
  if (count > limit) return false;
  for (uint32_t i = 0; i < count; ++i) stream.ReadText(pages.AppendNew());
  return true;
}

// Fields 12-21: versions, pages and the uninstaller's names.
int32_t ReadProductTexts(SettingsStream& stream, InstallSettings& settings) {
  stream.ReadText(settings.DisplayVersion);
  stream.ReadText(settings.ProductRegistry);
  settings.BitmapSize = stream.ReadU32();
  if (settings.BitmapSize > kMaxBitmapSize) return kCodeBitmapTooLarge;
  settings.StretchMode = stream.ReadU32();
  if (!ReadPages(stream, kMaxLicensePages, settings.LicensePages)) return kCodeTooManyLicensePages;
  if (!ReadPages(stream, kMaxReadmePages, settings.ReadmePages)) return kCodeTooManyReadmePages;
  stream.ReadText(settings.UninstallSubdir);
  stream.ReadText(settings.VolumeBaseName);
  if (settings.VolumeBaseName.IsBlank()) return kCodeVolumeNameBlank;
  stream.ReadText(settings.UninstallerName);
  stream.ReadText(settings.UninstallKey);
  return 0;
}

// Fields 22-31: the background window's title, colours and picture, and the desktop folder.
int32_t ReadAppearance(SettingsStream& stream, InstallSettings& settings) {
  settings.TitleColor = stream.ReadU32();
  settings.TitleShadow = stream.ReadU8();
  settings.TitlePosition = stream.ReadU8();
  stream.ReadText(settings.TitleFont);
  settings.TopColor = stream.ReadU32();
  settings.BottomColor = stream.ReadU32();
  settings.MonoColor = settings.TopColor == settings.BottomColor;
  if (!stream.ReadBlob(settings.BackgroundBitmap)) return kCodeBlobPastBlock;
  bool master = settings.ProductFlags.Has(kFlagMasterProductRequired);
  if (master) stream.ReadText(settings.MasterProduct);
  stream.ReadText(settings.DesktopFolder);
  if (!stream.ReadBlob(settings.DesktopFolderIcon)) return kCodeBlobPastBlock;
  return 0;
}

// Fields 32-45: batches, system options and the uninstaller patch.
int32_t ReadRunFields(SettingsStream& stream, int64_t ownFileSize, InstallSettings& settings) {
  stream.ReadText(settings.PreInstallBatch);
  stream.ReadText(settings.PostInstallBatch);
  stream.ReadText(settings.ExitBatch);
  stream.ReadText(settings.UninstallBatch1);
  stream.ReadText(settings.UninstallBatch2);
  uint8_t record[kIntegrityRecordSize];
  for (uint8_t& byte : record) byte = stream.ReadU8();
  settings.Integrity = ReadIntegrityRecord(record);
  settings.ExcludedSystems = stream.ReadU32();
  settings.DataOutsideImage = stream.ReadU8();
  settings.AdminRequirement = stream.ReadU8();
  settings.FirstVolumeTag = stream.ReadU32();
  stream.ReadText(settings.UpgradeFromVersion);
  stream.ReadText(settings.InstallPassword);
  settings.UninstallerPatchOffset = 0;
  if (!settings.ProductFlags.Has(kFlagRegisterUninstall)) return 0;
  int32_t offset = stream.ReadI32();
  if (offset < 0 || offset > ownFileSize) return kCodeBadPatchOffset;
  settings.UninstallerPatchOffset = offset;
  if (offset > 0 && !stream.ReadBlob(settings.UninstallerPatch)) return kCodeBlobPastBlock;
  return 0;
}

// Field 46: records up to the end mark; a record is refused once more than 1000 have been read.
int32_t ReadFileDeletions(SettingsStream& stream, Vector<FileDeletion>& deletions) {
  String spec;
  for (;;) {
    stream.ReadText(spec);
    if (spec.Compare(kDeletionEndMark) == 0) return 0;
    FileDeletion record;
    record.FileSpec = static_cast<String&&>(spec);
    record.Condition = stream.ReadU8();
    stream.ReadText(record.ConditionValue);
    record.DeletionFlags = stream.ReadU32();
    if (deletions.Count() > kMaxDeletionsBeforeLast) return kCodeTooManyDeletions;
    deletions.Append(record);
  }
}

void ReadAssociation(SettingsStream& stream, FileAssociation& record) {
  record.flags = stream.ReadU32();
  stream.ReadText(record.extension);
  stream.ReadText(record.className);
  stream.ReadText(record.description);
  stream.ReadText(record.verb);
  stream.ReadText(record.verbText);
  stream.ReadText(record.command);
  stream.ReadText(record.language);
  stream.ReadText(record.icon);
}

// Field 47; records without an extension are left out.
int32_t ReadFileAssociations(SettingsStream& stream, Vector<FileAssociation>& associations) {
  uint32_t count = stream.ReadU32();
  if (count > kMaxFileAssociations) return kCodeTooManyAssociations;
  for (uint32_t i = 0; i < count; ++i) {
    // Read in place, not copied in: a record's texts are many.
    FileAssociation& record = associations.AppendNew();
    ReadAssociation(stream, record);
    if (record.extension.IsEmpty()) associations.RemoveLast();
  }
  return 0;
}

// Field 48; the records' targets hold path variables.
int32_t ReadExtraShortcuts(SettingsStream& stream, Vector<ShortcutRecord>& shortcuts) {
  uint32_t count = stream.ReadU32();
  if (count > kMaxExtraShortcuts) return kCodeTooManyShortcuts;
  for (uint32_t i = 0; i < count; ++i) {
    ShortcutRecord& record = shortcuts.AppendNew();
    stream.ReadText(record.Target);
    stream.ReadText(record.Name);
    stream.ReadText(record.Icon);
    stream.ReadText(record.Arguments);
    stream.ReadText(record.WorkingDir);
    record.OnDesktop = stream.ReadU8();
    record.InStartMenu = stream.ReadU8();
    record.InStartup = stream.ReadU8();
    record.Permanent = stream.ReadU8();
    record.ExpandTarget = true;
  }
  return 0;
}

// Field 49.
int32_t ReadUninstallValues(SettingsStream& stream, Vector<UninstallData>& values) {
  uint32_t count = stream.ReadU32();
  if (count > kMaxUninstallValues) return kCodeTooManyUninstallValues;
  for (uint32_t i = 0; i < count; ++i) {
    UninstallData& record = values.AppendNew();
    stream.ReadText(record.name);
    record.kind = stream.ReadU8();
    stream.ReadText(record.value);
  }
  return 0;
}

// Fields 50-52: the counts and the language names; the last "English" becomes current.
int32_t ReadLanguages(SettingsStream& stream, MessageTable& messages) {
  uint32_t languages = stream.ReadU8();
  if (languages < kMinLanguageCount || languages > kMaxLanguageCount) return kCodeBadLanguageCount;
  uint32_t count = stream.ReadU32();
  if (count < kMinMessageCount || count > kMaxMessageCount) return kCodeBadMessageCount;
  messages.LanguageCount = static_cast<int32_t>(languages);
  messages.MessageCount = static_cast<int32_t>(count);
  messages.CurrentLanguage = 0;
  for (int32_t i = 0; i < messages.LanguageCount; ++i) {
    // Past the end every text is empty and the trailer reads as zero.
    if (stream.AtEnd()) return kCodeBadTrailer;
    String& name = messages.LanguageNames.AppendNew();
    stream.ReadText(name);
    if (name.Compare(kDefaultLanguageName) == 0) messages.CurrentLanguage = i;
  }
  return 0;
}

// Fields 53-54: the texts, message-major, with their line ends made CR LF; then the trailer.
int32_t ReadMessageTexts(SettingsStream& stream, MessageTable& messages) {
  int32_t total = messages.MessageCount * messages.LanguageCount;
  // Each text takes at least its zero byte, so a short block cannot ask for more room than it has.
  messages.Texts.Reserve(total < stream.Remaining() ? total : stream.Remaining());
  for (int32_t i = 0; i < total; ++i) {
    if (stream.AtEnd()) return kCodeBadTrailer;
    String& text = messages.Texts.AppendNew();
    stream.ReadText(text);
    NormalizeLineEnds(text);
  }
  if (stream.ReadU32() != kSettingsTrailer) return kCodeBadTrailer;
  return 0;
}

// Fields 46-49.
int32_t ReadRecordLists(SettingsStream& stream, InstallSettings& settings) {
  if (int32_t code = ReadFileDeletions(stream, settings.FileDeletions)) return code;
  if (int32_t code = ReadFileAssociations(stream, settings.FileAssociations)) return code;
  if (int32_t code = ReadExtraShortcuts(stream, settings.ExtraShortcuts)) return code;
  return ReadUninstallValues(stream, settings.UninstallValues);
}

}  // namespace

ProductFlags ReadProductFlags(SettingsStream& stream) {
  ProductFlags flags;
  flags.low = stream.ReadU32();
  flags.high = stream.ReadU32();
  return flags;
}

void ReadLeadFields(SettingsStream& stream, InstallSettings& settings) {
  settings.ProductFlags = ReadProductFlags(stream);
  settings.FullScreen = settings.ProductFlags.Has(kFlagFullScreen);
  stream.ReadText(settings.TaskbarText);
  settings.ProgressPosition = stream.ReadU32();
}

int32_t ReadProductFields(SettingsStream& stream, InstallSettings& settings) {
  settings.MinimumStepTime = stream.ReadU16();
  if (settings.MinimumStepTime > kMaxMinimumStepTime) return kCodeStepTimeTooLong;
  settings.ShortcutMode = stream.ReadU8();
  stream.ReadStamp(settings.UninstallerFileTime);
  stream.ReadText(settings.Publisher);
  stream.ReadText(settings.ProductName);
  stream.ReadText(settings.SharedPath);
  stream.ReadText(settings.ProductStartMenu);
  stream.ReadText(settings.DefaultInstallDir);
  return 0;
}

int32_t ReadRemainingFields(SettingsStream& stream, int64_t ownFileSize, InstallSettings& settings,
                            MessageTable& messages) {
  if (int32_t code = ReadProductTexts(stream, settings)) return code;
  if (int32_t code = ReadAppearance(stream, settings)) return code;
  if (int32_t code = ReadRunFields(stream, ownFileSize, settings)) return code;
  if (int32_t code = ReadRecordLists(stream, settings)) return code;
  if (int32_t code = ReadLanguages(stream, messages)) return code;
  return ReadMessageTexts(stream, messages);
}

int32_t ParseSettingsBlock(String&& unpacked, uint32_t key, int64_t ownFileSize,
                           InstallSettings& settings, MessageTable& messages) {
  SettingsStream stream(static_cast<String&&>(unpacked));
  ReadLeadFields(stream, settings);
  if (Checksum(stream.Block().Data(), stream.Block().Length()) != key) return kCodeSettingsChecksum;
  if (int32_t code = ReadProductFields(stream, settings)) return code;
  return ReadRemainingFields(stream, ownFileSize, settings, messages);
}
