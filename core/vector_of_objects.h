// core/vector_of_objects.h: the Vector of class elements (String, records): a block of slots holding
// pointers to heap elements that the vector owns, with free slots on both sides of the elements.
//
// Use it as Vector<T> (core/vector.h). Checked access outside 0 .. Count()-1 ends the process;
// every other out-of-range request does nothing and says so by null, false or 0.
#ifndef CORE_VECTOR_OF_OBJECTS_H
#define CORE_VECTOR_OF_OBJECTS_H

#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "core/collection.h"
#include "core/memory.h"
#include "core/random.h"

template <typename T>
class VectorOfObjects {
 public:
  using Cursor = IndexCursor<VectorOfObjects, T>;

  VectorOfObjects() : count(0), first(0), capacity(0), slots(nullptr) {}
  VectorOfObjects(const VectorOfObjects& other) : VectorOfObjects() { AppendAll(other); }
  VectorOfObjects(VectorOfObjects&& other) noexcept
      : count(other.count), first(other.first), capacity(other.capacity), slots(other.slots) {
    other.Forget();
  }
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
    count = other.count;
    first = other.first;
    capacity = other.capacity;
    slots = other.slots;
    other.Forget();
    return *this;
  }

  // ---- Size ----
  int32_t Count() const { return count; }
  bool IsEmpty() const { return count == 0; }
  // The slot layout, for callers that size a vector ahead.
  int32_t Capacity() const { return capacity; }
  int32_t FirstSlot() const { return first; }
  void Clear() {
    for (int32_t i = 0; i < count; ++i) delete slots[first + i];
    MemoryRelease(slots);
    Forget();
  }
  // Keeps the first / last `n` elements.
  void Truncate(int32_t n) { RemoveRange(n < 0 ? 0 : n, count); }
  void KeepLast(int32_t n) { RemoveRange(0, count - (n < 0 ? 0 : n)); }
  // Room for `n` elements: a new block of n + n/2 slots with element 0 at slot n/4 when the block is
  // too small (or holds more than 500 and `n` is below a quarter of it); otherwise the elements
  // are moved to the middle if they would run past the end. `n` below the count counts as the count.
  void Reserve(int32_t n) {
    if (n < count) n = count;
    if (capacity < n || (n > 500 && n < capacity / 4)) {
      Reallocate(n + n / 2, n / 4);
      return;
    }
    if (first + n > capacity) MoveElementsTo((capacity - n) / 2);
  }

  // ---- Adding ----
  T& AppendNew() { return *Place(count, new T()); }
  T& Append(const T& element) { return *Place(count, new T(element)); }
  // A null source appends a default element.
  T& AppendCopy(const T* element) { return element ? Append(*element) : AppendNew(); }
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

  // ---- Reading ----
  T& At(int32_t index) {
    if (index < 0 || index >= count) FailIndex<T>(index, count);
    return *slots[first + index];
  }
  const T& At(int32_t index) const { return const_cast<VectorOfObjects*>(this)->At(index); }
  T& operator[](int32_t index) { return At(index); }
  const T& operator[](int32_t index) const { return At(index); }
  // Unchecked reads: null outside the elements.
  T* Get(int32_t index) { return (index < 0 || index >= count) ? nullptr : slots[first + index]; }
  const T* Get(int32_t index) const { return const_cast<VectorOfObjects*>(this)->Get(index); }
  T* First() { return Get(0); }
  T* Last() { return Get(count - 1); }
  T* Random() { return Get(LibraryRandom().Index(count)); }

  // ---- Removing ----
  bool RemoveAt(int32_t index) { return RemoveRange(index, 1) == 1; }
  bool RemoveFirst() { return RemoveAt(0); }
  bool RemoveLast() { return RemoveAt(count - 1); }
  int32_t RemoveFirstN(int32_t n) { return RemoveRange(0, n); }
  int32_t RemoveLastN(int32_t n) { return n <= 0 ? 0 : RemoveRange(count - n, n); }
  // Removes the range clamped to the elements; returns the number removed.
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    for (int32_t i = start; i < start + n; ++i) delete slots[first + i];
    int32_t after = count - start - n;
    if (start < after) {
      memmove(slots + first + n, slots + first, sizeof(T*) * static_cast<size_t>(start));
      first += n;
    } else {
      memmove(slots + first + start, slots + first + start + n,
              sizeof(T*) * static_cast<size_t>(after));
    }
    count -= n;
    if (count == 0) {
      Clear();
    } else if (count > 500 && count < capacity / 4) {
      Reserve(count);
    }
    return n;
  }
  // Copies the element out into `out`, then removes it; false outside the elements.
  bool Take(int32_t index, T& out) {
    T* element = Get(index);
    if (!element) return false;
    out = *element;
    return RemoveAt(index);
  }
  bool TakeRandom(T& out) { return Take(LibraryRandom().Index(count), out); }

  // ---- Ordering ----
  bool Swap(int32_t i, int32_t j) {
    if (i == j || !Get(i) || !Get(j)) return false;
    std::swap(slots[first + i], slots[first + j]);
    return true;
  }
  // Moves the element at `from` to `to`, shifting those between; false outside or when equal.
  bool Move(int32_t from, int32_t to) {
    if (from == to || !Get(from) || !Get(to)) return false;
    T** base = slots + first;
    T* moving = base[from];
    if (from < to) {
      memmove(base + from, base + from + 1, sizeof(T*) * static_cast<size_t>(to - from));
    } else {
      memmove(base + to + 1, base + to, sizeof(T*) * static_cast<size_t>(from - to));
    }
    base[to] = moving;
    return true;
  }
  // Element `n` (modulo the count) becomes the first / the last `n` become the first.
  bool RotateFront(int32_t n) {
    int32_t places = RotationPlaces(n, count);
    if (places == 0) return false;
    int32_t size = count + count / 2;
    T** block = static_cast<T**>(MemoryAllocate(sizeof(T*) * static_cast<size_t>(size)));
    int32_t start = count / 4;
    for (int32_t i = 0; i < count; ++i) block[start + i] = slots[first + (i + places) % count];
    MemoryRelease(slots);
    slots = block;
    first = start;
    capacity = size;
    return true;
  }
  bool RotateBack(int32_t n) {
    int32_t places = RotationPlaces(n, count);
    return places != 0 && RotateFront(count - places);
  }
  // Unstable sort by `compare` (negative: left first).
  void Sort(int (*compare)(const T& left, const T& right)) {
    if (count < 2) return;
    std::sort(slots + first, slots + first + count,
              [compare](const T* left, const T* right) { return compare(*left, *right) < 0; });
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
  void Forget() {
    count = 0;
    first = 0;
    capacity = 0;
    slots = nullptr;
  }
  // A new block of `size` slots with the elements from slot `start`.
  void Reallocate(int32_t size, int32_t start) {
    T** block = static_cast<T**>(MemoryAllocate(sizeof(T*) * static_cast<size_t>(size)));
    if (count > 0) memcpy(block + start, slots + first, sizeof(T*) * static_cast<size_t>(count));
    MemoryRelease(slots);
    slots = block;
    first = start;
    capacity = size;
  }
  void MoveElementsTo(int32_t start) {
    memmove(slots + start, slots + first, sizeof(T*) * static_cast<size_t>(count));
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
        memmove(slots + first - 1, slots + first, sizeof(T*) * static_cast<size_t>(index));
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
    memmove(slots + first + index + 1, slots + first + index,
            sizeof(T*) * static_cast<size_t>(count - index));
  }

  int32_t count;
  int32_t first;
  int32_t capacity;
  T** slots;
};

#endif
