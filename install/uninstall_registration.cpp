// install/uninstall_registration.cpp: the texts of the uninstall key that do not need the system.
#include "install/uninstall_registration.h"

const char kUninstallKeyError[] =
    "Unable to save the uninstall information to the registry.  Uninstall will not work properly.\r\n\r\n";
const char kInstallDateFormat[] = "m/d/y h:ii:ssap";

String UninstallCommand(const String& uninstallerPath, const String& arguments, bool quiet) {
  String command(uninstallerPath);
  command.Quote();
  command.Append(quiet ? " /a " : " ");
  command.Append(arguments);
  return command;
}

bool VersionNumbers(const String& displayVersion, int32_t& major, int32_t& minor) {
  int32_t dot = displayVersion.FindChar('.');
  if (dot < 0) return false;
  major = displayVersion.FirstInt();
  int32_t index = dot + 1;
  // A version ending in its dot has minor 0, not the parser's out-of-range mark.
  minor = index < displayVersion.Length() ? displayVersion.ParseIntAt(index) : 0;
  return true;
}
