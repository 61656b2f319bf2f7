// tests/win32/type_library_test.cpp: a type library built from tests/e2e/test_library.idl,
// registered below HKEY_CLASSES_ROOT\TypeLib and unregistered again.
#include "install/type_library.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "tests/win32/registry_test_key.h"
#include "tests/win32/scratch_folder.h"

namespace {

// Runs a real type library through registration and unregistration and looks at the registry after
// each step, then checks that absent and damaged files are refused. Each test works in its own
// ScratchFolder, but the registry key is shared by the whole machine or user, so the first test
// deletes it both before and after its work.
const char kLibraryKey[] = "TypeLib\\{6D1E7C2A-3B49-4F0E-9A51-58C0B1D2E3F4}";

// The library from the build folder (XARU_BUILD), copied into the test's folder.
std::string CopyOfTestLibrary(const ScratchFolder& folder) {
  const char* build = getenv("XARU_BUILD");
  std::string unixPath = std::string(build ? build : ".") + "/test_library.tlb";
  std::string content;
  // The build folder is a Linux path: wine maps it below the Z: drive.
  std::string windowsPath = "Z:" + unixPath;
  // With XARU_BUILD set to /build the path becomes Z:\build\test_library.tlb.
  for (char& c : windowsPath) c = c == '/' ? '\\' : c;
  content = GetFile(windowsPath);
  std::string copy = folder.Join("test library.tlb");
  // An empty result means the library could not be read or copied, and the caller stops on it.
  if (content == "<missing>" || !PutFile(copy, content)) return std::string();
  return copy;
}

TEST(TypeLibraryTest, RegisterThenUnregister) {
  ScratchFolder folder;
  std::string path = CopyOfTestLibrary(folder);
  ASSERT_FALSE(path.empty()) << "test_library.tlb is missing from the build folder";
  // Keys left by an interrupted run would otherwise satisfy the registration check below.
  DeleteRawTree(HKEY_CLASSES_ROOT, kLibraryKey);
  ASSERT_TRUE(RegisterTypeLibrary(String(path.c_str())));
  EXPECT_TRUE(RawKeyExists(HKEY_CLASSES_ROOT, std::string(kLibraryKey) + "\\2.3"));
  // Below the version, 0 is the language-neutral locale and win32 the platform; that key's default
  // value holds the library's path.
  RawValue win32 = GetRawValue(HKEY_CLASSES_ROOT, std::string(kLibraryKey) + "\\2.3\\0\\win32", "");
  EXPECT_EQ(std::string(win32.data.c_str()), path);
  ASSERT_TRUE(UnregisterTypeLibrary(String(path.c_str())));
  EXPECT_FALSE(RawKeyExists(HKEY_CLASSES_ROOT, std::string(kLibraryKey) + "\\2.3"));
  DeleteRawTree(HKEY_CLASSES_ROOT, kLibraryKey);
}

TEST(TypeLibraryTest, MissingOrDamagedFileFailsWithAReason) {
  ScratchFolder folder;
  // Clears any earlier error, so the nonzero code checked below has to come from the failed
  // registration.
  SetLastError(0);
  EXPECT_FALSE(RegisterTypeLibrary(folder.JoinString("missing.tlb")));
  EXPECT_NE(GetLastError(), 0u);
  // This file exists, so the refusal must come from its contents.
  ASSERT_TRUE(PutFile(folder.Join("damaged.tlb"), "not a type library at all"));
  EXPECT_FALSE(RegisterTypeLibrary(folder.JoinString("damaged.tlb")));
  EXPECT_FALSE(UnregisterTypeLibrary(folder.JoinString("damaged.tlb")));
}

}  // namespace
