// builder/project_reader.cpp: parses the TOML text and reads its sections in order.
#include "builder/project_reader.h"

#include <fstream>
#include <sstream>

#include "builder/ansi_text.h"
#include "builder/host_paths.h"
#include "builder/project_error.h"
#include "builder/project_sections.h"

namespace {

// Parses the project text and hands each top-level table to its section reader, all of them
// filling one Project. The order matters: the code page comes first, since texts are converted
// with it, and the product section comes before the others, since they test its option flags.
// Warnings and inputs gather in one ProjectNotes, reached through the source, and are copied to
// the Project at the end. Parser errors become ProjectError here, so callers meet one kind of
// failure for bad text.
toml::table Parse(const std::string& text, const ProjectSource& source) {
  try {
    return toml::parse(text, source.path);
  } catch (const toml::parse_error& fault) {
    const toml::source_position& begin = fault.source().begin;
    throw ProjectError(source.path, begin.line, begin.column, std::string(fault.description()));
  }
}

// The code page is read before anything else: every text is converted to it.
int ReadCodePage(const toml::table& document, const ProjectSource& source) {
  // Gives null when either the product table or the key is missing, and the default then applies.
  const toml::node* node = document.at_path("product.codepage").node();
  if (node == nullptr) return kDefaultCodePage;
  const toml::source_position& begin = node->source().begin;
  // The type is tested first because as_integer gives null for anything else: codepage = "1252", a
  // text, is refused here.
  if (!node->is_integer() || !IsAnsiCodePage(node->as_integer()->get())) {
    throw ProjectError(source.path, begin.line, begin.column,
                       std::string("product.codepage: expected a Windows ANSI code page: ") +
                           kAnsiCodePageList);
  }
  return static_cast<int>(node->as_integer()->get());
}

// An absent section leaves its defaults and its reader is not called. Unknown keys can be rejected
// only after the reader has asked for the ones it knows.
void ReadSection(ProjectTable& root, const char* key, void (*read)(ProjectTable&, Project&),
                 Project& project) {
  const toml::table* table = root.SubTable(key);
  if (table == nullptr) return;
  ProjectTable section(*table, key, root.Source(), root.CodePage());
  read(section, project);
  section.RejectUnknownKeys();
}

}  // namespace

Project ReadProjectText(const std::string& text, const ProjectSource& given) {
  ProjectNotes notes;
  ProjectSource source = given;
  // The caller's source is copied so that it never holds a pointer to these local notes, which end
  // with this call.
  source.notes = &notes;
  toml::table document = Parse(text, source);
  Project project;
  project.codePage = ReadCodePage(document, source);
  ProjectTable root(document, "", source, project.codePage);
  if (!document.contains("product")) {
    throw ProjectError(source.path, 1, 0,
                       "the project has no [product] table with the product's name");
  }
  ReadSection(root, "product", ReadProductSection, project);
  ReadSection(root, "appearance", ReadAppearanceSection, project);
  ReadSection(root, "uninstaller", ReadUninstallerSection, project);
  ReadSection(root, "batches", ReadBatchesSection, project);
  ReadSection(root, "pages", ReadPagesSection, project);
  ReadSection(root, "volumes", ReadVolumesSection, project);
  ReadSection(root, "data", ReadDataSection, project);
  ReadSection(root, "signing", ReadSigningSection, project);
  ReadFiles(root, project);
  ReadRecordLists(root, project);
  AddUninstallEntryValues(source, project);
  ReadLanguages(root, project);
  root.RejectUnknownKeys();
  // Needs packData and outsideImage in their final state, so it follows the readers.
  ApplyPacking(project);
  project.warnings = notes.warnings;
  project.inputs = notes.inputs;
  return project;
}

Project ReadProject(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ProjectError(path, 0, 0, "cannot open the project file");
  std::stringstream text;
  text << file.rdbuf();
  if (file.bad()) throw ProjectError(path, 0, 0, "cannot read the project file");
  ProjectSource source;
  source.path = path;
  size_t slash = LastSeparator(path);
  source.directory =
      slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
  return ReadProjectText(text.str(), source);
}
