// builder/table_memory_win32.cpp: the C runtime's heap.
#include "builder/table_memory.h"

#include <stdlib.h>

void* AllocateTable(size_t bytes) { return malloc(bytes); }

void FreeTable(void* table) { free(table); }
