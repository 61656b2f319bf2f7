// core/environment_win32.cpp: ExpandEnvironmentStringsA into a String.
#include "core/environment.h"

#include <windows.h>

// Expands into a separate String and moves it over `text` only after the system has succeeded, so
// that a failure leaves the caller's text alone.
bool ExpandEnvironmentText(String& text, int32_t bufferSize) {
  if (bufferSize <= 0) return false;
  String expanded;
  char* buffer = expanded.Resize(bufferSize);
  DWORD needed = ExpandEnvironmentStringsA(text.Text(), buffer, static_cast<DWORD>(bufferSize));
  // The count includes the closing zero, so a result equal to `bufferSize` still fits.
  if (needed == 0 || needed > static_cast<DWORD>(bufferSize)) return false;
  expanded.SyncLength();
  text = static_cast<String&&>(expanded);
  return true;
}
