// core/memory_host.cpp: the heap functions on the host's C runtime heap.
#include "core/memory.h"

#include <stdlib.h>

void* MemoryAllocate(size_t size) {
  void* block = malloc(size ? size : 1);
  return block ? block : AllocationFailed(size);
}

void* MemoryResize(void* block, size_t size) {
  void* moved = realloc(block, size ? size : 1);
  return moved ? moved : AllocationFailed(size);
}

void MemoryRelease(void* block) { free(block); }
