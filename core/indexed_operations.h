// core/indexed_operations.h: the ordering operations and the cursor of the sequences that keep their
// elements in one run of slots (Vector, Array). They are built on the container's ElementSlots(): the
// slot of element 0, followed by the slots of the others; and Rotate(places): element `places`
// (1 .. Count()-1) becomes the first, laid out as that container's rotation lays out its block.
//
// A container derives from IndexedOperations<itself, T> and befriends it and SequenceOperations.
// Out-of-range swaps, moves and rotations do nothing and return false.
#ifndef CORE_INDEXED_OPERATIONS_H
#define CORE_INDEXED_OPERATIONS_H

#include <stdint.h>

#include <algorithm>

#include "core/collection.h"
#include "core/sequence_operations.h"

// The element a slot holds: the slot itself, or what it points to in a slot of an owned element.
template <typename T>
const T& SlotElement(const T& slot) {
  return slot;
}
template <typename T>
const T& SlotElement(const T* slot) {
  return *slot;
}
template <typename T>
const T& SlotElement(const void* slot) {
  return *static_cast<const T*>(slot);
}

template <typename Container, typename T>
class IndexedOperations : public SequenceOperations<Container, T> {
 public:
  using Cursor = IndexCursor<Container, T>;

  // Swaps the slots of two elements; false when either is outside or they are equal.
  bool Swap(int32_t i, int32_t j) {
    if (i == j || !this->Get(i) || !this->Get(j)) return false;
    auto* slots = this->Self().ElementSlots();
    std::swap(slots[i], slots[j]);
    return true;
  }
  // Moves the element at `from` to `to`, shifting those between; false outside or when equal.
  bool Move(int32_t from, int32_t to) {
    if (from == to || !this->Get(from) || !this->Get(to)) return false;
    auto* slots = this->Self().ElementSlots();
    if (from < to) {
      std::rotate(slots + from, slots + from + 1, slots + to + 1);
    } else {
      std::rotate(slots + to, slots + from, slots + from + 1);
    }
    return true;
  }
  // Element `n` (modulo the count) becomes the first; false when nothing would move.
  bool RotateFront(int32_t n) {
    int32_t places = RotationPlaces(n, this->Size());
    if (places == 0) return false;
    this->Self().Rotate(places);
    return true;
  }
  // The last `n` (modulo the count) become the first; false when nothing would move.
  bool RotateBack(int32_t n) {
    int32_t places = RotationPlaces(n, this->Size());
    return places != 0 && RotateFront(this->Size() - places);
  }
  // Unstable sort of the slots by `compare` on their elements (negative: left first).
  void Sort(int (*compare)(const T& left, const T& right)) {
    if (this->Size() < 2) return;
    auto* slots = this->Self().ElementSlots();
    std::sort(slots, slots + this->Size(), [compare](const auto& left, const auto& right) {
      return compare(SlotElement<T>(left), SlotElement<T>(right)) < 0;
    });
  }
};

#endif
