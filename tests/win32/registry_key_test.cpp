// tests/win32/registry_key_test.cpp: RegistryKey against wine's registry: opening and the cursor,
// value types, reads longer than the first buffer, deletion on empty writes, subtree deletion and
// the path forms.
#include "core/registry_key.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/vector.h"
#include "tests/win32/registry_test_key.h"

namespace {

// Built from the length and not from the terminator, so zeros inside binary data survive the
// comparison.
std::string Str(const String& text) { return std::string(text.Text(), static_cast<size_t>(text.Length())); }

class RegistryKeyTest : public ::testing::Test {
 protected:
  // Opens (creating) the test key on `key`.
  void OpenTestKey(RegistryKey& key) {
    // Flags of 0 create the key when it is absent. A failed ASSERT leaves only this helper, so the
    // test that called it carries on.
    ASSERT_NE(key.Open(HKEY_CURRENT_USER, test.Path().c_str(), 0), RegistryKey::kOpenFailed);
  }

  RegistryTestKey test;
};

TEST_F(RegistryKeyTest, OpenCreatesOnceThenOpens) {
  RegistryKey key;
  // The key does not exist yet, so kOpenOnly must fail; the same path with flags 0 then reports
  // kCreated, and kOpened once it is there.
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, test.Path().c_str(), RegistryKey::kOpenOnly),
            RegistryKey::kOpenFailed);
  EXPECT_EQ(key.Current(), nullptr);
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, test.Path().c_str(), 0), RegistryKey::kCreated);
  key.Close();
  EXPECT_EQ(key.Current(), nullptr);
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, test.Path().c_str(), 0), RegistryKey::kOpened);
  EXPECT_EQ(key.OpenChild("sub", 0), RegistryKey::kCreated);
  EXPECT_EQ(key.OpenChild("", RegistryKey::kOpenOnly), RegistryKey::kOpened);   // the same key again
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, test.Child("sub")));
}

TEST_F(RegistryKeyTest, FailedOpenLeavesTheCursorWhereItWas) {
  RegistryKey key;
  OpenTestKey(key);
  // The handle is kept so the test can show later that Close brings the cursor back to this very
  // key, not to a fresh handle on it.
  RegistryHandle outer = key.Current();
  ASSERT_EQ(key.OpenChild("child", 0), RegistryKey::kCreated);
  // The failed open must not move the cursor: the next write still lands in "child", and one Close
  // is enough to return to the outer key.
  EXPECT_EQ(key.OpenChild("missing", RegistryKey::kOpenOnly), RegistryKey::kOpenFailed);
  EXPECT_TRUE(key.WriteDword("inChild", 1, 0));
  key.Close();
  EXPECT_EQ(key.Current(), outer);
  EXPECT_TRUE(key.WriteDword("inOuter", 2, 0));
  EXPECT_TRUE(GetRawValue(HKEY_CURRENT_USER, test.Child("child"), "inChild").present);
  EXPECT_TRUE(GetRawValue(HKEY_CURRENT_USER, test.Path(), "inOuter").present);
  // Unlike Close, which steps back one key, this drops all open keys at once and leaves no current
  // key.
  key.CloseEverything();
  EXPECT_EQ(key.Current(), nullptr);
  key.Close();   // nothing left: harmless
  EXPECT_EQ(key.OpenChild("x", 0), RegistryKey::kOpenFailed);
}

// With no key open, reads leave their target or give the default, writes fail, and deletions say
// kNoKey. SubkeyCount gives -1, which keeps "no key" apart from a key with 0 subkeys, whereas
// IsEmptyKey answers true.
TEST_F(RegistryKeyTest, EverythingFailsClearlyWithoutAKey) {
  RegistryKey key;
  Variant value("kept");
  EXPECT_FALSE(key.ReadValue("v", value));
  EXPECT_EQ(Str(value.Text()), "kept");
  EXPECT_FALSE(key.WriteTextValue("v", "x", 0));
  EXPECT_FALSE(key.WriteDword("v", 1, 0));
  EXPECT_FALSE(key.WriteValue("v", Variant(), 0));
  EXPECT_FALSE(key.ValueExists("v"));
  EXPECT_EQ(key.DeleteValue("v"), RegistryKey::kNoKey);
  EXPECT_EQ(key.DeleteKey("v", 0), RegistryKey::kNoKey);
  EXPECT_EQ(key.SubkeyCount(), -1);
  EXPECT_TRUE(key.IsEmptyKey());
  Vector<String> names;
  EXPECT_EQ(key.ListSubkeys(names), 0);
  EXPECT_EQ(Str(key.ReadString("v", "fallback")), "fallback");
  // A null path and an empty one are both answered with false and not taken to mean the root key.
  EXPECT_FALSE(RegistryKey::KeyExists(HKEY_CURRENT_USER, nullptr));
  EXPECT_FALSE(RegistryKey::KeyExists(HKEY_CURRENT_USER, ""));
}

