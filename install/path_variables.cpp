// install/path_variables.cpp: the replacement of variables by values.
#include "install/path_variables.h"

#include "core/path_text.h"
#include "core/text_search.h"

int32_t ReplacePathVariables(String& text, const PathVariableValues& values) {
  int32_t replaced = 0;
  for (int32_t i = 0; i < kPathVariableCount; ++i) {
    replaced += ReplaceAll(text, kPathVariableNames[i], values.value[i], true);
  }
  return replaced;
}

bool NamesEmptyVariable(const String& text, const PathVariableValues& values) {
  // Replaced as ReplacePathVariables does, so a name that a value brings in counts too.
  String rest = text;
  for (int32_t i = 0; i < kPathVariableCount; ++i) {
    const char* name = kPathVariableNames[i];
    if (values.value[i].IsEmpty() && Find(rest, name, 0, kFindIgnoreCase) >= 0) return true;
    ReplaceAll(rest, name, values.value[i], true);
  }
  return false;
}

void AppendDriveWithColon(String& out, char letter) {
  if (letter == 0) return;
  out.Append(letter);
  out.Append(':');
}

String DriveWithColon(const String& path) {
  String drive;
  AppendDriveWithColon(drive, DriveLetter(path));
  return drive;
}
