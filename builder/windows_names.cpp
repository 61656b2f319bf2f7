// builder/windows_names.cpp: the name rules of the Windows file system.
#include "builder/windows_names.h"

namespace {

// Judges file and folder names by Windows' rules and returns the first fault found as text, or an
// empty text. NameFault checks a single name, and RelativePathFault splits a path at its
// separators and applies NameFault to each part. The folder variants first remove the trailing
// dots and blanks that are harmless there, then use the same two checks. FolderFault also takes
// off a drive, share, variable or "<os>" start, so that only the relative rest is judged.
const size_t kMaxNameLength = 255;

// CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9: Windows opens the device whatever the extension.
bool IsDeviceName(const std::string& name) {
  // Only the text before the first dot counts, less its trailing blanks: "NUL .tar.gz" gives
  // "nul".
  std::string base = LowerAscii(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
  return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

std::string ForbiddenCharacter(const std::string& name) {
  for (char c : name) {
    // Where char is signed, bytes of non-ASCII characters are negative and would pass for control
    // characters without this cast.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32) return "a control character";
    if (std::string("<>:\"|?*/\\").find(c) != std::string::npos)
      return std::string("the character ") + c;
  }
  return std::string();
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// `path` without the dots and blanks Windows strips from the end of each part ("Acme Inc." is the
// folder "Acme Inc"); a part made only of them stays as it is, so "." and ".." keep their meaning.
std::string WithoutStrippedEnds(const std::string& path) {
  std::string result;
  size_t start = 0;
  // Running up to and including size() gives a trailing separator its empty last part. Separators
  // are copied unchanged, so RelativePathFault still sees empty parts.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string part = path.substr(start, end - start);
    if (part.find_first_not_of(". ") != std::string::npos) {
      while (part.back() == '.' || part.back() == ' ') part.pop_back();
    }
    result += part;
    if (end < path.size()) result += path[end];
    start = end + 1;
  }
  return result;
}

}  // namespace

std::string NameFault(const std::string& name) {
  // Also catches the empty name, which makes the back() calls below valid.
  if (name.find_first_not_of(' ') == std::string::npos) return "the name is blank";
  // Has to come before the trailing dot test, which would otherwise report these two with a less
  // fitting message.
  if (name == "." || name == "..") return "\"" + name + "\" is no name of its own";
  std::string character = ForbiddenCharacter(name);
  if (!character.empty()) return "Windows names cannot hold " + character;
  if (name.back() == '.' || name.back() == ' ')
    return "the name ends with a dot or a blank, which Windows removes";
  if (IsDeviceName(name)) return "\"" + name + "\" is a Windows device name";
  if (CharacterCount(name) > kMaxNameLength)
    return "the name is longer than " + std::to_string(kMaxNameLength) + " characters";
  return std::string();
}

std::string RelativePathFault(const std::string& path) {
  if (path.find_first_not_of(' ') == std::string::npos) return "the path is blank";
  if (IsSeparator(path[0]) || (path.size() >= 2 && path[1] == ':'))
    return "an absolute path; give a path under the folder";
  size_t start = 0;
  // With <=, "a\" yields the parts "a" and "", so the separator at its end is reported.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string part = path.substr(start, end - start);
    if (part.empty()) return "the path has an empty part (two separators, or one at its end)";
    if (part == "..") return "\"..\" leaves the folder";
    std::string fault = NameFault(part);
    // The part is quoted only when the path has others; a lone name needs no pointer to the faulty
    // part.
    if (!fault.empty()) return part.size() == path.size() ? fault : "\"" + part + "\": " + fault;
    start = end + 1;
  }
  return std::string();
}

std::string FolderNameFault(const std::string& name) {
  return NameFault(WithoutStrippedEnds(name));
}

std::string RelativeFolderFault(const std::string& path) {
  return RelativePathFault(WithoutStrippedEnds(path));
}

std::string FolderFault(const std::string& folder) {
  if (folder.find_first_not_of(" \t") == std::string::npos) return "the folder is blank";
  std::string rest = folder;
  // Once slashes are unified, "//server/share" is recognised as a share like its backslash form.
  for (char& c : rest) c = c == '/' ? '\\' : c;
  size_t start = 0;
  if (rest.size() >= 2 && rest[1] == ':') {
    start = 2;
  } else if (rest.compare(0, 2, "\\\\") == 0) {
    start = 2;
  } else if (LowerAscii(rest.substr(0, 4)) == "<os>") {
    start = 4;
  } else if (rest[0] == '%' && rest.find('%', 1) != std::string::npos) {
    // For "%ProgramFiles%\Acme" the closing sign is at 13, so start is 14 and "\Acme" remains.
    start = rest.find('%', 1) + 1;
  }
  rest.erase(0, start);
  // Only a recognised start may be followed by a separator. "\Acme" alone keeps its own and is
  // refused as an absolute path.
  if (start != 0 && !rest.empty() && rest[0] == '\\') rest.erase(0, 1);
  // A start with nothing after it, such as "C:\", is accepted as a folder.
  if (start != 0 && rest.empty()) return std::string();
  // One trailing separator is tolerated; a second would remain and count as an empty part.
  if (rest.size() > 1 && rest.back() == '\\') rest.pop_back();
  // A folder's trailing dot or blank is stripped by Windows, and every path through it still
  // leads there: only a file name has to be exact.
  return RelativeFolderFault(rest);
}

size_t CharacterCount(const std::string& utf8) {
  size_t count = 0;
  for (char c : utf8) {
    // Continuation bytes have the form 10xxxxxx, so "é", stored as C3 A9, counts once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool IsAscii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string LowerAscii(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    // Bytes of multi-byte characters pass through unchanged, so "É" and "é" stay different.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool HoldsVariable(const std::string& text, const std::string& variable) {
  return LowerAscii(text).find(LowerAscii(variable)) != std::string::npos;
}
