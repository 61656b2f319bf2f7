// builder/project_signing.cpp: [signing]: how `xarbuild --sign` signs the installer. Paths and the
// command stay in UTF-8 (they are Linux file names, not texts of the installer).
#include <stdexcept>

#include "builder/command_words.h"
#include "builder/project_sections.h"

namespace {

// Turns the [signing] table into project.signing. ReadSigningSection takes its texts through
// PlainText, which refuses an empty text, so an empty string in the settings afterwards means that
// the key was absent. It then demands exactly one way to sign: a command passes CheckCommand and
// ends the reading there, while a certificate is resolved to a path and may get a description from
// the product's name. A fault leaves as an exception, with project.signing partly filled.
bool PlainText(ProjectTable& table, const char* key, std::string& value) {
  const toml::node* node = table.Node(key);
  if (node == nullptr) return false;
  if (!node->is_string()) table.FailKey(key, "expected a text in double quotes");
  value = node->as_string()->get();
  if (value.empty() || value.find('\0') != std::string::npos)
    table.FailKey(key, "expected a text that is not empty and holds no zero character");
  return true;
}

// The split words are dropped here: the call only serves to turn a command that cannot be split
// into a fault at its key.
void CheckCommand(ProjectTable& signing, const std::string& command) {
  try {
    SplitCommandWords(command);
  } catch (const std::invalid_argument& fault) {
    signing.FailKey("sign_command", fault.what());
  }
  if (command.find("%in") == std::string::npos || command.find("%out") == std::string::npos) {
    signing.FailKey("sign_command", "the command must name the unsigned installer as %in and the "
                                    "signed one it writes as %out");
  }
}

bool IsPlainAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  return true;
}

}  // namespace

void ReadSigningSection(ProjectTable& signing, Project& project) {
  SigningSettings& settings = project.signing;
  settings.present = true;
  if (signing.Has("password")) {
    signing.FailKey("password", "a signing password is never written in the project; name the "
                                "environment variable (password_env) or the file (password_file) "
                                "that holds it");
  }
  std::string certificate;
  bool hasCertificate = PlainText(signing, "certificate", certificate);
  bool hasCommand = PlainText(signing, "sign_command", settings.command);
  PlainText(signing, "password_env", settings.passwordVariable);
  std::string passwordFile;
  if (PlainText(signing, "password_file", passwordFile))
    settings.passwordFile = signing.Source().ResolveInput(passwordFile);
  PlainText(signing, "timestamp_url", settings.timestampUrl);
  // Equal flags mean that both keys are present or that neither is.
  if (hasCertificate == hasCommand) {
    signing.FailTable("name either the PKCS#12 file (certificate = \"signer.p12\") or your own "
                      "command (sign_command = \"... %in %out\"), not both or none");
  }
  if (hasCommand) {
    CheckCommand(signing, settings.command);
    for (const char* key : {"password_env", "password_file", "timestamp_url"}) {
      // These keys were already stored above, so without this check they would be accepted beside
      // a command.
      if (signing.Has(key)) signing.FailKey(key, "belongs to certificate; sign_command signs on its own");
    }
    return;
  }
  settings.certificate = signing.Source().ResolveInput(certificate);
  if (!settings.passwordVariable.empty() && !settings.passwordFile.empty())
    signing.FailKey("password_file", "name the password's variable or its file, not both");
  // Needs ProductName filled before this section is read. A name with a byte outside 0x20..0x7E
  // leaves the description as it was.
  if (IsPlainAscii(project.settings.ProductName)) settings.description = project.settings.ProductName;
}