TEST_F(RegistryKeyTest, TextsLongerThanTheFirstBufferComeWholeWithoutTerminator) {
  // The short lengths straddle 32 bytes with the terminator counted: 31 characters take 32 bytes,
  // 32 take 33. The last text is far longer than any of them, so a reader that grows its buffer
  // must reach the full size.
  const std::string sizes[] = {std::string(30, 'a'), std::string(31, 'b'), std::string(32, 'c'),
                               std::string(33, 'd'), std::string(5000, 'e')};
  RegistryKey key;
  OpenTestKey(key);
  for (const std::string& text : sizes) {
    SCOPED_TRACE(text.size());
    // Written through the raw helper, so the reader is tested apart from RegistryKey's own writer,
    // which gets its turn at the end of the loop.
    ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Path(), "raw", text));
    EXPECT_EQ(Str(key.ReadString("raw", "")), text);
    ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Path(), "expand", text, REG_EXPAND_SZ));
    EXPECT_EQ(Str(key.ReadString("expand", "")), text);
    ASSERT_TRUE(key.WriteTextValue("own", String(text.c_str()), 0));
    EXPECT_EQ(Str(key.ReadString("own", "")), text);
  }
}

// The default stands for a value that is absent. One that is present but empty gives an empty
// text, whether its data is a lone terminator or no bytes at all.
TEST_F(RegistryKeyTest, MissingValueGivesTheDefaultAnEmptyOneDoesNot) {
  RegistryKey key;
  OpenTestKey(key);
  EXPECT_EQ(Str(key.ReadString("missing", "default")), "default");
  ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Path(), "terminatorOnly", ""));
  EXPECT_EQ(Str(key.ReadString("terminatorOnly", "default")), "");
  // A REG_SZ with zero bytes of data has not even a terminator, so the reader may not assume there
  // is a last byte to cut off.
  ASSERT_TRUE(PutRawValue(HKEY_CURRENT_USER, test.Path(), "noBytes", REG_SZ, "", 0));
  EXPECT_EQ(Str(key.ReadString("noBytes", "default")), "");
  EXPECT_EQ(key.ReadInt("missing", -9), -9);
  EXPECT_TRUE(key.ReadBool("missing", true));
}

