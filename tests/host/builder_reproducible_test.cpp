// tests/host/builder_reproducible_test.cpp: the same project and files give the same installer byte
// for byte: the demo built in two folders of different names and depths, its files created there in
// opposite orders (so the file system lists the folders differently), a second apart; and signed
// twice with SOURCE_DATE_EPOCH; and a folder source whose files were created in opposite orders.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "builder/build_time.h"
#include "builder/installer_build.h"
#include "builder/project_reader.h"
#include "tests/host/builder_test_util.h"
#include "tests/host/pe_test_util.h"

namespace {

namespace fs = std::filesystem;

// The folder that holds tests/, found by cutting the path under which this source was compiled:
// /x/tests/host/name.cpp gives /x. It relies on __FILE__ containing "/tests/host/"; the last
// occurrence counts, so a checkout below a folder of that name still works.
std::string SourceRoot() {
  std::string source = __FILE__;
  return source.substr(0, source.rfind("/tests/host/"));
}

// The demo's files under `to`, created in name order or in its reverse, with their times kept.
void CopyDemo(const fs::path& to, bool reversed) {
  fs::path demo = SourceRoot() + "/examples/demo";
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(demo))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), demo));
  // A directory iterator promises no order, so the list is sorted first; only then is the reversed
  // copy truly the opposite of the other.
  std::sort(files.begin(), files.end());
  if (reversed) std::reverse(files.begin(), files.end());
  for (const fs::path& file : files) {
    fs::create_directories((to / file).parent_path());
    fs::copy_file(demo / file, to / file);
    // A copied file gets the time of its copying. Without this line the two folders would differ
    // in their input, and the builds could not be expected to agree.
    fs::last_write_time(to / file, fs::last_write_time(demo / file));
  }
}

