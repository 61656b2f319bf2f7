// tests/host/install_log_test.cpp: the log block's layout, and when it is written.
#include "install/install_log.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

// Checks ComposeLogBlock, which joins a header, the log text and the report into one block, and
// ShouldWriteLogBlock, which decides whether a block is due. AcmeHeader sets only the name, the
// date and time and the folder; a test that wants the optional lines sets their fields itself.
// Blocks are compared as bytes, so line ends and blank lines count as part of the layout.
LogBlockHeader AcmeHeader() {
  LogBlockHeader header;
  header.productName = "Acme Editor";
  // The order is month, day, year: 3, 5, 2007 is printed as 5-Mar-2007. The hour 14 becomes 2 with
  // a "p" at the end.
  header.installDate.SetDate(3, 5, 2007);
  header.installDate.SetTime(14, 7, 9);
  header.installDir = "C:\\Program Files\\Acme";
  return header;
}

TEST(InstallLogBlock, PlainHeaderWithoutTypeOrVersionThenTheReport) {
  // Empty log text adds neither a line nor a separator, so a single blank line stands between
  // header and report.
  EXPECT_EQ(Bytes(ComposeLogBlock(AcmeHeader(), String(), String("Done.\r\n\r\n"))),
            "\r\nInstallation log for: Acme Editor\r\n"
            "Install date: 5-Mar-2007 2:07:09p\r\n"
            "Install location: C:\\Program Files\\Acme\r\n"
            "Installer version: 16.0\r\n"
            "\r\n"
            "Done.\r\n\r\n");
}

TEST(InstallLogBlock, TypeVersionAndLogTextWhenPresent) {
  struct Case {
    bool reinstall;
    const char* typeLine;
  };
  for (const Case& c : {Case{false, "Install type: New\r\n"}, Case{true, "Install type: Reinstall\r\n"}}) {
    LogBlockHeader header = AcmeHeader();
    // The type line appears only with this flag; reinstall merely selects its last word.
    header.showInstallType = true;
    header.reinstall = c.reinstall;
    header.displayVersion = "2.15";
    String log("Deleted file: C:\\old.txt\r\n");
    String report("Unable to install file: C:\\Program Files\\Acme\\a.dll\r\nAccess denied.\r\n");
    EXPECT_EQ(Bytes(ComposeLogBlock(header, log, report)),
              std::string("\r\nInstallation log for: Acme Editor\r\n"
                          "Install date: 5-Mar-2007 2:07:09p\r\n") +
                  c.typeLine +
                  "Install location: C:\\Program Files\\Acme\r\n"
                  "Installer version: 16.0\r\n"
                  "Product version: 2.15\r\n"
                  "\r\n"
                  "Deleted file: C:\\old.txt\r\n"
                  "\r\n"
                  "Unable to install file: C:\\Program Files\\Acme\\a.dll\r\nAccess denied.\r\n");
  }
}

TEST(InstallLogBlock, BlankLogTextAndVersionLeaveNoLines) {
  LogBlockHeader header = AcmeHeader();
  // A version made of blanks counts as absent, and so does log text made of blanks and line ends.
  header.displayVersion = " \t";
  std::string block = Bytes(ComposeLogBlock(header, String("\r\n  \r\n"), String()));
  EXPECT_EQ(block.find("Product version"), std::string::npos);
  const std::string end = "Installer version: 16.0\r\n\r\n";
  EXPECT_EQ(block.substr(block.size() - end.size()), end);
}

TEST(InstallLogBlock, LongLogTextIsKeptWhole) {
  String log;
  // Each line has 20 characters, so the log comes to 400,000, which no small fixed buffer would
  // hold. The block must still end with the report.
  for (int i = 0; i < 20000; ++i) log.Append("Deleted file: C:\\x\r\n");
  String block = ComposeLogBlock(AcmeHeader(), log, String("end"));
  EXPECT_GT(block.Length(), log.Length());
  EXPECT_EQ(Bytes(block).substr(block.Length() - 5), "\r\nend");
}

TEST(InstallLogBlock, WrittenWithAlwaysKeepOrAfterErrors) {
  // The first flag asks for the log in any case, the second says that there were no errors. Only
  // this pair gives no block.
  EXPECT_FALSE(ShouldWriteLogBlock(false, true));
  EXPECT_TRUE(ShouldWriteLogBlock(true, true));
  EXPECT_TRUE(ShouldWriteLogBlock(false, false));
  EXPECT_TRUE(ShouldWriteLogBlock(true, false));
}

}  // namespace
