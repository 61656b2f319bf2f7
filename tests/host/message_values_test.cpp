// tests/host/message_values_test.cpp: the archive's and the user's texts reach a format only through
// the one check: the volume prompt (message 26), the offer of the log (message 40) and every other
// message that takes values, with hostile texts and hostile product names.
#include "archive/message_format.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/file_data.h"
#include "archive/messages.h"
#include "install/install_log.h"
#include "process/process_state.h"
#include "tests/host/string_test_util.h"

namespace {

class MessageValuesTest : public testing::Test {
 protected:
  void SetUp() override { savedName = Process.ProductName; }
  void TearDown() override {
    Messages = MessageTable();
    Process.ProductName = savedName;
  }
  // One language whose messages read "-", except message `number`, which reads `text`.
  void Load(int32_t number, const char* text) {
    Messages = MessageTable();
    Messages.LanguageCount = 1;
    Messages.MessageCount = 80;
    Messages.LanguageNames.Append(String("English"));
    for (int32_t n = 0; n < Messages.MessageCount; ++n) Messages.Texts.Append(String("-"));
    *Messages.Find(number, 0) = text;
  }

  String savedName;
};

TEST_F(MessageValuesTest, TheVolumePromptIsFormattedOnlyWithItsOwnConversions) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"Insert part %d into drive %c:.", "Insert part 2 into drive A:."},
      {"100%% sure: part %d, drive %c", "100% sure: part 2, drive A"},
      {"%s%s%n", "%s%s%n"},
      {"Part %d%n", "Part %d%n"},
      {"Drive %c: part %d", "Drive %c: part %d"},
      {"Part %d only", "Part %d only"},
  };
  for (const Case& c : cases) {
    Load(26, c.text);
    EXPECT_EQ(Bytes(VolumePromptText(2, 'A', false)), c.shown) << c.text;
  }
}

TEST_F(MessageValuesTest, TheLogOfferIsFormattedOnlyWithItsOwnConversion) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"There were problems. See %s?", "There were problems. See C:\\Acme\\Install.LOG?"},
      {"%s had problems. The log is %s.", "%s had problems. The log is %s."},
      {"See %s%n", "See %s%n"},
      {"No log named", "No log named"},
  };
  for (const Case& c : cases) {
    Load(40, c.text);
    EXPECT_EQ(Bytes(ViewLogQuestion(String("C:\\Acme\\Install.LOG"))), c.shown) << c.text;
  }
}

TEST_F(MessageValuesTest, AProductNameNeverAddsConversions) {
  Process.ProductName = "%s%s%n";
  Load(26, "Insert part %d of <product> into %c:.");
  std::string prompt = Bytes(VolumePromptText(2, 'A', false));
  EXPECT_NE(prompt.find("%s%s%n"), std::string::npos) << prompt;  // not read as a format
  Load(40, "<product>: see %s");
  std::string offer = Bytes(ViewLogQuestion(String("C:\\log")));
  EXPECT_NE(offer.find("%s%s%n"), std::string::npos) << offer;
}

}  // namespace
