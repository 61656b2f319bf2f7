// install/journal_writer_win32.cpp: the journal file, its records and the commit.
#include "install/journal_writer.h"

#include <windows.h>

#include "core/admin_check.h"
#include "core/directories.h"
#include "core/file_removal.h"
#include "core/file_utils.h"
#include "core/path_access.h"
#include "core/path_text.h"
#include "core/private_directory.h"
#include "core/registry_key.h"
#include "install/replacement_names.h"
#include "install/replacement_staging.h"
#include "install/run_journal.h"
#include "process/process_state.h"

namespace {

struct OpenJournal {
  HANDLE file = nullptr;  // null while no journal is open: all zero, so no start-up code
  String path;
  String folder;
  Vector<String> createdDirectories;  // everything inside goes with them
  Vector<String> createdKeys;         // the same for registry keys
  Vector<String> backups;             // deleted by the commit
  Vector<String> copies;              // the same, in the journal folder
  String lastCopied;                  // the file of the last copy (one for a write's attempts)
  String lastFile;                    // the last new file recorded (one record for its attempts)
  String lastDirectory;               // the last new file's directory, and whether it lies
  bool lastDirectoryCovered = false;  //   inside a created one
};
OpenJournal journal;

// Writes the line; with `flush` it is on the disk before this returns.
void Record(const String& line, bool flush) {
  if (journal.file == nullptr) return;
  DWORD written = 0;
  WriteFile(journal.file, line.Data(), static_cast<DWORD>(line.Length()), &written, nullptr);
  if (flush) FlushFileBuffers(journal.file);
}

bool Covered(const String& directory) {
  for (const String& created : journal.createdDirectories) {
    if (PathInside(directory, created)) return true;
  }
  return false;
}

bool KeyCovered(const String& keyPath) {
  for (const String& created : journal.createdKeys) {
    if (PathInside(keyPath, created)) return true;
  }
  return false;
}

void WatchValue(const String& keyPath, RegistryHandle key, const char* name) {
  if (KeyCovered(keyPath)) return;
  uint32_t type = 0;
  String data;
  String typeText(kJournalAbsent);
  if (RegistryKey::ReadRawValue(key, name, type, data)) {
    typeText.Format("%u", static_cast<unsigned>(type));
  } else {
    data.Clear();
  }
  Record(JournalLine(kJournalValue, keyPath.Text(), name ? name : "", typeText.Text(),
                     HexOfBytes(data).Text()),
         true);
}

// Records the topmost level of `keyPath` that is missing: everything below it is the run's.
void WatchKey(const String& keyPath) {
  if (KeyCovered(keyPath)) return;
  String missing;
  RegistryHandle root = RegistryKey::RootOfPath(keyPath, missing);
  if (!root || missing.IsEmpty()) return;
  String rootName = keyPath.Substring(0, keyPath.Length() - missing.Length() - 1);
  for (;;) {
    int32_t cut = missing.FindLastChar('\\');
    if (cut <= 0) break;
    String parent = missing.Substring(0, cut);
    if (RegistryKey::KeyExists(root, parent.Text())) break;
    missing = parent;
  }
  String top = rootName + "\\" + missing;
  Record(JournalLine(kJournalKey, top.Text()), true);
  journal.createdKeys.Append(top);
}

const RegistryWatch kRegistryWatch = {WatchValue, WatchKey};

void StopWatching() {
  SetDirectoryCreationWatch(nullptr);
  RegistryKey::SetWatch(nullptr);
}

void RecordDirectory(const String& directory) {
  if (Covered(directory)) return;
  Record(JournalLine(kJournalDirectory, directory.Text()), true);
  journal.createdDirectories.Append(directory);
  journal.lastDirectory.Clear();
}

// Only a directory that is not there at all: one that merely cannot be entered is not the run's.
void WatchDirectory(const String& directory) {
  if (GetFileAttributesA(directory.Text()) == INVALID_FILE_ATTRIBUTES) RecordDirectory(directory);
}

void CloseFile() {
  if (journal.file == nullptr) return;
  CloseHandle(journal.file);
  journal.file = nullptr;
}

}  // namespace

// The next start of a run of the product carries out what a journal says with its own rights, so
// a journal must be out of reach of anyone with fewer: a run with the Administrators' rights keeps
// it in the Windows directory, where no other user can make a folder, in a folder that only the
// system and administrators may open; any other run in the temporary folder, the user's own.
bool PrivateJournals() { return IsUserAdministrator(false) && !Process.WindowsDir.IsEmpty(); }

String JournalFolder(const String& key) {
  const String& parent = PrivateJournals() ? Process.WindowsDir : Process.TempDir;
  if (parent.IsEmpty()) return String();
  return JoinPath(parent, JournalFolderName(key));
}

