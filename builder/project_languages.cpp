// builder/project_languages.cpp: [languages.NAME]: the languages of the message tables, in the
// order the project file lists them, each with the messages it words itself.
#include <stdlib.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "archive/settings_format.h"
#include "archive/uninstaller_messages.h"
#include "builder/ansi_text.h"
#include "builder/message_conversions.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"

namespace {

// A message number as a key: "42".
bool ParseMessageNumber(const std::string& key, int32_t& number) {
  if (key.empty() || key.size() > 5 || key.find_first_not_of("0123456789") != std::string::npos)
    return false;
  number = atoi(key.c_str());
  return number < static_cast<int32_t>(kMaxMessageCount);
}

bool IsUninstallMessage(int32_t number) {
  return std::find(std::begin(kUninstallMessageNumbers), std::end(kUninstallMessageNumbers),
                   number) != std::end(kUninstallMessageNumbers);
}

bool HasLineStartingWithTilde(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~' && (i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r')) return true;
  }
  return false;
}

void ReadMessages(ProjectTable& language, LanguageSpec& spec) {
  const toml::table* messages = language.SubTable("messages");
  if (messages == nullptr) return;
  std::map<int32_t, std::string> keys;  // number -> the key that gave it ("42" and "042" clash)
  for (const auto& [key, node] : *messages) {
    int32_t number = 0;
    std::string where = language.Name() + ".messages." + std::string(key.str());
    if (!ParseMessageNumber(std::string(key.str()), number)) {
      language.Fail(node, where + ": a message is named by its number, 0 to " +
                              std::to_string(kMaxMessageCount - 1));
    }
    if (!node.is_string()) language.Fail(node, where + ": expected a text in double quotes");
    auto given = keys.emplace(number, std::string(key.str()));
    if (!given.second) {
      language.Fail(node, where + ": message " + std::to_string(number) + " is also given as " +
                              given.first->second);
    }
    std::string text = language.ToCodePage(node.as_string()->get(), node);
    std::string fault = MessageConversionFault(number, text);
    if (!fault.empty()) language.Fail(node, where + ": " + fault);
    if (IsUninstallMessage(number) && HasLineStartingWithTilde(text)) {
      language.Fail(node, where + ": the uninstaller keeps this message in Uninstall.DAT, where a "
                                  "line beginning with \"~\" starts the next message");
    }
    spec.Messages[number] = text;
  }
}

void ReadLanguage(ProjectTable& root, const std::string& name, const toml::node& node,
                  Project& project) {
  std::string where = "languages." + name;
  if (!node.is_table()) root.Fail(node, where + ": expected a table ([" + where + "])");
  const toml::table& table = *node.as_table();
  int codePage = project.codePage;
  const toml::node* given = table.get("codepage");
  if (given != nullptr) {
    if (!given->is_integer() || !IsAnsiCodePage(given->as_integer()->get())) {
      root.Fail(*given, where + ".codepage: expected a Windows ANSI code page: " +
                            kAnsiCodePageList);
    }
    codePage = static_cast<int>(given->as_integer()->get());
  }
  ProjectTable language(table, where, root.Source(), codePage);
  language.Node("codepage");
  LanguageSpec spec;
  spec.Name = language.ToCodePage(name, node);
  ReadMessages(language, spec);
  language.RejectUnknownKeys();
  project.settings.Languages.push_back(spec);
}

}  // namespace

void ReadLanguages(ProjectTable& root, Project& project) {
  const toml::table* languages = root.SubTable("languages");
  if (languages == nullptr) return;
  // toml++ keeps a table's keys sorted; the installer lists languages in the file's order.
  std::vector<std::pair<const toml::key*, const toml::node*>> ordered;
  for (const auto& [key, node] : *languages) ordered.push_back({&key, &node});
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    const toml::source_position& left = a.first->source().begin;
    const toml::source_position& right = b.first->source().begin;
    return left.line != right.line ? left.line < right.line : left.column < right.column;
  });
  if (ordered.empty())
    root.FailKey("languages", "list at least one language, such as [languages.English]");
  if (ordered.size() > kMaxLanguageCount) {
    root.FailKey("languages",
                 "an installer holds at most " + std::to_string(kMaxLanguageCount) + " languages");
  }
  for (const auto& [key, node] : ordered)
    ReadLanguage(root, std::string(key->str()), *node, project);
}
