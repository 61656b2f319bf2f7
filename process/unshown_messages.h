// process/unshown_messages.h: the texts of the boxes a run did not show (quiet mode, or a usage
// error that automatic mode ends with its exit code), kept for Install.LOG.
//
// The completion step writes them into its log block; a run that ends before it has them written
// by the action set with SetUnshownMessagesWriter, which ExitProgram calls.
#ifndef PROCESS_UNSHOWN_MESSAGES_H
#define PROCESS_UNSHOWN_MESSAGES_H

#include "core/string.h"

// The notes so far: per box its caption line, its text and an empty line (CR LF line ends).
extern String UnshownMessages;

// Notes a box that was not shown; a blank text notes nothing.
void NoteUnshown(const char* caption, const char* text);

// The action that writes UnshownMessages to the log when the process ends (null: none).
void SetUnshownMessagesWriter(void (*writer)());

// Calls the writer when there are notes; they are cleared, so they are written once.
void WriteUnshownMessages();

#endif
