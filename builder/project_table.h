// builder/project_table.h: typed reads of one table of a project file: every value is checked and
// converted to the installer's code page, every fault names the file, the line and the key, and a
// key that nothing asked for is refused (so a misspelt key does not pass unnoticed).
#ifndef BUILDER_PROJECT_TABLE_H
#define BUILDER_PROJECT_TABLE_H

#include <stdint.h>
#include <toml++/toml.h>

#include <set>
#include <string>
#include <vector>

// What a reading notes besides faults: warnings worded "FILE:LINE:COLUMN: warning: ...".
struct ProjectNotes {
  std::vector<std::string> warnings;
  std::vector<std::string> inputs;  // the files on this machine the project names, as resolved
  bool nonAsciiNameNoted = false;  // the code-page warning is given once
};

// The project file being read.
struct ProjectSource {
  std::string path;       // as given on the command line, for messages
  std::string directory;  // relative file names in the project are found from here
  ProjectNotes* notes = nullptr;  // where warnings go (none are kept when null)

  // `name` when it is absolute, else `name` under `directory`.
  std::string Resolve(const std::string& name) const;
  // The same, noted as an input of the build (an output may not replace it).
  std::string ResolveInput(const std::string& name) const;
  // Notes `path`, already resolved, as an input of the build.
  void NoteInput(const std::string& path) const;
};

// Every getter marks its key as read. Getters return false when the key is absent and throw
// ProjectError (builder/project_error.h) when its value has the wrong type or lies out of range.
class ProjectTable {
 public:
  // `name` names the table in messages ("product", "files[2]"). Texts are converted to `codePage`.
  ProjectTable(const toml::table& table, const std::string& name, const ProjectSource& source,
               int codePage);

  const std::string& Name() const { return name; }
  const ProjectSource& Source() const { return source; }
  int CodePage() const { return codePage; }
  const toml::table& Table() const { return table; }
  bool Has(const char* key) const;

  // A text, converted to the code page; zero bytes are refused.
  bool Text(const char* key, std::string& value);
  // A text as the project writes it (UTF-8), for paths on the build machine; zero bytes are
  // refused.
  bool Utf8Text(const char* key, std::string& value);
  bool Flag(const char* key, bool& value);
  bool Integer(const char* key, int64_t low, int64_t high, int64_t& value);
  // A byte count: an integer, or a text such as "100MB", "1.44MB", "640KB" (units of 1024).
  bool ByteSize(const char* key, uint64_t& value);
  // A text or an array of texts.
  bool TextList(const char* key, std::vector<std::string>& values);
  // The same as the project writes them (UTF-8), for names the builder interprets itself.
  bool Utf8TextList(const char* key, std::vector<std::string>& values);
  // The node itself, for values the caller interprets (null when absent).
  const toml::node* Node(const char* key);
  const toml::table* SubTable(const char* key);
  const toml::array* Array(const char* key);

  // Converts `utf8` (read from `at`) to the code page; throws at `at` when it does not fit.
  std::string ToCodePage(const std::string& utf8, const toml::node& at) const;

  [[noreturn]] void Fail(const toml::node& at, const std::string& what) const;
  // A warning at `at` (or at `key`), kept in the source's notes.
  void Warn(const toml::node& at, const std::string& what) const;
  void WarnKey(const char* key, const std::string& what) const;
  [[noreturn]] void FailKey(const char* key, const std::string& what) const;
  // The fault at the table itself (its header line).
  [[noreturn]] void FailTable(const std::string& what) const;

  // Throws at the first key that no getter asked for.
  void RejectUnknownKeys() const;

 private:
  const toml::node& Required(const char* key) const;
  [[noreturn]] void WrongType(const char* key, const char* expected) const;
  bool ReadTextList(const char* key, bool convert, std::vector<std::string>& values);

  const toml::table& table;
  std::string name;
  const ProjectSource& source;
  int codePage;
  std::set<std::string> read;
};

// Parses "100MB", "1.44MB", "640KB", "4096" or "4096B" (units of 1024, case ignored). False when
// the text is none of these or the count does not fit in 63 bits.
bool ParseByteSize(const std::string& text, uint64_t& value);

#endif
