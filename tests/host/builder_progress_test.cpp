// tests/host/builder_progress_test.cpp: the builder's progress line and summary, the packer's
// progress, and what xarbuild shows on a terminal (a pseudo-terminal from `script`), in a log and
// with --quiet.
#include <stdio.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builder/build_progress.h"
#include "builder/command_line.h"
#include "builder/packer.h"
#include "tests/host/builder_test_util.h"
#include "tests/host/pe_test_util.h"

namespace {

// Rewinding first is required: the writes leave the position at the end, and C wants a
// repositioning call between writing and reading a stream. The file stays open for the caller to
// close.
std::string Drawn(FILE* file) {
  std::string text;
  rewind(file);
  for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(BuildProgressLines, SayFilesBytesAndPercent) {
  // Reading takes its percentage from files (3 of 5 is 60%), packing from bytes (1200 of 2400 is
  // 50%, though 2 of 5 files would be 40%).
  EXPECT_EQ("reading: 3 of 5 files, 1200 bytes, 60%", ReadingLine(3, 5, 1200));
  EXPECT_EQ("packing: 2 of 5 files, 1200 of 2400 bytes, 50%", PackingLine(2, 5, 1200, 2400));
  // A total of zero counts as finished, so an empty project shows 100%.
  EXPECT_EQ("packing: 0 of 0 files, 0 of 0 bytes, 100%", PackingLine(0, 0, 0, 0));
  // 319511 / 256421 is 1.246, printed as 124.6%; the seconds are rounded to two places.
  EXPECT_EQ("summary: 5 files, 256421 bytes in, installer 319511 bytes (124.6% of the input), 0.42 s",
            SummaryLine(5, 256421, 319511, 0.421));
  // With no input bytes there is no ratio to give, so the bracketed part is dropped.
  EXPECT_EQ("summary: 1 file, 0 bytes in, installer 70000 bytes, 0.01 s", SummaryLine(1, 0, 70000, 0.01));
}

TEST(BuildProgressLines, DrawTheLastStateInPlaceThenClearIt) {
  FILE* terminal = tmpfile();
  ASSERT_NE(nullptr, terminal);
  {
    // The inner block ends the object's lifetime before the file is read back, because the line is
    // cleared on destruction. Each Read call counts one more file and passes the running byte
    // total, so the last one, 400, becomes the total for packing.
    BuildProgress progress(terminal, 3);
    progress.Read(100);
    progress.Read(250);
    progress.Read(400);
    progress.Packed(120);
    progress.Packed(400);
  }
  std::string drawn = Drawn(terminal);
  fclose(terminal);
  EXPECT_EQ(0u, drawn.find("\rreading: 1 of 3 files, 100 bytes, 33%"));
  EXPECT_NE(std::string::npos, drawn.find("\rreading: 3 of 3 files, 400 bytes, 100%"));
  EXPECT_NE(std::string::npos, drawn.find("\rpacking: 3 of 3 files, 400 of 400 bytes, 100%"));
  EXPECT_EQ(std::string::npos, drawn.find('\n'));
  // Clearing is a return, as many spaces as the last line had characters, and another return.
  // Finding it at the very end shows that nothing is drawn afterwards.
  std::string blank = "\r" + std::string(PackingLine(3, 3, 400, 400).size(), ' ') + "\r";
  EXPECT_EQ(drawn.size() - blank.size(), drawn.rfind(blank)) << "the line is cleared at the end";

  BuildProgress none(nullptr, 1);
  none.Read(5);  // draws nowhere, and does not fail
}

TEST(BuildProgressLines, ThePackerTellsItsProgressWithoutChangingItsOutput) {
  std::vector<uint8_t> data(3u << 20);
  uint32_t seed = 12345;
  // Each 4096-byte stretch is half pseudo-random values from 0 to 15 and half slowly rising bytes
  // in runs of seven, so the packer meets both poorly and well matching data. The fixed seed keeps
  // runs identical.
  for (size_t i = 0; i < data.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    data[i] = static_cast<uint8_t>(i % 4096 < 2048 ? (seed >> 24) & 0x0F : i / 7);
  }
  for (int level : {1, kDefaultPackLevel}) {
    std::vector<size_t> told;
    std::vector<uint8_t> watched = PackBlock(data, level, [&told](size_t bytes) { told.push_back(bytes); });
    EXPECT_EQ(PackBlock(data, level), watched) << "level " << level;
    ASSERT_GE(told.size(), 2u) << "level " << level;
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end())) << "level " << level;
    // The callback reports positions within the block but not its end, so a caller that wants to
    // show completion must add that step itself.
    EXPECT_LT(told.back(), data.size()) << "level " << level;
  }
}

