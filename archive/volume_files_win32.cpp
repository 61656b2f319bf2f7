// archive/volume_files_win32.cpp: opening the volume files and the volume prompt.
#include "archive/volume_files.h"

#include <windows.h>

#include "archive/install_settings.h"
#include "core/own_path.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "process/message_pump.h"

// Looks for volume files in the installer's own directory and reports to the volume loop what it
// found. Open leaves the path it tried in `path`, from which LookAgain takes the drive letter and
// the name it shows, so LookAgain belongs after an Open.
void VolumeFiles::NextVolume(int32_t, int32_t missing) {
  if (showProgress) SetProgress(VolumeLoadProgress(dataSize, missing));
}

VolumeOpening VolumeFiles::Open(int32_t number, int64_t& size) {
  path = JoinOwnDirectory(VolumeFileName(Settings.VolumeBaseName, number));
  FileError error = file.Open(path, DiskFile::kReadExisting);
  if (error == kFileOpened) {
    size = file.Size();
    return kVolumeOpened;
  }
  if (error == kFileLocked) return kVolumeHeld;
  // A folder cannot be opened as a file, so its attributes are what distinguish it from an absent
  // volume.
  DWORD attributes = GetFileAttributesA(path.Text());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return kVolumeIsFolder;
  return kVolumeAbsent;
}

bool VolumeFiles::LookAgain(int32_t number, VolumeProblem problem, int32_t attempt) {
  // A wrong tag arrives as attempt 2 at once, a failed opening first as 1.
  String text = VolumePromptText(number, DriveLetter(path), attempt > 1);
  if (problem == kProblemHeld || problem == kProblemFolder) {
    // The reason is chosen from `problem`, not from the last system error, which other calls may
    // have changed by now.
    uint32_t reason = problem == kProblemHeld ? ERROR_SHARING_VIOLATION : ERROR_DIRECTORY;
    text.AppendFormat("\r\n\r\n%s\r\n%s", path.Text(), SystemErrorText(reason).Text());
  }
  prompts.AskForVolume(text);
  // The source never gives up: the loop goes on until a volume opens with the right tag or the
  // prompt ends the process.
  return true;
}
