// tests/host/messages_test.cpp: MessageText in the current language, its token replacement with the
// first lookup's values, the same text as a format, and its empty answers.
#include "archive/messages.h"

#include <gtest/gtest.h>

#include "install/uninstall_registration.h"
#include "process/process_state.h"
#include "tests/host/settings_test_util.h"

namespace {

// Checks the lookup of a message by number in the current language and the replacement of its
// tokens. The same text is available plain, as a format with the values' percent signs doubled,
// and in the form kept for the uninstaller. The fixture gives the global Process known values, and
// Load writes a settings block and parses it into Messages, so lookups run on a parsed table.
// Token values are fixed at the first lookup, so a test must set Process before it.
class MessageTextTest : public testing::Test {
 protected:
  void SetUp() override {
    savedName = Process.ProductName;
    savedWindows = Process.WindowsDir;
    Process.ProductName = "Acme Editor";
    Process.WindowsDir = "C:\\WINDOWS";
  }
  void TearDown() override {
    Messages = MessageTable();
    Process.ProductName = savedName;
    Process.WindowsDir = savedWindows;
  }
  // Loads a table of two languages into Messages.
  void Load(const std::map<int32_t, std::string>& english) {
    SettingsModel model = MinimalModel();
    // English is at index 1 and is the current language after loading; Deutsch is at index 0.
    model.Languages = {{"Deutsch", {{1, "Deutsch eins"}}}, {"English", english}};
    InstallSettings settings;
    ASSERT_EQ(ParseBlock(WriteSettingsBlock(model), settings, Messages), 0);
  }

  String savedName;
  String savedWindows;
};

TEST_F(MessageTextTest, ReplacesTheTokensInAnyCaseAndKeepsTheFirstValues) {
  Load({{1, "Install <PRODUCT> into <Os>\\<product>?"}, {12, "<product> %s"}});
  EXPECT_EQ(Text(MessageText(1)), "Install Acme Editor into C:\\WINDOWS\\Acme Editor?");
  Process.ProductName = "Other";
  EXPECT_EQ(Text(MessageText(1)), "Install Acme Editor into C:\\WINDOWS\\Acme Editor?");
  // Message 12 had not been looked up before the name changed, yet it shows the old name: the
  // values are kept for all messages together.
  EXPECT_EQ(Text(MessageText(12)), "Acme Editor %s");
  // Replacement works on a copy, and the stored text keeps its tokens.
  EXPECT_EQ(Text(*Messages.Find(1, 1)), "Install <PRODUCT> into <Os>\\<product>?");
}

TEST_F(MessageTextTest, AsAFormatThePercentSignsOfTheValuesAreDoubled) {
  Process.ProductName = "Save 20% %s Now";
  Process.WindowsDir = "C:\\WIN%n";
  Load({{12, "<product> in <os>: %s, 100%%"}});
  // Only signs that come from values are doubled. The message's own %s stays a conversion, and
  // formatting later turns "20%%" back into "20%".
  EXPECT_EQ(Text(MessageFormatText(12)), "Save 20%% %%s Now in C:\\WIN%%n: %s, 100%%");
  EXPECT_EQ(Text(MessageText(12)), "Save 20% %s Now in C:\\WIN%n: %s, 100%%");
  EXPECT_TRUE(MessageFormatText(79).IsEmpty());
}

// Uninstall.DAT keeps a message that takes values as the format the uninstaller fills.
TEST_F(MessageTextTest, UninstallerTextsAreFormatsOnlyWhereTheyTakeValues) {
  Process.ProductName = "Save 20% Now";
  Load({{10, "Remove <product> from %s?"}, {15, "<product> 100%"}});
  EXPECT_EQ(Text(UninstallerMessageText(10)), "Remove Save 20%% Now from %s?");
  // Message 15 takes no values and is never filled, so its signs stay single.
  EXPECT_EQ(Text(UninstallerMessageText(15)), "Save 20% Now 100%");
}

TEST_F(MessageTextTest, FollowsTheCurrentLanguage) {
  Load({{1, "English one"}});
  EXPECT_EQ(Text(MessageText(1)), "English one");
  Messages.CurrentLanguage = 0;
  EXPECT_EQ(Text(MessageText(1)), "Deutsch eins");
}

TEST_F(MessageTextTest, IsEmptyOutsideTheTable) {
  EXPECT_TRUE(MessageText(1).IsEmpty());  // no table loaded yet
  Load({});
  EXPECT_FALSE(MessageText(78).IsEmpty());
  EXPECT_TRUE(MessageText(79).IsEmpty());
  EXPECT_TRUE(MessageText(200).IsEmpty());
  EXPECT_TRUE(MessageText(-1).IsEmpty());
  // This number is within the range, but its text is empty.
  EXPECT_TRUE(MessageText(63).IsEmpty());
  // With two languages, 2 is the first index past the end.
  Messages.CurrentLanguage = 2;
  EXPECT_TRUE(MessageText(1).IsEmpty());
  Messages.CurrentLanguage = -1;
  EXPECT_TRUE(MessageText(1).IsEmpty());
}

}  // namespace
