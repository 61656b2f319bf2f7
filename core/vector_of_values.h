// core/vector_of_values.h: the Vector of plain values (integers, pointers, handles), stored in the
// slots themselves, with free slots on both sides of the values.
//
// Use it as Vector<T> (core/vector.h). Checked access outside 0 .. Count()-1 ends the process;
// every other out-of-range request does nothing and says so by null, false or 0. References and
// pointers to values stay valid only until the next change of size.
#ifndef CORE_VECTOR_OF_VALUES_H
#define CORE_VECTOR_OF_VALUES_H

#include <stdint.h>
#include <string.h>


#include "core/collection.h"
#include "core/indexed_operations.h"
#include "core/memory.h"
#include "core/sequence_operations.h"
#include "core/slot_block.h"

// The slots a value vector of `n` values is given: 6 below 14/3, else 3n/2, but n + 2048 once 3n/2
// would pass 2,048 slots (8,192 bytes of 4-byte values).
inline int32_t ValueVectorTarget(int32_t n) {
  if (3 * static_cast<int64_t>(n) < 14) return 6;
  int64_t grown = 3 * static_cast<int64_t>(n) / 2;
  return grown > 2048 ? n + 2048 : static_cast<int32_t>(grown);
}

template <typename T>
class VectorOfValues : public IndexedOperations<VectorOfValues<T>, T> {
 public:
  constexpr VectorOfValues() : count(0), slots(nullptr), first(0), capacity(0) {}
  VectorOfValues(const VectorOfValues& other) : VectorOfValues() { AppendAll(other); }
  VectorOfValues(VectorOfValues&& other) noexcept : VectorOfValues() { TakeOver(other); }
  ~VectorOfValues() { MemoryRelease(slots); }
  VectorOfValues& operator=(const VectorOfValues& other) {
    if (this == &other) return *this;
    Clear();
    AppendAll(other);
    return *this;
  }
  VectorOfValues& operator=(VectorOfValues&& other) noexcept {
    if (this == &other) return *this;
    TakeOver(other);
    return *this;
  }

  // ---- Size ----
  int32_t Count() const { return count; }
  int32_t Capacity() const { return capacity; }
  int32_t FirstSlot() const { return first; }
  void Clear() {
    MemoryRelease(slots);
    Forget();
  }
  // Sets the count to `n` (<= 0 clears); new values are zero.
  void SetSize(int32_t n) {
    if (n <= 0) {
      Clear();
      return;
    }
    int32_t target = ValueVectorTarget(n);
    int32_t kept = n < count ? n : count;
    if (capacity < n) {
      slots = static_cast<T*>(MemoryResize(slots, sizeof(T) * static_cast<size_t>(target)));
      capacity = target;
    } else if (capacity - target > 2047) {
      Adopt(CopiedSlotBlock(slots + first, kept, target, (target - n) / 4));
    }
    if (first + n > capacity) {
      int32_t start = (capacity - n) / 4;
      MoveSlots(slots + start, slots + first, kept);
      first = start;
    }
    if (n > count) memset(slots + first + count, 0, sizeof(T) * static_cast<size_t>(n - count));
    count = n;
  }

  // ---- Adding ----
  T& AppendNew() {
    SetSize(count + 1);
    return slots[first + count - 1];
  }
  T& Append(const T& value) { return Insert(count, value); }
  T& InsertNew(int32_t index) { return Insert(index, T()); }
  // Inserts at `index`, clamped to 0 .. Count().
  T& Insert(int32_t index, const T& value) {
    T copy = value;  // `value` may be one of the slots
    index = ClampInsertIndex(index, count);
    SetSize(count + 1);
    T* base = slots + first;
    MoveSlots(base + index + 1, base + index, count - 1 - index);
    base[index] = copy;
    return base[index];
  }
  void AppendAll(const VectorOfValues& other) {
    int32_t n = other.count;  // `other` may be this vector
    if (n == 0) return;
    int32_t old = count;
    SetSize(count + n);
    MoveSlots(slots + first + old, other.slots + other.first, n);
  }

  // ---- Removing ----
  // Removes the range clamped to the values; returns the number removed.
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    if (start == 0) {
      first += n;
    } else {
      MoveSlots(slots + first + start, slots + first + start + n, count - start - n);
    }
    count -= n;
    SetSize(count);
    return n;
  }

  // ---- Iteration ----
  T* begin() const { return slots ? slots + first : nullptr; }
  T* end() const { return slots ? slots + first + count : nullptr; }

 private:
  friend SequenceOperations<VectorOfValues, T>;
  friend IndexedOperations<VectorOfValues, T>;

  T* ElementAt(int32_t index) { return slots + first + index; }
  T* ElementSlots() { return slots + first; }
  void Rotate(int32_t places) { Adopt(RotatedSlotBlock(slots + first, count, places)); }
  void Forget() {
    count = 0;
    slots = nullptr;
    first = 0;
    capacity = 0;
  }
  // Releases the block and takes the one of `other`, which is left empty.
  void TakeOver(VectorOfValues& other) {
    Adopt(SlotBlock<T>{other.slots, other.first, other.capacity});
    count = other.count;
    other.Forget();
  }
  // Releases the block and takes `block`, which holds the values from its first slot on.
  void Adopt(const SlotBlock<T>& block) {
    MemoryRelease(slots);
    slots = block.slots;
    first = block.first;
    capacity = block.capacity;
  }

  int32_t count;
  T* slots;
  int32_t first;
  int32_t capacity;
};

#endif
