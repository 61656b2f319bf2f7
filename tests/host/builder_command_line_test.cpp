// tests/host/builder_command_line_test.cpp: the builder's arguments, its default output name, and
// the value texts a project file may use for sizes and stamps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "builder/command_line.h"
#include "builder/file_stamp.h"
#include "builder/project_table.h"

namespace {

// Feeds literal argument lists and value texts to the builder's parsers and compares what comes
// back. ParseBuilderArguments returns its options or throws std::invalid_argument, while
// ParseByteSize and ParseStampText return a bool and hand the value out through their second
// parameter.
TEST(BuilderArguments, BuildAndInspect) {
  BuilderOptions build =
      ParseBuilderArguments({"acme.toml", "-o", "out/setup.exe", "--stub", "stub.exe"});
  EXPECT_EQ(build.command, BuilderCommand::kBuild);
  EXPECT_EQ(build.project, "acme.toml");
  EXPECT_EQ(build.output, "out/setup.exe");
  EXPECT_EQ(build.stub, "stub.exe");
  BuilderOptions inspect = ParseBuilderArguments({"inspect", "setup.exe"});
  EXPECT_EQ(inspect.command, BuilderCommand::kInspect);
  EXPECT_EQ(inspect.installer, "setup.exe");
  EXPECT_EQ(ParseBuilderArguments({"--help"}).command, BuilderCommand::kHelp);
  EXPECT_EQ(ParseBuilderArguments({"--version"}).command, BuilderCommand::kVersion);
}

TEST(BuilderArguments, RefusesWhatItCannotUse) {
  // Besides the empty list, these hold an option without a project, a second project, -o without
  // its value, an option that is not accepted, inspect with no installer or with two, and
  // --version with an argument after it.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"-o", "x.exe"},
      {"a.toml", "b.toml"},
      {"a.toml", "-o"},
      {"a.toml", "--level", "3"},
      {"inspect"},
      {"inspect", "a.exe", "b.exe"},
      {"--version", "a.toml"},
  };
  for (const auto& arguments : cases) {
    EXPECT_THROW(ParseBuilderArguments(arguments), std::invalid_argument) << arguments.size();
  }
}

TEST(BuilderArguments, DefaultOutputBesideTheProject) {
  EXPECT_EQ(DefaultOutputPath("acme.toml"), "acme.exe");
  // Just the last extension of the last path part is replaced. The dot in projects.d and the
  // leading dot of .hidden start no extension, so .exe is appended there.
  EXPECT_EQ(DefaultOutputPath("projects/acme.v2.toml"), "projects/acme.v2.exe");
  EXPECT_EQ(DefaultOutputPath("projects.d/acme"), "projects.d/acme.exe");
  EXPECT_EQ(DefaultOutputPath("dir/.hidden"), "dir/.hidden.exe");
}

TEST(ProjectValues, ByteSizes) {
  // Units go in steps of 1024 and ignore case: 640KB is 640 * 1024 = 655360, and 1.44MB is
  // 1509949.44, stored as 1509949. A space before the unit is refused.
  const struct {
    const char* text;
    bool valid;
    uint64_t bytes;
  } cases[] = {
      {"4096", true, 4096},
      {"4096B", true, 4096},
      {"640KB", true, 655360},
      {"1.44MB", true, 1509949},
      {"100mb", true, 104857600},
      {"2GiB", true, 2147483648u},
      {"1.5 MB", false, 0},
      {"MB", false, 0},
      {"-1MB", false, 0},
      {"10TB", false, 0},
      {"", false, 0},
  };
  for (const auto& test : cases) {
    uint64_t bytes = 0;
    EXPECT_EQ(ParseByteSize(test.text, bytes), test.valid) << test.text;
    if (test.valid) EXPECT_EQ(bytes, test.bytes) << test.text;
  }
}

TEST(ProjectValues, Stamps) {
  // Left-out seconds come back as 00, but a date alone stays a date alone. 29 February passes in
  // the leap year 2024 and fails in 2023.
  const struct {
    const char* text;
    const char* stored;  // StampText of the result, or null when refused
  } cases[] = {
      {"2024-05-31 18:30:59", "2024-05-31 18:30:59"},
      {"2024-05-31T18:30", "2024-05-31 18:30:00"},
      {"2024-02-29", "2024-02-29"},
      {"none", "none"},
      {"2023-02-29", nullptr},
      {"2024-13-01", nullptr},
      {"2024-05-31 24:00", nullptr},
      {"2024-5-31", nullptr},
      {"2024-05-31 18:30:59x", nullptr},
      {"31.05.2024", nullptr},
  };
  for (const auto& test : cases) {
    StampFields stamp;
    bool valid = ParseStampText(test.text, stamp);
    EXPECT_EQ(valid, test.stored != nullptr) << test.text;
    if (valid) EXPECT_EQ(StampText(stamp), test.stored) << test.text;
  }
}

}  // namespace
