// core/object_slots.h: the slot layout under VectorOfObjects<T> (core/vector_of_objects.h), the same
// for every element type: a block of slots holding pointers to the elements, with free slots on
// both sides of them. Making room, placing a pointer and closing a gap are done once here rather
// than once per element type; creating and deleting the elements stays with the typed vector.
#ifndef CORE_OBJECT_SLOTS_H
#define CORE_OBJECT_SLOTS_H

#include <stdint.h>

#include "core/slot_block.h"

class ObjectSlots {
 public:
  constexpr ObjectSlots() : count(0), first(0), capacity(0), slots(nullptr) {}

  int32_t Count() const { return count; }
  int32_t Capacity() const { return capacity; }
  int32_t FirstSlot() const { return first; }
  // Room for `n` elements: a new block of n + n/2 slots with element 0 at slot n/4 when the block is
  // too small (or holds more than 500 and `n` is below a quarter of it); otherwise the elements
  // are moved to the middle if they would run past the end. `n` below the count counts as the count.
  void Reserve(int32_t n);

 protected:
  void* SlotAt(int32_t index) const { return slots[first + index]; }
  void** ElementSlots() { return slots + first; }
  void Rotate(int32_t places);
  // Releases the block (the elements are the caller's to delete first); all fields zero.
  void ReleaseSlots();
  // Deletes every element with `deleteElement` (the typed vector's), then releases the block.
  void DeleteAll(void (*deleteElement)(void*));
  // Deletes the `n` elements at `start` (inside the elements) with `deleteElement`, closing the gap.
  void DeleteRange(int32_t start, int32_t n, void (*deleteElement)(void*));
  // Takes the block of `other`, which is left empty.
  void TakeOver(ObjectSlots& other);
  // Stores `element` at `index` (0 .. count), making room as little as possible.
  void Place(int32_t index, void* element);
  // Closes the gap of `n` slots at `start` (whose elements are deleted) inside the elements.
  void CloseGap(int32_t start, int32_t n);

  int32_t count;
  int32_t first;
  int32_t capacity;
  void** slots;

 private:
  void Forget();
  void Adopt(const SlotBlock<void*>& block);
  void MoveElementsTo(int32_t start);
  void ShiftBack(int32_t index);
};

#endif
