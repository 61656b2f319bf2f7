// core/memory_win32.cpp: the heap functions on the process heap, and the C++ allocation entry points
// on top of them, so the stub carries neither libstdc++'s throwing operator new nor its unwinder.
#include "core/memory.h"

#include <windows.h>

#include "core/fatal.h"

void* MemoryAllocate(size_t size) {
  void* block = HeapAlloc(GetProcessHeap(), 0, size);
  return block ? block : AllocationFailed(size);
}

void* MemoryResize(void* block, size_t size) {
  if (!block) return MemoryAllocate(size);
  void* moved = HeapReAlloc(GetProcessHeap(), 0, block, size);
  return moved ? moved : AllocationFailed(size);
}

void MemoryRelease(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}

void* operator new(size_t size) { return MemoryAllocate(size); }
void* operator new[](size_t size) { return MemoryAllocate(size); }
void operator delete(void* block) noexcept { MemoryRelease(block); }
void operator delete[](void* block) noexcept { MemoryRelease(block); }
void operator delete(void* block, size_t) noexcept { MemoryRelease(block); }
void operator delete[](void* block, size_t) noexcept { MemoryRelease(block); }

// A pure virtual function called through a half-built or destroyed object.
extern "C" void __cxa_pure_virtual() { InternalError("core/memory_win32.cpp", __LINE__); }
