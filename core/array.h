// core/array.h: Array<T>, a fixed-fit sequence: exactly Count() contiguous elements, no spare room.
//
// Every change of size builds a new block of the new size, assigns the surviving elements across
// and releases the old block. Checked access outside 0 .. Count()-1 ends the process; every other
// out-of-range request does nothing and says so by null, false or 0.
#ifndef CORE_ARRAY_H
#define CORE_ARRAY_H

#include <stdint.h>


#include "core/collection.h"
#include "core/indexed_operations.h"
#include "core/sequence_operations.h"

template <typename T>
class Array : public IndexedOperations<Array<T>, T> {
 public:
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
  void Clear() {
    delete[] elements;
    elements = nullptr;
    count = 0;
  }

  // ---- Adding ----
  T& AppendNew() { return *Open(count, 1); }
  T& Append(const T& element) { return Insert(count, element); }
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

  // ---- Removing ----
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    Rebuild(count - n, [&](int32_t i) { return i < start ? i : i + n; });
    return n;
  }

  // ---- Iteration ----
  T* begin() const { return elements; }
  T* end() const { return elements + count; }

 private:
  friend SequenceOperations<Array, T>;
  friend IndexedOperations<Array, T>;

  T* ElementAt(int32_t index) { return elements + index; }
  T* ElementSlots() { return elements; }
  // A new block of the same size in the rotated order.
  void Rotate(int32_t places) {
    int32_t size = count;
    Rebuild(size, [&](int32_t i) { return (i + places) % size; });
  }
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
