// archive/volume_files.h: the volume files beside the installer as the volume loop's source
// (archive/stream_assembly.h), asked for with the volume prompt (message 26, after message 30 once
// a volume was refused), which also says why a file that is there cannot be used. Win32 only.
#ifndef ARCHIVE_VOLUME_FILES_H
#define ARCHIVE_VOLUME_FILES_H

#include <stdint.h>

#include "archive/file_data.h"
#include "archive/stream_assembly.h"
#include "core/disk_file.h"
#include "core/string.h"

class VolumeFiles {
 public:
  // `showProgress`: each next volume moves the progress bar (VolumeLoadProgress); a second pass
  // over the volumes, while the files are written, leaves the bar to the file loop.
  VolumeFiles(int32_t dataSize, FileDataPrompts& prompts, bool showProgress = true)
      : dataSize(dataSize), prompts(prompts), showProgress(showProgress) {}
  VolumeFiles(const VolumeFiles&) = delete;
  VolumeFiles& operator=(const VolumeFiles&) = delete;

  void NextVolume(int32_t number, int32_t missing);
  VolumeOpening Open(int32_t number, int64_t& size);
  bool Read(void* destination, int32_t n) { return file.ReadBlock(destination, n); }
  void Close() { file.Close(); }
  // The prompt returns when the search goes on (the user may also end the installation there).
  bool LookAgain(int32_t number, VolumeProblem problem, int32_t attempt);
  // The path of the volume opened or looked for last.
  const String& Path() const { return path; }

 private:
  int32_t dataSize;
  FileDataPrompts& prompts;
  bool showProgress;
  DiskFile file;
  String path;
};

#endif
