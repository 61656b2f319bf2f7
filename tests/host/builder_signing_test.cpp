// tests/host/builder_signing_test.cpp: signing with --sign: the vendor command's words, and the real
// stub signed with osslsigncode and a self-signed certificate made here: the signature verifies,
// a changed byte of the payload breaks it, the stub's reader accepts the signed installer with the
// stub check on, and its uninstaller carries no certificate.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <stdexcept>

#include "archive/signature_fields.h"
#include "builder/command_words.h"
#include "builder/installer_build.h"
#include "builder/installer_reader.h"
#include "tests/host/builder_test_util.h"
#include "tests/host/pe_test_util.h"

namespace {

// The builder splits the vendor command itself, so quotes and backslashes group words as in a
// shell, while $HOME, backquotes and ; | & remain plain characters.
TEST(CommandWords, SplitAsAShellWouldWithoutExpanding) {
  // Quoted and bare pieces that touch form one word: a"b c"d gives ab cd. Inside single quotes a
  // backslash is literal, so '\n' stays two characters, and '' counts as a word although it is
  // empty.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"sign %in %out", {"sign", "%in", "%out"}},
      {"  tool\t -a  'two words' \"%in\"  ", {"tool", "-a", "two words", "%in"}},
      {"a\"b c\"d 'x\"y' \"it's\"", {"ab cd", "x\"y", "it's"}},
      {"a\\ b \\\"q\\\" '\\n' $HOME `id` ;|&", {"a b", "\"q\"", "\\n", "$HOME", "`id`", ";|&"}},
      {"'' x", {"", "x"}},
  };
  for (const auto& test : cases) EXPECT_EQ(SplitCommandWords(test.first), test.second) << test.first;
  // A command without any word, an open quote of either kind and a backslash with nothing after it
  // are all errors, not words to be guessed at.
  for (const char* bad : {"", "   ", "a 'b", "a \"b", "a\\"})
    EXPECT_THROW(SplitCommandWords(bad), std::invalid_argument) << bad;
}

TEST(CommandWords, PathsArePutInOnceAndAsTheyAre) {
  // Both paths contain the other's placeholder. Replacing %in everywhere and then %out in the
  // result would also rewrite the %out inside the first path, so the words must be filled in a
  // single pass. A placeholder may be part of a word, and a path with blanks does not split it.
  std::vector<std::string> words = {"t", "--in=%in", "%out", "%in%out"};
  std::vector<std::string> done = PutInPaths(words, "/a b/%out;$(x)", "/o/'%in'");
  EXPECT_EQ(done, (std::vector<std::string>{"t", "--in=/a b/%out;$(x)", "/o/'%in'",
                                            "/a b/%out;$(x)/o/'%in'"}));
}

