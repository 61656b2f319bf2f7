// core/hash_table.h: HashTable<V, K>, a map from keys K to values V: a Vector of buckets, each a
// List<Bucket<V, K>>, and a doubly linked chain through all entries in insertion order.
//
// A key's bucket is the key modulo the number of buckets (String keys: their checksum); String keys
// compare byte for byte. The number of buckets changes only when asked; without buckets, Insert and
// Find fail. Iteration (begin/end, or First() and each entry's `next`) follows the insertion order.
#ifndef CORE_HASH_TABLE_H
#define CORE_HASH_TABLE_H

#include <stdint.h>

#include "core/checksum.h"
#include "core/linked_chain.h"
#include "core/list.h"
#include "core/string.h"
#include "core/vector.h"

template <typename V, typename K>
struct Bucket {
  K key;
  List<Bucket>* list;  // the bucket list that holds this entry
  Bucket* previous;    // insertion order
  Bucket* next;
  V value;
};

inline uint32_t HashKey(const String& key) { return Checksum(key.Data(), key.Length()); }
template <typename K>
uint32_t HashKey(const K& key) {
  return static_cast<uint32_t>(key);
}

inline bool KeysEqual(const String& left, const String& right) { return left.Equals(right); }
template <typename K>
bool KeysEqual(const K& left, const K& right) {
  return left == right;
}

template <typename V, typename K>
class HashTable {
 public:
  using Entry = Bucket<V, K>;
  using Chain = List<Entry>;

  constexpr HashTable() : count(0), head(nullptr), tail(nullptr) {}
  explicit HashTable(int32_t buckets) : HashTable() { SetBucketCount(buckets); }
  HashTable(const HashTable& other) : HashTable() { CopyFrom(other); }
  HashTable& operator=(const HashTable& other) {
    CopyFrom(other);
    return *this;
  }

  int32_t Count() const { return count; }
  bool IsEmpty() const { return count == 0; }
  int32_t BucketCount() const { return buckets.Count(); }

  // Adds the entry and returns true; an existing key gets the new value and the result is false,
  // as it is when there are no buckets.
  bool Insert(const K& key, const V& value) {
    Chain* chain = ChainOf(key);
    if (!chain) return false;
    Entry* existing = FindIn(*chain, key);
    if (existing) {
      existing->value = value;
      return false;
    }
    // Made in its node, so the key is copied once.
    Entry& entry = chain->AppendNew();
    entry.key = key;
    entry.list = chain;
    entry.value = value;
    ChainAppend(&entry, head, tail);
    ++count;
    return true;
  }
  // The value stored for `key`, or null.
  V* Find(const K& key) {
    Chain* chain = ChainOf(key);
    Entry* entry = chain ? FindIn(*chain, key) : nullptr;
    return entry ? &entry->value : nullptr;
  }
  bool Contains(const K& key) { return Find(key) != nullptr; }
  // Removes the entry of `key`; false when there is none.
  bool Remove(const K& key) {
    Chain* chain = ChainOf(key);
    Entry* entry = chain ? FindIn(*chain, key) : nullptr;
    if (!entry) return false;
    ChainUnlink(entry, head, tail);
    --count;
    return chain->RemoveElement(entry);
  }
  // Removes every entry; the buckets stay.
  void Clear() {
    for (Chain& chain : buckets) chain.Clear();
    count = 0;
    head = nullptr;
    tail = nullptr;
  }
  // Discards every entry and makes `n` empty buckets (n <= 0: none).
  void SetBucketCount(int32_t n) {
    Clear();
    buckets.Clear();
    if (n <= 0) return;
    buckets.Reserve(n);
    for (int32_t i = 0; i < n; ++i) buckets.AppendNew();
  }
  // Sizes for `n` entries: (n + 1) * 1.25 buckets, the fraction dropped.
  void Reserve(int32_t n) { SetBucketCount(static_cast<int32_t>((static_cast<int64_t>(n) + 1) * 5 / 4)); }
  // Reserves for the other table's number of buckets and inserts its entries in their order.
  void CopyFrom(const HashTable& other) {
    if (this == &other) return;
    Reserve(other.BucketCount());
    for (const Entry* entry = other.head; entry; entry = entry->next) Insert(entry->key, entry->value);
  }
  // Relinks the insertion order sorted by `compare`; the buckets are not touched.
  void Sort(int (*compare)(const Entry& left, const Entry& right)) {
    ChainSort(head, tail, count,
              [compare](const Entry* left, const Entry* right) { return compare(*left, *right) < 0; });
  }

  // ---- Iteration in insertion order ----
  Entry* First() const { return head; }
  Entry* Last() const { return tail; }
  class Iterator {
   public:
    explicit Iterator(Entry* entry) : entry(entry) {}
    Entry& operator*() const { return *entry; }
    Iterator& operator++() {
      entry = entry->next;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return entry != other.entry; }

   private:
    Entry* entry;
  };
  Iterator begin() const { return Iterator(head); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  Chain* ChainOf(const K& key) {
    int32_t n = buckets.Count();
    if (n == 0) return nullptr;
    return buckets.Get(static_cast<int32_t>(HashKey(key) % static_cast<uint32_t>(n)));
  }
  static Entry* FindIn(Chain& chain, const K& key) {
    for (Entry& entry : chain) {
      if (KeysEqual(entry.key, key)) return &entry;
    }
    return nullptr;
  }

  int32_t count;
  Vector<Chain> buckets;
  Entry* head;
  Entry* tail;
};

// A set of texts: the table with values that say nothing, so that sets and the tables of indexes
// share one instantiation of the table's code.
using TextSet = HashTable<int32_t, String>;

#endif
