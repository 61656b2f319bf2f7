// core/pseudo_handles_win32.h: the pseudo-handles of the current process and thread, the constants
// that GetCurrentProcess and GetCurrentThread return, without importing those two functions.
#ifndef CORE_PSEUDO_HANDLES_WIN32_H
#define CORE_PSEUDO_HANDLES_WIN32_H

#include <windows.h>

inline HANDLE CurrentProcessHandle() { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)); }
inline HANDLE CurrentThreadHandle() { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-2)); }

#endif
