// core/wow64.h: 32-bit programs on 64-bit Windows: detection and the file-system redirection
// switch. On systems without these functions every call answers false and changes nothing.
#ifndef CORE_WOW64_H
#define CORE_WOW64_H

// Whether `process` (null: this process) runs as 32-bit on 64-bit Windows; false when the system
// lacks the query or it fails.
bool IsWow64(void* process = nullptr);
// Switches file-system redirection off for the calling thread and keeps the previous state in
// `store`; false when the system lacks the switch or refuses.
bool DisableFsRedirection(void*& store);
// Restores the state that DisableFsRedirection kept; false as above.
bool RevertFsRedirection(void* value);

#endif