TEST_F(RegistryKeyTest, TypesOfWrites) {
  struct Case {
    const char* name;
    uint32_t flags;
    DWORD type;
  };
  // The flags choose the stored type, and with both set the binary one wins.
  const Case cases[] = {
      {"plain", 0, REG_SZ},
      {"binary", RegistryKey::kBinaryType, REG_BINARY},
      {"expandable", RegistryKey::kExpandableType, REG_EXPAND_SZ},
      {"binaryWins", RegistryKey::kBinaryType | RegistryKey::kExpandableType, REG_BINARY},
  };
  RegistryKey key;
  OpenTestKey(key);
  for (const Case& c : cases) {
    ASSERT_TRUE(key.WriteTextValue(c.name, "%TEMP%\\x", c.flags)) << c.name;
    RawValue raw = GetRawValue(HKEY_CURRENT_USER, test.Path(), c.name);
    EXPECT_EQ(raw.type, c.type) << c.name;
    // "%TEMP%" must come back as written, also from the REG_EXPAND_SZ value: reading does not
    // expand variables.
    EXPECT_EQ(Str(key.ReadString(c.name, "")), "%TEMP%\\x") << c.name;
  }
  EXPECT_EQ(GetRawValue(HKEY_CURRENT_USER, test.Path(), "binary").data, "%TEMP%\\x");

  // The same 32 bits are read in two ways: ReadInt takes 0xFFFFFFFE as signed and gives -2, while
  // ReadString prints it as unsigned, 4294967294.
  ASSERT_TRUE(key.WriteDword("dword", 0xFFFFFFFEu, 0));
  EXPECT_EQ(GetRawValue(HKEY_CURRENT_USER, test.Path(), "dword").type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(key.ReadInt("dword", 0), -2);
  EXPECT_EQ(Str(key.ReadString("dword", "")), "4294967294");

  // WriteValue takes the type from the Variant: an integer becomes a REG_DWORD, and a text follows
  // the text flags.
  ASSERT_TRUE(key.WriteValue("fromInteger", Variant(77), 0));
  EXPECT_EQ(GetRawValue(HKEY_CURRENT_USER, test.Path(), "fromInteger").type,
            static_cast<DWORD>(REG_DWORD));
  ASSERT_TRUE(key.WriteValue("fromText", Variant("12"), RegistryKey::kExpandableType));
  EXPECT_EQ(GetRawValue(HKEY_CURRENT_USER, test.Path(), "fromText").type,
            static_cast<DWORD>(REG_EXPAND_SZ));
  // The value is stored as text, so ReadInt has to parse "12" to give the number.
  EXPECT_EQ(key.ReadInt("fromText", 0), 12);
  // 4000000000 is above the signed limit of 2147483647; handled as signed it would come back as
  // -294967296. It is not zero either, so kDeleteWhenEmpty has to store it.
  Variant unsignedValue("4000000000");
  unsignedValue.ChangeToUnsigned32();
  ASSERT_TRUE(key.WriteValue("unsigned", unsignedValue, RegistryKey::kDeleteWhenEmpty));
  EXPECT_EQ(Str(key.ReadString("unsigned", "")), "4000000000");
}

TEST_F(RegistryKeyTest, BinaryDataKeepsEveryByteAndOtherTypesAreNotRead) {
  RegistryKey key;
  OpenTestKey(key);
  // The explicit length matters: built from the literal alone, the string would end at its first
  // zero and be empty. The two zeros at the end check that nothing is trimmed from binary data as
  // if it were a terminator.
  const std::string bytes("\0a\0b\0\0", 6);
  // 41 bytes with a zero at the end, to check the same rule on data that is longer than the short
  // texts above.
  const std::string longBytes = std::string(40, 'x') + std::string(1, '\0');
  ASSERT_TRUE(PutRawValue(HKEY_CURRENT_USER, test.Path(), "bytes", REG_BINARY, bytes.data(), 6));
  ASSERT_TRUE(PutRawValue(HKEY_CURRENT_USER, test.Path(), "longBytes", REG_BINARY, longBytes.data(),
                          static_cast<DWORD>(longBytes.size())));
  EXPECT_EQ(Str(key.ReadString("bytes", "")), bytes);
  EXPECT_EQ(Str(key.ReadString("longBytes", "")), longBytes);

  const uint64_t quad = 5;
  ASSERT_TRUE(PutRawValue(HKEY_CURRENT_USER, test.Path(), "quad", REG_QWORD, &quad, sizeof(quad)));
  // Only 2 bytes are stored under a type that needs 4, so the reader has to check the size as well
  // as the type.
  ASSERT_TRUE(PutRawValue(HKEY_CURRENT_USER, test.Path(), "shortDword", REG_DWORD, &quad, 2));
  Variant value("untouched");
  EXPECT_FALSE(key.ReadValue("quad", value));
  EXPECT_FALSE(key.ReadValue("shortDword", value));
  // Both refused reads must leave the caller's Variant as it was.
  EXPECT_EQ(Str(value.Text()), "untouched");
}

TEST_F(RegistryKeyTest, BooleansAndNumbersFromStoredTexts) {
  RegistryKey key;
  OpenTestKey(key);
  ASSERT_TRUE(key.WriteTextValue("no", "No", 0));
  ASSERT_TRUE(key.WriteTextValue("yes", "yes", 0));
  ASSERT_TRUE(key.WriteTextValue("number", "-31", 0));
  ASSERT_TRUE(key.WriteDword("zero", 0, 0));
  // Each default is the opposite of the expected answer, so a read that fell back to its default
  // could not pass. "No" counts as false despite its capital.
  EXPECT_FALSE(key.ReadBool("no", true));
  EXPECT_TRUE(key.ReadBool("yes", false));
  EXPECT_FALSE(key.ReadBool("zero", true));
  EXPECT_EQ(key.ReadInt("number", 0), -31);
}

TEST_F(RegistryKeyTest, EmptyWritesDeleteWithTheFlag) {
  RegistryKey key;
  OpenTestKey(key);
  ASSERT_TRUE(key.WriteTextValue("text", "x", 0));
  // With the flag an empty text means deletion, and the result is that of the deletion: true while
  // the value exists, false when it is already gone.
  EXPECT_TRUE(key.WriteTextValue("text", "", RegistryKey::kDeleteWhenEmpty));
  EXPECT_FALSE(key.ValueExists("text"));
  EXPECT_FALSE(key.WriteTextValue("text", "", RegistryKey::kDeleteWhenEmpty));   // nothing to delete

  // Without the flag the empty text is stored as a real REG_SZ value, which later reads find
  // instead of the default.
  EXPECT_TRUE(key.WriteTextValue("kept", "", 0));
  RawValue kept = GetRawValue(HKEY_CURRENT_USER, test.Path(), "kept");
  EXPECT_TRUE(kept.present);
  EXPECT_EQ(kept.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(Str(key.ReadString("kept", "default")), "");

  EXPECT_TRUE(key.WriteDword("dword", 0, RegistryKey::kDeleteWhenEmpty));   // none there: still true
  EXPECT_FALSE(key.ValueExists("dword"));
  ASSERT_TRUE(key.WriteDword("dword", 3, 0));
  // For numbers, zero plays the part of the empty text. Unlike the text form, this one also
  // succeeds when there was nothing to delete.
  EXPECT_TRUE(key.WriteDword("dword", 0, RegistryKey::kDeleteWhenEmpty));
  EXPECT_FALSE(key.ValueExists("dword"));

  ASSERT_TRUE(key.WriteDword("variant", 3, 0));
  // An integer Variant of 0 follows the same rule as WriteDword: with the flag it deletes.
  EXPECT_TRUE(key.WriteValue("variant", Variant(0), RegistryKey::kDeleteWhenEmpty));
  EXPECT_FALSE(key.ValueExists("variant"));
  ASSERT_TRUE(key.WriteDword("variant", 3, 0));
  EXPECT_TRUE(key.WriteValue("variant", Variant(), 0));   // an empty Variant always deletes
  EXPECT_FALSE(key.ValueExists("variant"));
  EXPECT_TRUE(key.WriteValue("zero", Variant(0), 0));   // without the flag a zero is stored
  EXPECT_TRUE(key.ValueExists("zero"));
}

// a\b\c (with a value), a\d, and an empty key "empty".
void MakeTree(const RegistryTestKey& test) {
  ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Child("a\\b\\c"), "v", "deep"));
  ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Child("a\\d"), "w", "flat"));
  // The raw helper creates a key by writing a value into it, so an empty key takes a second step:
  // the value "tmp" is deleted again below.
  ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Child("empty"), "tmp", ""));
  HKEY empty;
  // Deleting the value needs a handle on the key itself, which is closed again before the tests
  // look at it.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, test.Child("empty").c_str(), 0, KEY_ALL_ACCESS, &empty),
            ERROR_SUCCESS);
  RegDeleteValueA(empty, "tmp");
  RegCloseKey(empty);
}

