// builder/table_memory.h: memory for the packer's large lookup tables (host: on huge pages where the
// system grants them, table_memory_host.cpp; Windows: the heap, table_memory_win32.cpp).
#ifndef BUILDER_TABLE_MEMORY_H
#define BUILDER_TABLE_MEMORY_H

#include <stddef.h>

// `bytes` of memory, null when there is none; free it with FreeTable.
void* AllocateTable(size_t bytes);
void FreeTable(void* table);

#endif
