// install/rollback.h: undoing an installation run that ended before it was complete, from its
// journal (install/run_journal.h, install/journal_writer.h), and finishing the undo of a run that
// was killed when the next installer or uninstaller of the product starts. Win32 only.
#ifndef INSTALL_ROLLBACK_H
#define INSTALL_ROLLBACK_H

#include "core/string.h"

extern const char kUndoingText[];      // the progress window's status line during the undo
extern const char kUnrestoredText[];   // the box's lead before the files restored at restart

// Starts the run's journal for the product `key` when the archive asks for rollback, and makes
// ExitProgram undo the run unless CompleteRun comes first (without a journal, remove the run's
// staging folders, install/replacement_staging.h).
void StartRunJournal(const String& key);
// The run is complete: the journal is committed and nothing is undone any more.
void CompleteRun();

// Undoes the open journal's changes in reverse order and removes it. Files that cannot be put back
// now are put back at the next restart and named in a box (in automatic mode in a log beside the
// installer). Called by ExitProgram.
void UndoRun();

// Finds the journal that a killed run of the product `key` left behind and finishes it: undone, or
// when its commit record is there, committed. Nothing happens while another run holds it.
void FinishInterruptedRun(const String& key);

#endif