TEST_F(RegistryKeyTest, DeleteKeyTakesTheWholeSubtree) {
  MakeTree(test);
  RegistryKey key;
  OpenTestKey(key);
  // Only direct children count, "a" and "empty"; the keys below "a" do not.
  EXPECT_EQ(key.SubkeyCount(), 2);
  EXPECT_EQ(key.DeleteKey("a", 0), RegistryKey::kDeleted);
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, test.Child("a")));
  // The key is gone now, and deleting a missing child is kDeleteFailed. An empty or null name is
  // kNoKey instead, since it names no child at all.
  EXPECT_EQ(key.DeleteKey("a", 0), RegistryKey::kDeleteFailed);
  EXPECT_EQ(key.DeleteKey("", 0), RegistryKey::kNoKey);
  EXPECT_EQ(key.DeleteKey(nullptr, 0), RegistryKey::kNoKey);
}

TEST_F(RegistryKeyTest, OnlyIfEmptyRefusesKeysWithValuesOrSubkeys) {
  MakeTree(test);
  RegistryKey key;
  OpenTestKey(key);
  // "a" is refused for its subkeys and "d", further down, for its value alone: either one makes a
  // key not empty.
  EXPECT_EQ(key.DeleteKey("a", RegistryKey::kOnlyIfEmpty), RegistryKey::kNotEmpty);
  ASSERT_EQ(key.OpenChild("a", RegistryKey::kOpenOnly), RegistryKey::kOpened);
  EXPECT_EQ(key.DeleteKey("d", RegistryKey::kOnlyIfEmpty), RegistryKey::kNotEmpty);
  EXPECT_TRUE(key.HasSubkeys());
  key.Close();
  // The refusals must have left the deepest key in place, so nothing was removed before the check.
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, test.Child("a\\b\\c")));
  EXPECT_TRUE(key.ChildIsEmpty("empty"));
  // A child that does not exist counts as empty, so a true answer does not prove that the key is
  // there.
  EXPECT_TRUE(key.ChildIsEmpty("missing"));
  EXPECT_FALSE(key.ChildIsEmpty("a"));
  EXPECT_EQ(key.DeleteKey("empty", RegistryKey::kOnlyIfEmpty), RegistryKey::kDeleted);
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, test.Child("empty")));
}

