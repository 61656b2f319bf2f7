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

// How a switch's value is read: plain (/d, /n, /u) without enclosing double quotes; program (/r,
// after its opening quote) without one trailing quote, backquotes made quotes; batch (/b1, /b2,
// /b3) as a program, and every "~~" a line break.
enum ValueKind : uint8_t { kPlainValue, kProgramValue, kBatchValue };

void TidyValue(String& value, ValueKind kind) {
  if (kind == kPlainValue) {
    value.StripEnclosing('"');
    return;
  }
  value.StripLast('"');
  ReplaceChar(value, '`', '"');
  if (kind == kBatchValue) ReplaceAll(value, "~~", "\r\n");
}

struct ValueSwitch {
  const char* prefix;
  String ProcessState::*value;
  ValueKind kind;
};

const ValueSwitch kValueSwitches[] = {
    {"D:", &ProcessState::InstallDir, kPlainValue},
    {"N:", &ProcessState::ProductName, kPlainValue},
    {"R:\"", &ProcessState::RunAfterInstall, kProgramValue},
    {"B1:\"", &ProcessState::PreBatchAddition, kBatchValue},
    {"B2:\"", &ProcessState::PostBatchAddition, kBatchValue},
    {"B3:\"", &ProcessState::ExitBatchAddition, kBatchValue},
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
  // Any atom beginning with U selects uninstalling; only a colon after it gives the name.
  if (text.StripPrefix("U")) {
    state.UninstallMode = true;
    if (!text.StripFirst(':')) return true;
    TidyValue(text, kPlainValue);
    state.UninstallProductName = text;
    return true;
  }
  for (const ValueSwitch& entry : kValueSwitches) {
    if (!text.StripPrefix(entry.prefix)) continue;
    TidyValue(text, entry.kind);
    state.*entry.value = text;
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
