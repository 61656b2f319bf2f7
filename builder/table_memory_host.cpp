// builder/table_memory_host.cpp: large tables ask for huge pages: the finder's lookups land anywhere
// in them, and with small pages most of them would also miss the TLB.
#include "builder/table_memory.h"

#include <stdlib.h>
#include <sys/mman.h>

void* AllocateTable(size_t bytes) {
  const size_t hugePage = size_t(1) << 21;
  if (bytes >= hugePage) {
    void* memory = aligned_alloc(hugePage, (bytes + hugePage - 1) & ~(hugePage - 1));
    if (memory != nullptr) {
      madvise(memory, bytes, MADV_HUGEPAGE);  // a hint only: without it the table works the same
      return memory;
    }
  }
  return malloc(bytes);
}

void FreeTable(void* table) { free(table); }
