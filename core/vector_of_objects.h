// core/vector_of_objects.h: the Vector of class elements (String, records): a block of slots holding
// pointers to heap elements that the vector owns, with free slots on both sides of the elements.
//
// Use it as Vector<T> (core/vector.h). Checked access outside 0 .. Count()-1 ends the process;
// every other out-of-range request does nothing and says so by null, false or 0. Swapping, moving,
// rotating and sorting move the pointers, so elements keep their addresses.
#ifndef CORE_VECTOR_OF_OBJECTS_H
#define CORE_VECTOR_OF_OBJECTS_H

#include <stdint.h>


#include "core/collection.h"
#include "core/indexed_operations.h"
#include "core/memory.h"
#include "core/sequence_operations.h"
#include "core/slot_block.h"

template <typename T>
class VectorOfObjects : public IndexedOperations<VectorOfObjects<T>, T> {
 public:
  constexpr VectorOfObjects() : count(0), first(0), capacity(0), slots(nullptr) {}
  VectorOfObjects(const VectorOfObjects& other) : VectorOfObjects() { AppendAll(other); }
  VectorOfObjects(VectorOfObjects&& other) noexcept : VectorOfObjects() { TakeOver(other); }
  ~VectorOfObjects() { Clear(); }
  VectorOfObjects& operator=(const VectorOfObjects& other) {
    if (this == &other) return *this;
    Clear();
    AppendAll(other);
    return *this;
  }
  VectorOfObjects& operator=(VectorOfObjects&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    TakeOver(other);
    return *this;
  }

  // ---- Size ----
  int32_t Count() const { return count; }
  // The slot layout, for callers that size a vector ahead.
  int32_t Capacity() const { return capacity; }
  int32_t FirstSlot() const { return first; }
  void Clear() {
    for (int32_t i = 0; i < count; ++i) delete slots[first + i];
    MemoryRelease(slots);
    Forget();
  }
  // Room for `n` elements: a new block of n + n/2 slots with element 0 at slot n/4 when the block is
  // too small (or holds more than 500 and `n` is below a quarter of it); otherwise the elements
  // are moved to the middle if they would run past the end. `n` below the count counts as the count.
  void Reserve(int32_t n) {
    if (n < count) n = count;
    if (capacity < n || (n > 500 && n < capacity / 4)) {
      Adopt(CopiedSlotBlock(slots + first, count, n + n / 2, n / 4));
      return;
    }
    if (first + n > capacity) MoveElementsTo((capacity - n) / 2);
  }

  // ---- Adding ----
  T& AppendNew() { return *Place(count, new T()); }
  T& Append(const T& element) { return *Place(count, new T(element)); }
  // Inserts at `index`, clamped to 0 .. Count().
  T& InsertNew(int32_t index) { return *Place(ClampInsertIndex(index, count), new T()); }
  T& Insert(int32_t index, const T& element) {
    return *Place(ClampInsertIndex(index, count), new T(element));
  }
  // Take ownership of a heap element (from new); null is ignored.
  void AppendOwned(T* element) {
    if (element) Place(count, element);
  }
  void PrependOwned(T* element) {
    if (element) Place(0, element);
  }
  void AppendAll(const VectorOfObjects& other) {
    int32_t n = other.count;  // `other` may be this vector
    Reserve(count + n);
    for (int32_t i = 0; i < n; ++i) Append(*other.slots[other.first + i]);
  }

  // ---- Removing ----
  // Removes the range clamped to the elements; returns the number removed.
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    for (int32_t i = start; i < start + n; ++i) delete slots[first + i];
    int32_t after = count - start - n;
    if (start < after) {
      MoveSlots(slots + first + n, slots + first, start);
      first += n;
    } else {
      MoveSlots(slots + first + start, slots + first + start + n, after);
    }
    count -= n;
    if (count == 0) {
      Clear();
    } else if (count > 500 && count < capacity / 4) {
      Reserve(count);
    }
    return n;
  }

  // ---- Iteration ----
  class Iterator {
   public:
    explicit Iterator(T** slot) : slot(slot) {}
    T& operator*() const { return **slot; }
    Iterator& operator++() {
      ++slot;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return slot != other.slot; }

   private:
    T** slot;
  };
  Iterator begin() const { return Iterator(slots ? slots + first : nullptr); }
  Iterator end() const { return Iterator(slots ? slots + first + count : nullptr); }

 private:
  friend SequenceOperations<VectorOfObjects, T>;
  friend IndexedOperations<VectorOfObjects, T>;

  T* ElementAt(int32_t index) { return slots[first + index]; }
  T** ElementSlots() { return slots + first; }
  void Rotate(int32_t places) { Adopt(RotatedSlotBlock(slots + first, count, places)); }
  void Forget() {
    count = 0;
    first = 0;
    capacity = 0;
    slots = nullptr;
  }
  // Takes the block of `other`, which is left empty.
  void TakeOver(VectorOfObjects& other) {
    count = other.count;
    Adopt(SlotBlock<T*>{other.slots, other.first, other.capacity});
    other.Forget();
  }
  // Releases the block and takes `block`, which holds the elements from its first slot on.
  void Adopt(const SlotBlock<T*>& block) {
    MemoryRelease(slots);
    slots = block.slots;
    first = block.first;
    capacity = block.capacity;
  }
  void MoveElementsTo(int32_t start) {
    MoveSlots(slots + start, slots + first, count);
    first = start;
  }
  // Stores `element` at `index` (0 .. count), making room as little as possible.
  T* Place(int32_t index, T* element) {
    if (index == count && first + count < capacity) {
      // Appending into a free slot at the back.
    } else if (index == count) {
      Reserve(count + 1);  // moves the elements to the middle when only the front has room
    } else if (count < capacity) {
      if (first > (capacity - count) / 2) {
        MoveSlots(slots + first - 1, slots + first, index);
        --first;
      } else {
        ShiftBack(index);
      }
    } else {
      Reserve(count + 1);
      ShiftBack(index);
    }
    slots[first + index] = element;
    ++count;
    return element;
  }
  void ShiftBack(int32_t index) {
    MoveSlots(slots + first + index + 1, slots + first + index, count - index);
  }

  int32_t count;
  int32_t first;
  int32_t capacity;
  T** slots;
};

#endif