// The name goes to the shell unquoted, so pass plain literals only.
bool HasTool(const char* name) {
  return system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The real stub signed in a scratch folder whose name a shell would read as a command.
class Signing : public ::testing::Test {
 protected:
  // A skip or a failed assertion here also keeps the test body from running, so the tests can rely
  // on the stub, the tools and the certificate.
  void SetUp() override {
    std::vector<uint8_t> stub = BuiltStub();
    if (stub.empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
    if (!HasTool("osslsigncode") || !HasTool("openssl")) GTEST_SKIP() << "osslsigncode or openssl missing";
    stubPath = scratch.Write("xaru.exe", stub);
    // If this path reached a shell without quotes, the part after the semicolon would run and
    // leave a file pwned behind, which a test looks for.
    folder = scratch.Path("out dir; touch pwned");
    scratch.Write("out dir; touch pwned/payload.bin", std::string(70000, 'p'));
    // The file ends with a line break while the certificate below is protected with "test pass",
    // so signing works only if the line break is not taken as part of the password.
    scratch.Write("out dir; touch pwned/password.txt", std::string("test pass\n"));
    // Single quotes keep the blank and the semicolon of the folder's name from the shell in the
    // commands built here.
    std::string d = "'" + folder + "'";
    std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Xaru-Test-Signer -keyout " + d +
        "/key.pem -out " + d + "/cert.pem >/dev/null 2>&1 && openssl pkcs12 -export -inkey " + d +
        "/key.pem -in " + d + "/cert.pem -out " + d + "/signer.p12 -passout 'pass:test pass' >/dev/null 2>&1";
    ASSERT_EQ(system(make.c_str()), 0) << "openssl could not make the test certificate";
  }

  // Writes p.toml anew on each call and builds it with signing on. The given text follows the
  // [signing] header, so it starts with keys of that table and may open others, such as [data] or
  // [volumes], after them.
  BuildReport Build(const std::string& signing, const std::string& output = "Setup.exe") {
    BuilderOptions options;
    options.command = BuilderCommand::kBuild;
    options.project = scratch.Write("out dir; touch pwned/p.toml",
                                    "[product]\nname = \"Signed Product\"\noptions = [\"check-stub\"]\n"
                                    "[[files]]\nsource = \"payload.bin\"\n[signing]\n" + signing);
    options.output = folder + "/" + output;
    options.stub = stubPath;
    options.sign = true;
    return BuildInstaller(options);
  }

  // The certificate is self-signed, so it is passed as its own authority. The installer's path is
  // put in single quotes and so must not contain one.
  bool Verifies(const std::string& installer) {
    std::string command = "osslsigncode verify -CAfile '" + folder + "/cert.pem' -in '" + installer +
                          "' >/dev/null 2>&1";
    return system(command.c_str()) == 0;
  }

  ScratchDirectory scratch;
  std::string stubPath;
  std::string folder;
};

TEST_F(Signing, SignedInstallerVerifiesPassesTheStubCheckAndLeavesTheCertificateOut) {
  BuildReport report = Build("certificate = \"signer.p12\"\npassword_file = \"password.txt\"\n");
  EXPECT_EQ(report.signedWith, "osslsigncode");
  std::string installer = folder + "/Setup.exe";
  EXPECT_TRUE(Verifies(installer));

  InstallerReadBack read;
  ASSERT_EQ(ReadInstaller(installer, VolumesBeside(installer), read), "");
  EXPECT_TRUE(read.complete);
  EXPECT_TRUE(read.settings.ProductFlags.Has(32));
  // Signing writes a checksum and the certificate's place into the image headers, and the stub's
  // sum must still match the recorded one afterwards.
  EXPECT_EQ(read.header.stubChecksum, read.stubChecksum);
  // The PE format aligns certificate entries to 8 bytes, and the place given for them is an offset
  // in the file.
  EXPECT_EQ(read.signature.certificateOffset % 8, 0u);
  EXPECT_GE(read.signature.certificateOffset, read.location.payloadFileOffset + read.location.payloadRawSize);
  EXPECT_GT(read.signature.certificateSize, 0u);
  // The uninstaller is the image cut off where the payload begins, so it is shorter than the
  // installer and does not reach the certificate.
  EXPECT_EQ(read.uninstallerImage.Length(), static_cast<int32_t>(read.location.payloadFileOffset));
  SignatureFields left = ReadSignatureFields(read.uninstallerImage.Data(), read.uninstallerImage.Length(),
                                             read.location.headerOffset);
  EXPECT_TRUE(left.present);
  // The fields exist but must be zero: a copied offset would point past the end of the shorter
  // file.
  EXPECT_EQ(left.certificateOffset, 0u);
  EXPECT_EQ(left.certificateSize, 0u);
  EXPECT_EQ(left.imageChecksum, 0u);

  // The archive lies inside the signed range.
  std::vector<uint8_t> bytes = scratch.Read("out dir; touch pwned/Setup.exe");
  // One flipped bit is enough; the offset of 200 puts it inside the payload and not in the
  // headers.
  bytes[read.location.payloadFileOffset + 200] ^= 1;
  EXPECT_FALSE(Verifies(scratch.Write("damaged.exe", bytes)));
  EXPECT_FALSE(scratch.Exists("pwned"));
}

// With the integrity record the installer takes exactly its own data bytes from its file, so the
// signature after them is not read as data even when volumes follow.
TEST_F(Signing, DataOutsideTheImageAndInVolumesCanBeSignedWithTheRecord) {
  // Without packing, the 70000 bytes of payload keep their size and exceed a 40KB volume.
  Build("certificate = \"signer.p12\"\npassword_file = \"password.txt\"\n[data]\npacking = false\n"
        "[volumes]\nsize = \"40KB\"\ninstaller_size = \"160KB\"\n");
  std::string installer = folder + "/Setup.exe";
  EXPECT_TRUE(Verifies(installer));
  InstallerReadBack read;
  ASSERT_EQ(ReadInstaller(installer, VolumesBeside(installer), read), "");
  EXPECT_TRUE(read.settings.Integrity.present);
  EXPECT_EQ(read.settings.DataOutsideImage, 1);
  EXPECT_FALSE(read.volumes.empty());
  // The file is longer than its image and its own data together; the rest is room taken by the
  // signature.
  EXPECT_GT(read.location.ownFileSize, read.location.payloadFileOffset + read.location.payloadRawSize +
                                           static_cast<int64_t>(read.dataAfterSection));
}

TEST_F(Signing, VendorCommandGetsThePathsAsTheyAre) {
  // The command contains single quotes but no double quotes, so it fits into the quoted TOML
  // string without escapes.
  std::string command = "osslsigncode sign -pkcs12 '" + folder + "/signer.p12' -readpass '" + folder +
                        "/password.txt' -in %in -out %out";
  // The output name would run a command if the builder passed the line to a shell, even within
  // double quotes.
  BuildReport report = Build("sign_command = \"" + command + "\"\n", "Setup $(touch pwned2).exe");
  EXPECT_EQ(report.signedWith, "osslsigncode");
  EXPECT_TRUE(Verifies(folder + "/Setup $(touch pwned2).exe"));
  // The file is looked for in both folders, since a command could have run in either.
  EXPECT_FALSE(scratch.Exists("pwned2"));
  EXPECT_FALSE(scratch.Exists("out dir; touch pwned/pwned2"));
}

TEST_F(Signing, AFailedSigningLeavesNoInstaller) {
  // The rows fail at different stages: a certificate that cannot be opened, a signer that reports
  // failure or cannot be started, and a combination of settings that cannot be signed. The program
  // true reports success without writing anything, so the exit code alone must not count as a
  // signed installer.
  const std::pair<const char*, std::string> cases[] = {
      {"wrong password", "certificate = \"signer.p12\"\npassword_env = \"XARU_TEST_WRONG_PASSWORD\"\n"},
      {"unset variable", "certificate = \"signer.p12\"\npassword_env = \"XARU_TEST_UNSET_PASSWORD\"\n"},
      {"missing certificate", "certificate = \"none.p12\"\npassword_file = \"password.txt\"\n"},
      {"a command that fails", "sign_command = \"false %in %out\"\n"},
      {"a command that writes nothing", "sign_command = \"true %in %out\"\n"},
      {"no such program", "sign_command = \"xaru-no-such-signer %in %out\"\n"},
      {"data outside the image running on into volumes, without the integrity record",
       "certificate = \"signer.p12\"\n[data]\noutside_image = true\npacking = false\n"
       "integrity_record = false\n[volumes]\nsize = \"40KB\"\n"},
  };
  setenv("XARU_TEST_WRONG_PASSWORD", "wrong", 1);
  unsetenv("XARU_TEST_UNSET_PASSWORD");
  for (const auto& test : cases) {
    // Each failure has to arrive as a runtime_error; another type of exception fails the row.
    EXPECT_THROW(Build(test.second), std::runtime_error) << test.first;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // The exact list also catches temporary files and volumes left behind, not just Setup.exe.
    // p.toml belongs to it because Build writes it, and since the folder is shared by all rows, a
    // leftover of one row would show in the next ones too.
    EXPECT_EQ(left, (std::vector<std::string>{"cert.pem", "key.pem", "p.toml", "password.txt",
                                              "payload.bin", "signer.p12"}))
        << test.first;
  }
}

}  // namespace
