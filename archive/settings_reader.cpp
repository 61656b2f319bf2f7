// archive/settings_reader.cpp: the settings block's fields in stream order, with their checks.
#include "archive/settings_reader.h"

#include <stddef.h>

#include <type_traits>

#include "archive/extensions.h"
#include "archive/settings_format.h"
#include "core/checksum.h"
#include "core/text_search.h"

// Decodes the settings block by pulling each field from one stream in the exact order of the
// format, so a field read too many or too few shifts everything after it. ReadLeadFields,
// ReadProductFields and ReadRemainingFields must run in that order on the same stream and
// settings; ParseSettingsBlock does this in one call. A failed check returns its CorruptArchive
// code at once, and the callers here pass it up unchanged.
static_assert(kIntegrityRecordSize == kUnusedFieldSize, "the integrity record fills field 37");

namespace {

// The field tables name each field by its offset in its record.
static_assert(std::is_standard_layout<InstallSettings>::value, "fields are found by offset");
static_assert(sizeof(InstallSettings) <= kMaxFieldOffset, "every field offset fits a table entry");
#define SETTING(kind, member) Field(kind, offsetof(InstallSettings, member))
#define RECORD(type, kind, member) Field(kind, offsetof(type, member))

// Reads a u32 count and that many texts; false when the count exceeds `limit`.
bool ReadPages(SettingsStream& stream, uint32_t limit, Vector<String>& pages) {
  uint32_t count = stream.ReadU32();
  // Tested before the loop, so a corrupt count such as 4000000000 reads no texts; a count equal to
  // the limit is accepted.
  if (count > limit) return false;
  for (uint32_t i = 0; i < count; ++i) stream.ReadText(pages.AppendNew());
  return true;
}

// Fields 12-21: versions, pages and the uninstaller's names.
int32_t ReadProductTexts(SettingsStream& stream, InstallSettings& settings) {
  static const uint16_t kVersions[] = {SETTING(kFieldText, DisplayVersion),
                                       SETTING(kFieldText, ProductRegistry),
                                       SETTING(kFieldU32, BitmapSize), kFieldsEnd};
  static const uint16_t kVolumeName[] = {SETTING(kFieldText, UninstallSubdir),
                                         SETTING(kFieldText, VolumeBaseName), kFieldsEnd};
  static const uint16_t kUninstallerNames[] = {SETTING(kFieldText, UninstallerName),
                                               SETTING(kFieldText, UninstallKey), kFieldsEnd};
  stream.ReadFields(&settings, kVersions);
  if (settings.BitmapSize > kMaxBitmapSize) return kCodeBitmapTooLarge;
  settings.StretchMode = stream.ReadU32();
  if (!ReadPages(stream, kMaxLicensePages, settings.LicensePages)) return kCodeTooManyLicensePages;
  if (!ReadPages(stream, kMaxReadmePages, settings.ReadmePages)) return kCodeTooManyReadmePages;
  stream.ReadFields(&settings, kVolumeName);
  if (settings.VolumeBaseName.IsBlank()) return kCodeVolumeNameBlank;
  stream.ReadFields(&settings, kUninstallerNames);
  return 0;
}

// Fields 22-31: the background window's title, colours and picture, and the desktop folder.
int32_t ReadAppearance(SettingsStream& stream, InstallSettings& settings) {
  static const uint16_t kTitle[] = {
      SETTING(kFieldU32, TitleColor), SETTING(kFieldU8, TitleShadow),
      SETTING(kFieldU8, TitlePosition), SETTING(kFieldText, TitleFont),
      SETTING(kFieldU32, TopColor), SETTING(kFieldU32, BottomColor),
      SETTING(kFieldBlob, BackgroundBitmap), kFieldsEnd};
  static const uint16_t kDesktopFolder[] = {SETTING(kFieldText, DesktopFolder),
                                            SETTING(kFieldBlob, DesktopFolderIcon), kFieldsEnd};
  bool read = stream.ReadFields(&settings, kTitle);
  settings.MonoColor = settings.TopColor == settings.BottomColor;
  if (!read) return kCodeBlobPastBlock;
  bool master = settings.ProductFlags.Has(kFlagMasterProductRequired);
  if (master) stream.ReadText(settings.MasterProduct);
  if (!stream.ReadFields(&settings, kDesktopFolder)) return kCodeBlobPastBlock;
  return 0;
}

// Fields 32-45: batches, system options and the uninstaller patch.
int32_t ReadRunFields(SettingsStream& stream, int64_t ownFileSize, InstallSettings& settings) {
  static const uint16_t kBatches[] = {
      SETTING(kFieldText, PreInstallBatch), SETTING(kFieldText, PostInstallBatch),
      SETTING(kFieldText, ExitBatch),       SETTING(kFieldText, UninstallBatch1),
      SETTING(kFieldText, UninstallBatch2), kFieldsEnd};
  static const uint16_t kSystemOptions[] = {
      SETTING(kFieldU32, ExcludedSystems), SETTING(kFieldU8, DataOutsideImage),
      SETTING(kFieldU8, AdminRequirement), SETTING(kFieldU32, FirstVolumeTag),
      SETTING(kFieldText, UpgradeFromVersion), SETTING(kFieldText, InstallPassword), kFieldsEnd};
  stream.ReadFields(&settings, kBatches);
  uint8_t record[kIntegrityRecordSize];
  for (uint8_t& byte : record) byte = stream.ReadU8();
  settings.Integrity = ReadIntegrityRecord(record);
  stream.ReadFields(&settings, kSystemOptions);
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
    static const uint16_t kCondition[] = {
        RECORD(FileDeletion, kFieldU8, Condition), RECORD(FileDeletion, kFieldText, ConditionValue),
        RECORD(FileDeletion, kFieldU32, DeletionFlags), kFieldsEnd};
    FileDeletion record;
    record.FileSpec = static_cast<String&&>(spec);
    stream.ReadFields(&record, kCondition);
    if (deletions.Count() > kMaxDeletionsBeforeLast) return kCodeTooManyDeletions;
    deletions.Append(record);
  }
}

