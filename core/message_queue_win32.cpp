// core/message_queue_win32.cpp: the message pump through PeekMessageA.
#include "core/message_queue.h"

#include <windows.h>

namespace {

// Pumps the calling thread's messages without blocking; a quit message is taken off the queue too,
// so the true result is its only trace.
bool EndsTheWindow(UINT message) {
  return message == WM_DESTROY || message == WM_CLOSE || message == WM_QUIT;
}

}  // namespace

bool PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (EndsTheWindow(message.message)) return true;
  }
  return false;
}
