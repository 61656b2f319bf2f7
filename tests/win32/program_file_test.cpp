// tests/win32/program_file_test.cpp: the program file under wine: opening with the file layer's codes,
// reads at absolute offsets, and the PE walk over the test program's own file.
#include "archive/program_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "archive/format.h"
#include "archive/payload.h"
#include "core/file_error.h"
#include "tests/win32/scratch_folder.h"

namespace {

TEST(ProgramFileTest, ReadsAtOffsetsAndReportsAMissingFileWithTheFileLayersCode) {
  ScratchFolder scratch;
  ASSERT_TRUE(PutFile(scratch.Join("data.bin"), "0123456789"));
  int32_t error = -1;
  String text;
  ASSERT_TRUE(OpenProgramFile(scratch.Join("data.bin").c_str(), error, text));
  EXPECT_EQ(ProgramFileSize(), 10);
  char bytes[4] = {0};
  EXPECT_TRUE(ReadProgramFile(6, bytes, 4));
  EXPECT_EQ(std::string(bytes, 4), "6789");
  EXPECT_TRUE(ReadProgramFile(0, bytes, 2));
  EXPECT_EQ(std::string(bytes, 2), "01");
  EXPECT_FALSE(ReadProgramFile(7, bytes, 4));
  EXPECT_FALSE(ReadProgramFile(-1, bytes, 1));
  EXPECT_TRUE(ReadProgramFile(10, bytes, 0));
  EXPECT_TRUE(SeekProgramFile(3));

  // Others may read the file while it is open.
  HANDLE other = CreateFileA(scratch.Join("data.bin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(other, INVALID_HANDLE_VALUE);
  CloseHandle(other);

  // Opening another file closes the first, also when the open fails.
  EXPECT_FALSE(OpenProgramFile(scratch.Join("missing.exe").c_str(), error, text));
  EXPECT_EQ(error, kFileNotFound);
  EXPECT_STREQ(text.Text(), FileErrorText(kFileNotFound));
  EXPECT_EQ(ProgramFileSize(), 0);
  EXPECT_FALSE(ReadProgramFile(0, bytes, 1));
}

TEST(ProgramFileTest, TheTestProgramOpensItselfAndCarriesNoPayload) {
  OpenOwnFile();
  char moduleName[MAX_PATH + 1] = {0};
  GetModuleFileNameA(nullptr, moduleName, MAX_PATH);
  HANDLE module = CreateFileA(moduleName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(module, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ProgramFileSize(), static_cast<int64_t>(GetFileSize(module, nullptr)));
  CloseHandle(module);

  PayloadLocation location;
  EXPECT_EQ(LocatePayloadInFile(location), kNoPayloadSection);
  const uint8_t* base = reinterpret_cast<const uint8_t*>(GetModuleHandleA(nullptr));
  EXPECT_EQ(location.headerOffset, *reinterpret_cast<const int32_t*>(base + kPeOffsetField));
  EXPECT_EQ(location.ownFileSize, ProgramFileSize());
}

}  // namespace
