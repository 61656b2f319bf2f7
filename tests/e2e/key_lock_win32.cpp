// tests/e2e/key_lock_win32.cpp: takes every access to a key of HKEY_LOCAL_MACHINE away, for the
// scenarios of a registry key the installer or uninstaller cannot open.
//   key_lock SUBKEY      e.g. Software\Microsoft\Windows\CurrentVersion\SharedDLLs
// The key (created when missing) gets an empty access list, which grants nobody anything; its
// owner, wine's administrator, could still give access back. Exit code 0, or 1 on failure.
#include <windows.h>

#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: key_lock SUBKEY\n");
    return 1;
  }
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, argv[1], 0, nullptr, 0, WRITE_DAC, nullptr,
                                &key, nullptr);
  if (result != ERROR_SUCCESS) {
    fprintf(stderr, "key_lock: cannot open %s (%ld)\n", argv[1], result);
    return 1;
  }
  ACL empty;
  SECURITY_DESCRIPTOR descriptor;
  bool made = InitializeAcl(&empty, sizeof(empty), ACL_REVISION) &&
              InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
              SetSecurityDescriptorDacl(&descriptor, TRUE, &empty, FALSE);
  result = made ? RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) : ERROR_INVALID_ACL;
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    fprintf(stderr, "key_lock: cannot set the access list of %s (%ld)\n", argv[1], result);
    return 1;
  }
  return 0;
}
