// tests/e2e/access_list_win32.cpp: what Windows shows of each path given: its attribute bits in
// hex and its access list in the security descriptor string form, one line per path
// ("<path> <attributes> <list>"; "-" where the system shows none).
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <stdio.h>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    DWORD attributes = GetFileAttributesA(argv[i]);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    char* text = nullptr;
    if (GetNamedSecurityInfoA(argv[i], SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              nullptr, nullptr, &descriptor) == ERROR_SUCCESS) {
      ConvertSecurityDescriptorToStringSecurityDescriptorA(
          descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr);
    }
    printf("%s %lx %s\n", argv[i], static_cast<unsigned long>(attributes), text ? text : "-");
    if (text) LocalFree(text);
    if (descriptor) LocalFree(descriptor);
  }
  return 0;
}
