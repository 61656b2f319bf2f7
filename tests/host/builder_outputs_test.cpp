// tests/host/builder_outputs_test.cpp: what a build refuses to write over or to build on (its own
// inputs, anything but a regular file, a program that is not an xaru stub), builds that do not
// depend on the build machine's time zone, and an installer cut inside its last section's padding.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <stdexcept>

#include "builder/inspect.h"
#include "builder/installer_build.h"
#include "builder/installer_reader.h"
#include "builder/project_error.h"
#include "tests/host/builder_test_util.h"
#include "tests/host/pe_test_util.h"

namespace {

// Builds installers in a scratch directory from a small project and a synthetic stub, then checks
// the fault text or the bytes that were written. The fixture lays out the inputs, Options() names
// them for one build, and Fault() turns an exception into text the tests can search. A test that
// needs another stub or project assigns the member before it calls Options(), which reads both
// members at that moment.
const char kProject[] =
    "[product]\nname = \"Acme\"\n"
    "[pages]\nreadme = \"readme.txt\"\n"
    "[[files]]\nsource = \"bin/editor.exe\"\n";

class Outputs : public ::testing::Test {
 protected:
  Outputs() {
    // OnlyAStubOfOursIsBuiltOn uses the same synthetic image without the mark and expects a
    // refusal, so the mark is what makes this one acceptable.
    stub = scratch.Write("xaru.exe", WithStubMark(MakeTestStub(4, 0x1000, 0x1000, 0x1000)));
    scratch.Write("bin/editor.exe", std::string(5000, 'e'));
    scratch.Write("readme.txt", std::string("Read me.\n"));
    project = scratch.Write("acme.toml", std::string(kProject));
  }

  BuilderOptions Options(const std::string& output) const {
    BuilderOptions options;
    options.command = BuilderCommand::kBuild;
    options.project = project;
    options.stub = stub;
    options.output = output;
    return options;
  }

  // The fault of building into `output`, or "<no fault>".
  std::string Fault(const BuilderOptions& options) {
    try {
      BuildInstaller(options);
    } catch (const std::exception& fault) {
      return fault.what();
    }
    return "<no fault>";
  }

  ScratchDirectory scratch;
  std::string stub;
  std::string project;
};

TEST_F(Outputs, InputsAndSpecialFilesAreNeverReplaced) {
  std::vector<uint8_t> before = scratch.Read("bin/editor.exe");
  // Each fault is a fragment to find anywhere in the text. The path with "./" spells the project
  // file differently, so comparing the two names as text would miss that they are one file.
  const struct {
    std::string output;
    std::string fault;
  } cases[] = {
      {project, "the output " + project + " is the project file itself; name another with -o"},
      {scratch.Path("./acme.toml"), "is the project file itself"},
      {stub, "the output " + stub + " is the stub itself"},
      {scratch.Path("bin/editor.exe"),
       " is a file the project reads (" + scratch.Path("bin/editor.exe")},
      {scratch.Path("readme.txt"), " is a file the project reads"},
      {"/dev/full", "the output /dev/full exists and is not a regular file; name another with -o"},
      {scratch.Path("bin"), "exists and is not a regular file"},
  };
  for (const auto& test : cases) {
    EXPECT_NE(Fault(Options(test.output)).find(test.fault), std::string::npos) << test.output;
  }
  // A refusal that came after the output was opened for writing would still have emptied the file,
  // so the contents are compared as well.
  EXPECT_EQ(scratch.Read("bin/editor.exe"), before);
  std::vector<uint8_t> projectBytes = scratch.Read("acme.toml");
  EXPECT_EQ(std::string(projectBytes.begin(), projectBytes.end()), kProject);
  struct stat info;
  // This must still be a character device; a build that renamed its result over it would have left
  // a regular file.
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A project named proj.exe, built without -o, would be replaced by its own installer.
TEST_F(Outputs, AProjectNamedLikeItsInstallerIsKept) {
  project = scratch.Write("proj.exe", std::string(kProject));
  EXPECT_NE(Fault(Options("")).find("is the project file itself"), std::string::npos);
  EXPECT_EQ(scratch.Read("proj.exe").size(), sizeof kProject - 1);
}

TEST_F(Outputs, OnlyAStubOfOursIsBuiltOn) {
  stub = scratch.Write("other.exe", MakeTestStub(4, 0x1000, 0x1000, 0x1000));
  EXPECT_EQ(Fault(Options(scratch.Path("acme.exe"))),
            stub + " (given with --stub) is not an xaru stub: it lacks the stub's mark");
  EXPECT_FALSE(scratch.Exists("acme.exe"));
  std::vector<uint8_t> real = BuiltStub();
  if (real.empty()) GTEST_SKIP() << "build/win32/xaru.exe has not been built";
  stub = scratch.Write("real.exe", real);
  EXPECT_EQ(Fault(Options(scratch.Path("acme.exe"))), "<no fault>");
}

TEST_F(Outputs, VolumeLimitsNameTheirLine) {
  project =
      scratch.Write("acme.toml", std::string(kProject) + "[volumes]\ninstaller_size = 1000\n");
  EXPECT_EQ(
      Fault(Options(scratch.Path("acme.exe")))
          .find(project + ":8:18: error: volumes.installer_size: an installer of at most 1000"),
      0u);
}

// Set for one scope: the TZ variable.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    const char* old = getenv("TZ");
    had = old != nullptr;
    // Copied, because the text getenv returned may change when setenv replaces the variable.
    if (had) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    // An unset TZ and an empty one are different states, so a variable that was not there is
    // removed again.
    if (had) {
      setenv("TZ", previous.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had = false;
  std::string previous;
};

TEST_F(Outputs, TheTimeZoneOfTheBuildMachineChangesNothing) {
  {
    TimeZone zone("UTC");
    BuildInstaller(Options(scratch.Path("utc.exe")));
  }
  {
    // Nine hours from UTC, so a file time stored as local time would make the two installers
    // differ.
    TimeZone zone("Asia/Tokyo");
    BuildInstaller(Options(scratch.Path("tokyo.exe")));
  }
  EXPECT_EQ(scratch.Read("utc.exe"), scratch.Read("tokyo.exe"));
}

TEST_F(Outputs, InspectFindsAnInstallerCutInsideItsPadding) {
  BuildInstaller(Options(scratch.Path("acme.exe")));
  std::vector<uint8_t> whole = scratch.Read("acme.exe");
  InstallerReadBack read;
  ASSERT_EQ(ReadInstaller(scratch.Path("acme.exe"), VolumesBeside(scratch.Path("acme.exe")), read),
            "");
  // Makes sure that more than 880 bytes follow the payload's end inside the section, so the cut
  // below removes padding and no data.
  ASSERT_GT(read.location.payloadRawSize, static_cast<uint32_t>(read.header.payloadEnd) + 880);
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 880);
  std::string path = scratch.Write("cut.exe", cut);
  InstallerReadBack cutRead;
  EXPECT_EQ(ReadInstaller(path, VolumesBeside(path), cutRead),
            "the payload section's raw data (" + std::to_string(read.location.payloadRawSize) +
                " bytes) runs past the end of the file: the installer is cut short");
  FILE* out = fopen("/dev/null", "w");
  EXPECT_FALSE(InspectInstaller(path, out));
  fclose(out);
}

}  // namespace
