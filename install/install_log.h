// install/install_log.h: the two texts every installation action appends to, and the completion
// step that tells the user how the run went and appends them to "Install.LOG" in UninstallDir.
//
// InstallLogText collects facts (CR LF lines), ErrorReport the failures the user must see; both
// start empty and are held by the installation run for the whole process. The block layout is
// plain text (install/install_log.cpp); the boxes and the file are Win32 (install_log_win32.cpp).
#ifndef INSTALL_INSTALL_LOG_H
#define INSTALL_INSTALL_LOG_H

#include "core/date_time.h"
#include "core/string.h"

extern String InstallLogText;
extern String ErrorReport;

extern const char kInstallLogName[];  // "Install.LOG"
extern const char kLogDateFormat[];   // "d-M-yy h:ii:ssap"
const double kInstallerVersion = 16.0;

// What the block's header says about the installation.
// The texts are borrowed from where they live for as long as the block is composed.
struct LogBlockHeader {
  const char* productName = "";
  DateTime installDate;
  bool showInstallType = false;  // ProductFlags bit 2: an "Install type:" line
  bool reinstall = false;
  const char* installDir = "";
  const char* displayVersion = "";  // no "Product version:" line when blank
};

// The block appended to the log: the header lines, an empty line, `logText` and an empty line when
// it is not blank, then `report` as it stands.
String ComposeLogBlock(const LogBlockHeader& header, const String& logText, const String& report);

// The offer of the log at `logPath` after a run with errors: message 40 formatted with the path
// (MessageWith: shown as written when its one conversion is not "%s").
String ViewLogQuestion(const String& logPath);

// Whether a block is written: always with `alwaysWrite` (ProductFlags bit 6), else only when the
// report held errors when the completion step began.
bool ShouldWriteLogBlock(bool alwaysWrite, bool reportWasEmpty);

// The completion step: with `ask`, a report with errors offers the log (messages 40 and 41) and an
// empty one shows the completion message (42 and 43) and is logged as message 43 and two line ends;
// then the block goes to the end of the log (ten attempts), and the log is opened when the user asked
// for it and the block was written. No box in automatic mode. A log that cannot be written is not
// reported. The caller's report stays as it was, so it still tells whether the run was clean.
void FinishLog(bool reinstall, bool ask, const String& report);

// The writer of the boxes a run did not show (process/unshown_messages.h): a block with them goes
// to the log, in the uninstall folder once the run has settled it, before that in the temporary
// folder. A quiet run's completion step always writes its block, those boxes included.
void WriteUnshownMessagesToLog();

#endif
