// tests/e2e/plain_dll_win32.cpp: a library without a registration entry, for the COM server test
// that finds no "DllRegisterServer".
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }
