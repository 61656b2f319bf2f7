// core/registry_key.h: RegistryKey, the one door to the Windows registry: a cursor over a stack of
// open keys with typed value reads, writes that can turn into deletions, and recursive deletion.
//
// Keys are opened with full access and without a registry-view flag, so a 32-bit program on 64-bit
// Windows sees the 32-bit view. Nothing here shows a message: a read that fails leaves the caller's
// default, a write that fails returns false and changes nothing. Each successful Open pushes the key
// that was current; Close pops it back; the destructor closes everything this object opened.
#ifndef CORE_REGISTRY_KEY_H
#define CORE_REGISTRY_KEY_H

#include <stdint.h>

#include "core/settings_store.h"
#include "core/string.h"
#include "core/variant.h"

// Declared as <windows.h> declares it, so the header compiles on the host too.
struct HKEY__;
typedef HKEY__* RegistryHandle;

template <typename T>
class Vector;

// Who is told before RegistryKey changes the registry (the installation run's journal,
// install/journal_writer.h). A key's path is its root's short name ("HKLM", "HKCU", "HKCR", "HKU")
// and the path below it; a key whose path is not known (opened below another object's handle) is
// changed without a word.
struct RegistryWatch {
  // Before the value `name` of the key `key` at `keyPath` is written or deleted.
  void (*valueChanging)(const String& keyPath, RegistryHandle key, const char* name);
  // Before the key at `keyPath`, which does not exist, is created (with its missing parents).
  void (*keyCreating)(const String& keyPath);
};

class RegistryKey : public SettingsStore {
 public:
  // The flag word of the registry operations.
  static constexpr uint32_t kDeleteWhenEmpty = 0x8;   // writing an empty or zero value deletes it
  static constexpr uint32_t kOnlyIfEmpty = 0x20;      // DeleteKey refuses a key with subkeys or values
  static constexpr uint32_t kOpenOnly = 0x40;         // Open never creates
  static constexpr uint32_t kBinaryType = 0x80;       // texts are written as REG_BINARY
  static constexpr uint32_t kExpandableType = 0x100;  // texts are written as REG_EXPAND_SZ
  // Results of Open.
  static constexpr int32_t kOpenFailed = 0;
  static constexpr int32_t kOpened = 1;
  static constexpr int32_t kCreated = 2;
  // Results of the deletions.
  static constexpr int32_t kDeleted = 1;
  static constexpr int32_t kNoKey = 2;        // no key is open, no name was given, or nothing to delete
  static constexpr int32_t kDeleteFailed = 3;
  static constexpr int32_t kNotEmpty = 4;     // refused by kOnlyIfEmpty
  // RegEnumKeyA's name buffer in ListSubkeys.
  static constexpr int32_t kSubkeyNameBuffer = 200;
  // RegQueryValueExA's first buffer in ReadValue; longer values take a second query.
  static constexpr int32_t kFirstValueBuffer = 32;

  RegistryKey() : current(nullptr), saved(nullptr) {}
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() override;

  // The open key, or null when none is open.
  RegistryHandle Current() const { return current; }

  // ---- Keys ----
  // Opens `path` below `parent` (a root key or Current()); with kOpenOnly only an existing key,
  // else creating it. An empty path opens a second handle to `parent`. Returns kOpened, kCreated,
  // or kOpenFailed (nothing changes).
  int32_t Open(RegistryHandle parent, const char* path, uint32_t flags);
  // Open of "Software\" + path below HKEY_CURRENT_USER (`perUser`) or HKEY_LOCAL_MACHINE.
  int32_t OpenSoftware(const char* path, bool perUser, uint32_t flags);
  // Open below the current key; kOpenFailed when no key is open.
  int32_t OpenChild(const char* name, uint32_t flags);
  // Closes the current key (if any) and makes the one before it current again.
  void Close();
  // Closes every key this object opened.
  void CloseEverything();
  // Whether `path` exists below `root` (false for a null or empty path).
  static bool KeyExists(RegistryHandle root, const char* path);
  static bool SoftwareKeyExists(const char* path, bool perUser);
  // The current key's number of subkeys; -1 when no key is open or the query fails.
  int32_t SubkeyCount() const;
  bool HasSubkeys() const { return SubkeyCount() > 0; }
  // True when no key is open, when the query fails, or when the key has no subkeys and no values.
  bool IsEmptyKey() const;
  // True when the child cannot be opened or is an empty key.
  bool ChildIsEmpty(const char* name);
  // Appends the names of the current key's subkeys to `names` and returns how many; afterwards the
  // last-error code is 0 when the list ended normally, else the failure's code.
  int32_t ListSubkeys(Vector<String>& names) const;