TEST_F(RegistryKeyTest, DeleteSubkeysListsFirstThenDeletesEach) {
  // Twelve children, each with a key inside. Enumerating by index while deleting would shift the
  // later keys down and skip some, and the inner keys require a subtree deletion for each child.
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Child("k" + std::to_string(i) + "\\inner"), "v", "x"));
  }
  RegistryKey key;
  OpenTestKey(key);
  EXPECT_EQ(key.DeleteSubkeys(0), RegistryKey::kDeleted);
  EXPECT_EQ(key.SubkeyCount(), 0);
  EXPECT_TRUE(key.IsEmptyKey());
  // With no subkeys left the answer is kNoKey, not kDeleted, so a caller can tell that nothing was
  // done.
  EXPECT_EQ(key.DeleteSubkeys(0), RegistryKey::kNoKey);
}

TEST_F(RegistryKeyTest, ListSubkeysHandsOverEveryNameAndEndsWithLastErrorZero) {
  RegistryKey key;
  OpenTestKey(key);
  Vector<String> names;
  // A leftover error is planted so that the 0 below can only come from ListSubkeys itself, even
  // when it finds nothing.
  SetLastError(1234);
  EXPECT_EQ(key.ListSubkeys(names), 0);
  EXPECT_EQ(GetLastError(), 0u);
  // A long name checks that the name buffer is not sized for short names only.
  const std::string longName(150, 'n');
  for (const std::string& child : {std::string("one"), std::string("two"), longName}) {
    ASSERT_TRUE(PutRawText(HKEY_CURRENT_USER, test.Child(child), "v", "x"));
  }
  EXPECT_EQ(key.ListSubkeys(names), 3);
  EXPECT_EQ(GetLastError(), 0u);
  ASSERT_EQ(names.Count(), 3);
  // The names are joined before they are searched, because the order of enumeration is not part of
  // the promise.
  std::string all;
  for (int32_t i = 0; i < names.Count(); ++i) all += Str(names[i]) + ";";
  EXPECT_NE(all.find("one;"), std::string::npos);
  EXPECT_NE(all.find("two;"), std::string::npos);
  EXPECT_NE(all.find(longName + ";"), std::string::npos);
}

