// dialog_rules_test.cpp: the language dialog's preselection and the status line's text.
#include <gtest/gtest.h>

#include <initializer_list>

#include "archive/status_text.h"
#include "ui/language_choice.h"

namespace {

// Checks which entry the language dialog selects at first and that status texts are taken
// literally. Names builds the list of offered languages; the locale's name passes through
// LanguageBaseName before PreselectLanguage searches that list.
Vector<String> Names(std::initializer_list<const char*> names) {
  Vector<String> list;
  for (const char* name : names) list.Append(String(name));
  return list;
}

}  // namespace

TEST(LanguageChoice, BaseNameIsCutBeforeTheParenthesis) {
  EXPECT_STREQ("Deutsch", LanguageBaseName("Deutsch (Deutschland)").Text());
  EXPECT_STREQ("English", LanguageBaseName("English").Text());
  EXPECT_STREQ("", LanguageBaseName("").Text());
}

// The locale's language wins over English, and English over entry 0. "Deutsch (Deutschland)" is
// cut to "Deutsch", which also finds "Deutsch (Schweiz)" by its beginning.
TEST(LanguageChoice, LocaleThenEnglishThenFirst) {
  struct Case { std::initializer_list<const char*> names; const char* locale; int32_t expected; };
  // The French name is split into two literals because "a" is a hex digit and would otherwise join
  // the \xe7 escape.
  const Case cases[] = {
      {{"English", "Deutsch"}, "Deutsch (Deutschland)", 1},
      {{"English", "deutsch"}, "Deutsch (Deutschland)", 1},   // ignoring case
      {{"Fran\xe7" "ais", "English"}, "Deutsch (Deutschland)", 1},
      {{"Fran\xe7" "ais", "Italiano"}, "Deutsch (Deutschland)", 0},
      {{"Deutsch (Schweiz)", "English"}, "Deutsch (Deutschland)", 0},  // the entry begins with the name
      {{"English (UK)", "Nederlands"}, "Svenska", 0},
  };
  for (const Case& c : cases) {
    Vector<String> names = Names(c.names);
    EXPECT_EQ(c.expected, PreselectLanguage(names, LanguageBaseName(c.locale))) << c.locale;
  }
  // An empty list also gives 0, so the result is no proof that an entry exists.
  EXPECT_EQ(0, PreselectLanguage(Vector<String>(), String("English")));
}

TEST(StatusText, PercentSignsNeverConsumeValues) {
  // A doubled percent sign becomes one, but %s and %d stay as they are, since no values come with
  // the text.
  EXPECT_STREQ("100% done", StatusText("100%% done").Text());
  EXPECT_STREQ("%s and %d stay", StatusText("%s and %d stay").Text());
  EXPECT_STREQ("%", StatusText("%").Text());
  EXPECT_STREQ("", StatusText(nullptr).Text());
}