  // ---- Values (false when no key is open) ----
  bool ValueExists(const char* name) const;
  // kDeleted, kDeleteFailed, or kNoKey without a key.
  int32_t DeleteValue(const char* name);
  // REG_DWORD; with kDeleteWhenEmpty a 0 deletes the value and counts as success.
  bool WriteDword(const char* name, uint32_t value, uint32_t flags);
  // The text's bytes without its terminator, as REG_SZ, REG_EXPAND_SZ or REG_BINARY by `flags`;
  // with kDeleteWhenEmpty an empty text deletes the value (true only when it was deleted).
  bool WriteTextValue(const char* name, const char* text, uint32_t flags);
  bool WriteTextValue(const char* name, const String& text, uint32_t flags);
  // An empty Variant, or a zero one with kDeleteWhenEmpty, deletes the value (true); an integer is
  // written as REG_DWORD of its low 32 bits; anything else as WriteTextValue of its text form.
  bool WriteValue(const char* name, const Variant& value, uint32_t flags);
  // A string, expandable string or list as text without its final terminator, binary data as text
  // of all its bytes, a 4-byte REG_DWORD as an unsigned integer. False (value unchanged) when
  // nothing was read: no key, no such value, another type, or a failed query.
  bool ReadValue(const char* name, Variant& value) const;
  // ReadValue converted; `fallback` when nothing was read.
  bool ReadBool(const char* name, bool fallback) const;
  int32_t ReadInt(const char* name, int32_t fallback) const;
  String ReadString(const char* name, const char* fallback) const;
  // The same text into `out`, empty when nothing was read (the caller makes no temporary).
  void ReadText(const char* name, String& out) const;

  // ---- Raw values, for putting a value back as it was ----
  // The value's type and bytes; false when there is no such value or it cannot be read.
  static bool ReadRawValue(RegistryHandle key, const char* name, uint32_t& type, String& data);
  // Writes the bytes with that type into the current key; false without a key or on failure.
  bool WriteRawValue(const char* name, uint32_t type, const String& data);

  // ---- The watch ----
  // Sets the watcher (null: none). The watcher's own reads are not watched.
  static void SetWatch(const RegistryWatch* watch);
  // The root a path's short name stands for, with the rest of the path after its backslash; null
  // for a path of no known root.
  static RegistryHandle RootOfPath(const String& keyPath, String& rest);

  // ---- Deletion and path forms ----
  // Deletes the child `name` with its whole subtree (kOnlyIfEmpty: only when it is empty, at every
  // level). kDeleted, kDeleteFailed, kNotEmpty, or kNoKey without a key or name.
  int32_t DeleteKey(const char* name, uint32_t flags);
  // DeleteKey of every subkey of the current key, listed first. kNoKey when there were none,
  // kDeleted when all went, kDeleteFailed when any stayed.
  int32_t DeleteSubkeys(uint32_t flags);
  // DeleteKey(name) below root\parentPath (kNoKey when that cannot be opened).
  int32_t DeleteKeyUnder(RegistryHandle root, const char* parentPath, const char* name,
                         uint32_t flags);
  int32_t DeleteSoftwareKey(const char* parentPath, const char* name, bool perUser, uint32_t flags);
  // Deletes root\keyPath; kNoKey when the path names no key.
  int32_t DeleteKeyPath(RegistryHandle root, const char* keyPath, uint32_t flags);
  int32_t DeleteSoftwarePath(const char* path, bool perUser, uint32_t flags);
  // Opens root\keyPath (only kOpenOnly of `flags` counts) and reads the named value as text (empty
  // when missing). False, `out` unchanged, when the key cannot be opened.
  bool ReadKeyValue(RegistryHandle root, const char* keyPath, const char* valueName, String& out,
                    uint32_t flags);
  // `path` is a key path followed by the value's name; `out` is the value read (possibly empty), or
  // `fallback` when the path has no name or the key cannot be opened.
  void ReadValuePath(String& out, RegistryHandle root, const char* path, const char* fallback,
                     uint32_t flags);

  // ---- The store's faces ----
  // WriteValue (flags 0) when `writing`, else ReadValue.
  bool ExchangeValue(const char* name, Variant& value) override;
  // OpenChild without flags.
  bool EnterChild(const char* name) override;

 private:
  bool WriteTextBytes(const char* name, const char* data, int32_t size, uint32_t flags);
  // Tells the watcher, if any, of a change to the current key's value `name`.
  void BeforeValueChange(const char* name) const;
  // The path of `path` below `parent` (a root or the current key) into the empty `below`; it stays
  // empty when not known.
  void PathBelow(RegistryHandle parent, const char* path, String& below) const;

  // A key opened before the current one, made current again when the current one closes.
  struct SavedKey {
    SavedKey* below;
    RegistryHandle handle;
    String path;
  };

  RegistryHandle current;
  String currentPath;  // empty when not known
  SavedKey* saved;     // the keys below the current one, the last opened first
};

#endif