TEST(BuilderArguments, QuietAndProgress) {
  EXPECT_TRUE(ParseBuilderArguments({"a.toml", "--quiet"}).quiet);
  EXPECT_TRUE(ParseBuilderArguments({"a.toml", "-q"}).quiet);
  EXPECT_TRUE(ParseBuilderArguments({"a.toml", "--progress"}).progress);
  EXPECT_THROW(ParseBuilderArguments({"a.toml", "--quiet", "--progress"}), std::invalid_argument);
  BuilderOptions quiet = ParseBuilderArguments({"a.toml", "--quiet"});
  // Quiet yields null, which BuildProgress accepts as drawing nowhere.
  EXPECT_EQ(nullptr, ProgressTerminal(quiet));
  BuilderOptions asked = ParseBuilderArguments({"a.toml", "--progress"});
  EXPECT_EQ(stderr, ProgressTerminal(asked));
}

// Runs the builder on a small project through `command` (with %s for the builder's arguments);
// returns what it printed, standard error included.
class BuilderOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.Write("stub.exe", WithStubMark(MakeTestStub(4, 0x1000, 0x1000, 0x1000)));
    scratch.Write("a.txt", std::string(3000, 'a'));
    scratch.Write("b.txt", "bee");
    scratch.Write("p.toml", "[product]\nname = \"P\"\n\n[[files]]\nsource = \"a.txt\"\n\n"
                            "[[files]]\nsource = \"b.txt\"\n");
  }
  // An empty wrapper runs the builder through a plain pipe with standard error merged in.
  // Otherwise the whole command goes to the wrapper as one double-quoted argument, with /dev/null
  // as the file for its transcript. `extra` needs its own leading space, and the relative program
  // path ties the test to the directory it is started in.
  std::string Run(const std::string& wrapper, const std::string& extra) {
    std::string arguments = "./xarbuild '" + scratch.Path("p.toml") + "' -o '" + scratch.Path("p.exe") +
                            "' --stub '" + scratch.Path("stub.exe") + "'" + extra;
    std::string command = wrapper.empty() ? arguments + " 2>&1" : wrapper + " \"" + arguments + "\" /dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int c; pipe != nullptr && (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    // Output is drained before pclose waits for the child. Zero means a clean exit; -1 stands for
    // a pipe that could not be opened.
    status = pipe == nullptr ? -1 : pclose(pipe);
    return output;
  }
  ScratchDirectory scratch;
  int status = 0;
};

TEST_F(BuilderOutput, ALogGetsTheReportAndSummaryWithoutProgress) {
  std::string log = Run("", "");
  EXPECT_EQ(0, status) << log;
  EXPECT_NE(std::string::npos, log.find("summary: 2 files, ")) << log;
  EXPECT_NE(std::string::npos, log.find(" s\n")) << log;
  EXPECT_EQ(std::string::npos, log.find('\r')) << log;
  EXPECT_EQ(std::string::npos, log.find("packing:")) << log;
  // Asking for progress draws it even into a pipe.
  std::string asked = Run("", " --progress");
  EXPECT_NE(std::string::npos, asked.find("\rpacking: 2 of 2 files, ")) << asked;
}

TEST_F(BuilderOutput, QuietShowsErrorsOnly) {
  EXPECT_EQ("", Run("", " --quiet"));
  EXPECT_EQ(0, status);
  EXPECT_TRUE(scratch.Exists("p.exe"));
  // This replaces the project from SetUp; the error numbers file entries from one.
  scratch.Write("p.toml", "[product]\nname = \"P\"\n\n[[files]]\nsource = \"missing.txt\"\n");
  std::string errors = Run("", " --quiet");
  EXPECT_NE(0, status);
  EXPECT_NE(std::string::npos, errors.find("error: files[1].source: there is no file")) << errors;
}

TEST_F(BuilderOutput, ATerminalSeesTheProgressRedrawnInPlace) {
  if (system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script to make a terminal";
  // With -e, script returns the exit status of the command it ran, so `status` still tells whether
  // the builder succeeded.
  std::string screen = Run("script -qec", "");
  EXPECT_EQ(0, status) << screen;
  EXPECT_NE(std::string::npos, screen.find("\rreading: 2 of 2 files, ")) << screen;
  EXPECT_NE(std::string::npos, screen.find("\rpacking: 2 of 2 files, ")) << screen;
  EXPECT_NE(std::string::npos, screen.find("summary: 2 files, ")) << screen;
  EXPECT_EQ("", Run("script -qec", " --quiet"));
}

}  // namespace
