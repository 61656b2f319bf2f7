// builder/project_values.cpp: named, coloured, dated and file-backed project values.
#include "builder/project_values.h"

#include <cctype>
#include <stdexcept>

#include "builder/ansi_text.h"
#include "builder/file_data.h"
#include "builder/windows_names.h"

// Builds richer values on the getters of ProjectTable: a getter fetches the text and reports an
// absent key, a parser interprets it, and a failed parse becomes a fault at the key. Values kept
// in files go from the name through ResolveInput, which notes the file as an input, to its bytes;
// texts are then checked as UTF-8, given Windows line ends and converted to the code page.
// ForEachTable applies a caller's reader to each table of a list.
bool ReadNamed(ProjectTable& table, const char* key, const NameTable& names, uint32_t& value) {
  std::string name;
  if (!table.Utf8Text(key, name)) return false;
  if (!FindNamedValue(names, name, value)) {
    table.FailKey(key, "\"" + name + "\" is not one of " + ListOfNames(names));
  }
  return true;
}

// The list replaces the mask rather than adding to it: an empty list gives 0, and only an absent
// key keeps the caller's value. Naming a bit twice changes nothing.
bool ReadNamedMask(ProjectTable& table, const char* key, const NameTable& names, uint32_t& mask) {
  std::vector<std::string> list;
  if (!table.Utf8TextList(key, list)) return false;
  mask = 0;
  for (const std::string& name : list) {
    uint32_t bit = 0;
    if (!FindNamedValue(names, name, bit)) {
      table.FailKey(key, "\"" + name + "\" is not one of " + ListOfNames(names));
    }
    mask |= bit;
  }
  return true;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(const std::string& text, uint32_t& color) {
  if (text.size() != 7 || text[0] != '#') return false;
  uint32_t rgb = 0;
  for (size_t i = 1; i < 7; ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) return false;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  // Swaps red and blue and leaves green in place: "#123456" is read as 0x123456 and stored as
  // 0x563412.
  color = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
  return true;
}

}  // namespace

bool ReadColor(ProjectTable& table, const char* key, uint32_t& color) {
  std::string text;
  if (!table.Text(key, text)) return false;
  if (!ParseColor(text, color))
    table.FailKey(key, "expected a colour as \"#RRGGBB\", such as \"#000080\"");
  return true;
}

bool ReadStamp(ProjectTable& table, const char* key, StampFields& stamp) {
  std::string text;
  if (!table.Text(key, text)) return false;
  if (!ParseStampText(text, stamp)) {
    table.FailKey(key,
                  "expected a date and time such as \"2024-05-31 18:30:00\", a date \"2024-05-31\" "
                  "or \"none\"");
  }
  return true;
}

namespace {

std::vector<uint8_t> BytesOfFile(ProjectTable& table, const toml::node& at,
                                 const std::string& name) {
  try {
    // The path is noted before the file is read. A failed read is reported at `at`, the place in
    // the project that names the file.
    return ReadWholeFile(table.Source().ResolveInput(name));
  } catch (const std::runtime_error& fault) {
    table.Fail(at, table.Name() + ": " + fault.what());
  }
}

// A text file's contents as the installer shows them: UTF-8 (with or without its mark), converted
// to the code page.
std::string TextOfFile(ProjectTable& table, const toml::node& at, const std::string& name) {
  std::vector<uint8_t> bytes = BytesOfFile(table, at, name);
  std::string text(bytes.begin(), bytes.end());
  std::string where = table.Name() + ": " + table.Source().Resolve(name);
  // Tested before the UTF-8 check, which would refuse these bytes as well but could not tell the
  // user that the file is UTF-16.
  if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)
    table.Fail(at, where + " is UTF-16 text; save it as UTF-8");
  // Left in, the mark would count as a character of the text and go into the conversion.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  size_t offset = 0;
  if (!IsUtf8(text, offset)) {
    table.Fail(at, where + " is not UTF-8 text (byte " + std::to_string(offset + 1) +
                       "); save it as UTF-8");
  }
  std::string ansi, fault;
  // Line ends are changed while the text is still UTF-8, where a CR or LF byte is never part of a
  // longer character.
  if (!ToAnsi(WindowsLineEnds(text), table.CodePage(), ansi, fault))
    table.Fail(at, where + ": " + fault);
  return ansi;
}

}  // namespace

