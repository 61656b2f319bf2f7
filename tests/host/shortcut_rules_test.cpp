// tests/host/shortcut_rules_test.cpp: the link extension, the tilde form of a shortcut's arguments
// and the second start-menu link.
#include "install/shortcut_rules.h"

#include <gtest/gtest.h>

#include "tests/host/string_test_util.h"

namespace {

TEST(ShortcutRulesTest, LinkExtensionOnlyWhenNoLnkAnywhere) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\Desk\\Tool", "C:\\Desk\\Tool.LNK"},
      {"C:\\Desk\\tool.exe", "C:\\Desk\\tool.exe.LNK"},
      {"C:\\Desk\\Tool.lnk", "C:\\Desk\\Tool.lnk"},
      {"C:\\Desk\\Tool.LnK", "C:\\Desk\\Tool.LnK"},
      // Anywhere in the path, as the link object's callers always did.
      {"C:\\My.Lnks\\Tool", "C:\\My.Lnks\\Tool"},
  };
  for (const auto& c : cases) {
    String path(c.path);
    // Edits the path in place. The extension is added, not exchanged, so tool.exe becomes
    // tool.exe.LNK, and the search for an existing one ignores case.
    AddLinkExtension(path);
    EXPECT_EQ(Bytes(path), c.expected) << c.path;
  }
}

TEST(ShortcutRulesTest, TildeFormTakesTheQuotedTarget) {
  const struct {
    const char* arguments;
    // The expected return value; where it is false, target and rest repeat the values the record
    // started with.
    bool applies;
    const char* target;
    const char* rest;
  } cases[] = {
      {"~\"C:\\Program Files\\Acme\\run.exe\" -q", true, "C:\\Program Files\\Acme\\run.exe", "-q"},
      {"~\"C:\\Acme\\run.exe\"", true, "C:\\Acme\\run.exe", ""},
      {"~\" C:\\Acme\\run.exe \"   -a  -b", true, "C:\\Acme\\run.exe", "-a  -b"},
      // A doubled quote inside the item stands for one.
      {"~\"C:\\a\"\"b.exe\" x", true, "C:\\a\"b.exe", "x"},
      // An unclosed item takes the rest.
      {"~\"C:\\Acme\\run.exe -q", true, "C:\\Acme\\run.exe -q", ""},
      {"~C:\\Acme\\run.exe", false, "C:\\Old\\tool.exe", "~C:\\Acme\\run.exe"},
      {" ~\"C:\\Acme\\run.exe\"", false, "C:\\Old\\tool.exe", " ~\"C:\\Acme\\run.exe\""},
      {"-q \"~\"", false, "C:\\Old\\tool.exe", "-q \"~\""},
  };
  for (const auto& c : cases) {
    ShortcutRecord record;
    // A target that differs from those in the arguments, so the rows that do not apply can show it
    // was left alone.
    record.Target = String("C:\\Old\\tool.exe");
    record.Arguments = String(c.arguments);
    // The form needs '~' as the very first character and a quote right after it; a leading blank
    // or an unquoted path leaves the record unchanged. Blanks around the item and before the rest
    // are dropped, those within the rest stay: "   -a  -b" becomes "-a  -b".
    EXPECT_EQ(ApplyTildeForm(record), c.applies) << c.arguments;
    EXPECT_EQ(Bytes(record.Target), c.target) << c.arguments;
    EXPECT_EQ(Bytes(record.Arguments), c.rest) << c.arguments;
  }
}

TEST(ShortcutRulesTest, SecondStartMenuLinkOnlyOn95And98ForAllUsersAtAnotherPath) {
  String common("C:\\Windows\\All Users\\Start Menu\\Programs\\Acme\\Tool.LNK");
  String user("C:\\Windows\\Start Menu\\Programs\\Acme\\Tool.LNK");
  // Differs from the common path in case alone. Windows treats both as one file, so a second link
  // would land on the first.
  String sameInOtherCase("c:\\windows\\all users\\start menu\\programs\\acme\\tool.lnk");
  EXPECT_TRUE(WantsSecondStartMenuLink(true, true, common, user));
  EXPECT_FALSE(WantsSecondStartMenuLink(true, true, common, sameInOtherCase));
  // This call and the next each turn off one condition while the paths still differ, so neither
  // condition is enough alone.
  EXPECT_FALSE(WantsSecondStartMenuLink(false, true, common, user));
  EXPECT_FALSE(WantsSecondStartMenuLink(true, false, common, user));
}

}  // namespace
