// tests/host/settings_store_test.cpp: the path walk every SettingsStore inherits.
#include "core/settings_store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records the steps of a walk; children named "missing" cannot be entered.
class RecordingStore : public SettingsStore {
 public:
  explicit RecordingStore(bool hasRoot) : hasRoot(hasRoot) {}
  bool ExchangeValue(const char*, Variant&) override { return false; }
  // The name is recorded before the refusal, so a component that cannot be entered still shows up
  // in steps.
  bool EnterChild(const char* name) override {
    steps += std::string(name) + ";";
    return std::string(name) != "missing";
  }
  // The step is recorded even when the store has no root, which lets a test tell a refused root
  // from one that was never asked for.
  bool GoToRoot() override {
    steps += "<root>;";
    return hasRoot;
  }

  bool hasRoot;
  std::string steps;
};

TEST(SettingsStoreTest, WalkEntersEachComponent) {
  RecordingStore store(true);
  EXPECT_TRUE(store.WalkPath("Software\\Acme\\Editor"));
  EXPECT_EQ(store.steps, "Software;Acme;Editor;");
}

TEST(SettingsStoreTest, EmptyPathAndLeadingSeparatorGoToTheRoot) {
  RecordingStore store(true);
  EXPECT_TRUE(store.WalkPath(""));
  EXPECT_TRUE(store.WalkPath("\\a"));
  // Steps add up over both walks: the empty path gives the first "<root>;" and "\\a" gives
  // "<root>;a;".
  EXPECT_EQ(store.steps, "<root>;<root>;a;");

  RecordingStore rootless(false);
  // The refused root ends the walk, so "a" is not tried.
  EXPECT_FALSE(rootless.WalkPath("\\a"));
  EXPECT_EQ(rootless.steps, "<root>;");
}

TEST(SettingsStoreTest, WalkStopsAtTheFirstFailure) {
  RecordingStore store(true);
  EXPECT_FALSE(store.WalkPath("a\\missing\\b"));
  EXPECT_EQ(store.steps, "a;missing;");
}

TEST(SettingsStoreTest, BaseStoreHasNoChildrenAndNoRoot) {
  // Only ExchangeValue is overridden, so both walks below run on the base class's own EnterChild
  // and GoToRoot.
  struct PlainStore : SettingsStore {
    bool ExchangeValue(const char*, Variant&) override { return true; }
  } store;
  EXPECT_FALSE(store.writing);
  EXPECT_EQ(store.separator, '\\');
  EXPECT_FALSE(store.WalkPath("a"));
  EXPECT_FALSE(store.WalkPath(""));
}

}  // namespace