bool ReadFileBytes(ProjectTable& table, const char* key, std::vector<uint8_t>& bytes) {
  std::string name;
  const toml::node* node = table.Node(key);
  if (!table.Utf8Text(key, name)) return false;
  // `node` cannot be null here, because Utf8Text has returned false for an absent key.
  bytes = BytesOfFile(table, *node, name);
  return true;
}

namespace {

// The first "%Name%" in `text` (letters, digits and '_' between two percent signs), or empty.
std::string FirstVariable(const std::string& text) {
  // A percent sign that opens no variable is passed over and the search resumes right after it:
  // "50% %Dir%" fails at the first sign, then gives "%Dir%". "%%" is no variable, as nothing
  // stands between the signs.
  for (size_t start = text.find('%'); start != std::string::npos; start = text.find('%', start + 1)) {
    size_t end = start + 1;
    while (end < text.size() && (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      ++end;
    if (end > start + 1 && end < text.size() && text[end] == '%')
      return text.substr(start, end - start + 1);
  }
  return std::string();
}

}  // namespace

bool ReadShortcutIcon(ProjectTable& table, std::string& icon) {
  if (!table.Text("icon", icon)) return false;
  std::string variable = FirstVariable(icon);
  if (!variable.empty()) {
    table.FailKey("icon", "the icon's " + variable +
                              " is not expanded: give the icon's path relative to the uninstall "
                              "folder (\"app.ico\") or absolute");
  }
  return true;
}

bool ReadLines(ProjectTable& table, const char* key, std::string& text) {
  if (!table.Text(key, text)) return false;
  text = WindowsLineEnds(text);
  return true;
}

bool ReadTextFiles(ProjectTable& table, const char* key, std::vector<std::string>& texts) {
  const toml::node* node = table.Node(key);
  if (node == nullptr) return false;
  // The names are paths on this machine: kept as the project writes them.
  std::vector<const toml::node*> names;
  if (node->is_string()) names.push_back(node);
  if (node->is_array()) {
    for (const toml::node& element : *node->as_array()) names.push_back(&element);
  }
  // No names and no array means a value of another type, such as a number. An empty array passes
  // and yields an empty list.
  if (names.empty() && !node->is_array()) table.FailKey(key, "expected a text or a list of texts");
  texts.clear();
  for (const toml::node* name : names) {
    if (!name->is_string())
      table.Fail(*name, table.Name() + "." + key + ": expected a text in double quotes");
    texts.push_back(TextOfFile(table, *name, name->as_string()->get()));
  }
  return true;
}

// The option is tested first, so with it set any text passes. The key must be present in `table`,
// or the fault reports it as missing.
void RefuseEmptySharedDir(const ProjectTable& table, const char* key, const std::string& text,
                          const ProductFlags& flags) {
  if (flags.Has(kFlagRegisterUninstall) || !HoldsVariable(text, "%SharedDir%")) return;
  table.FailKey(key, "%SharedDir% is empty without the option \"uninstall\", so the path would "
                     "start at the drive's root");
}

// Numbering starts at 1, so the first table of `files` is "files[1]", and an absent list gives 0.
// `entry` lives for one round only, so `read` must not keep a reference to it and must ask for
// every key it accepts before it returns.
size_t ForEachTable(ProjectTable& table, const char* key,
                    const std::function<void(ProjectTable&)>& read) {
  const toml::array* list = table.Array(key);
  if (list == nullptr) return 0;
  size_t index = 0;
  for (const toml::node& element : *list) {
    ++index;
    std::string name = std::string(key) + "[" + std::to_string(index) + "]";
    if (!element.is_table()) table.Fail(element, name + ": expected a table ([[" + key + "]])");
    ProjectTable entry(*element.as_table(), name, table.Source(), table.CodePage());
    read(entry);
    entry.RejectUnknownKeys();
  }
  return index;
}

std::string WindowsLineEnds(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is skipped and its LF then writes both characters, so a pair is not
    // doubled and converting a text twice changes nothing more. A lone CR, even as the last
    // character, becomes CR LF below.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\r' || text[i] == '\n') {
      result += "\r\n";
      continue;
    }
    result += text[i];
  }
  return result;
}
