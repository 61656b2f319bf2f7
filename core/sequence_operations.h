// core/sequence_operations.h: the operations every sequence (Vector, Array, List) builds from a few of
// its own: Count(), ElementAt(index) for an index inside the elements, RemoveRange, Append, AppendNew.
//
// A container derives from SequenceOperations<itself, T> (no data, no virtual calls) and befriends it.
// Checked access outside 0 .. Count()-1 ends the process; unchecked reads give null outside the
// elements, and removals say by false or 0 that nothing was there.
#ifndef CORE_SEQUENCE_OPERATIONS_H
#define CORE_SEQUENCE_OPERATIONS_H

#include <stdint.h>

#include "core/collection.h"
#include "core/random.h"

template <typename Container, typename T>
class SequenceOperations {
 public:
  // ---- Size ----
  bool IsEmpty() const { return Size() == 0; }
  // Keeps the first / last `n` elements.
  void Truncate(int32_t n) { Self().RemoveRange(n < 0 ? 0 : n, Size()); }
  void KeepLast(int32_t n) { Self().RemoveRange(0, Size() - (n < 0 ? 0 : n)); }

  // ---- Adding ----
  // A null source appends a default element.
  T& AppendCopy(const T* element) { return element ? Self().Append(*element) : Self().AppendNew(); }

  // ---- Reading ----
  T& At(int32_t index) {
    if (index < 0 || index >= Size()) FailIndex<T>(index, Size());
    return *Self().ElementAt(index);
  }
  const T& At(int32_t index) const { return Mutable().At(index); }
  T& operator[](int32_t index) { return At(index); }
  const T& operator[](int32_t index) const { return At(index); }
  // Unchecked reads: null outside the elements.
  T* Get(int32_t index) { return (index < 0 || index >= Size()) ? nullptr : Self().ElementAt(index); }
  const T* Get(int32_t index) const { return Mutable().Get(index); }
  T* First() { return Get(0); }
  T* Last() { return Get(Size() - 1); }
  T* Random() { return Get(LibraryRandom().Index(Size())); }

  // ---- Removing ----
  bool RemoveAt(int32_t index) { return Self().RemoveRange(index, 1) == 1; }
  bool RemoveFirst() { return RemoveAt(0); }
  bool RemoveLast() { return RemoveAt(Size() - 1); }
  int32_t RemoveFirstN(int32_t n) { return Self().RemoveRange(0, n); }
  int32_t RemoveLastN(int32_t n) { return n <= 0 ? 0 : Self().RemoveRange(Size() - n, n); }
  // Copies the element out into `out`, then removes it; false outside the elements.
  bool Take(int32_t index, T& out) {
    T* element = Get(index);
    if (!element) return false;
    out = *element;
    return RemoveAt(index);
  }
  bool TakeRandom(T& out) { return Take(LibraryRandom().Index(Size()), out); }

 protected:
  Container& Self() { return static_cast<Container&>(*this); }
  int32_t Size() const { return static_cast<const Container&>(*this).Count(); }

 private:
  Container& Mutable() const { return const_cast<Container&>(static_cast<const Container&>(*this)); }
};

#endif
