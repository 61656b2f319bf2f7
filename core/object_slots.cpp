// core/object_slots.cpp: the slot layout of the vectors of class elements.
#include "core/object_slots.h"

#include "core/memory.h"

void ObjectSlots::Reserve(int32_t n) {
  if (n < count) n = count;
  if (capacity < n || (n > 500 && n < capacity / 4)) {
    Adopt(CopiedSlotBlock(slots + first, count, n + n / 2, n / 4));
    return;
  }
  if (first + n > capacity) MoveElementsTo((capacity - n) / 2);
}

void ObjectSlots::DeleteAll(void (*deleteElement)(void*)) {
  for (int32_t i = 0; i < count; ++i) deleteElement(slots[first + i]);
  ReleaseSlots();
}

void ObjectSlots::DeleteRange(int32_t start, int32_t n, void (*deleteElement)(void*)) {
  for (int32_t i = start; i < start + n; ++i) deleteElement(slots[first + i]);
  CloseGap(start, n);
}

void ObjectSlots::Rotate(int32_t places) { Adopt(RotatedSlotBlock(slots + first, count, places)); }

void ObjectSlots::ReleaseSlots() {
  MemoryRelease(slots);
  Forget();
}

void ObjectSlots::TakeOver(ObjectSlots& other) {
  count = other.count;
  Adopt(SlotBlock<void*>{other.slots, other.first, other.capacity});
  other.Forget();
}

void ObjectSlots::Place(int32_t index, void* element) {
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
}

void ObjectSlots::CloseGap(int32_t start, int32_t n) {
  int32_t after = count - start - n;
  if (start < after) {
    MoveSlots(slots + first + n, slots + first, start);
    first += n;
  } else {
    MoveSlots(slots + first + start, slots + first + start + n, after);
  }
  count -= n;
  if (count == 0) {
    ReleaseSlots();
  } else if (count > 500 && count < capacity / 4) {
    Reserve(count);
  }
}

void ObjectSlots::Forget() {
  count = 0;
  first = 0;
  capacity = 0;
  slots = nullptr;
}

// Releases the block and takes `block`, which holds the elements from its first slot on.
void ObjectSlots::Adopt(const SlotBlock<void*>& block) {
  MemoryRelease(slots);
  slots = block.slots;
  first = block.first;
  capacity = block.capacity;
}

void ObjectSlots::MoveElementsTo(int32_t start) {
  MoveSlots(slots + start, slots + first, count);
  first = start;
}

void ObjectSlots::ShiftBack(int32_t index) {
  MoveSlots(slots + first + index + 1, slots + first + index, count - index);
}
