// install/file_loop_win32.cpp: RunFileLoop over the stream, placing and writing each entry.
#include "install/file_loop.h"

#include "archive/archive_header.h"
#include "archive/file_data.h"
#include "archive/install_settings.h"
#include "archive/messages.h"
#include "archive/section_cursor.h"
#include "core/directories.h"
#include "core/fatal.h"
#include "core/path_text.h"
#include "core/system_error.h"
#include "install/entry_spool.h"
#include "install/extracted_file.h"
#include "install/file_destination.h"
#include "install/font_registration.h"
#include "install/fonts.h"
#include "install/install_log.h"
#include "install/placement.h"
#include "install/removal_list.h"
#include "install/shared_files.h"
#include "install/write_failure.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "ui/progress_window.h"

Vector<ShortcutRecord> FileShortcutRecords;

namespace {

// The directory the loop made last: files of one folder follow each other, and each check of a
// directory takes several calls into the system.
String madeDirectory;

// Room for an entry's texts before its data: an entry is read once the unpacking has passed its
// data by this much (or, should its texts be longer, the whole stream).
const int32_t kEntryTextRoom = 64 * 1024;

// Reads entry `index` at PayloadCursor once its bytes are unpacked (or out of the ring).
int32_t ReadNextEntry(int32_t index, FileEntry& entry, EntrySpool& spool) {
  uint32_t size = OwnArchiveHeader.FileSize(index);
  if (ReadsThroughRing()) return ReadRingEntry(size, entry, spool);
  int32_t at = PayloadCursor.Offset();
  int64_t needed = static_cast<int64_t>(at) + size + kEntryTextRoom;
  int32_t ready = needed < FileData.length ? static_cast<int32_t>(needed) : FileData.length;
  AwaitFileData(ready);
  SectionCursor unpacked;
  unpacked.Reset(PayloadCursor.Position(), ready - at);
  int32_t code = ReadFileEntry(unpacked, size, entry);
  if (code == kCodeEntryPastStream && ready < FileData.length) {
    AwaitFileData(FileData.length);
    entry = FileEntry();
    unpacked.Reset(PayloadCursor.Position(), PayloadCursor.Remaining());
    code = ReadFileEntry(unpacked, size, entry);
  }
  if (code == kEntryRead) PayloadCursor.Skip(unpacked.Offset());
  return code;
}

// Makes the destination's directory (unless it is InstallDir itself, or was made for the entry
// before); false, reported, when that fails.
bool MakeDirectoryOf(const FileEntry& entry, const String& destination) {
  String directory = DirectoryOf(destination);
  if (directory.Compare(Process.InstallDir, false, String::kAll) == 0) return true;
  if (!directory.Equals(madeDirectory) && !CreateDirectoryTree(directory)) {
    ErrorReport.AppendFormat(kDirectoryFailedFormat, MessageText(25).Text(), directory.Text(),
                             LastErrorText().Text(), destination.Text());
    return false;
  }
  madeDirectory = directory;
  if (RecordsForRemoval(entry)) {
    AddRemovalEntry(directory, kRemoveDirectory);
  }
  return true;
}

void ReportPlaced(const FileEntry& entry, const String& destination) {
  String line = PlacedLine(entry.FileName, destination);
  if (!Settings.ProductFlags.Has(kFlagNoFileStatus)) PaceStatus(line.Text());
  if (!Settings.ProductFlags.Has(kFlagLogEachFile)) return;
  InstallLogText.Append(line);
  InstallLogText.Append("\r\n");
}

void PlaceEntry(FileEntry& entry, EntrySpool& spool) {
  Destination destination = ResolveDestination(entry);
  const String& path = destination.path;
  if (RefusedDestination(destination, MessageText(31), ErrorReport)) return;
  AddSharedEntry(entry, path);
  PlacementOutcome outcome = PlacementDecision(entry, path);
  if (!outcome.place) return;
  // The record stands even when writing fails below.
  if (MakesShortcutRecord(entry)) FileShortcutRecords.Append(FileShortcutRecord(entry, path));
  if (destination.createDirectories && !MakeDirectoryOf(entry, path)) return;
  // Recorded before writing, whatever the outcome.
  if (RecordsForRemoval(entry)) AddRemovalEntry(path, kRemoveFile);
  if (spool.Failed() != 0) {
    ErrorReport.Append(WriteFailureHead(MessageText(31), path, SystemErrorText(spool.Failed())));
    return;
  }
  if (!WriteExtractedFile(path, spool.Content(entry), entry.Stamp, ErrorReport, entry.Attributes,
                          outcome.existedBefore)) {
    return;
  }
  bool permanent = entry.Has(kPermanent);
  if (entry.Kind == kFontsFolder) RegisterFont(entry.Caption, entry.FileName, permanent);
  ReportPlaced(entry, path);
}

}  // namespace

void RunFileLoop() {
  ClearSharedLists();
  FileShortcutRecords.Clear();
  FontsText.Clear();
  FontAdded = false;
  madeDirectory.Clear();
  const ArchiveHeader& header = OwnArchiveHeader;
  for (int32_t i = 0; i < header.fileCount; ++i) {
    // The window sees the files at a human rate, not once per file.
    PaceProgress(FileLoopProgress(i, header.fileCount));
    FileEntry entry;
    EntrySpool spool;
    int32_t code = ReadNextEntry(i, entry, spool);
    if (code != kEntryRead) CorruptArchive(code);
    ShowPacedProgress();
    PlaceEntry(entry, spool);
  }
  FinishFileData();
  FlushPacedProgress();  // the last file's line stays on the status line
  if (FontAdded) BroadcastFontChange();
  SetProgress(87);
}
