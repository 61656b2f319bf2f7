// core/batch_pauses.cpp: StripPauses.
#include "core/batch_pauses.h"

namespace {

// Whether the line, trimmed and without one leading '@', is the PAUSE command.
bool IsPauseLine(const String& line) {
  String command(line);
  command.Trim();
  if (command.StripFirst('@')) command.TrimLeft();
  return command.Compare("PAUSE", false, String::kAll) == 0;
}

}  // namespace

void StripPauses(String& text) {
  String kept;
  while (!text.IsEmpty()) {
    String line = text.PopLine();
    if (IsPauseLine(line)) continue;
    kept.Append(line);
    kept.Append("\r\n");
  }
  text = static_cast<String&&>(kept);
}
