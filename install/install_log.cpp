// install/install_log.cpp: the log block's text and the rule that decides whether it is written.
#include "install/install_log.h"

#include "archive/message_format.h"
#include "core/char_class.h"
#include "core/date_format.h"

String InstallLogText;
String ErrorReport;

const char kInstallLogName[] = "Install.LOG";
const char kLogDateFormat[] = "d-M-yy h:ii:ssap";

namespace {

// Empty, or whitespace only.
bool IsBlankText(const char* text) {
  while (IsWhitespace(*text)) ++text;
  return *text == 0;
}

}  // namespace

String ViewLogQuestion(const String& logPath) { return MessageWith(40, "s", logPath.Text()); }

String ComposeLogBlock(const LogBlockHeader& header, const String& logText, const String& report) {
  String block;
  block.AppendFormat("\r\nInstallation log for: %s\r\n", header.productName);
  block.AppendFormat("Install date: %s\r\n", FormatWithoutWords(header.installDate, kLogDateFormat).Text());
  if (header.showInstallType) {
    block.AppendFormat("Install type: %s\r\n", header.reinstall ? "Reinstall" : "New");
  }
  block.AppendFormat("Install location: %s\r\n", header.installDir);
  block.AppendFormat("Installer version: %.1f\r\n", kInstallerVersion);
  if (!IsBlankText(header.displayVersion)) {
    block.AppendFormat("Product version: %s\r\n", header.displayVersion);
  }
  block.Append("\r\n");
  if (!logText.IsBlank()) {
    block.Append(logText);
    block.Append("\r\n");
  }
  block.Append(report);
  return block;
}

bool ShouldWriteLogBlock(bool alwaysWrite, bool reportWasEmpty) {
  // The caller must test emptiness before it puts message 43 into an empty report, or a clean run
  // would count as one with errors. FinishLog also writes the block when unshown messages are
  // waiting.
  return alwaysWrite || !reportWasEmpty;
}
