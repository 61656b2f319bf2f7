// builder/signing.h: signs a finished installer, with osslsigncode and a PKCS#12 file or with the
// vendor's own command (a hardware token, a signing service).
#ifndef BUILDER_SIGNING_H
#define BUILDER_SIGNING_H

#include <string>

// The project's [signing] table. The password is never held in the project: it is read from an
// environment variable or a file when the installer is signed.
struct SigningSettings {
  bool present = false;          // the project has a [signing] table
  std::string certificate;       // the PKCS#12 file (resolved against the project's directory)
  std::string passwordVariable;  // the environment variable holding its password, or
  std::string passwordFile;      // the file holding it (its first line)
  std::string timestampUrl;      // an RFC 3161 time-stamp server, optional
  std::string command;           // sign_command: the vendor's command, with %in and %out
  std::string description;       // the product's name, shown with the signature
};

// Signs `input` into the new file `output`. Throws std::runtime_error naming the fault (no
// password where one is named, the tool failed, it made no file).
void SignInstaller(const SigningSettings& settings, const std::string& input, const std::string& output);

// Signs the file at `path` in place: the tool writes into a new directory beside `finalPath` (the
// name the installer will have, so a vendor's tool sees that name) and its result replaces `path`.
// Returns the program that signed. Throws as SignInstaller; `path` is then left as it was.
std::string SignFileInPlace(const SigningSettings& settings, const std::string& path,
                            const std::string& finalPath);

#endif
