// process/message_pump.h: keeps the windows alive during long steps, and the step timing; the pump
// itself is PumpMessages (core/message_queue.h).
#ifndef PROCESS_MESSAGE_PUMP_H
#define PROCESS_MESSAGE_PUMP_H

#include <stdint.h>

#include "core/message_queue.h"

// Remembers the tick count at the start of a step.
void MarkStepStart();

// Keeps the current step on screen until `ms` milliseconds have passed since MarkStepStart,
// pumping messages and sleeping 50 ms at a time, at most `ms` rounds. Returns at once in automatic
// mode, when a destroy, close or quit message came, or when the tick count went backwards.
void WaitStepTime(int32_t ms);

// Posts `percent` to the progress bar (PostProgress), then pumps messages. Returns what
// PumpMessages returned.
bool SetProgress(int32_t percent);
// Only posts `percent` to the progress bar, when there is one and it was not the last position
// posted to it; the next pump shows it.
void PostProgress(int32_t percent);

#endif
