// startup/command_line.cpp: splits the command-line tail into atoms and applies each switch.
#include "startup/command_line.h"

#include "core/char_class.h"
#include "core/text_search.h"

namespace {

// Appends the quoted section that opens at `text[pos]` to `atom`, with its quotes; a doubled quote
// inside stands for one, and a section without a closing quote runs to the end and is closed.
// Returns the position after the section.
int32_t AppendQuotedSection(const char* text, int32_t pos, String& atom) {
  atom += '"';
  ++pos;
  while (text[pos] != 0) {
    int32_t start = pos;
    while (text[pos] != 0 && text[pos] != '"') ++pos;
    atom.Append(text + start, pos - start);
    if (text[pos] == 0) break;
    if (text[pos + 1] != '"') { ++pos; break; }
    atom += '"';
    pos += 2;
  }
  atom += '"';
  return pos;
}

// Reads the atom at or after `pos` into `atom` and returns the position after it (after the
// separator that ended it, which is not kept). An atom that is one quoted section and nothing else
// and begins with a switch character inside ("/d:C:\Program Files\Acme", as programs quote an
// argument with blanks) is the text inside it.
int32_t ReadAtom(const char* text, int32_t pos, String& atom) {
  atom.Clear();
  while (IsWhitespace(text[pos])) ++pos;
  int32_t sectionCount = 0;
  bool plainCharacters = false;
  while (text[pos] != 0) {
    if (text[pos] == '"') {
      pos = AppendQuotedSection(text, pos, atom);
      ++sectionCount;
      continue;
    }
    char ch = text[pos++];
    if (IsWhitespace(ch)) break;
    atom += ch;
    plainCharacters = true;
  }
  bool switchInside = atom.Length() > 2 && (atom.CharAt(1) == '/' || atom.CharAt(1) == '-');
  if (sectionCount == 1 && !plainCharacters && switchInside) atom.StripEnclosing('"');
  return pos;
}

// The value of /d, /n and /u: enclosing double quotes removed.
String PlainValue(const String& rest) {
  String value(rest);
  value.StripEnclosing('"');
  return value;
}

// The value of /r (after its opening quote): one trailing quote removed, backquotes made quotes.
String ProgramValue(const String& rest) {
  String value(rest);
  value.StripLast('"');
  ReplaceChar(value, '`', '"');
  return value;
}

// The value of /b1, /b2 and /b3: as /r, and every "~~" becomes a line break.
String BatchValue(const String& rest) {
  String value = ProgramValue(rest);
  ReplaceAll(value, "~~", "\r\n");
  return value;
}

struct BatchSwitch {
  const char* prefix;
  String ProcessState::*value;
};

const BatchSwitch kBatchSwitches[] = {
    {"B1:\"", &ProcessState::PreBatchAddition},
    {"B2:\"", &ProcessState::PostBatchAddition},
    {"B3:\"", &ProcessState::ExitBatchAddition},
};

bool IsLetterSwitch(const String& text, char letter) {
  return text.Length() == 1 && ToUpperAscii(text.CharAt(0)) == letter;
}

// Applies one switch, given without its switch character. False with `reason` for an unknown one.
bool ApplySwitch(String& text, ProcessState& state, String& reason) {
  if (IsLetterSwitch(text, 'A')) {
    state.AutomaticMode = true;
    return true;
  }
  // Quiet implies automatic: nothing is shown, so nothing can be asked.
  if (IsLetterSwitch(text, 'Q')) {
    state.QuietMode = true;
    state.AutomaticMode = true;
    return true;
  }
  if (text.StripPrefix("D:")) {
    state.InstallDir = PlainValue(text);
    return true;
  }
  if (text.StripPrefix("N:")) {
    state.ProductName = PlainValue(text);
    return true;
  }
  // Any atom beginning with U selects uninstalling; only a colon after it gives the name.
  if (text.StripPrefix("U")) {
    state.UninstallMode = true;
    if (text.StripFirst(':')) state.UninstallProductName = PlainValue(text);
    return true;
  }
  if (text.StripPrefix("R:\"")) {
    state.RunAfterInstall = ProgramValue(text);
    return true;
  }
  for (const BatchSwitch& batch : kBatchSwitches) {
    if (!text.StripPrefix(batch.prefix)) continue;
    state.*batch.value = BatchValue(text);
    return true;
  }
  if (text.IsEmpty()) return true;  // a lone switch character
  reason = "Illegal command line atom:\n";
  reason += text;
  return false;
}

}  // namespace

bool ParseCommandLine(const char* tail, ProcessState& state, String& reason) {
  reason.Clear();
  if (!tail) return true;
  int32_t pos = 0;
  String atom;
  for (int32_t count = 0; count < kMaxCommandLineAtoms; ++count) {
    pos = ReadAtom(tail, pos, atom);
    if (atom.IsEmpty()) return true;
    if (!atom.StripFirstIfIn("/-")) {
      reason = "Unexpected command line parameter:\n";
      reason += atom;
      return false;
    }
    if (!ApplySwitch(atom, state, reason)) return false;
  }
  return true;
}

void FindUnattendedSwitches(const char* tail, bool& automatic, bool& quiet) {
  automatic = false;
  quiet = false;
  if (!tail) return;
  int32_t pos = 0;
  String atom;
  for (int32_t count = 0; count < kMaxCommandLineAtoms; ++count) {
    pos = ReadAtom(tail, pos, atom);
    if (atom.IsEmpty()) return;
    if (!atom.StripFirstIfIn("/-")) continue;
    if (IsLetterSwitch(atom, 'A')) automatic = true;
    if (IsLetterSwitch(atom, 'Q')) quiet = automatic = true;
  }
}