// Builds the demo.toml in `folder` and returns the installer's bytes, or nothing if no file can be
// read. The signing text is appended to the project itself, so call it once per folder when
// signing: a second call would add a second [signing] table.
std::vector<uint8_t> BuildDemo(const fs::path& folder, bool sign = false, const std::string& signing = "") {
  if (!signing.empty()) {
    // The stream lives only in this block, so it is closed and its text written out before the
    // builder reads the project.
    std::ofstream project(folder / "demo.toml", std::ios::app);
    project << "\n[signing]\n" << signing;
  }
  BuilderOptions options;
  options.command = BuilderCommand::kBuild;
  options.project = (folder / "demo.toml").string();
  options.output = (folder / "Setup.exe").string();
  options.stub = SourceRoot() + "/build/win32/xaru.exe";
  options.sign = sign;
  BuildInstaller(options);
  std::ifstream file(options.output, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(Reproducible, TheDemoGivesTheSameBytesWhereverAndWheneverItIsBuilt) {
  if (BuiltStub().empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  ScratchDirectory scratch;
  fs::path first = scratch.Path("a"), second = scratch.Path("another folder/deeper/b");
  CopyDemo(first, false);
  CopyDemo(second, true);
  std::vector<uint8_t> one = BuildDemo(first);
  // Lets the clock move by at least one second, so that a time of building stored in whole seconds
  // would make the results differ.
  sleep(1);
  std::vector<uint8_t> two = BuildDemo(second);
  // Two missing installers would be equal as well, so the comparison counts only if there are
  // bytes.
  ASSERT_FALSE(one.empty());
  // Compared inside EXPECT_TRUE so that a failure prints the sentence and not the contents of both
  // installers.
  EXPECT_TRUE(one == two) << "the two builds of the demo differ";
}

TEST(Reproducible, SignedWithSourceDateEpochGivesTheSameBytes) {
  if (BuiltStub().empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  if (system("command -v osslsigncode >/dev/null && command -v openssl >/dev/null") != 0)
    GTEST_SKIP() << "osslsigncode or openssl missing";
  ScratchDirectory scratch;
  std::string keys = scratch.Path("keys");
  fs::create_directories(keys);
  // One key and certificate serve both builds; a new pair for each would give different signatures
  // whatever the builder did.
  std::string make = "cd '" + keys + "' && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Test "
                     "-keyout key.pem -out cert.pem >/dev/null 2>&1 && openssl pkcs12 -export -inkey key.pem "
                     "-in cert.pem -out signer.p12 -passout pass: >/dev/null 2>&1";
  ASSERT_EQ(system(make.c_str()), 0);
  // The path is absolute because both projects, in different folders, use the same file.
  std::string signing = "certificate = \"" + keys + "/signer.p12\"\n";
  fs::path first = scratch.Path("a"), second = scratch.Path("b");
  CopyDemo(first, false);
  CopyDemo(second, true);
  // Set once for both builds, so the second of sleep between them moves the clock but not the time
  // they are told to use.
  setenv("SOURCE_DATE_EPOCH", std::to_string(time(nullptr) - 60).c_str(), 1);
  std::vector<uint8_t> one = BuildDemo(first, true, signing);
  sleep(1);
  std::vector<uint8_t> two = BuildDemo(second, true, signing);
  // The environment belongs to the whole process, and a value left behind would reach the tests
  // that follow.
  unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_FALSE(one.empty());
  EXPECT_TRUE(one == two) << "the two signed builds of the demo differ";
}

// A folder of product files under `to`, created in one order or its reverse, all of one time. The
// names are such that the order of the paths with '/' differs from that with '\\'.
void WriteProductFolder(const fs::path& to, bool reversed) {
  // The character 0 sorts after '/' but before '\\', so a/b.txt comes before a0.txt with slashes,
  // and a0.txt before a\b.txt with backslashes.
  std::vector<std::string> files = {"a.txt", "a0.txt", "a/b.txt", "a/c/d.txt", "B.txt", "z.dll"};
  if (reversed) std::reverse(files.begin(), files.end());
  for (const std::string& file : files) {
    fs::create_directories((to / "product" / file).parent_path());
    // The stream is a temporary, closed at the end of this statement; were it still open, its late
    // write would undo the time set next.
    std::ofstream(to / "product" / file) << "bytes of " << file;
    fs::last_write_time(to / "product" / file, fs::file_time_type(std::chrono::hours(480000)));
  }
  std::ofstream(to / "demo.toml") << "[product]\nname = \"Acme\"\n[[files]]\nsource = \"product\"\n"
                                     "name = \"app\"\n";
}

TEST(Reproducible, AFolderSourceGivesTheSameBytesInWhateverOrderItsFilesWereMade) {
  ScratchDirectory scratch;
  fs::path first = scratch.Path("a"), second = scratch.Path("b");
  WriteProductFolder(first, false);
  WriteProductFolder(second, true);
  Project project = ReadProject((first / "demo.toml").string());
  std::vector<std::string> names;
  for (const ProductFile& file : project.files) names.push_back(file.record.name);
  // This is the order of the stored names with backslashes, by byte value: B before a, and a0.txt
  // before the files in the folder a. It is checked before the stub is looked for, so it holds
  // even where the builds are skipped.
  EXPECT_EQ(names, (std::vector<std::string>{"app\\B.txt", "app\\a.txt", "app\\a0.txt",
                                             "app\\a\\b.txt", "app\\a\\c\\d.txt",
                                             "app\\z.dll"}));
  if (BuiltStub().empty()) GTEST_SKIP() << "build/win32/xaru.exe not built";
  std::vector<uint8_t> one = BuildDemo(first);
  std::vector<uint8_t> two = BuildDemo(second);
  ASSERT_FALSE(one.empty());
  EXPECT_TRUE(one == two) << "the two builds of the folder differ";
}

TEST(Reproducible, SourceDateEpochMustBeANumberOfSeconds) {
  int64_t seconds = 0;
  // 253402300799 is the largest value accepted; one second more is among the bad ones below.
  const std::pair<const char*, int64_t> good[] = {{"0", 0}, {"1700000000", 1700000000},
                                                  {"253402300799", 253402300799}};
  for (const auto& test : good) {
    setenv("SOURCE_DATE_EPOCH", test.first, 1);
    EXPECT_TRUE(SourceDateEpoch(seconds)) << test.first;
    EXPECT_EQ(seconds, test.second) << test.first;
  }
  // A lenient number parser would take " 1" and the leading digits of "1.5" and "17e8"; the whole
  // text has to be digits. The last value does not fit in 64 bits.
  for (const char* bad : {"-1", "1.5", "17e8", " 1", "253402300800", "99999999999999999999999"}) {
    setenv("SOURCE_DATE_EPOCH", bad, 1);
    EXPECT_THROW(SourceDateEpoch(seconds), std::runtime_error) << bad;
  }
  // An empty variable counts as one that is not set: the result is false and nothing is thrown.
  setenv("SOURCE_DATE_EPOCH", "", 1);
  EXPECT_FALSE(SourceDateEpoch(seconds));
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_FALSE(SourceDateEpoch(seconds));
}

}  // namespace