bool BeginJournal(const String& key) {
  if (key.IsEmpty()) return false;
  journal.folder = JournalFolder(key);
  if (journal.folder.IsEmpty()) return false;
  bool made = PrivateJournals() ? CreatePrivateDirectory(journal.folder)
                                : CreateDirectoryA(journal.folder.Text(), nullptr) != FALSE;
  // One left by a run that could not remove it is used again, never a link to another folder.
  if (!made && (GetLastError() != ERROR_ALREADY_EXISTS || !PlainDirectory(journal.folder))) {
    return false;
  }
  JoinPathTo(journal.path, journal.folder, kJournalFileName);
  // Others may read it, nobody may change or delete it while this run holds it: the start of
  // another run of the product leaves a live journal alone.
  HANDLE file = CreateFileA(journal.path.Text(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  journal.file = file;
  String header(kJournalHeader);
  header.Append("\r\n");
  // Not flushed: the first flushed record takes it to the disk, and a journal cut off before its
  // header announces nothing. One disk flush fewer before the first file.
  Record(header, false);
  SetDirectoryCreationWatch(WatchDirectory);
  RegistryKey::SetWatch(&kRegistryWatch);
  return true;
}

void JournalCreatedDirectory(const String& directory) {
  if (JournalIsOpen()) RecordDirectory(directory);
}

bool JournalIsOpen() { return journal.file != nullptr; }

void JournalNewFile(const String& path) {
  if (!JournalIsOpen()) return;
  String directory = DirectoryOf(path);
  if (!directory.Equals(journal.lastDirectory)) {
    journal.lastDirectory = directory;
    journal.lastDirectoryCovered = Covered(directory);
  }
  if (journal.lastDirectoryCovered || path.Equals(journal.lastFile)) return;
  journal.lastFile = path;
  // A process killed after this line leaves the file on record; only a power loss could lose it.
  Record(JournalLine(kJournalFile, path.Text()), false);
}

bool JournalMadeReplacement(const String& path, const String& temporary, String& backup) {
  if (!JournalIsOpen()) return false;
  backup = path + kBackupSuffix;
  // Names the run did not make are never taken over: that file is replaced without a backup.
  if (FileExists(backup)) return false;
  Record(JournalLine(kJournalReplaced, path.Text(), backup.Text(), temporary.Text()), false);
  journal.backups.Append(backup);
  return true;
}

void JournalStagedReplacement(const String& path, const String& backup, const String& temporary) {
  Record(JournalLine(kJournalReplaced, path.Text(), backup.Text(), temporary.Text()), false);
}

// Not flushed, like the replacements made in it: a kill finds it on record, and a disk flush here
// would keep nothing for a power loss that the unflushed replacement records after it lose anyway.
void JournalStagingFolder(const String& folder) {
  Record(JournalLine(kJournalStaging, folder.Text()), false);
}

bool JournalReplacement(const String& path, String& backup, String& temporary) {
  if (!JournalIsOpen()) return false;
  temporary = path + kTemporarySuffix;
  return !FileExists(temporary) && JournalMadeReplacement(path, temporary, backup);
}

void JournalRewrite(const String& path) {
  if (!JournalIsOpen()) return;
  if (!FileExists(path)) {
    JournalNewFile(path);
    return;
  }
  String backup;
  String temporary;
  // A rename, never a second link: the writer then makes a new file instead of writing into the
  // backup's bytes.
  if (StagingNames(path, temporary, &backup)) {
    JournalStagedReplacement(path, backup, temporary);
    MoveFileA(path.Text(), backup.Text());
  } else if (JournalReplacement(path, backup, temporary)) {
    MoveFileA(path.Text(), backup.Text());
  }
}

void JournalExistingFile(const String& path) {
  Record(JournalLine(kJournalExisting, path.Text()), false);
}

void JournalStaged(const String& temporary, const String& path) {
  Record(JournalLine(kJournalStaged, temporary.Text(), path.Text()), true);
}

void JournalFontResource(const String& file) {
  Record(JournalLine(kJournalFont, file.Text()), true);
}

void JournalRegistration(char kind, const String& path) {
  Record(JournalLine(kind, path.Text()), true);
}

bool JournalInPlaceChange(const String& path) {
  if (!JournalIsOpen() || Covered(DirectoryOf(path))) return true;
  if (path.Equals(journal.lastCopied)) return true;
  if (!FileExists(path)) {
    JournalNewFile(path);
    return true;
  }
  String copy;
  copy.Format("%d.old", journal.copies.Count() + 1);
  JoinPathTo(copy, journal.folder, copy);
  // The copy keeps the old times and attribute bits; it is on the disk before the record says so.
  if (!CopyFileA(path.Text(), copy.Text(), TRUE)) return false;
  HANDLE written = CreateFileA(copy.Text(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (written != INVALID_HANDLE_VALUE) {
    FlushFileBuffers(written);
    CloseHandle(written);
  }
  journal.copies.Append(copy);
  journal.lastCopied = path;
  Record(JournalLine(kJournalKeptCopy, path.Text(), copy.Text()), true);
  return true;
}

void JournalAttributes(const String& path) {
  if (!JournalIsOpen() || Covered(path)) return;
  DWORD attributes = GetFileAttributesA(path.Text());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  String bits;
  bits.Format("%lu", static_cast<unsigned long>(attributes));
  Record(JournalLine(kJournalAttributes, path.Text(), bits.Text()), true);
}

void JournalAccess(const String& directory) {
  if (!JournalIsOpen() || Covered(directory)) return;
  String descriptor;
  if (!ReadPathAccess(directory, descriptor)) return;
  Record(JournalLine(kJournalAccess, directory.Text(), HexOfBytes(descriptor).Text()), true);
}

void CommitJournal() {
  if (!JournalIsOpen()) return;
  StopWatching();
  // Once this record is on the disk a killed commit is finished, never undone.
  Record(JournalLine(kJournalCommit, "complete"), true);
  for (const String& backup : journal.backups) {
    if (!DeleteFileA(backup.Text())) RemoveFile(backup, 0);  // read-only ones too
  }
  for (const String& copy : journal.copies) RemoveFile(copy, 0);
  RemoveStagingFolders();
  CloseFile();
  DeleteFileA(journal.path.Text());
  RemoveDirectory(journal.folder);
}

String CloseJournalForUndo() {
  if (!JournalIsOpen()) return String();
  StopWatching();
  CloseFile();
  return journal.path;
}
