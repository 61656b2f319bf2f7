// core/array.h: Array<T>, a fixed-fit sequence: exactly Count() contiguous elements, no spare room.
//
// Every change of size builds a new block of the new size, assigns the surviving elements across
// and releases the old block. Checked access outside 0 .. Count()-1 ends the process; every other
// out-of-range request does nothing and says so by null, false or 0.
#ifndef CORE_ARRAY_H
#define CORE_ARRAY_H

#include <stdint.h>

#include <algorithm>

#include "core/collection.h"
#include "core/random.h"

template <typename T>
class Array {
 public:
  using Cursor = IndexCursor<Array, T>;

  Array() : count(0), elements(nullptr) {}
  Array(const Array& other) : Array() { AppendAll(other); }
  Array(Array&& other) noexcept : count(other.count), elements(other.elements) {
    other.count = 0;
    other.elements = nullptr;
  }
  ~Array() { delete[] elements; }
  Array& operator=(const Array& other) {
    if (this == &other) return *this;
    Clear();
    AppendAll(other);
    return *this;
  }
  Array& operator=(Array&& other) noexcept {
    if (this == &other) return *this;
    delete[] elements;
    count = other.count;
    elements = other.elements;
    other.count = 0;
    other.elements = nullptr;
    return *this;
  }

  // ---- Size ----
  int32_t Count() const { return count; }
  bool IsEmpty() const { return count == 0; }
  void Clear() {
    delete[] elements;
    elements = nullptr;
    count = 0;
  }
  void Truncate(int32_t n) { RemoveRange(n < 0 ? 0 : n, count); }
  void KeepLast(int32_t n) { RemoveRange(0, count - (n < 0 ? 0 : n)); }

  // ---- Adding ----
  T& AppendNew() { return *Open(count, 1); }
  T& Append(const T& element) { return Insert(count, element); }
  T& AppendCopy(const T* element) { return element ? Append(*element) : AppendNew(); }
  T& InsertNew(int32_t index) { return *Open(ClampInsertIndex(index, count), 1); }
  T& Insert(int32_t index, const T& element) {
    T copy = element;  // `element` may live in the block that is replaced
    T* slot = Open(ClampInsertIndex(index, count), 1);
    *slot = copy;
    return *slot;
  }
  void AppendAll(const Array& other) {
    if (other.count == 0) return;
    Array source(other.count, other.elements);  // `other` may be this array
    int32_t old = count;
    Open(count, source.count);
    for (int32_t i = 0; i < source.count; ++i) elements[old + i] = source.elements[i];
  }

  // ---- Reading ----
  T& At(int32_t index) {
    if (index < 0 || index >= count) FailIndex<T>(index, count);
    return elements[index];
  }
  const T& At(int32_t index) const { return const_cast<Array*>(this)->At(index); }
  T& operator[](int32_t index) { return At(index); }
  const T& operator[](int32_t index) const { return At(index); }
  T* Get(int32_t index) { return (index < 0 || index >= count) ? nullptr : elements + index; }
  const T* Get(int32_t index) const { return const_cast<Array*>(this)->Get(index); }
  T* First() { return Get(0); }
  T* Last() { return Get(count - 1); }
  T* Random() { return Get(LibraryRandom().Index(count)); }

  // ---- Removing ----
  bool RemoveAt(int32_t index) { return RemoveRange(index, 1) == 1; }
  bool RemoveFirst() { return RemoveAt(0); }
  bool RemoveLast() { return RemoveAt(count - 1); }
  int32_t RemoveFirstN(int32_t n) { return RemoveRange(0, n); }
  int32_t RemoveLastN(int32_t n) { return n <= 0 ? 0 : RemoveRange(count - n, n); }
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    Rebuild(count - n, [&](int32_t i) { return i < start ? i : i + n; });
    return n;
  }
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
    std::swap(elements[i], elements[j]);
    return true;
  }
  bool Move(int32_t from, int32_t to) {
    if (from == to || !Get(from) || !Get(to)) return false;
    if (from < to) {
      std::rotate(elements + from, elements + from + 1, elements + to + 1);
    } else {
      std::rotate(elements + to, elements + from, elements + from + 1);
    }
    return true;
  }
  bool RotateFront(int32_t n) {
    int32_t places = RotationPlaces(n, count);
    if (places == 0) return false;
    int32_t size = count;
    Rebuild(size, [&](int32_t i) { return (i + places) % size; });
    return true;
  }
  bool RotateBack(int32_t n) {
    int32_t places = RotationPlaces(n, count);
    return places != 0 && RotateFront(count - places);
  }
  void Sort(int (*compare)(const T& left, const T& right)) {
    if (count < 2) return;
    std::sort(elements, elements + count,
              [compare](const T& left, const T& right) { return compare(left, right) < 0; });
  }

  // ---- Iteration ----
  T* begin() const { return elements; }
  T* end() const { return elements + count; }

 private:
  // A copy of `n` elements at `source`.
  Array(int32_t n, const T* source) : count(n), elements(new T[n]()) {
    for (int32_t i = 0; i < n; ++i) elements[i] = source[i];
  }
  // Replaces the block by one of `n` elements, element i assigned from old element source(i).
  template <typename SourceIndex>
  void Rebuild(int32_t n, SourceIndex source) {
    T* block = n > 0 ? new T[n]() : nullptr;
    for (int32_t i = 0; i < n; ++i) block[i] = elements[source(i)];
    delete[] elements;
    elements = block;
    count = n;
  }
  // Opens `n` new default elements at `index`; returns the first of them.
  T* Open(int32_t index, int32_t n) {
    T* block = new T[count + n]();
    for (int32_t i = 0; i < count; ++i) block[i < index ? i : i + n] = elements[i];
    delete[] elements;
    elements = block;
    count += n;
    return elements + index;
  }

  int32_t count;
  T* elements;
};

#endif
