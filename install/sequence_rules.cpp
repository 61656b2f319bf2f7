// install/sequence_rules.cpp: the install sequence's plain decisions.
#include "install/sequence_rules.h"

#include "archive/messages.h"
#include "core/file_version.h"
#include "core/path_text.h"

namespace {

// Turns facts handed in by the caller into message numbers, texts and yes-or-no answers, keeping
// no state between calls. ReinstallLeadMessage picks the number that ReinstallQuestionText can
// take as its lead; the directory checks and the space arithmetic stand on their own.
const int32_t kReinstallAgain = 3;
const int32_t kReinstallSameVersion = 4;
const int32_t kReinstallOlderInstalled = 5;
const int32_t kReinstallNewerInstalled = 6;
const int32_t kReinstallQuestion = 7;
const int32_t kCreationFailure = 25;
const int32_t kLongestDriveRoot = 3;

// Message `message`, CR LF, `directory`, CR LF CR LF, `rest`: the boxes that name a directory.
String BoxAboutDirectory(int32_t message, const String& directory, const String& rest) {
  String text = MessageText(message);
  text += "\r\n";
  text += directory;
  text += "\r\n\r\n";
  text += rest;
  return text;
}

}  // namespace

int32_t ReinstallLeadMessage(bool compareVersions, const String& previousVersion,
                             const String& displayVersion) {
  if (!compareVersions || previousVersion.IsBlank() || displayVersion.IsBlank()) {
    return kReinstallAgain;
  }
  int order = CompareVersions(previousVersion.Text(), displayVersion.Text());
  if (order == 0) return kReinstallSameVersion;
  return order < 0 ? kReinstallOlderInstalled : kReinstallNewerInstalled;
}

String ReinstallQuestionText(int32_t lead, const String& location) {
  return BoxAboutDirectory(lead, location, MessageText(kReinstallQuestion));
}

bool UpgradeWarningDue(const String& previousVersion, const String& upgradeFromVersion) {
  if (previousVersion.IsBlank()) return false;
  if (upgradeFromVersion.IsBlank()) return true;
  return CompareVersions(previousVersion.Text(), upgradeFromVersion.Text()) < 0;
}

int32_t DirectoryRefusal(const String& dir, const DirectoryRules& rules) {
  if (!IsValidPath(dir) || !IsAbsolute(dir)) return kRefuseInvalidPath;
  if (rules.refuseNetwork && dir.StartsWith("\\\\")) return kRefuseNetworkPath;
  // The test is skipped when DriveLetter gives 0 or no callback is set.
  if (DriveLetter(dir) != 0 && rules.driveExists && !rules.driveExists(dir)) {
    return kRefuseMissingDrive;
  }
  // "C:\" has 3 characters and stops here, while "C:\A" goes on. The root of a missing drive has
  // already been refused with 16.
  if (dir.Length() <= kLongestDriveRoot) return kRefuseDriveRoot;
  if (SamePathLoose(dir, rules.programFiles)) return kRefuseProgramFiles;
  return 0;
}

uint64_t NeededSpace(const ArchiveHeader& header, int32_t clusterSize) {
  uint64_t cluster = clusterSize > 0 ? static_cast<uint64_t>(clusterSize) : 1;
  uint64_t needed = 0;
  for (int32_t i = 0; i < header.fileCount; ++i) {
    uint64_t size = header.FileSize(i);
    // With 4096-byte clusters a 4097-byte file gives 8192 / 4096 = 2 clusters, so 8192 bytes; an
    // empty file adds nothing.
    needed += (size + cluster - 1) / cluster * cluster;
  }
  return needed;
}

bool SpaceTooSmall(uint64_t needed, int64_t freeBytes) {
  // The sign is tested before the cast, which would turn -1 into the largest uint64_t.
  return freeBytes >= 0 && needed >= static_cast<uint64_t>(freeBytes);
}

String CreationFailureText(const String& dir, const String& systemError) {
  String reason(systemError);
  reason.TrimRight();
  return BoxAboutDirectory(kCreationFailure, dir, reason);
}
