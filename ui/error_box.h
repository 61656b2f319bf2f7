// ui/error_box.h: the error box for failures the run survives, and the warning box.
#ifndef UI_ERROR_BOX_H
#define UI_ERROR_BOX_H

#include "core/string.h"

// Shows `text` with the error icon, owned by OwnerWindow(), captioned with message 21 ("Error" when
// that is empty), and returns when the user closed it. A blank or null text shows nothing. In quiet
// mode the box is noted for the log instead (process/unshown_messages.h).
void ErrorBox(const char* text);

// Formats the arguments and shows them with ErrorBox; in automatic mode only when the archive's
// ProductFlags bit kFlagWarningsInAutomaticMode asks for warnings there too. Quiet mode notes
// every warning for the log.
void WarningBox(const char* format, ...) XARU_PRINTF(1, 2);

#endif
