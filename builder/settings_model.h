// builder/settings_model.h: everything the settings block of an installer holds, as the builder's
// project reader fills it and the settings writer (builder/settings_writer.h) stores it.
//
// Field names are the settings' own (archive/settings_format.h gives their stream order); a
// default-constructed model is a valid installer's settings once ProductName is set. Texts are
// 8-bit ANSI and may not hold zero bytes.
#ifndef BUILDER_SETTINGS_MODEL_H
#define BUILDER_SETTINGS_MODEL_H

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "archive/product_flags.h"
#include "builder/file_stamp.h"

// A FileDeletions record: files removed before the new files are placed.
struct FileDeletionSpec {
  std::string FileSpec;   // lines of ';'-separated patterns; may hold directory variables
  uint8_t Condition = 0;  // 1 date equal, 2 older, 3 newer, 4 size equal, 5 at least, 6 at most;
                          // other values: always
  std::string ConditionValue;  // a date (1-3) or a number (4-6)
  uint32_t DeletionFlags = 0;  // 0x2: delete at the next restart when it cannot be deleted now
};

// A FileAssociations record (a file type to register).
struct FileAssociationSpec {
  uint32_t flags = 0;     // bit 0: verb becomes the class's default verb
  std::string extension;  // with or without its dot; an empty one disables the record
  std::string className;  // empty: the extension's existing class; "!name": that, else name
  std::string description;
  std::string verb;
  std::string verbText;
  std::string command;   // may hold directory variables
  std::string language;  // empty, or the one language the record applies to
  std::string icon;      // "file,index"; blank: no DefaultIcon key
};

// An ExtraShortcuts record (a shortcut not tied to an archive file).
struct ExtraShortcutSpec {
  std::string Target;  // directory variables are expanded in it
  std::string Name;    // file name without extension; may hold a relative subpath
  std::string Icon;    // empty: the target
  std::string Arguments;
  std::string WorkingDir;
  uint8_t OnDesktop = 0;
  uint8_t InStartMenu = 0;
  uint8_t InStartup = 0;
  uint8_t Permanent = 0;
};

// An UninstallValues record: one more value in the product's uninstall key.
struct UninstallValueSpec {
  std::string name;   // empty: the key's default value
  uint8_t kind = 1;   // 2 REG_EXPAND_SZ, 4 REG_DWORD, others REG_SZ
  std::string value;  // directory variables are expanded when it is written
};

// One language of the message tables. Numbers without a text of their own take the builder's
// English text (builder/default_messages.h).
struct LanguageSpec {
  std::string Name;  // shown in the language dialog; "English" is chosen at start
  std::map<int32_t, std::string> Messages;
};

struct SettingsModel {
  ::ProductFlags ProductFlags;
  std::string TaskbarText;
  uint32_t ProgressPosition = 0;    // placement of the progress window (0 centred)
  uint16_t MinimumStepTime = 0;     // milliseconds, at most 9999
  uint8_t ShortcutMode = 0;         // 1: all users' folders
  StampFields UninstallerFileTime;  // default (no date): the uninstaller keeps its written time
  std::string Publisher;
  std::string ProductName;
  std::string SharedPath;         // empty: Publisher, else ProductName (under Common Files)
  std::string ProductStartMenu;   // empty: Publisher\ProductName
  std::string DefaultInstallDir;  // empty: ProductName (under Program Files); "<master>"
  std::string DisplayVersion;
  std::string ProductRegistry;
  uint32_t BitmapSize = 0;  // percent, at most 100
  uint32_t StretchMode = 2;
  std::vector<std::string> LicensePages;  // at most 20
  std::vector<std::string> ReadmePages;   // at most 20
  std::string UninstallSubdir;
  std::string VolumeBaseName = "DISK";  // not blank
  std::string UninstallerName = "Uninstall.exe";
  std::string UninstallKey;          // blank: ProductName
  uint32_t TitleColor = 0x00FFFFFF;  // 0x00BBGGRR
  uint8_t TitleShadow = 1;
  uint8_t TitlePosition = 1;
  std::string TitleFont = "Times New Roman Bold Italic";
  uint32_t TopColor = 0x00800000;
  uint32_t BottomColor = 0x00000000;
  std::vector<uint8_t> BackgroundBitmap;  // a bitmap file without its 14-byte file header
  std::string MasterProduct;              // stored only with kFlagMasterProductRequired
  std::string DesktopFolder;
  std::vector<uint8_t> DesktopFolderIcon;  // the bytes of an icon file
  std::string PreInstallBatch;
  std::string PostInstallBatch;
  std::string ExitBatch;
  std::string UninstallBatch1;
  std::string UninstallBatch2;
  uint32_t ExcludedSystems = 0;  // mask of the system bits (core/os_version.h)
  uint8_t DataOutsideImage = 0;
  uint8_t AdminRequirement = 0;  // 1 required, 2 recommended
  uint32_t FirstVolumeTag = 0;
  std::string UpgradeFromVersion;
  std::string InstallPassword;
  int32_t UninstallerPatchOffset = 0;                 // stored only with kFlagRegisterUninstall
  std::vector<uint8_t> UninstallerPatch;              // stored only when the offset is above 0
  std::vector<FileDeletionSpec> FileDeletions;        // at most 1001
  std::vector<FileAssociationSpec> FileAssociations;  // at most 10000
  std::vector<ExtraShortcutSpec> ExtraShortcuts;      // at most 10000
  std::vector<UninstallValueSpec> UninstallValues;    // at most 10000
  std::vector<LanguageSpec> Languages;                // 1..100; empty: English alone
  // The number of messages each language stores: 0 stores every number the installer uses and
  // every number a language gives a text for; a larger value stores that many.
  int32_t MessageCount = 0;
};

#endif
