// builder/project_table.cpp: typed, checked reads of a project file's tables.
#include "builder/project_table.h"

#include <ctype.h>
#include <math.h>
#include <stdlib.h>

#include "builder/ansi_text.h"
#include "builder/host_paths.h"
#include "builder/project_error.h"

std::string ProjectSource::Resolve(const std::string& name) const {
  if (name.empty() || IsAbsolutePath(name) || directory.empty()) return name;
  return directory + "/" + name;
}

std::string ProjectSource::ResolveInput(const std::string& name) const {
  std::string path = Resolve(name);
  NoteInput(path);
  return path;
}

// The list keeps the order of the calls and repeats a path that is noted twice. Without notes the
// call does nothing.
void ProjectSource::NoteInput(const std::string& path) const {
  if (notes != nullptr) notes->inputs.push_back(path);
}

ProjectTable::ProjectTable(const toml::table& table, const std::string& name,
                           const ProjectSource& source, int codePage)
    : table(table), name(name), source(source), codePage(codePage) {}

bool ProjectTable::Has(const char* key) const { return table.contains(key); }

void ProjectTable::Fail(const toml::node& at, const std::string& what) const {
  const toml::source_position& begin = at.source().begin;
  throw ProjectError(source.path, begin.line, begin.column, what);
}

void ProjectTable::Warn(const toml::node& at, const std::string& what) const {
  if (source.notes == nullptr) return;
  const toml::source_position& begin = at.source().begin;
  source.notes->warnings.push_back(source.path + ":" + std::to_string(begin.line) + ":" +
                                   std::to_string(begin.column) + ": warning: " + what);
}

// The key must be present: Required throws for an absent one, even when no notes are kept and the
// warning would be dropped.
void ProjectTable::WarnKey(const char* key, const std::string& what) const {
  Warn(Required(key), (name.empty() ? std::string(key) : name + "." + key) + ": " + what);
}

// Puts the fault at the key's value, worded like "product.icon: ..."; the root table, whose name
// is empty, gives the key alone. If the key is absent, Required throws first and the fault becomes
// "is missing", placed at the table.
void ProjectTable::FailKey(const char* key, const std::string& what) const {
  std::string where = name.empty() ? std::string(key) : name + "." + key;
  Fail(Required(key), where + ": " + what);
}

void ProjectTable::FailTable(const std::string& what) const { Fail(table, name + ": " + what); }

const toml::node& ProjectTable::Required(const char* key) const {
  const toml::node* node = table.get(key);
  if (node == nullptr) Fail(table, name + "." + key + " is missing");
  return *node;
}

void ProjectTable::WrongType(const char* key, const char* expected) const {
  FailKey(key, std::string("expected ") + expected);
}

// A TOML escape can put a zero character into a string, and code that takes the result as a C
// string would stop there, so it is refused before the conversion.
std::string ProjectTable::ToCodePage(const std::string& utf8, const toml::node& at) const {
  if (utf8.find('\0') != std::string::npos) Fail(at, "a text may not hold a zero character");
  std::string ansi, fault;
  if (!ToAnsi(utf8, codePage, ansi, fault)) Fail(at, fault);
  return ansi;
}

bool ProjectTable::Text(const char* key, std::string& value) {
  const toml::node* node = Node(key);
  if (node == nullptr) return false;
  if (!node->is_string()) WrongType(key, "a text in double quotes");
  value = ToCodePage(node->as_string()->get(), *node);
  return true;
}

bool ProjectTable::Utf8Text(const char* key, std::string& value) {
  const toml::node* node = Node(key);
  if (node == nullptr) return false;
  if (!node->is_string()) WrongType(key, "a text in double quotes");
  value = node->as_string()->get();
  if (value.find('\0') != std::string::npos) Fail(*node, "a text may not hold a zero character");
  return true;
}

bool ProjectTable::Flag(const char* key, bool& value) {
  const toml::node* node = Node(key);
  if (node == nullptr) return false;
  if (!node->is_boolean()) WrongType(key, "true or false");
  value = node->as_boolean()->get();
  return true;
}

// Both bounds are allowed values. `value` changes only on success, so a default set by the caller
// survives an absent key.
bool ProjectTable::Integer(const char* key, int64_t low, int64_t high, int64_t& value) {
  const toml::node* node = Node(key);
  if (node == nullptr) return false;
  if (!node->is_integer()) WrongType(key, "a whole number");
  int64_t number = node->as_integer()->get();
  if (number < low || number > high) {
    FailKey(key, std::to_string(number) + " is out of range " + std::to_string(low) + ".." +
                     std::to_string(high));
  }
  value = number;
  return true;
}

