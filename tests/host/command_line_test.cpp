// tests/host/command_line_test.cpp: the installer's command-line parser, one table row per case.
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The switch values that differ from a fresh start, as "name=value" items joined by " | ".
std::string Describe(const ProcessState& state) {
  std::string out;
  auto add = [&out](const char* item, const String& value) {
    if (!out.empty()) out += " | ";
    out += item;
    out += std::string(value.Data() ? value.Data() : "", value.Length());
  };
  if (state.AutomaticMode) add("auto", "");
  if (state.QuietMode) add("quiet", "");
  if (state.UninstallMode) add("uninstall", "");
  if (!state.UninstallProductName.IsEmpty()) add("name=", state.UninstallProductName);
  if (!state.InstallDir.IsEmpty()) add("dir=", state.InstallDir);
  if (!state.ProductName.IsEmpty()) add("product=", state.ProductName);
  if (!state.RunAfterInstall.IsEmpty()) add("run=", state.RunAfterInstall);
  if (!state.PreBatchAddition.IsEmpty()) add("b1=", state.PreBatchAddition);
  if (!state.PostBatchAddition.IsEmpty()) add("b2=", state.PostBatchAddition);
  if (!state.ExitBatchAddition.IsEmpty()) add("b3=", state.ExitBatchAddition);
  return out;
}

struct Case {
  const char* tail;
  const char* values;  // Describe() after parsing
  const char* reason;  // empty when the line parses
};

const Case kCases[] = {
    // Empty lines and separators.
    {"", "", ""},
    {" \t\r\n ", "", ""},
    {"/a\t-d:x\r\n/n:y ", "auto | dir=x | product=y", ""},
    // Switch characters and letter case.
    {"/a", "auto", ""},
    {"-a", "auto", ""},
    {"/A", "auto", ""},
    {"/ab", "", "Illegal command line atom:\nab"},
    {"/", "", ""},
    {"- /a", "auto", ""},
    // Directory and product name: bare, quoted with blanks, doubled quotes, unterminated.
    {"/d:C:\\Apps", "dir=C:\\Apps", ""},
    {"/D:\"C:\\Program Files\\Acme\"", "dir=C:\\Program Files\\Acme", ""},
    {"/d:\"C:\\My Apps", "dir=C:\\My Apps", ""},
    {"/d:\"C:\\a b\"\\sub", "dir=\"C:\\a b\"\\sub", ""},
    {"/d:", "", ""},
    {"/d:\"\"", "", ""},
    {"/n:\"Acme \"\"Pro\"\" Editor\"", "product=Acme \"Pro\" Editor", ""},
    {"/n:a\"b c\"d", "product=a\"b c\"d", ""},
    {"/n:\"a\"\"", "product=a\"", ""},
    {"/d:one /d:two", "dir=two", ""},
    // Uninstalling: any atom beginning with U, the name only after a colon.
    {"/u", "uninstall", ""},
    {"/U:\"Acme Editor\"", "uninstall | name=Acme Editor", ""},
    {"-u:Acme", "uninstall | name=Acme", ""},
    {"/uninstall", "uninstall", ""},
    {"/u:Acme /u", "uninstall | name=Acme", ""},
    // Program to run: backquotes become quotes; the quote after the colon is required.
    {"/r:\"notepad.exe `C:\\read me.txt`\"", "run=notepad.exe \"C:\\read me.txt\"", ""},
    {"/R:\"calc.exe", "run=calc.exe", ""},
    {"/r:calc.exe", "", "Illegal command line atom:\nr:calc.exe"},
    // Batch additions: as /r, and "~~" separates lines.
    {"/b1:\"echo one~~echo `two`\"", "b1=echo one\r\necho \"two\"", ""},
    {"/b2:\"del x~~~~\" /B3:\"cls\"", "b2=del x\r\n\r\n | b3=cls", ""},
    {"/b4:\"x\"", "", "Illegal command line atom:\nb4:\"x\""},
    {"/b1:echo", "", "Illegal command line atom:\nb1:echo"},
    // Quiet implies automatic.
    {"/q", "auto | quiet", ""},
    {"-Q /d:x", "auto | quiet | dir=x", ""},
    {"/qa", "", "Illegal command line atom:\nqa"},
    // An atom quoted whole, as programs quote an argument with blanks, is the atom inside.
    {"\"/d:C:\\Program Files\\Acme\"", "dir=C:\\Program Files\\Acme", ""},
    {"\"-D:C:\\a b\" \"/n:Acme \"\"Pro\"\"\" \"/a\"", "auto | dir=C:\\a b | product=Acme \"Pro\"", ""},
    {"\"/d:\"\"C:\\a b\"\"\"", "dir=C:\\a b", ""},
    {"\"/r:\"\"calc.exe `x y`\"\"\"", "run=calc.exe \"x y\"", ""},
    {"\"/u:Acme Editor", "uninstall | name=Acme Editor", ""},
    {"\"/zz y\"", "", "Illegal command line atom:\nzz y"},
    {"\"/d:x\"y", "", "Unexpected command line parameter:\n\"/d:x\"y"},
    {"\"\"", "", "Unexpected command line parameter:\n\"\""},
    {"\"\"\"/a\"\"\"", "", "Unexpected command line parameter:\n\"\"/a\"\""},
    // Words without a switch character, and the values read before a bad atom.
    {"setup.exe", "", "Unexpected command line parameter:\nsetup.exe"},
    {"\"C:\\My Files\\x.exe\"", "", "Unexpected command line parameter:\n\"C:\\My Files\\x.exe\""},
    {"/a bogus /n:x", "auto", "Unexpected command line parameter:\nbogus"},
    {"/n:x /zz /a", "product=x", "Illegal command line atom:\nzz"},
    // Nineteen atoms are read; the twentieth and later are ignored.
    {"/ / / / / / / / / / / / / / / / / / /n:nineteen bogus /a", "product=nineteen", ""},
    {"/ / / / / / / / / / / / / / / / / / / /a", "", ""},
};

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ParsesTheTail) {
  const Case& c = GetParam();
  ProcessState state;
  String reason("stale");
  bool parsed = ParseCommandLine(c.tail, state, reason);
  EXPECT_EQ(parsed, c.reason[0] == 0) << c.tail;
  EXPECT_STREQ(reason.Text(), c.reason) << c.tail;
  EXPECT_EQ(Describe(state), c.values) << c.tail;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, testing::ValuesIn(kCases));

// /a and /q are found on the whole line, also after a bad atom, within the nineteen atoms read.
TEST(CommandLine, FindsUnattendedSwitchesAnywhere) {
  struct Row {
    const char* tail;
    bool automatic;
    bool quiet;
  };
  const Row rows[] = {
      {nullptr, false, false},
      {"/bogus /a", true, false},
      {"bogus \"/Q\"", true, true},
      {"/qq /aa", false, false},
      {"/ / / / / / / / / / / / / / / / / / / /q", false, false},
  };
  for (const Row& row : rows) {
    bool automatic = true, quiet = true;
    FindUnattendedSwitches(row.tail, automatic, quiet);
    EXPECT_EQ(automatic, row.automatic) << (row.tail ? row.tail : "null");
    EXPECT_EQ(quiet, row.quiet) << (row.tail ? row.tail : "null");
  }
}

TEST(CommandLine, NullTailIsEmpty) {
  ProcessState state;
  String reason;
  EXPECT_TRUE(ParseCommandLine(nullptr, state, reason));
  EXPECT_EQ(Describe(state), "");
}

}  // namespace
