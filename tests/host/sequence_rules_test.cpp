// tests/host/sequence_rules_test.cpp: the install sequence's decisions: the reinstall question's
// message and text, the upgrade warning, the directory checks in their order, the space estimate,
// and the message texts that take values.
#include "install/sequence_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/message_format.h"
#include "archive/messages.h"

namespace {

// Built from the pointer and the length, so the comparison covers the whole string.
std::string Text(const String& s) { return std::string(s.Text(), s.Length()); }

// One language whose message n reads "M<n>", except where `texts` words it otherwise.
class SequenceRulesTest : public testing::Test {
 protected:
  // Replaces the global table, so a test that reads messages must call this first. Texts are
  // appended in number order for the single language 0, and a number given in `texts` must be
  // below 80 for Find to reach its entry.
  void Load(const std::vector<std::pair<int32_t, const char*>>& texts = {}) {
    Messages = MessageTable();
    Messages.LanguageCount = 1;
    Messages.MessageCount = 80;
    Messages.LanguageNames.Append(String("English"));
    for (int32_t n = 0; n < Messages.MessageCount; ++n) {
      String text;
      text.Format("M%d", n);
      Messages.Texts.Append(text);
    }
    for (const auto& [number, text] : texts) *Messages.Find(number, 0) = text;
  }
  void TearDown() override { Messages = MessageTable(); }
};

// Lead 3 means no comparison was made, 4 equal versions, 5 a lower previous version and 6 a higher
// one. Parts compare as numbers, so 2.10 is above 2.9, and commas separate parts as dots do. An
// extra part counts: 2.0 is below 2.0.1.
TEST_F(SequenceRulesTest, ReinstallLeadMessageComparesOnlyWhenAskedAndBothVersionsAreKnown) {
  struct Case {
    bool compare;
    const char* previous;
    const char* display;
    int32_t lead;
  };
  const Case cases[] = {
      {false, "1.0", "2.0", 3}, {true, "", "2.0", 3},      {true, "1.0", " ", 3},
      {true, "2.0", "2.0", 4},  {true, "1.9", "2.0", 5},   {true, "2.10", "2.9", 6},
      {true, "2.0", "2.0.1", 5}, {true, "2,0,1", "2.0", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReinstallLeadMessage(c.compare, c.previous, c.display), c.lead)
        << c.compare << " '" << c.previous << "' '" << c.display << "'";
  }
}

TEST_F(SequenceRulesTest, ReinstallQuestionNamesTheDirectoryBetweenItsTwoMessages) {
  Load();
  EXPECT_EQ(Text(ReinstallQuestionText(5, "C:\\Old")), "M5\r\nC:\\Old\r\n\r\nM7");
}

// A blank previous version gives no warning. With a known one, an empty base still warns, and a
// previous version equal to the base does not.
TEST_F(SequenceRulesTest, UpgradeWarningNeedsAPreviousVersionBelowTheUpgradeBase) {
  struct Case {
    const char* previous;
    const char* upgradeFrom;
    bool due;
  };
  const Case cases[] = {
      {"", "", false},      {"  ", "1.0", false},    {"1.0", "", true},
      {"1.0", "2.0", true}, {"2.0", "2.0", false},   {"3.0", "2.0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpgradeWarningDue(c.previous, c.upgradeFrom), c.due)
        << "'" << c.previous << "' '" << c.upgradeFrom << "'";
  }
}

// Used as the rules' drive check, so the results do not depend on the drives of the machine
// running the test.
bool OnlyDriveCExists(const String& path) {
  return path.CharAt(0) == 'C' || path.CharAt(0) == 'c';
}

TEST_F(SequenceRulesTest, DirectoryRefusalsComeInTheirOrder) {
  DirectoryRules rules;
  rules.programFiles = "C:\\Program Files";
  rules.driveExists = OnlyDriveCExists;
  // Copied after the shared fields are set, so the two rule sets differ only in refuseNetwork.
  DirectoryRules network = rules;
  network.refuseNetwork = true;
  struct Case {
    const char* dir;
    const DirectoryRules* rules;
    int32_t refusal;
  };
  // Some paths break two rules, and the code returned shows which is checked first. "C:\\" and
  // "\\\\a" are both three characters long and are refused as roots. Program Files itself is
  // refused in any case and with extra backslashes, but a folder whose name merely starts the same
  // way is accepted.
  const Case cases[] = {
      {"C:\\Program Files\\Acme", &rules, 0},
      {"Acme", &rules, kRefuseInvalidPath},
      {"C:Acme", &rules, kRefuseInvalidPath},
      {"C:\\a*b", &rules, kRefuseInvalidPath},
      {"C:\\a|b", &rules, kRefuseInvalidPath},
      {"1:\\dir", &rules, kRefuseInvalidPath},
      {"\\\\server\\share", &rules, 0},
      {"\\\\server\\share", &network, kRefuseNetworkPath},
      {"Q:\\Acme", &rules, kRefuseMissingDrive},
      {"Q:\\", &rules, kRefuseMissingDrive},  // the drive before the length
      {"C:\\", &rules, kRefuseDriveRoot},
      {"\\\\a", &rules, kRefuseDriveRoot},
      {"C:\\Program Files", &rules, kRefuseProgramFiles},
      {"c:\\PROGRAM FILES\\\\", &rules, kRefuseProgramFiles},
      {"C:\\Program Files Acme", &rules, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryRefusal(c.dir, *c.rules), c.refusal) << c.dir;
  }
}

TEST_F(SequenceRulesTest, NeededSpaceRoundsEachFileUpToWholeClusters) {
  // Four sizes of four bytes each, lowest byte first: 0x00, 0x10 is 0x1000, or 4096.
  const uint8_t sizes[] = {0, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x10, 0, 0, 0x01, 0x10, 0, 0};
  ArchiveHeader header;
  header.fileCount = 4;
  header.fileSizes = sizes;  // 0, 1, 4096, 4097
  // 0 + 4096 + 4096 + 8192: an empty file takes no cluster, an exact fit takes one, and one byte
  // more takes two.
  EXPECT_EQ(NeededSpace(header, 4096), 16384u);
  EXPECT_EQ(NeededSpace(header, 512), 0u + 512 + 4096 + 4608);
  EXPECT_EQ(NeededSpace(header, -1), 8194u);  // cluster size unknown: the sizes themselves
  EXPECT_EQ(NeededSpace(ArchiveHeader(), 4096), 0u);
}

// The needed size comes first, the free space second. An exact fit counts as too small, even 0
// against 0.
TEST_F(SequenceRulesTest, SpaceIsTooSmallUpToTheNeededSizeItself) {
  EXPECT_TRUE(SpaceTooSmall(4096, 4096));
  EXPECT_TRUE(SpaceTooSmall(4097, 4096));
  EXPECT_FALSE(SpaceTooSmall(4095, 4096));
  EXPECT_FALSE(SpaceTooSmall(4096, -1));  // unknown free space asks nothing
  EXPECT_TRUE(SpaceTooSmall(0, 0));
}

// Only the end of the system's text is trimmed; the space inside "Access denied." stays.
TEST_F(SequenceRulesTest, CreationFailureTextEndsWithTheSystemsReasonTrimmed) {
  Load();
  EXPECT_EQ(Text(CreationFailureText("C:\\x", "Access denied. \r\n")),
            "M25\r\nC:\\x\r\n\r\nAccess denied.");
}

// The type letter must match the placeholder in the text. Message 16 holds "%s" but is given a
// character, so the placeholder stays as it is, while "%%" still becomes "%". Number 200 lies
// beyond the 80 loaded messages and gives an empty text.
TEST_F(SequenceRulesTest, MessageWithFillsOnlyAMatchingText) {
  Load({{12, "%s must come first."}, {16, "Drive %s is gone, 100%% sure"}});
  EXPECT_EQ(Text(MessageWith(12, "s", "Acme Base")), "Acme Base must come first.");
  EXPECT_EQ(Text(MessageWith(16, "c", 'Q')), "Drive %s is gone, 100% sure");
  EXPECT_EQ(Text(MessageWith(200, "s", "x")), "");
}

}  // namespace