#define ASSOCIATION(kind, member) RECORD(FileAssociation, kind, member)
const uint16_t kAssociationFields[] = {
    ASSOCIATION(kFieldU32, flags),      ASSOCIATION(kFieldText, extension),
    ASSOCIATION(kFieldText, className), ASSOCIATION(kFieldText, description),
    ASSOCIATION(kFieldText, verb),      ASSOCIATION(kFieldText, verbText),
    ASSOCIATION(kFieldText, command),   ASSOCIATION(kFieldText, language),
    ASSOCIATION(kFieldText, icon),      kFieldsEnd};
#undef ASSOCIATION

#define SHORTCUT(kind, member) RECORD(ShortcutRecord, kind, member)
const uint16_t kShortcutFields[] = {
    SHORTCUT(kFieldText, Target),    SHORTCUT(kFieldText, Name),
    SHORTCUT(kFieldText, Icon),      SHORTCUT(kFieldText, Arguments),
    SHORTCUT(kFieldText, WorkingDir), SHORTCUT(kFieldU8, OnDesktop),
    SHORTCUT(kFieldU8, InStartMenu), SHORTCUT(kFieldU8, InStartup),
    SHORTCUT(kFieldU8, Permanent),   kFieldsEnd};
#undef SHORTCUT

const uint16_t kUninstallValueFields[] = {RECORD(UninstallData, kFieldText, name),
                                          RECORD(UninstallData, kFieldU8, kind),
                                          RECORD(UninstallData, kFieldText, value), kFieldsEnd};

// Field 47; records without an extension are left out.
int32_t ReadFileAssociations(SettingsStream& stream, Vector<FileAssociation>& associations) {
  uint32_t count = stream.ReadU32();
  if (count > kMaxFileAssociations) return kCodeTooManyAssociations;
  for (uint32_t i = 0; i < count; ++i) {
    // Read in place, not copied in: a record's texts are many.
    FileAssociation& record = associations.AppendNew();
    stream.ReadFields(&record, kAssociationFields);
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
    stream.ReadFields(&record, kShortcutFields);
    record.ExpandTarget = true;
  }
  return 0;
}

