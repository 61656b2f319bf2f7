// install/sequence_rules.h: the install sequence's plain decisions: the wording of the reinstall
// question, when an upgrade is warned about, the text checks of a chosen directory and the space
// its files need. The system facts they depend on come from the caller.
#ifndef INSTALL_SEQUENCE_RULES_H
#define INSTALL_SEQUENCE_RULES_H

#include <stdint.h>

#include "archive/archive_header.h"
#include "core/string.h"

// The message that opens the reinstall question: 3 when versions are not compared or either
// version is blank; otherwise 4 when they are equal, 5 when the previous one is the lower, 6 when
// it is the higher.
int32_t ReinstallLeadMessage(bool compareVersions, const String& previousVersion,
                             const String& displayVersion);

// Message `lead`, CR LF, `location`, CR LF CR LF, message 7.
String ReinstallQuestionText(int32_t lead, const String& location);

// Whether an upgrade from `previousVersion` gets the upgrade warning: the previous version is not
// blank, and `upgradeFromVersion` is blank or higher than it.
bool UpgradeWarningDue(const String& previousVersion, const String& upgradeFromVersion);

// The message numbers that refuse a directory typed into the directory dialog.
const int32_t kRefuseInvalidPath = 14;
const int32_t kRefuseNetworkPath = 66;
const int32_t kRefuseMissingDrive = 16;
const int32_t kRefuseDriveRoot = 17;
const int32_t kRefuseProgramFiles = 18;

struct DirectoryRules {
  bool refuseNetwork = false;                         // paths beginning with two backslashes
  String programFiles;                                // the program-files directory itself
  bool (*driveExists)(const String& path) = nullptr;  // whether the path's drive letter exists
};

// The first text check that refuses `dir`, in this order: not a valid absolute path (14), a network
// path when refused (66), a drive letter whose drive does not exist (16), 3 characters or fewer
// (17), the program-files directory (18, trailing backslashes ignored, any case). 0 when none does.
int32_t DirectoryRefusal(const String& dir, const DirectoryRules& rules);

// The bytes the archive's files take on a drive with `clusterSize`-byte clusters: each size
// rounded up to whole clusters (no rounding when the cluster size is unknown, 0 or below).
uint64_t NeededSpace(const ArchiveHeader& header, int32_t clusterSize);

// Whether `needed` bytes do not fit into `freeBytes`; a negative (unknown) free size never does.
// Exactly as much free space as needed counts as too little.
bool SpaceTooSmall(uint64_t needed, int64_t freeBytes);

// The box for a directory that cannot be created: message 25, CR LF, `dir`, CR LF CR LF, and the
// system's error text without its trailing white space.
String CreationFailureText(const String& dir, const String& systemError);

#endif