bool ProjectTable::ByteSize(const char* key, uint64_t& value) {
  const toml::node* node = Node(key);
  if (node == nullptr) return false;
  // A negative integer falls through to the check below, is no string either, and so ends as a
  // wrong type.
  if (node->is_integer() && node->as_integer()->get() >= 0) {
    value = static_cast<uint64_t>(node->as_integer()->get());
    return true;
  }
  if (!node->is_string() || !ParseByteSize(node->as_string()->get(), value)) {
    WrongType(key, "a size such as 1048576, \"640KB\", \"1.44MB\" or \"2GB\"");
  }
  return true;
}

bool ProjectTable::TextList(const char* key, std::vector<std::string>& values) {
  return ReadTextList(key, true, values);
}

bool ProjectTable::Utf8TextList(const char* key, std::vector<std::string>& values) {
  return ReadTextList(key, false, values);
}

// An absent key leaves `values` alone, while a present one replaces its contents: an empty array
// gives an empty list and true.
bool ProjectTable::ReadTextList(const char* key, bool convert, std::vector<std::string>& values) {
  const toml::node* node = Node(key);
  if (node == nullptr) return false;
  values.clear();
  // Takes string nodes only, since as_string() gives null for others; both calls below check the
  // type first.
  auto add = [&](const toml::node& text) {
    const std::string& utf8 = text.as_string()->get();
    if (utf8.find('\0') != std::string::npos) Fail(text, "a text may not hold a zero character");
    values.push_back(convert ? ToCodePage(utf8, text) : utf8);
  };
  if (node->is_string()) {
    add(*node);
    return true;
  }
  if (!node->is_array()) WrongType(key, "a text or a list of texts");
  for (const toml::node& element : *node->as_array()) {
    if (!element.is_string())
      Fail(element, name + "." + key + ": expected a text in double quotes");
    add(element);
  }
  return true;
}

// The key is recorded even when it is absent, and before its type is checked. Reads that bypass
// this function leave the key unknown to RejectUnknownKeys.
const toml::node* ProjectTable::Node(const char* key) {
  read.insert(key);
  return table.get(key);
}

// Only the subtable's own key is recorded. The keys inside it are not checked by this object; that
// takes a ProjectTable made for the subtable.
const toml::table* ProjectTable::SubTable(const char* key) {
  const toml::node* node = Node(key);
  if (node == nullptr) return nullptr;
  if (!node->is_table()) WrongType(key, "a table");
  return node->as_table();
}

const toml::array* ProjectTable::Array(const char* key) {
  const toml::node* node = Node(key);
  if (node == nullptr) return nullptr;
  if (!node->is_array()) WrongType(key, "a list");
  return node->as_array();
}

void ProjectTable::RejectUnknownKeys() const {
  for (const auto& [key, node] : table) {
    if (read.count(std::string(key.str())) != 0) continue;
    // The position is that of the key, not of its value, so the message points at the misspelt
    // word.
    const toml::source_position& begin = key.source().begin;
    std::string where = name.empty() ? std::string(key.str()) : name + "." + std::string(key.str());
    throw ProjectError(source.path, begin.line, begin.column, "unknown key " + where);
  }
}

bool ParseByteSize(const std::string& text, uint64_t& value) {
  const char* begin = text.c_str();
  // strtod would also take leading spaces, a sign, "inf" or "nan"; demanding a digit first keeps
  // these out.
  if (!isdigit(static_cast<unsigned char>(*begin))) return false;
  char* end = nullptr;
  double number = strtod(begin, &end);
  // The unit is everything after the number, compared whole, so "100 MB" fails because its unit
  // begins with a space.
  std::string unit(end);
  for (char& c : unit) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  double scale = 0;
  if (unit.empty() || unit == "B") scale = 1;
  if (unit == "KB" || unit == "KIB" || unit == "K") scale = 1024.0;
  if (unit == "MB" || unit == "MIB" || unit == "M") scale = 1024.0 * 1024;
  if (unit == "GB" || unit == "GIB" || unit == "G") scale = 1024.0 * 1024 * 1024;
  // A fraction of a byte is dropped: "1.44MB" is 1.44 * 1048576 = 1509949.44, which gives 1509949.
  double bytes = floor(number * scale);
  // A scale of 0 marks an unknown unit. The limit lies below 2^63 (about 9.22e18), so the cast
  // that follows cannot overflow, and an infinite product is refused too.
  if (scale == 0 || !(bytes >= 0) || bytes > 9.0e18) return false;
  value = static_cast<uint64_t>(bytes);
  return true;
}
