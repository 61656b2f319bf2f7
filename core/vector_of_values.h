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

#include <algorithm>

#include "core/collection.h"
#include "core/memory.h"
#include "core/random.h"

// The slots a value vector of `n` values is given: 6 below 14/3, else 3n/2, but n + 2048 once 3n/2
// would pass 2,048 slots (8,192 bytes of 4-byte values).
inline int32_t ValueVectorTarget(int32_t n) {
  if (3 * static_cast<int64_t>(n) < 14) return 6;
  int64_t grown = 3 * static_cast<int64_t>(n) / 2;
  return grown > 2048 ? n + 2048 : static_cast<int32_t>(grown);
}

template <typename T>
class VectorOfValues {
 public:
  using Cursor = IndexCursor<VectorOfValues, T>;

  VectorOfValues() : count(0), slots(nullptr), first(0), capacity(0) {}
  VectorOfValues(const VectorOfValues& other) : VectorOfValues() { AppendAll(other); }
  VectorOfValues(VectorOfValues&& other) noexcept
      : count(other.count), slots(other.slots), first(other.first), capacity(other.capacity) {
    other.Forget();
  }
  ~VectorOfValues() { MemoryRelease(slots); }
  VectorOfValues& operator=(const VectorOfValues& other) {
    if (this == &other) return *this;
    Clear();
    AppendAll(other);
    return *this;
  }
  VectorOfValues& operator=(VectorOfValues&& other) noexcept {
    if (this == &other) return *this;
    MemoryRelease(slots);
    count = other.count;
    slots = other.slots;
    first = other.first;
    capacity = other.capacity;
    other.Forget();
    return *this;
  }

  // ---- Size ----
  int32_t Count() const { return count; }
  bool IsEmpty() const { return count == 0; }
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
    if (capacity < n) {
      slots = static_cast<T*>(MemoryResize(slots, sizeof(T) * static_cast<size_t>(target)));
      capacity = target;
    } else if (capacity - target > 2047) {
      Reallocate(target, (target - n) / 4, n < count ? n : count);
    }
    if (first + n > capacity) {
      int32_t start = (capacity - n) / 4;
      memmove(slots + start, slots + first, sizeof(T) * static_cast<size_t>(n < count ? n : count));
      first = start;
    }
    if (n > count) memset(slots + first + count, 0, sizeof(T) * static_cast<size_t>(n - count));
    count = n;
  }
  void Truncate(int32_t n) {
    if (n < count) SetSize(n);
  }
  void KeepLast(int32_t n) { RemoveRange(0, count - (n < 0 ? 0 : n)); }

  // ---- Adding ----
  T& AppendNew() {
    SetSize(count + 1);
    return slots[first + count - 1];
  }
  T& Append(const T& value) { return Insert(count, value); }
  // A null source appends a zero value.
  T& AppendCopy(const T* value) { return value ? Append(*value) : AppendNew(); }
  T& InsertNew(int32_t index) { return Insert(index, T()); }
  // Inserts at `index`, clamped to 0 .. Count().
  T& Insert(int32_t index, const T& value) {
    T copy = value;  // `value` may be one of the slots
    index = ClampInsertIndex(index, count);
    SetSize(count + 1);
    T* base = slots + first;
    memmove(base + index + 1, base + index, sizeof(T) * static_cast<size_t>(count - 1 - index));
    base[index] = copy;
    return base[index];
  }
  void AppendAll(const VectorOfValues& other) {
    int32_t n = other.count;  // `other` may be this vector
    if (n == 0) return;
    int32_t old = count;
    SetSize(count + n);
    memmove(slots + first + old, other.slots + other.first, sizeof(T) * static_cast<size_t>(n));
  }

  // ---- Reading ----
  T& At(int32_t index) {
    if (index < 0 || index >= count) FailIndex<T>(index, count);
    return slots[first + index];
  }
  const T& At(int32_t index) const { return const_cast<VectorOfValues*>(this)->At(index); }
  T& operator[](int32_t index) { return At(index); }
  const T& operator[](int32_t index) const { return At(index); }
  T* Get(int32_t index) { return (index < 0 || index >= count) ? nullptr : slots + first + index; }
  const T* Get(int32_t index) const { return const_cast<VectorOfValues*>(this)->Get(index); }
  T* First() { return Get(0); }
  T* Last() { return Get(count - 1); }
  T* Random() { return Get(LibraryRandom().Index(count)); }

  // ---- Removing ----
  bool RemoveAt(int32_t index) { return RemoveRange(index, 1) == 1; }
  bool RemoveFirst() { return RemoveAt(0); }
  bool RemoveLast() { return RemoveAt(count - 1); }
  int32_t RemoveFirstN(int32_t n) { return RemoveRange(0, n); }
  int32_t RemoveLastN(int32_t n) { return n <= 0 ? 0 : RemoveRange(count - n, n); }
  // Removes the range clamped to the values; returns the number removed.
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    if (start == 0) {
      first += n;
    } else {
      memmove(slots + first + start, slots + first + start + n,
              sizeof(T) * static_cast<size_t>(count - start - n));
    }
    count -= n;
    SetSize(count);
    return n;
  }
  bool Take(int32_t index, T& out) {
    T* value = Get(index);
    if (!value) return false;
    out = *value;
    return RemoveAt(index);
  }
  bool TakeRandom(T& out) { return Take(LibraryRandom().Index(count), out); }

  // ---- Ordering ----
  bool Swap(int32_t i, int32_t j) {
    if (i == j || !Get(i) || !Get(j)) return false;
    std::swap(slots[first + i], slots[first + j]);
    return true;
  }
  bool Move(int32_t from, int32_t to) {
    if (from == to || !Get(from) || !Get(to)) return false;
    T* base = slots + first;
    T moving = base[from];
    if (from < to) {
      memmove(base + from, base + from + 1, sizeof(T) * static_cast<size_t>(to - from));
    } else {
      memmove(base + to + 1, base + to, sizeof(T) * static_cast<size_t>(from - to));
    }
    base[to] = moving;
    return true;
  }
  bool RotateFront(int32_t n) {
    int32_t places = RotationPlaces(n, count);
    if (places == 0) return false;
    int32_t size = count + count / 2;
    T* block = static_cast<T*>(MemoryAllocate(sizeof(T) * static_cast<size_t>(size)));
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
  void Sort(int (*compare)(const T& left, const T& right)) {
    if (count < 2) return;
    std::sort(slots + first, slots + first + count,
              [compare](const T& left, const T& right) { return compare(left, right) < 0; });
  }

  // ---- Iteration ----
  T* begin() const { return slots ? slots + first : nullptr; }
  T* end() const { return slots ? slots + first + count : nullptr; }

 private:
  void Forget() {
    count = 0;
    slots = nullptr;
    first = 0;
    capacity = 0;
  }
  // A new block of `size` slots with the first `keep` values from slot `start`.
  void Reallocate(int32_t size, int32_t start, int32_t keep) {
    T* block = static_cast<T*>(MemoryAllocate(sizeof(T) * static_cast<size_t>(size)));
    if (keep > 0) memcpy(block + start, slots + first, sizeof(T) * static_cast<size_t>(keep));
    MemoryRelease(slots);
    slots = block;
    first = start;
    capacity = size;
  }

  int32_t count;
  T* slots;
  int32_t first;
  int32_t capacity;
};

#endif
