// archive/settings_format.h: the settings block's stream format, shared by the stub's reader and
// the builder's writer: field order, record layouts, limits and the reader's CorruptArchive codes.
//
// The block, once unscrambled and unpacked (archive/format.h), is one stream read from its start.
// Integers are little-endian and unsigned unless marked signed. A text is its bytes and one zero
// byte; a blob is a u32 length n and n bytes. In stream order ("f16": only with that flag):
//
//    1 ProductFlags       u32 bits 0-31, u32 32-63   28 BackgroundBitmap    blob
//    2 TaskbarText        text                       29 MasterProduct       text, f16
//    3 ProgressPosition   u32                        30 DesktopFolder       text
//    4 MinimumStepTime    u16, at most 9999          31 DesktopFolderIcon   blob
//    5 ShortcutMode       u8                         32 PreInstallBatch     text
//    6 UninstallerFileTime six i32 (a FileStamp)     33 PostInstallBatch    text
//    7 Publisher          text                       34 ExitBatch           text
//    8 ProductName        text                       35 UninstallBatch1     text
//    9 SharedPath         text                       36 UninstallBatch2     text
//   10 ProductStartMenu   text                       37 IntegrityRecord     20 bytes, archive/extensions.h
//   11 DefaultInstallDir  text                       38 ExcludedSystems     u32
//   12 DisplayVersion     text                       39 DataOutsideImage    u8
//   13 ProductRegistry    text                       40 AdminRequirement    u8
//   14 BitmapSize         u32, at most 100           41 FirstVolumeTag      u32
//   15 StretchMode        u32                        42 UpgradeFromVersion  text
//   16 LicensePages       u32 n <= 20, n texts       43 InstallPassword     text
//   17 ReadmePages        u32 n <= 20, n texts       44 UninstallerPatchOffset  i32, f2
//   18 UninstallSubdir    text                       45 UninstallerPatch    blob, when 44 > 0
//   19 VolumeBaseName     text, not blank            46 FileDeletions       records, end mark
//   20 UninstallerName    text                       47 FileAssociations    u32 n <= 10000, records
//   21 UninstallKey       text                       48 ExtraShortcuts      u32 n <= 10000, records
//   22 TitleColor         u32                        49 UninstallValues     u32 n <= 10000, records
//   23 TitleShadow        u8                         50 LanguageCount       u8 L, 1..100
//   24 TitlePosition      u8                         51 MessageCount        u32 M, 1..10000
//   25 TitleFont          text                       52 LanguageNames       L texts
//   26 TopColor           u32                        53 MessageTable        M x L texts
//   27 BottomColor        u32                        54 trailer             u32 kSettingsTrailer
//
// Records:
//   FileDeletions     FileSpec text, Condition u8, ConditionValue text, DeletionFlags u32; the list
//                     ends with a record holding only the text kDeletionEndMark.
//   FileAssociations  flags u32, then extension, className, description, verb, verbText, command,
//                     language, icon (texts).
//   ExtraShortcuts    Target, Name, Icon, Arguments, WorkingDir (texts), then OnDesktop,
//                     InStartMenu, InStartup, Permanent (bytes).
//   UninstallValues   name text, kind u8, value text.
// MessageTable holds message 0 in languages 0..L-1, then message 1, and so on.
#ifndef ARCHIVE_SETTINGS_FORMAT_H
#define ARCHIVE_SETTINGS_FORMAT_H

#include <stdint.h>

const uint32_t kSettingsTrailer = 0xD3E82B97u;

const uint32_t kMaxMinimumStepTime = 9999;  // milliseconds
const uint32_t kMaxBitmapSize = 100;        // percent
const uint32_t kMaxLicensePages = 20;
const uint32_t kMaxReadmePages = 20;
const int32_t kUnusedFieldSize = 20;  // field 37: read past, except for our integrity record
const int32_t kSettingsStampSize = 24;  // six i32: year, month, day, hour, minute, second

// The end mark of FileDeletions. A record is refused once more than kMaxDeletionsBeforeLast records
// have been read, so a list holds at most kMaxFileDeletions records (the end mark not counted).
const char kDeletionEndMark[] = "~~THE END~~";
const int32_t kMaxDeletionsBeforeLast = 1000;
const int32_t kMaxFileDeletions = kMaxDeletionsBeforeLast + 1;

const uint32_t kMaxFileAssociations = 10000;
const uint32_t kMaxExtraShortcuts = 10000;
const uint32_t kMaxUninstallValues = 10000;
const int32_t kAssociationTexts = 8;
const int32_t kShortcutTexts = 5;
const int32_t kShortcutOptionBytes = 4;

const uint32_t kMinLanguageCount = 1;
const uint32_t kMaxLanguageCount = 100;
const uint32_t kMinMessageCount = 1;
const uint32_t kMaxMessageCount = 10000;
// The language chosen when the block names it (the last one of that exact name wins); else 0.
const char kDefaultLanguageName[] = "English";

// UninstallValues kinds: every kind but these two is plain text (REG_SZ).
const uint8_t kUninstallValueText = 1;        // what the builder stores for REG_SZ
const uint8_t kUninstallValueExpandable = 2;  // REG_EXPAND_SZ
const uint8_t kUninstallValueNumber = 4;      // REG_DWORD

// CorruptArchive codes of the settings block.
enum SettingsCorruptCode {
  kCodeStepTimeTooLong = 19,  // MinimumStepTime above 9999
  kCodeVolumeNameBlank = 21,  // VolumeBaseName blank
  kCodeBadPatchOffset = 23,   // UninstallerPatchOffset negative or above the program file's size
  kCodeTooManyLicensePages = 24,     // more than 20 licence pages
  kCodeSettingsChecksum = 25,        // checksum of the unpacked block differs from SettingsKey
  kCodeTooManyReadmePages = 26,      // more than 20 read-me pages
  kCodeBadLanguageCount = 30,        // LanguageCount outside 1..100
  kCodeBadMessageCount = 31,         // MessageCount outside 1..10000
  kCodeBadTrailer = 32,              // trailer differs from 0xD3E82B97 (also: the block ends early)
  kCodeTooManyAssociations = 36,     // more than 10000 file associations
  kCodeTooManyUninstallValues = 37,  // more than 10000 uninstall values
  kCodeTooManyDeletions = 38,        // more than 1001 file-deletion records
  kCodeBitmapTooLarge = 39,          // BitmapSize above 100
  kCodeSettingsUnpack = 47,          // the settings block cannot be unpacked
  kCodeTooManyShortcuts = 48,        // more than 10000 extra shortcuts
  kCodeBlobPastBlock = 87            // a blob's length runs past the end of the settings block
};

#endif
