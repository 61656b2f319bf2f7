// install/batch_file.cpp: the batch file's text and the interpreter's command line.
#include "install/batch_file.h"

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

// "SET <name>=<value>\r\n"; the name is the variable's without its '%' signs.
void AppendSetLine(String& text, const char* variable, const String& value) {
  String name(variable);
  name.StripFirst('%');
  name.StripLast('%');
  text.Append("SET ");
  text.Append(name);
  text.Append('=');
  text.Append(value);
  text.Append("\r\n");
}

// The value a SET line gives: the installer's drive with its colon, every other value as it is.
String SetLineValue(const PathVariableValues& values, PathVariable variable) {
  const String& value = values.value[variable];
  if (variable != kInstallerDriveVariable || value.IsEmpty()) return value;
  return value + ":";
}

}  // namespace

String BuildBatchText(const PathVariableValues& values, const String& directory,
                      const String& commands, bool stripPauses) {
  String text("@echo off\r\n");
  if (!directory.IsEmpty()) {
    AppendSetLine(text, kPathVariableNames[kInstallDirVariable], directory);
    AppendSetLine(text, kPathVariableNames[kInstallDriveVariable], DriveWithColon(directory));
  }
  for (PathVariable variable : kSetLineOrder) {
    AppendSetLine(text, kPathVariableNames[variable], SetLineValue(values, variable));
  }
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
