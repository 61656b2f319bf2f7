// core/message_queue.h: draining the thread's window message queue, so windows stay alive while
// the installer works or waits.
#ifndef CORE_MESSAGE_QUEUE_H
#define CORE_MESSAGE_QUEUE_H

// Takes every pending message off the thread's queue, translating and dispatching each. Returns
// true as soon as it has dispatched a destroy, close or quit message (the rest stay queued), false
// when the queue is empty.
bool PumpMessages();

#endif