TEST_F(RegistryKeyTest, PathForms) {
  MakeTree(test);
  RegistryKey key;
  // The Software forms take a path relative to the Software key, so they get the test key's name
  // where the others get its full path. The test key lives under HKEY_CURRENT_USER, which is the
  // root that `true` selects.
  const std::string software = test.Name();
  EXPECT_TRUE(RegistryKey::SoftwareKeyExists((software + "\\a\\b").c_str(), true));
  EXPECT_FALSE(RegistryKey::SoftwareKeyExists((software + "\\nothing").c_str(), true));

  String out("unchanged");
  // With kOpenOnly a failed read neither touches `out` nor leaves a new key behind, as the two
  // checks after it show.
  EXPECT_FALSE(key.ReadKeyValue(HKEY_CURRENT_USER, test.Child("nothing").c_str(), "v", out,
                                RegistryKey::kOpenOnly));
  EXPECT_EQ(Str(out), "unchanged");
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, test.Child("nothing")));
  EXPECT_TRUE(key.ReadKeyValue(HKEY_CURRENT_USER, test.Child("a\\b\\c").c_str(), "v", out, 0));
  EXPECT_EQ(Str(out), "deep");
  // ReadKeyValue opens a key for the read and closes it again, so the cursor is back at nothing.
  EXPECT_EQ(key.Current(), nullptr);

  // The last part of the path is the value's name: "a\\d\\w" reads the value "w" of the key
  // "a\\d".
  key.ReadValuePath(out, HKEY_CURRENT_USER, test.Child("a\\d\\w").c_str(), "default", 0);
  EXPECT_EQ(Str(out), "flat");
  // The key exists but the value does not, and the result is an empty text. The default is given
  // only when the key cannot be opened or the path is empty, as the next two calls show.
  key.ReadValuePath(out, HKEY_CURRENT_USER, test.Child("a\\d\\missing").c_str(), "default", 0);
  EXPECT_EQ(Str(out), "");
  key.ReadValuePath(out, HKEY_CURRENT_USER, test.Child("none\\v").c_str(), "default",
                    RegistryKey::kOpenOnly);
  EXPECT_EQ(Str(out), "default");
  key.ReadValuePath(out, HKEY_CURRENT_USER, "", "default", 0);
  EXPECT_EQ(Str(out), "default");

  EXPECT_EQ(key.DeleteKeyPath(HKEY_CURRENT_USER, "", 0), RegistryKey::kNoKey);
  // The parent "nothing" does not exist, so there is no key to delete from and the answer is
  // kNoKey, not kDeleteFailed.
  EXPECT_EQ(key.DeleteKeyPath(HKEY_CURRENT_USER, test.Child("nothing\\x").c_str(), 0),
            RegistryKey::kNoKey);
  EXPECT_EQ(key.DeleteSoftwarePath((software + "\\a\\b").c_str(), true, 0), RegistryKey::kDeleted);
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, test.Child("a\\b")));
  EXPECT_EQ(key.DeleteSoftwareKey(software.c_str(), "a", true, 0), RegistryKey::kDeleted);
  EXPECT_EQ(key.DeleteKeyUnder(HKEY_CURRENT_USER, test.Path().c_str(), "empty", 0),
            RegistryKey::kDeleted);
  // The order of the deletions matters: "a\\b", then the rest of "a", then "empty" are gone by
  // now, so the test key has no children left and passes kOnlyIfEmpty.
  EXPECT_EQ(key.DeleteKeyPath(HKEY_CURRENT_USER, test.Path().c_str(), RegistryKey::kOnlyIfEmpty),
            RegistryKey::kDeleted);
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, test.Path()));
  EXPECT_EQ(key.Current(), nullptr);
}

TEST_F(RegistryKeyTest, SoftwareOpenAndTheStoreFaces) {
  RegistryKey key;
  ASSERT_EQ(key.OpenSoftware(test.Name().c_str(), true, 0), RegistryKey::kCreated);
  // The key was created just now, so WalkPath has to make both "one" and "two" on its way down.
  EXPECT_TRUE(key.WalkPath("one\\two"));
  // ExchangeValue is one call for both directions: with `writing` set it stores the Variant, and
  // without it fills the Variant from the registry. The flag must be set before each change of
  // direction.
  key.writing = true;
  Variant written("walked");
  EXPECT_TRUE(key.ExchangeValue("v", written));
  key.writing = false;
  Variant read;
  EXPECT_TRUE(key.ExchangeValue("v", read));
  EXPECT_EQ(Str(read.Text()), "walked");
  EXPECT_FALSE(key.WalkPath("\\rooted"));   // a registry key has no root to go back to
  EXPECT_EQ(GetRawValue(HKEY_CURRENT_USER, test.Child("one\\two"), "v").type, static_cast<DWORD>(REG_SZ));
}

}  // namespace
