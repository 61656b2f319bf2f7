// builder/project_languages.cpp: [languages.NAME]: the languages of the message tables, each with
// the messages it words itself, in the order [product] languages gives, else English (the builder's
// texts, unless the project words it) followed by the tables in the file's order; and the check
// that the installer starts in [product] default_language.
#include <stdlib.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "archive/settings_format.h"
#include "archive/uninstaller_messages.h"
#include "builder/ansi_text.h"
#include "builder/message_conversions.h"
#include "builder/project_sections.h"
#include "builder/project_values.h"

namespace {

// A message number as a key: "42".
bool ParseMessageNumber(const std::string& key, int32_t& number) {
  // Five digits at most keep atoi within range, and the digit test refuses signs and blanks. "42"
  // and "042" both give 42, a clash that ReadMessages catches.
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
    // A line starts at the beginning of the text or after either line-break character, so a "~"
    // after "\r\n" and one after a lone "\r" both count.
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
    // emplace leaves an earlier entry in place, so given.first still holds the first spelling:
    // with "042" and "42" in one table, the fault can name both.
    auto given = keys.emplace(number, std::string(key.str()));
    if (!given.second) {
      language.Fail(node, where + ": message " + std::to_string(number) + " is also given as " +
                              given.first->second);
    }
    // Converted with the language's own code page before the checks, so that they judge the text
    // as it is stored in spec.Messages.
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
    // The type is tested first, because as_integer gives null for a node of another type; the cast
    // further down then takes a value that IsAnsiCodePage has accepted.
    if (!given->is_integer() || !IsAnsiCodePage(given->as_integer()->get())) {
      root.Fail(*given, where + ".codepage: expected a Windows ANSI code page: " +
                            kAnsiCodePageList);
    }
    codePage = static_cast<int>(given->as_integer()->get());
  }
  // This table carries the language's code page rather than the project's, so the name and the
  // messages are both converted with it.
  ProjectTable language(table, where, root.Source(), codePage);
  // The value was already taken from `table`; this call goes through ProjectTable so that
  // RejectUnknownKeys counts the key as known.
  language.Node("codepage");
  LanguageSpec spec;
  spec.Name = language.ToCodePage(name, node);
  ReadMessages(language, spec);
  language.RejectUnknownKeys();
  project.settings.Languages.push_back(spec);
}

// Which language the installer starts in: the one named exactly "English", else the first (the
// language dialog, where it is shown, preselects the user's own language before that).
void CheckDefaultLanguage(ProjectTable& product, const std::vector<std::string>& order) {
  std::string wanted;
  if (!product.Utf8Text("default_language", wanted)) return;
  // Past this test `order` is known to hold `wanted`, so it is not empty and order.front() below
  // is valid.
  if (std::find(order.begin(), order.end(), wanted) == order.end())
    product.FailKey("default_language", "\"" + wanted + "\" is not one of the languages");
  bool english = std::find(order.begin(), order.end(), kDefaultLanguageName) != order.end();
  if (wanted == kDefaultLanguageName) return;
  // With German and English listed, in either order, a default of German fails here; moving it to
  // the front would not help.
  if (english) {
    product.FailKey("default_language",
                    "the installer starts in \"English\" whenever the languages hold it; to start "
                    "in \"" + wanted + "\", leave English out: product.languages = [\"" + wanted +
                        "\", ...]");
  }
  if (order.front() != wanted) {
    product.FailKey("default_language", "without English the installer starts in the first "
                                        "language; put \"" + wanted +
                                            "\" first in product.languages");
  }
}

// The order the project names with [product] languages: each a [languages.NAME] table, or English
// (the builder's texts), and every table listed once.
void CheckLanguageOrder(ProjectTable& product, const std::vector<std::string>& order,
                        const std::map<std::string, const toml::node*>& tables) {
  if (order.empty()) product.FailKey("languages", "list at least one language, such as \"English\"");
  std::set<std::string> seen;
  for (const std::string& name : order) {
    if (!seen.insert(name).second)
      product.FailKey("languages", "\"" + name + "\" is listed twice");
    // English may lack a table because ReadLanguages then adds it with no messages of its own; for
    // another name there would be nothing to read.
    if (name != kDefaultLanguageName && tables.count(name) == 0) {
      product.FailKey("languages", "\"" + name + "\" has no table [languages." + name +
                                       "] with its messages");
    }
  }
  // The other direction: a table left out of the list would otherwise be dropped without a word.
  // Names are compared exactly, so "german" does not cover [languages.German].
  for (const auto& [name, node] : tables) {
    if (seen.count(name) == 0) {
      product.Fail(*node, "languages." + name + ": the language is not in product.languages, "
                                                "which names every language of the installer");
    }
  }
}

}  // namespace

void ReadLanguages(ProjectTable& root, Project& project) {
  const toml::table* languages = root.SubTable("languages");
  const toml::table* productTable = root.Table().get_as<toml::table>("product");
  ProjectTable product(*productTable, "product", root.Source(), root.CodePage());
  std::vector<std::string> order;
  bool listed = product.Utf8TextList("languages", order);
  // With none of the three given, settings.Languages stays as it was. A lone default_language goes
  // on with no tables, and `order` becomes just "English".
  if (languages == nullptr && !listed && !product.Has("default_language")) return;
  // toml++ keeps a table's keys sorted; the file's order is the order of their lines.
  std::vector<std::pair<const toml::key*, const toml::node*>> ordered;
  if (languages != nullptr) {
    for (const auto& [key, node] : *languages) ordered.push_back({&key, &node});
    if (ordered.empty())
      root.FailKey("languages", "list at least one language, such as [languages.English]");
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    const toml::source_position& left = a.first->source().begin;
    const toml::source_position& right = b.first->source().begin;
    // The column decides between languages written on one line, as in an inline table.
    return left.line != right.line ? left.line < right.line : left.column < right.column;
  });
  std::map<std::string, const toml::node*> tables;
  for (const auto& [key, node] : ordered) tables[std::string(key->str())] = node;
  if (listed) {
    CheckLanguageOrder(product, order, tables);
  } else {
    // Adding languages keeps English, first, as it was without them.
    if (tables.count(kDefaultLanguageName) == 0) order.push_back(kDefaultLanguageName);
    // Tables for French and German give English, French, German; when English has a table, it
    // takes its place in the file's order instead.
    for (const auto& [key, node] : ordered) order.push_back(std::string(key->str()));
  }
  // Checked after both ways of filling `order`, so an English added above counts towards the
  // limit.
  if (order.size() > kMaxLanguageCount) {
    (listed ? product : root).FailKey("languages", "an installer holds at most " + std::to_string(kMaxLanguageCount) + " languages");
  }
  // Needs the finished order, as the first language and the presence of English decide the start.
  CheckDefaultLanguage(product, order);
  for (const std::string& name : order) {
    auto table = tables.find(name);
    if (table != tables.end()) {
      ReadLanguage(root, name, *table->second, project);
    } else {
      // A name without a table can only be English here: CheckLanguageOrder refuses others, and an
      // unlisted order takes its other names from the tables. The empty map leaves the wording to
      // the builder's texts.
      project.settings.Languages.push_back(LanguageSpec{kDefaultLanguageName, {}});
    }
  }
}
