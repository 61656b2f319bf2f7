// builder/project_branding.cpp: [product] icon, copyright and file_description, and the installer's
// version resource made of them and of the product's name, version and publisher (in UTF-8, as
// the version resource stores Unicode texts).
#include <stdexcept>

#include "builder/project_sections.h"
#include "builder/project_values.h"
#include "builder/version_resource.h"

namespace {

// A text of the table as written (UTF-8); empty when absent.
std::string Utf8Of(ProjectTable& product, const char* key) {
  const toml::node* node = product.Node(key);
  if (node == nullptr) return std::string();
  if (!node->is_string()) product.FailKey(key, "expected a text in double quotes");
  return node->as_string()->get();
}

void ReadIcon(ProjectTable& product, Project& project) {
  std::vector<uint8_t> file;
  if (!ReadFileBytes(product, "icon", file)) return;
  try {
    project.icon = ReadIconFile(file);
  } catch (const std::runtime_error& fault) {
    product.FailKey("icon", fault.what());
  }
}

}  // namespace

void ReadBranding(ProjectTable& product, Project& project) {
  ReadIcon(product, project);
  std::string name = Utf8Of(product, "name");
  std::string version = Utf8Of(product, "version");
  std::string publisher = Utf8Of(product, "publisher");
  std::string copyright = Utf8Of(product, "copyright");
  std::string description = Utf8Of(product, "file_description");
  if (version.empty() && publisher.empty() && copyright.empty() && description.empty() && project.icon.empty())
    return;
  VersionInfo info;
  ParseVersionNumbers(version, info.numbers);
  const std::pair<const char*, std::string> texts[] = {
      {"CompanyName", publisher},
      {"FileDescription", description.empty() ? name + " Setup" : description},
      {"FileVersion", version},
      {"LegalCopyright", copyright},
      {"ProductName", name},
      {"ProductVersion", version},
  };
  for (const auto& text : texts)
    if (!text.second.empty()) info.strings.push_back({text.first, text.second});
  project.versionResource = WriteVersionResource(info);
}
