// tests/host/message_values_test.cpp: the archive's and the user's texts reach a format only through
// the one check: the volume prompt (message 26), the offer of the log (message 40) and every other
// message that takes values, with hostile texts and hostile product names.
#include "archive/message_format.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/file_data.h"
#include "archive/message_conversions.h"
#include "archive/messages.h"
#include "install/install_log.h"
#include "process/process_state.h"
#include "tests/host/string_test_util.h"

namespace {

// Checks how a stored message, the values for it and the product name become the text shown. The
// fixture works on the global Messages and Process.ProductName, and Load builds a table with the
// text under test at one number. A text is filled in only if its conversions are exactly those of
// its number; otherwise it is shown unformatted. The product name must come out as written on both
// paths.
class MessageValuesTest : public testing::Test {
 protected:
  void SetUp() override { savedName = Process.ProductName; }
  // Both globals outlive a test, so the table is emptied and the name put back for the tests that
  // follow.
  void TearDown() override {
    Messages = MessageTable();
    Process.ProductName = savedName;
  }
  // One language whose messages read "-", except message `number`, which reads `text`.
  void Load(int32_t number, const char* text) {
    // Load runs repeatedly within a test, and Append would otherwise add to the texts of the
    // previous round.
    Messages = MessageTable();
    Messages.LanguageCount = 1;
    // The counts must agree with what is appended below: one language and 80 texts, numbered 0 to
    // 79.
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
  // A refused text keeps all its percent signs. Too few conversions are refused like too many, as
  // "Part %d only" shows. %n matters most, since printf functions write to memory through its
  // argument.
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

// MessageWith(number) with the values its conversions take: "V" for %s, 7 for %d, 'Q' for %c.
String WithItsValues(int32_t number) {
  // One letter stands for each value, in order. The arguments of a call are fixed in the source,
  // so each list of letters needs its own call, and an unknown list fails the test instead of
  // being given values that do not fit.
  std::string letters = MessageConversions(number);
  if (letters == "s") return MessageWith(number, "s", "V");
  if (letters == "d") return MessageWith(number, "d", 7);
  if (letters == "c") return MessageWith(number, "c", 'Q');
  if (letters == "scs") return MessageWith(number, "scs", "V", 'Q', "W");
  if (letters == "dc") return MessageWith(number, "dc", 7, 'Q');
  ADD_FAILURE() << "message " << number << " takes " << letters;
  return String();
}

// What WithItsValues fills in for `letters`, each value in "[...]".
std::string Filled(const std::string& letters) {
  std::string text;
  int texts = 0;
  for (char letter : letters) {
    // The first text is V and the second W, as in the calls above: "scs" gives "[V][Q][W]".
    const char* value = letter == 's' ? (texts++ == 0 ? "V" : "W") : letter == 'd' ? "7" : "Q";
    text += std::string("[") + value + "]";
  }
  return text;
}

TEST_F(MessageValuesTest, EveryMessageWithValuesShowsTheProductNameAsWritten) {
  const char* names[] = {"Save 20% Now", "Acme %s", "Acme %n%n%n", "100%% Pure", "%s%s%d%c%n"};
  for (int32_t number = 0; number < 80; ++number) {
    std::string letters = MessageConversions(number);
    if (letters.empty()) continue;
    std::string stored = "<product>: ";
    // For "dc" the stored text has [%d][%c] between two product tokens. With the name "Acme %s"
    // the result is "Acme %s: [7][Q] (100%, Acme %s)": the name's own %s takes no value, so the 7
    // and the Q stay in place.
    for (char letter : letters) stored += std::string("[%") + letter + "]";
    stored += " (100%%, <PRODUCT>)";
    for (const char* name : names) {
      Process.ProductName = name;
      // Loading anew for each name matters, because a lookup keeps the token values it first used.
      Load(number, stored.c_str());
      EXPECT_EQ(Bytes(WithItsValues(number)),
                std::string(name) + ": " + Filled(letters) + " (100%, " + name + ")")
          << "message " << number << ", product " << name;
    }
  }
}

TEST_F(MessageValuesTest, AProductNameNeverAddsConversionsToThePromptOrTheLogOffer) {
  Process.ProductName = "Save 20% %s%n";
  Load(26, "Insert part %d of <product> into %c:.");
  EXPECT_EQ(Bytes(VolumePromptText(2, 'A', false)), "Insert part 2 of Save 20% %s%n into A:.");
  Load(40, "<product> had problems. See %s?");
  EXPECT_EQ(Bytes(ViewLogQuestion(String("C:\\log"))), "Save 20% %s%n had problems. See C:\\log?");
}

TEST_F(MessageValuesTest, ATextThatDoesNotMatchShowsTheProductNameAsWritten) {
  Process.ProductName = "100%% Pure %s";
  Load(12, "<product> needs %s and %s");
  // Two conversions for one value mean no formatting, so the name's "%%" must be neither doubled
  // nor halved.
  EXPECT_EQ(Bytes(MessageWith(12, "s", "V")), "100%% Pure %s needs %s and %s");
}

}  // namespace
