// tests/host/hash_table_test.cpp: the hash table's keys, insertion order, sizing, copying and sorting.
#include <gtest/gtest.h>

#include <string>

#include "core/hash_table.h"
#include "core/string.h"

namespace {

// Checks HashTable as two structures over the same entries: buckets that find a key, and a linked
// order that iteration follows. Keys joins the keys in that order, so one comparison shows both
// contents and sequence. Inserting, removing, copying and sorting are each followed by checks of
// the order, and mostly of lookup too. A table without buckets takes no entries and sizing empties
// a table, so sizing has to come before filling.
template <typename V, typename K>
std::string Keys(const HashTable<V, K>& table) {
  std::string text;
  for (auto& entry : table) text += std::string(entry.key.Text()) + ";";
  return text;
}

TEST(HashTableUse, InsertKeepsOneEntryPerKeyInFirstOrder) {
  HashTable<bool, String> logged(40);
  EXPECT_TRUE(logged.Insert("c:\\b", false));
  EXPECT_TRUE(logged.Insert("c:\\a", true));
  EXPECT_TRUE(logged.Insert("C:\\A", true));  // differs in case: another key
  // False means that the key was already there, not that the call did nothing: the value changes
  // from false to true, while the entry keeps its first place in the order.
  EXPECT_FALSE(logged.Insert("c:\\b", true));
  EXPECT_EQ(3, logged.Count());
  EXPECT_EQ("c:\\b;c:\\a;C:\\A;", Keys(logged));
  ASSERT_NE(nullptr, logged.Find("c:\\b"));
  EXPECT_TRUE(*logged.Find("c:\\b"));
  EXPECT_EQ(nullptr, logged.Find("c:\\c"));
  EXPECT_TRUE(logged.Contains("C:\\A"));
}

TEST(HashTableUse, NoBucketsNoEntries) {
  HashTable<int, int> table;
  EXPECT_FALSE(table.Insert(1, 2));
  EXPECT_EQ(nullptr, table.Find(1));
  EXPECT_FALSE(table.Remove(1));
  EXPECT_EQ(0, table.Count());
}

TEST(HashTableUse, RemoveRelinksTheOrder) {
  HashTable<int, int> table(3);
  for (int key : {5, -7, 8, 11, 2}) table.Insert(key, key * 10);  // several share a bucket
  // The order is 5, -7, 8, 11, 2, so these calls unlink an entry from the middle, the front and
  // the end. First and Last must both move, leaving -7 and 11.
  EXPECT_TRUE(table.Remove(8));
  EXPECT_TRUE(table.Remove(5));
  EXPECT_TRUE(table.Remove(2));
  EXPECT_FALSE(table.Remove(8));
  std::string order;
  for (auto& entry : table) order += std::to_string(entry.key) + "=" + std::to_string(entry.value) + " ";
  EXPECT_EQ("-7=-70 11=110 ", order);
  EXPECT_EQ(-70, *table.Find(-7));
  EXPECT_EQ(table.First()->next, table.Last());
  EXPECT_EQ(nullptr, table.Last()->next);
  // Clear keeps the buckets, so the table can be filled again without sizing.
  table.Clear();
  EXPECT_EQ(0, table.Count());
  EXPECT_EQ(3, table.BucketCount());
  EXPECT_TRUE(table.Insert(4, 4));
}

TEST(HashTableUse, SizingNumbers) {
  struct Row {
    // The fraction is dropped: reserving 40 gives 41 * 1.25 = 51.25, hence 51 buckets. A negative
    // result, as for -9, becomes 0.
    int32_t reserve, buckets;
  } rows[] = {{0, 1}, {3, 5}, {40, 51}, {-1, 0}, {-9, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reserve);
    HashTable<bool, uint32_t> set;
    set.Insert(1, true);
    set.Reserve(row.reserve);
    EXPECT_EQ(row.buckets, set.BucketCount());
    EXPECT_EQ(0, set.Count());  // sizing discards the entries
  }
  HashTable<bool, uint32_t> set(7);
  set.SetBucketCount(-2);
  EXPECT_EQ(0, set.BucketCount());
}

TEST(HashTableUse, CopyKeepsTheOrderAndValues) {
  HashTable<int, int> source(4);
  for (int key : {9, 1, 5, 3}) source.Insert(key, -key);
  HashTable<int, int> copy(source);
  EXPECT_EQ(6, copy.BucketCount());  // reserved for 4: (4 + 1) * 1.25
  std::string order;
  for (auto& entry : copy) order += std::to_string(entry.key) + ":" + std::to_string(entry.value) + " ";
  EXPECT_EQ("9:-9 1:-1 5:-5 3:-3 ", order);
  // Overwriting a value in the copy must not reach the source, so the two may not share entries.
  copy.Insert(9, 0);
  EXPECT_EQ(-9, *source.Find(9));
  // Self-assignment would lose everything if the target were emptied before the source was read.
  copy = copy;
  EXPECT_EQ(4, copy.Count());
}

int ByKey(const Bucket<bool, String>& left, const Bucket<bool, String>& right) {
  return left.key.Compare(right.key, false, String::kAll);
}

TEST(HashTableUse, SortRelinksOnlyTheOrder) {
  HashTable<bool, String> table(5);
  for (const char* key : {"delta", "Alpha", "charlie", "bravo"}) table.Insert(key, true);
  table.Sort(ByKey);
  EXPECT_EQ("Alpha;bravo;charlie;delta;", Keys(table));
  // Lookup and removal must still work after sorting. Alpha is now first, so removing it also
  // moves the start of the order to bravo.
  EXPECT_NE(nullptr, table.Find("charlie"));
  EXPECT_TRUE(table.Remove("Alpha"));
  EXPECT_EQ("bravo;charlie;delta;", Keys(table));
}

void Handler(unsigned) {}

TEST(HashTableUse, FunctionValues) {
  HashTable<void (*)(unsigned), unsigned> handlers(8);
  EXPECT_TRUE(handlers.Insert(0x111u, Handler));
  ASSERT_NE(nullptr, handlers.Find(0x111u));
  EXPECT_EQ(&Handler, *handlers.Find(0x111u));
}

}  // namespace
