// archive/format_check.h: tells whether a text from the archive may serve as a printf format.
#ifndef ARCHIVE_FORMAT_CHECK_H
#define ARCHIVE_FORMAT_CHECK_H

// True when `format` converts at most one argument, and that one with "%d"; "%%" is allowed
// anywhere. False for null and for every other use of '%', which would read arguments never passed.
bool TakesAtMostOneNumber(const char* format);

#endif
