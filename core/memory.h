// core/memory.h: the process-wide heap allocation functions and the out-of-memory report.
//
// Every allocation of the stub goes through these functions (Win32: the process heap, also for
// operator new/delete; host: malloc). A failed allocation ends the process with the out-of-memory
// report shown through FatalError, unless reporting is switched off for the moment (only String's
// TryResize and SetBytes do that), in which case the failure returns null.
#ifndef CORE_MEMORY_H
#define CORE_MEMORY_H

#include <stddef.h>
#include <stdint.h>

// A block of `size` bytes (contents unspecified); null only while reporting is off.
void* MemoryAllocate(size_t size);
// Grows or shrinks `block` (null: a new block) to `size` bytes, keeping the contents up to the
// smaller size. Null only while reporting is off, and then `block` is still valid and unchanged.
void* MemoryResize(void* block, size_t size);
// Releases a block of MemoryAllocate / MemoryResize; null is ignored.
void MemoryRelease(void* block);

// Switches the out-of-memory report on or off; returns the previous setting. While off, failed
// allocations return null instead of ending the process.
bool SetOutOfMemoryReport(bool on);

// The platform heap functions call this when the heap refused `size` bytes: with reporting on it
// ends the process with the report, otherwise it returns null.
void* AllocationFailed(size_t size);

// Formats the report into `text` (kOutOfMemoryTextSize bytes): the header with `size` in decimal
// and hexadecimal, then the kStackWordCount words, each "%08X" after a CR (words 0, 8, 16, ...) or a
// space (the others). Returns the length of the text.
const int32_t kOutOfMemoryTextSize = 1024;
const int32_t kStackWordCount = 80;
const uint32_t kStackMarkerFirst = 0x11223344;
const uint32_t kStackMarkerSecond = 0x55667788;
int32_t FormatOutOfMemoryText(char* text, uint32_t size, const uint32_t* words);

// The handler: reads the marker words and the call stack, formats the report and ends the process
// through FatalError.
[[noreturn]] void ReportOutOfMemory(uint32_t size);

// Fills `words` with the two marker words followed by the words found on the call stack above them.
void ReadStackWords(uint32_t* words);

#endif
