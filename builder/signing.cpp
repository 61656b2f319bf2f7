// builder/signing.cpp: the signing tool's command line and the password's way to it.
#include "builder/signing.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "builder/build_time.h"
#include "builder/child_process.h"
#include "builder/command_words.h"
#include "builder/host_paths.h"
#include "builder/temporary_file.h"

namespace {

// The first line of `text`, without its line end.
std::string FirstLine(const std::string& text) {
  // Without a line feed, find gives npos and substr takes the whole text. "pw\r\n" gives "pw".
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The variable wins when both sources are named, and its value is taken whole, while a file gives
// only its first line. With neither named the password is empty.
std::string Password(const SigningSettings& settings) {
  if (!settings.passwordVariable.empty()) {
    const char* value = getenv(settings.passwordVariable.c_str());
    // Only an unset variable is a fault; one set to nothing gives an empty password.
    if (value == nullptr) {
      throw std::runtime_error("the signing password's variable " + settings.passwordVariable +
                               " is not set");
    }
    return value;
  }
  if (settings.passwordFile.empty()) return std::string();
  std::ifstream file(settings.passwordFile, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A failed open still shows in the stream's state here. An empty file passes: inserting no
  // characters marks `text` as failed, not `file`.
  if (!file) throw std::runtime_error("cannot read the signing password's file " + settings.passwordFile);
  return FirstLine(text.str());
}

std::vector<std::string> SigningToolWords(const SigningSettings& settings, bool withPassword,
                                          const std::string& input, const std::string& output) {
  std::vector<std::string> words = {"osslsigncode", "sign", "-pkcs12", settings.certificate, "-h", "sha256"};
  // The password goes through a pipe, never on the command line where other users could read it.
  if (withPassword) words.insert(words.end(), {"-readpass", ChildInputPath()});
  if (!settings.description.empty()) words.insert(words.end(), {"-n", settings.description});
  if (!settings.timestampUrl.empty()) words.insert(words.end(), {"-ts", settings.timestampUrl});
  // The signing time is the one time of its own a build puts in the installer.
  int64_t epoch = 0;
  if (SourceDateEpoch(epoch)) words.insert(words.end(), {"-time", std::to_string(epoch)});
  words.insert(words.end(), {"-in", input, "-out", output});
  return words;
}

// stat follows links, so a link to a regular file counts, while a folder or a dangling link does
// not.
bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string SignFileInPlace(const SigningSettings& settings, const std::string& path,
                            const std::string& finalPath) {
  std::string folder;
  if (!CreateTemporaryFolder(finalPath + ".sign-", folder))
    throw std::runtime_error("cannot create a folder beside " + finalPath + " for signing: " + strerror(errno));
  size_t slash = LastSeparator(finalPath);
  std::string signedPath = JoinPath(folder, slash == std::string::npos ? finalPath : finalPath.substr(slash + 1));
  try {
    SignInstaller(settings, path, signedPath);
  } catch (...) {
    unlink(signedPath.c_str());
    rmdir(folder.c_str());
    throw;
  }
  bool moved = MoveFileOver(signedPath, path);
  int error = errno;
  unlink(signedPath.c_str());
  rmdir(folder.c_str());
  if (!moved) throw std::runtime_error("cannot write the signed " + finalPath + ": " + strerror(error));
  return settings.command.empty() ? std::string("osslsigncode") : SplitCommandWords(settings.command)[0];
}

void SignInstaller(const SigningSettings& settings, const std::string& input, const std::string& output) {
  std::vector<std::string> words;
  std::string password;
  if (!settings.command.empty()) {
    // The vendor's command gets an empty password, and the certificate settings are not looked at.
    words = PutInPaths(SplitCommandWords(settings.command), input, output);
  } else {
    if (!IsFile(settings.certificate))
      throw std::runtime_error("there is no certificate file " + settings.certificate);
    password = Password(settings);
    // Judged by the settings, not by the password's content: a named source that holds an empty
    // password still adds -readpass.
    bool named = !settings.passwordVariable.empty() || !settings.passwordFile.empty();
    words = SigningToolWords(settings, named, input, output);
  }
  std::string fault = RunProgram(words, password);
  if (!fault.empty()) throw std::runtime_error("signing failed: " + fault);
  // A tool may report success without writing anything. In SignFileInPlace the folder is new, so a
  // file found there comes from this run.
  if (!IsFile(output)) throw std::runtime_error("signing failed: " + words[0] + " made no file " + output);
}
