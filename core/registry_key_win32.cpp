// core/registry_key_win32.cpp: RegistryKey on the advapi32 registry functions.
#include "core/registry_key.h"

#include <windows.h>

#include "core/path_text.h"
#include "core/vector.h"

namespace {

// Reads, writes and deletes registry keys and values through a cursor: `current` is the open key,
// `parents` what was current before each Open. Value calls work on `current`, so methods that need
// another key pair an Open with a Close, which brings the caller's key back. Deletion is a mutual
// recursion: DeleteKey opens a child, DeleteSubkeys lists its names and calls DeleteKey for each,
// and the emptied child is deleted after its Close. Reads turn raw data into a Variant in
// VariantFromData.
RegistryHandle SoftwareRoot(bool perUser) { return perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

String SoftwarePath(const char* path) { return String("Software\\") + path; }

// Lets a null text act as an empty one in strlen and in the key functions.
const char* TextOrEmpty(const char* text) { return text ? text : ""; }

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The length of a value's data as a text: one final zero byte of a text type is its terminator.
// (A value stored without one keeps all its bytes.)
int32_t TextLength(DWORD type, const char* data, DWORD size) {
  int32_t n = static_cast<int32_t>(size);
  // A list of 'a' and 'b' is stored as a, 0, b, 0, 0: 5 bytes that give a text of 4, with the zero
  // between the entries kept.
  if (IsTextType(type) && n > 0 && data[n - 1] == 0) --n;
  return n;
}

// The Variant a value's data gives; false for types the system does not read.
bool VariantFromData(DWORD type, const char* data, DWORD size, Variant& value) {
  if (type == REG_DWORD) {
    if (size != sizeof(DWORD)) return false;
    DWORD number;
    // Copied bytewise because a char buffer need not be aligned for a DWORD.
    memcpy(&number, data, sizeof(number));
    value.SetUnsigned(number);
    return true;
  }
  if (!IsTextType(type) && type != REG_BINARY) return false;
  value.SetText(String(data, TextLength(type, data, size)));
  return true;
}

const RegistryWatch* registryWatch = nullptr;

struct RootName {
  HKEY root;
  const char* name;
};
const RootName kRootNames[] = {{HKEY_LOCAL_MACHINE, "HKLM"},
                               {HKEY_CURRENT_USER, "HKCU"},
                               {HKEY_CLASSES_ROOT, "HKCR"},
                               {HKEY_USERS, "HKU"}};

const char* NameOfRoot(HKEY root) {
  for (const RootName& entry : kRootNames) {
    if (entry.root == root) return entry.name;
  }
  return nullptr;
}

}  // namespace

RegistryKey::~RegistryKey() { CloseEverything(); }

void RegistryKey::SetWatch(const RegistryWatch* watch) { registryWatch = watch; }

RegistryHandle RegistryKey::RootOfPath(const String& keyPath, String& rest) {
  for (const RootName& entry : kRootNames) {
    int32_t n = static_cast<int32_t>(strlen(entry.name));
    if (keyPath.Compare(entry.name, false, n) != 0) continue;
    if (keyPath.Length() != n && keyPath.CharAt(n) != '\\') continue;
    keyPath.CopyRange(rest, n + 1, String::kAll);
    return entry.root;
  }
  return nullptr;
}

void RegistryKey::PathBelow(RegistryHandle parent, const char* path, String& below) const {
  if (const char* root = NameOfRoot(parent)) {
    below = root;
  } else if (parent == current && current) {
    below = currentPath;
  }
  if (below.IsEmpty() || !path || !*path) return;
  below.Append('\\');
  below.Append(path);
}

void RegistryKey::BeforeValueChange(const char* name) const {
  if (registryWatch && !currentPath.IsEmpty()) registryWatch->valueChanging(currentPath, current, name);
}

bool RegistryKey::ReadRawValue(RegistryHandle key, const char* name, uint32_t& type,
                               String& data) {
  DWORD kind = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &kind, nullptr, &size) != ERROR_SUCCESS) return false;
  char* bytes = data.Resize(static_cast<int32_t>(size));
  if (size > 0 && !bytes) return false;
  if (RegQueryValueExA(key, name, nullptr, &kind, reinterpret_cast<BYTE*>(bytes), &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  data.Resize(static_cast<int32_t>(size));
  type = kind;
  return true;
}

bool RegistryKey::WriteRawValue(const char* name, uint32_t type, const String& data) {
  if (!current) return false;
  BeforeValueChange(name);
  return RegSetValueExA(current, name, 0, type, reinterpret_cast<const BYTE*>(data.Data()),
                        static_cast<DWORD>(data.Length())) == ERROR_SUCCESS;
}

int32_t RegistryKey::Open(RegistryHandle parent, const char* path, uint32_t flags) {
  HKEY opened = nullptr;
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  LONG result;
  String openedPath;
  PathBelow(parent, path, openedPath);
  if (flags & kOpenOnly) {
    result = RegOpenKeyExA(parent, TextOrEmpty(path), 0, KEY_ALL_ACCESS, &opened);
  } else {
    if (registryWatch && path && *path && !openedPath.IsEmpty() && !KeyExists(parent, path)) {
      registryWatch->keyCreating(openedPath);
    }
    result = RegCreateKeyExA(parent, TextOrEmpty(path), 0, const_cast<char*>(""),
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &opened, &disposition);
  }
  if (result != ERROR_SUCCESS) return kOpenFailed;
  saved = new SavedKey{saved, current, static_cast<String&&>(currentPath)};
  current = opened;
  currentPath = static_cast<String&&>(openedPath);
  return disposition == REG_CREATED_NEW_KEY ? kCreated : kOpened;
}

int32_t RegistryKey::OpenSoftware(const char* path, bool perUser, uint32_t flags) {
  return Open(SoftwareRoot(perUser), SoftwarePath(path).Text(), flags);
}

int32_t RegistryKey::OpenChild(const char* name, uint32_t flags) {
  if (!current) return kOpenFailed;
  return Open(current, name, flags);
}

void RegistryKey::Close() {
  if (current) RegCloseKey(current);
  current = nullptr;
  currentPath.Clear();
  SavedKey* below = saved;
  if (!below) return;
  current = below->handle;
  currentPath = static_cast<String&&>(below->path);
  saved = below->below;
  delete below;
}

void RegistryKey::CloseEverything() {
  while (saved) Close();
}

bool RegistryKey::KeyExists(RegistryHandle root, const char* path) {
  if (!path || !*path) return false;
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

bool RegistryKey::SoftwareKeyExists(const char* path, bool perUser) {
  return KeyExists(SoftwareRoot(perUser), SoftwarePath(path).Text());
}

int32_t RegistryKey::SubkeyCount() const {
  if (!current) return -1;
  DWORD subkeys = 0;
  if (RegQueryInfoKeyA(current, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return -1;
  }
  return static_cast<int32_t>(subkeys);
}

bool RegistryKey::IsEmptyKey() const {
  if (!current) return true;
  DWORD subkeys = 0;
  DWORD values = 0;
  if (RegQueryInfoKeyA(current, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                       nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return true;
  }
  return subkeys == 0 && values == 0;
}

bool RegistryKey::ChildIsEmpty(const char* name) {
  // A missing child counts as empty, so DeleteKey with kOnlyIfEmpty goes on to RegDeleteKeyA and
  // answers kDeleteFailed, not kNotEmpty.
  if (OpenChild(name, kOpenOnly) == kOpenFailed) return true;
  bool empty = IsEmptyKey();
  Close();
  return empty;
}

int32_t RegistryKey::ListSubkeys(Vector<String>& names) const {
  if (!current) {
    // Tells a caller who gets 0 that no key was open, as opposed to a key without subkeys.
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  char name[kSubkeyNameBuffer];
  int32_t count = 0;
  for (;;) {
    // `count` is both the index asked for and the number of names found. Deleting subkeys inside
    // this loop would shift the indexes and skip names.
    LONG result = RegEnumKeyA(current, static_cast<DWORD>(count), name, kSubkeyNameBuffer - 1);
    if (result != ERROR_SUCCESS) {
      SetLastError(result == ERROR_NO_MORE_ITEMS ? 0 : static_cast<DWORD>(result));
      return count;
    }
    names.Append(String(name));
    ++count;
  }
}

bool RegistryKey::ValueExists(const char* name) const {
  if (!current) return false;
  return RegQueryValueExA(current, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

int32_t RegistryKey::DeleteValue(const char* name) {
  if (!current) return kNoKey;
  BeforeValueChange(name);
  return RegDeleteValueA(current, name) == ERROR_SUCCESS ? kDeleted : kDeleteFailed;
}

bool RegistryKey::WriteDword(const char* name, uint32_t value, uint32_t flags) {
  if (!current) return false;
  if ((flags & kDeleteWhenEmpty) && value == 0) {
    DeleteValue(name);
    return true;
  }
  DWORD data = value;
  BeforeValueChange(name);
  return RegSetValueExA(current, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                        sizeof(data)) == ERROR_SUCCESS;
}

bool RegistryKey::WriteTextValue(const char* name, const char* text, uint32_t flags) {
  const char* data = TextOrEmpty(text);
  // The text ends at its first zero byte here; the String overload passes its own length instead.
  return WriteTextBytes(name, data, static_cast<int32_t>(strlen(data)), flags);
}

bool RegistryKey::WriteTextValue(const char* name, const String& text, uint32_t flags) {
  return WriteTextBytes(name, text.Text(), text.Length(), flags);
}

bool RegistryKey::WriteTextBytes(const char* name, const char* data, int32_t size, uint32_t flags) {
  if (!current) return false;
  if ((flags & kDeleteWhenEmpty) && size == 0) return DeleteValue(name) == kDeleted;
  DWORD type = REG_SZ;
  if (flags & kBinaryType) {
    type = REG_BINARY;
  } else if (flags & kExpandableType) {
    type = REG_EXPAND_SZ;
  }
  BeforeValueChange(name);
  return RegSetValueExA(current, name, 0, type, reinterpret_cast<const BYTE*>(data),
                        static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

bool RegistryKey::WriteValue(const char* name, const Variant& value, uint32_t flags) {
  if (!current) return false;
  // An empty Variant deletes whatever the flags say; a zero needs kDeleteWhenEmpty.
  if (value.IsEmpty() || ((flags & kDeleteWhenEmpty) && value.IsZero())) {
    DeleteValue(name);
    return true;
  }
  if (value.IsInteger()) {
    // A zero meant for deletion has been handled above, so a 0 that arrives here is to be stored
    // and no flag is passed on.
    return WriteDword(name, static_cast<uint32_t>(value.ToInt32()), 0);
  }
  return WriteTextValue(name, value.ToText(), flags);
}

bool RegistryKey::ReadValue(const char* name, Variant& value) const {
  if (!current) return false;
  char buffer[kFirstValueBuffer];
  DWORD type = REG_NONE;
  DWORD size = sizeof(buffer);
  // On ERROR_MORE_DATA the call still sets `type` and `size`. A 40-byte text fails here with size
  // 40 and is fetched by the second query; one of 32 bytes or fewer is done at once.
  LONG result = RegQueryValueExA(current, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  if (result == ERROR_SUCCESS) return VariantFromData(type, buffer, size, value);
  if (result != ERROR_MORE_DATA) return false;
  // Too long for the first buffer: query again straight into a text of the reported size.
  if (!IsTextType(type) && type != REG_BINARY) return false;
  // A separate Variant takes the long data so that `value` stays unchanged if the second query
  // fails, for instance because the value has grown in between.
  Variant longer;
  char* data = longer.SetTextBuffer(static_cast<int32_t>(size));
  if (!data) return false;
  result = RegQueryValueExA(current, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  if (result != ERROR_SUCCESS || !VariantFromData(type, data, size, value)) return false;
  return true;
}

bool RegistryKey::ReadBool(const char* name, bool fallback) const {
  Variant value;
  return ReadValue(name, value) ? value.ToBool() : fallback;
}

int32_t RegistryKey::ReadInt(const char* name, int32_t fallback) const {
  Variant value;
  return ReadValue(name, value) ? value.ToInt32() : fallback;
}

String RegistryKey::ReadString(const char* name, const char* fallback) const {
  Variant value;
  return ReadValue(name, value) ? value.ToText() : String(fallback);
}

void RegistryKey::ReadText(const char* name, String& out) const { out = ReadString(name, ""); }

int32_t RegistryKey::DeleteKey(const char* name, uint32_t flags) {
  if (!current || !name || !*name) return kNoKey;
  if ((flags & kOnlyIfEmpty) && !ChildIsEmpty(name)) return kNotEmpty;
  // RegDeleteKeyA refuses a key that has subkeys, so the subtree goes first. The result of
  // DeleteSubkeys is not needed: if a subkey stayed, the final deletion fails and reports it.
  if (OpenChild(name, kOpenOnly) != kOpenFailed) {
    DeleteSubkeys(flags);
    // Has to happen before the deletion, because `name` is relative to the parent, which only
    // becomes current again here.
    Close();
  }
  return RegDeleteKeyA(current, name) == ERROR_SUCCESS ? kDeleted : kDeleteFailed;
}

int32_t RegistryKey::DeleteSubkeys(uint32_t flags) {
  Vector<String> names;
  // The names are collected in full before the first deletion, since the enumeration goes by
  // index.
  if (ListSubkeys(names) == 0) return kNoKey;
  int32_t result = kDeleted;
  for (int32_t i = 0; i < names.Count(); ++i) {
    // A failure is noted but does not stop the loop, so the remaining subkeys are still deleted.
    if (DeleteKey(names[i].Text(), flags) != kDeleted) result = kDeleteFailed;
  }
  return result;
}

int32_t RegistryKey::DeleteKeyUnder(RegistryHandle root, const char* parentPath, const char* name,
                                    uint32_t flags) {
  // kOpenOnly keeps a deletion from creating the parent it looks in.
  if (Open(root, parentPath, kOpenOnly) == kOpenFailed) return kNoKey;
  int32_t result = DeleteKey(name, flags);
  Close();
  return result;
}

int32_t RegistryKey::DeleteSoftwareKey(const char* parentPath, const char* name, bool perUser,
                                       uint32_t flags) {
  return DeleteKeyUnder(SoftwareRoot(perUser), SoftwarePath(parentPath).Text(), name, flags);
}

int32_t RegistryKey::DeleteKeyPath(RegistryHandle root, const char* keyPath, uint32_t flags) {
  String parent;
  String name;
  // 'Software\App\Key' splits into 'Software\App\' and 'Key'. A lone 'Key' leaves the parent
  // empty, and Open then gives a second handle to `root` itself.
  SplitPath(String(keyPath), parent, name);
  if (name.IsEmpty()) return kNoKey;
  return DeleteKeyUnder(root, parent.Text(), name.Text(), flags);
}

int32_t RegistryKey::DeleteSoftwarePath(const char* path, bool perUser, uint32_t flags) {
  // An empty `path` gives 'Software\', which has no name after its backslash, so the answer is
  // kNoKey and the Software key itself stays.
  return DeleteKeyPath(SoftwareRoot(perUser), SoftwarePath(path).Text(), flags);
}

bool RegistryKey::ReadKeyValue(RegistryHandle root, const char* keyPath, const char* valueName,
                               String& out, uint32_t flags) {
  if (Open(root, keyPath, flags & kOpenOnly) == kOpenFailed) return false;
  ReadText(valueName, out);
  Close();
  return true;
}

void RegistryKey::ReadValuePath(String& out, RegistryHandle root, const char* path,
                                const char* fallback, uint32_t flags) {
  String keyPath;
  String name;
  SplitPath(String(path), keyPath, name);
  // The name is tested first, so no key is opened or created for a path that ends in a backslash.
  if (name.IsEmpty() || !ReadKeyValue(root, keyPath.Text(), name.Text(), out, flags)) {
    out = fallback;
  }
}

bool RegistryKey::ExchangeValue(const char* name, Variant& value) {
  // Flags of 0 mean that a zero is stored as such, while an empty Variant still deletes the value.
  return writing ? WriteValue(name, value, 0) : ReadValue(name, value);
}

// Creates a missing child even when the store is being read; on success the child stays current
// until Close.
bool RegistryKey::EnterChild(const char* name) { return OpenChild(name, 0) != kOpenFailed; }
