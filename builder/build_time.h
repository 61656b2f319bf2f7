// builder/build_time.h: the one time the builder takes of its own (a signature's signing time).
// Set SOURCE_DATE_EPOCH to make it fixed, so that two builds give the same bytes.
#ifndef BUILDER_BUILD_TIME_H
#define BUILDER_BUILD_TIME_H

#include <stdint.h>

// True with `seconds` when SOURCE_DATE_EPOCH is set; false when it is not set or empty. Throws
// std::runtime_error when it is not a whole number of seconds since 1970 (0 to 253402300799).
bool SourceDateEpoch(int64_t& seconds);

#endif
