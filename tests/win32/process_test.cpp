// tests/win32/process_test.cpp: RunProcess, ShortPath and ShellOpen under wine. The child that
// reports how it was started is the build's startup_probe.exe.
#include "core/process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/own_path.h"
#include "core/shell_open.h"
#include "core/short_path.h"
#include "tests/win32/scratch_folder.h"

namespace {

// The quotes keep the program's path in one piece when the build directory has a space in its
// name.
String ProbeCommand() {
  String command("\"");
  command.Append(JoinOwnDirectory("startup_probe.exe"));
  command.Append('"');
  return command;
}

// The show-window value the child was started with (255: none).
uint32_t ProbeShow(uint32_t flags) {
  // The probe passes its answer back as its exit code, so kRunWait is always added: without
  // waiting there is no exit code to read. The value is in the low byte.
  return RunProcess(ProbeCommand(), kRunWait | flags, String()) & 0xFF;
}

TEST(RunProcessTest, ResultCodes) {
  EXPECT_EQ(RunProcess(String(), kRunWait, String()), kRunNotStarted);
  EXPECT_EQ(RunProcess("C:\\no\\such\\program.exe", kRunWait, String()), kRunNotStarted);
  // The failed start must leave its error code for the caller to read with GetLastError.
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(RunProcess("cmd.exe /c exit 7", kRunWait, String()), 7u);
  EXPECT_EQ(RunProcess("cmd.exe /c exit 0", kRunWait | kRunHidden, String()), 0u);
  // The child exits with 7 here too, but without kRunWait the caller gets kRunNoExitCode.
  EXPECT_EQ(RunProcess("cmd.exe /c exit 7", 0, String()), kRunNoExitCode);
}

// The rows add one flag at a time: minimized beats hidden, and maximized beats both. With no flag
// the child must see no show value at all, which the probe reports as 255.
TEST(RunProcessTest, ShowWindowFlagsInTheirPrecedence) {
  const struct {
    uint32_t flags;
    uint32_t show;
  } cases[] = {
      {0, 255},
      {kRunHidden, SW_HIDE},
      {kRunMinimized | kRunHidden, SW_SHOWMINIMIZED},
      {kRunMaximized | kRunMinimized | kRunHidden, SW_SHOWMAXIMIZED},
  };
  for (const auto& c : cases) EXPECT_EQ(ProbeShow(c.flags), c.show) << c.flags;
}

TEST(RunProcessTest, RunsInTheGivenDirectory) {
  ScratchFolder scratch;
  EXPECT_EQ(RunProcess("cmd.exe /c cd > where.txt", kRunWait | kRunHidden, scratch.Path().c_str()),
            0u);
  // The command writes to a relative name, so the file's place and its content both prove the
  // child's working directory.
  EXPECT_EQ(GetFile(scratch.Join("where.txt")), scratch.Path() + "\r\n");
}

TEST(RunProcessTest, WaitWithPumpEmptiesTheQueue) {
  MSG message;
  // PostThreadMessageA fails for a thread that has no message queue yet, and this peek creates one
  // without removing anything.
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its queue
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER + 7, 0, 0));
  EXPECT_EQ(RunProcess("cmd.exe /c exit 3", kRunWait | kRunPumpMessages | kRunHidden, String()),
            3u);
  // The filter looks for just the posted message; finding none means the wait took it off the
  // queue while the child ran.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));
}

TEST(ShortPathTest, ShortFormsOfExistingPathsOnly) {
  ScratchFolder scratch;
  std::string longName = scratch.Join("a rather long file name.text");
  ASSERT_TRUE(PutFile(longName, "x"));
  String shortPath = ShortPath(longName.c_str());
  EXPECT_EQ(Str(shortPath).find(' '), std::string::npos) << Str(shortPath);
  // Reading the content through the short form proves that it still names the same file.
  EXPECT_EQ(GetFile(Str(shortPath)), "x");
  std::string missing = scratch.Join("missing file.text");
  // A path that does not exist has no short form, so it comes back unchanged, spaces included.
  EXPECT_EQ(Str(ShortPath(missing.c_str())), missing);
  EXPECT_TRUE(ShortPath(String()).IsEmpty());
}

TEST(ShellOpenTest, EmptyFileIsAnInvalidParameter) {
  EXPECT_FALSE(ShellOpen(String(), String(), String(), String()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(OpenDocument("C:\\no\\such\\document.xyz"));
}

}  // namespace
