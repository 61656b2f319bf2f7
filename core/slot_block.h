// core/slot_block.h: the raw blocks of slots under the two Vector kinds (pointers to owned elements,
// or plain values): new blocks laid out as growth and rotation place the elements, and slot moves.
//
// Slots are copied as bytes; the blocks come from MemoryAllocate and go back through MemoryRelease.
#ifndef CORE_SLOT_BLOCK_H
#define CORE_SLOT_BLOCK_H

#include <stdint.h>
#include <string.h>

#include "core/memory.h"

// A block of `capacity` slots whose element 0 is at slot `first`.
template <typename Slot>
struct SlotBlock {
  Slot* slots;
  int32_t first;
  int32_t capacity;
};

// Moves `n` slots from `source` to `target`; the two runs may overlap.
template <typename Slot>
void MoveSlots(Slot* target, const Slot* source, int32_t n) {
  if (n > 0) memmove(target, source, sizeof(Slot) * static_cast<size_t>(n));
}

template <typename Slot>
SlotBlock<Slot> NewSlotBlock(int32_t capacity, int32_t first) {
  void* slots = MemoryAllocate(sizeof(Slot) * static_cast<size_t>(capacity));
  return SlotBlock<Slot>{static_cast<Slot*>(slots), first, capacity};
}

// A new block of `capacity` slots holding the `n` slots at `source` from slot `first` on.
template <typename Slot>
SlotBlock<Slot> CopiedSlotBlock(const Slot* source, int32_t n, int32_t capacity, int32_t first) {
  SlotBlock<Slot> block = NewSlotBlock<Slot>(capacity, first);
  MoveSlots(block.slots + first, source, n);
  return block;
}

// A new block for the `count` slots at `source` rotated so that slot `places` comes first:
// count + count/2 slots, element 0 at slot count/4.
template <typename Slot>
SlotBlock<Slot> RotatedSlotBlock(const Slot* source, int32_t count, int32_t places) {
  SlotBlock<Slot> block = NewSlotBlock<Slot>(count + count / 2, count / 4);
  Slot* elements = block.slots + block.first;
  for (int32_t i = 0; i < count; ++i) elements[i] = source[(i + places) % count];
  return block;
}

#endif
