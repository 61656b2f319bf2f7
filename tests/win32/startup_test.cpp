// tests/win32/startup_test.cpp: the entry's Win32 helpers under wine: system defaults, the message
// pump, the step timing, the progress bar message and the owner of message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include "process/exit.h"
#include "process/message_pump.h"
#include "process/process_state.h"
#include "startup/system_defaults.h"
#include "ui/error_box.h"

namespace {

// A hidden window that records the last message WM_USER+2 it was sent and stays open on WM_CLOSE.
WPARAM lastProgress = 0;
int progressMessages = 0;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 2) {
    lastProgress = wParam;
    ++progressMessages;
    return 0;
  }
  if (message == WM_CLOSE) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "StartupTestWindow";
    registered = RegisterClassA(&windowClass) != 0;
  }
  return CreateWindowA("StartupTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                       GetModuleHandleA(nullptr), nullptr);
}

// Leaves the process state as a fresh start has it.
class StartupTest : public testing::Test {
 protected:
  void TearDown() override {
    if (Process.MainWindow) DestroyWindow(Process.MainWindow);
    Process.MainWindow = nullptr;
    CloseDialog();
    Process.AutomaticMode = false;
    while (PumpMessages()) {
    }
  }
};

TEST_F(StartupTest, SystemDefaultsNameRealDirectories) {
  InitSystemDefaults();
  char windowsDir[MAX_PATH];
  GetWindowsDirectoryA(windowsDir, MAX_PATH);
  EXPECT_STREQ(Process.WindowsDir.Text(), windowsDir);
  EXPECT_FALSE(Process.ComSpec.IsBlank());
  EXPECT_FALSE(Process.TempDir.IsEmpty());
  EXPECT_FALSE(Process.TempDir.LastIs('\\')) << Process.TempDir.Text();
  EXPECT_NE(GetFileAttributesA(Process.TempDir.Text()), INVALID_FILE_ATTRIBUTES);
  String comSpec(Process.ComSpec);
  comSpec.StripEnclosing('"');
  EXPECT_NE(GetFileAttributesA(comSpec.Text()), INVALID_FILE_ATTRIBUTES) << comSpec.Text();
}

TEST_F(StartupTest, PumpMessagesStopsAtAClose) {
  HWND window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(PumpMessages());
  PostMessageA(window, WM_NULL, 0, 0);
  EXPECT_FALSE(PumpMessages());
  PostMessageA(window, WM_CLOSE, 0, 0);
  PostMessageA(window, WM_NULL, 0, 0);
  EXPECT_TRUE(PumpMessages());
  MSG left;
  EXPECT_TRUE(PeekMessageA(&left, window, WM_NULL, WM_NULL, PM_NOREMOVE)) << "the rest stays queued";
  EXPECT_FALSE(PumpMessages());
  DestroyWindow(window);
}

TEST_F(StartupTest, SetProgressPostsToTheBar) {
  progressMessages = 0;
  EXPECT_FALSE(SetProgress(40));
  EXPECT_EQ(progressMessages, 0);
  Process.DialogWindow = MakeWindow();
  Process.ProgressBar = MakeWindow();
  EXPECT_FALSE(SetProgress(55));
  EXPECT_EQ(progressMessages, 1);
  EXPECT_EQ(lastProgress, 55u);
  DestroyWindow(Process.ProgressBar);
}

TEST_F(StartupTest, WaitStepTimeEndsEarlyWhenItMay) {
  HWND window = MakeWindow();
  // Automatic mode, a step already older than the wait, a tick count that went backwards, a close
  // message: each returns at once (a wrong loop would sleep for minutes).
  MarkStepStart();
  Process.AutomaticMode = true;
  WaitStepTime(600000);
  Process.AutomaticMode = false;
  Process.StepStartTick = GetTickCount() - 700000;
  WaitStepTime(600000);
  Process.StepStartTick = GetTickCount() + 700000;
  WaitStepTime(600000);
  MarkStepStart();
  PostMessageA(window, WM_CLOSE, 0, 0);
  WaitStepTime(600000);
  WaitStepTime(0);
  WaitStepTime(-5);
  DestroyWindow(window);
}

TEST_F(StartupTest, OwnerIsTheDialogElseTheMainWindow) {
  EXPECT_EQ(OwnerWindow(), nullptr);
  Process.MainWindow = MakeWindow();
  EXPECT_EQ(OwnerWindow(), Process.MainWindow);
  HWND dialog = MakeWindow();
  Process.DialogWindow = dialog;
  EXPECT_EQ(OwnerWindow(), dialog);
  CloseDialog();
  EXPECT_EQ(Process.DialogWindow, nullptr);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(OwnerWindow(), Process.MainWindow);
}

TEST_F(StartupTest, QuietBoxesShowNothing) {
  // Each of these would wait for a click if it showed a box.
  ErrorBox(nullptr);
  ErrorBox("");
  ErrorBox(" \r\n\t");
  Process.AutomaticMode = true;
  WarningBox("Disk %s is full", "C:");
}

}  // namespace
