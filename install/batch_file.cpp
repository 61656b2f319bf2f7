// install/batch_file.cpp: the batch file's text and the interpreter's command line.
#include "install/batch_file.h"

#include <string.h>

#include "core/batch_pauses.h"
#include "core/text_search.h"

const char kBatchFileName[] = "XARUBAT.BAT";

namespace {

// The variables defined after InstallDir and InstallDrive, in the file's order. The temporary and
// Windows directories have no line.
const PathVariable kSetLineOrder[] = {
    kUninstallDirVariable,    kSharedDirVariable,        kInstallerFilepathVariable,
    kInstallerDirVariable,    kInstallerFilenameVariable, kInstallerDriveVariable,
    kSystemDirVariable,       kDeviceDirVariable,        kMediaDirVariable,
    kFavoritesDirVariable,    kFavoritesAllDirVariable,  kFontDirVariable,
    kDesktopDirVariable,      kDesktopAllDirVariable,    kDocumentDirVariable,
    kDocumentAllDirVariable,  kProgramsDirVariable,      kStartMenuDirVariable,
    kStartMenuAllDirVariable, kSMProgramsDirVariable,    kSMProgramsAllDirVariable,
    kStartupDirVariable,      kStartupAllDirVariable,    kBootDriveVariable,
    kCommonDirVariable,       kInetpubVariable,          kAppDataDirVariable,
    kAppDataAllDirVariable,
};

// "SET <name>=<value>\r\n"; the name is the variable's without its '%' signs, and the installer's
// drive takes its colon.
void AppendSetLine(String& text, PathVariable variable, const String& value) {
  const char* name = kPathVariableNames[variable];
  const char* colon = variable == kInstallerDriveVariable && !value.IsEmpty() ? ":" : "";
  text.AppendFormat("SET %.*s=%s%s\r\n", static_cast<int>(strlen(name)) - 2, name + 1, value.Text(),
                    colon);
}

}  // namespace

String BuildBatchText(const PathVariableValues& values, const String& directory,
                      const String& commands, bool stripPauses) {
  String text("@echo off\r\n");
  if (!directory.IsEmpty()) {
    AppendSetLine(text, kInstallDirVariable, directory);
    AppendSetLine(text, kInstallDriveVariable, DriveWithColon(directory));
  }
  for (PathVariable variable : kSetLineOrder) AppendSetLine(text, variable, values.value[variable]);
  String body(commands);
  if (stripPauses) StripPauses(body);
  text.Append(body);
  NormalizeLineEnds(text);
  return text;
}

String BatchCommandLine(const String& comSpec, const String& batchPath) {
  String line;
  line.Format("%s /e:%d /c \"%s\"", comSpec.Text(), kBatchEnvironmentSize, batchPath.Text());
  return line;
}