// Field 49.
int32_t ReadUninstallValues(SettingsStream& stream, Vector<UninstallData>& values) {
  uint32_t count = stream.ReadU32();
  if (count > kMaxUninstallValues) return kCodeTooManyUninstallValues;
  for (uint32_t i = 0; i < count; ++i) {
    stream.ReadFields(&values.AppendNew(), kUninstallValueFields);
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
  // Language 0 stays current when no name matches below.
  messages.CurrentLanguage = 0;
  for (int32_t i = 0; i < messages.LanguageCount; ++i) {
    // Past the end every text is empty and the trailer reads as zero.
    if (stream.AtEnd()) return kCodeBadTrailer;
    String& name = messages.LanguageNames.AppendNew();
    stream.ReadText(name);
    // The loop goes on after a match, so the names "English", "German", "English" select 2.
    if (name.Compare(kDefaultLanguageName) == 0) messages.CurrentLanguage = i;
  }
  return 0;
}

// Fields 53-54: the texts, message-major, with their line ends made CR LF; then the trailer.
int32_t ReadMessageTexts(SettingsStream& stream, MessageTable& messages) {
  // The limits checked in ReadLanguages keep this at 10000 * 100 = 1000000 at most, which fits an
  // int32_t. Message m in language l lands at m * LanguageCount + l: with 3 languages, message 2
  // in language 1 is entry 7.
  int32_t total = messages.MessageCount * messages.LanguageCount;
  // Each text takes at least its zero byte, so a short block cannot ask for more room than it has.
  messages.Texts.Reserve(total < stream.Remaining() ? total : stream.Remaining());
  for (int32_t i = 0; i < total; ++i) {
    // Stops a short block here instead of filling the rest of the table with empty texts.
    if (stream.AtEnd()) return kCodeBadTrailer;
    String& text = messages.Texts.AppendNew();
    stream.ReadText(text);
    NormalizeLineEnds(text);
  }
  // The stream stands on the trailer only if the fields before it took exactly their own bytes, so
  // this also catches a reader that fell out of step.
  if (stream.ReadU32() != kSettingsTrailer) return kCodeBadTrailer;
  return 0;
}

// Fields 46-49.
int32_t ReadRecordLists(SettingsStream& stream, InstallSettings& settings) {
  // A non-zero code leaves at once, and lists read before it stay filled.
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
  static const uint16_t kLead[] = {
      SETTING(kFieldU32, ProductFlags.low), SETTING(kFieldU32, ProductFlags.high),
      SETTING(kFieldText, TaskbarText), SETTING(kFieldU32, ProgressPosition), kFieldsEnd};
  stream.ReadFields(&settings, kLead);
  settings.FullScreen = settings.ProductFlags.Has(kFlagFullScreen);
}

int32_t ReadProductFields(SettingsStream& stream, InstallSettings& settings) {
  settings.MinimumStepTime = stream.ReadU16();
  if (settings.MinimumStepTime > kMaxMinimumStepTime) return kCodeStepTimeTooLong;
  static const uint16_t kProduct[] = {
      SETTING(kFieldU8, ShortcutMode),
      // The stamp's six words: year, month, day, hour, minute, second.
      SETTING(kFieldU32, UninstallerFileTime.year), SETTING(kFieldU32, UninstallerFileTime.month),
      SETTING(kFieldU32, UninstallerFileTime.day),  SETTING(kFieldU32, UninstallerFileTime.hour),
      SETTING(kFieldU32, UninstallerFileTime.minute),
      SETTING(kFieldU32, UninstallerFileTime.second),
      SETTING(kFieldText, Publisher),        SETTING(kFieldText, ProductName),
      SETTING(kFieldText, SharedPath),       SETTING(kFieldText, ProductStartMenu),
      SETTING(kFieldText, DefaultInstallDir), kFieldsEnd};
  stream.ReadFields(&settings, kProduct);
  return 0;
}

// ProductFlags must already be filled by ReadLeadFields. Pages, records and texts are appended to
// their lists, so both objects should come in with those lists empty.
int32_t ReadRemainingFields(SettingsStream& stream, int64_t ownFileSize, InstallSettings& settings,
                            MessageTable& messages) {
  if (int32_t code = ReadProductTexts(stream, settings)) return code;
  if (int32_t code = ReadAppearance(stream, settings)) return code;
  if (int32_t code = ReadRunFields(stream, ownFileSize, settings)) return code;
  if (int32_t code = ReadRecordLists(stream, settings)) return code;
  if (int32_t code = ReadLanguages(stream, messages)) return code;
  return ReadMessageTexts(stream, messages);
}

// Takes the block over and runs the stages without a pause. When the checksum differs, the lead
// fields have already been written to settings, so the caller must go by the returned code.
int32_t ParseSettingsBlock(String&& unpacked, uint32_t key, int64_t ownFileSize,
                           InstallSettings& settings, MessageTable& messages) {
  SettingsStream stream(static_cast<String&&>(unpacked));
  ReadLeadFields(stream, settings);
  if (Checksum(stream.Block().Data(), stream.Block().Length()) != key) return kCodeSettingsChecksum;
  if (int32_t code = ReadProductFields(stream, settings)) return code;
  return ReadRemainingFields(stream, ownFileSize, settings, messages);
}
