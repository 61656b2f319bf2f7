// builder/file_stamp.h: the builder's file stamps (a date and time as six numbers, read as local
// time where the product is installed), taken from a source file's modification time or from the
// project file's text.
#ifndef BUILDER_FILE_STAMP_H
#define BUILDER_FILE_STAMP_H

#include <stdint.h>

#include <string>

#include "core/date_time.h"

// A local date and time: year, month (1-12; 0 means no date), day, hour (negative means no time of
// day), minute, second. Stored in the archive as six little-endian i32 in this order. A default
// stamp has no date and no time: the installer leaves the written file's times alone.
struct StampFields {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = -1;
  int32_t minute = 0;
  int32_t second = 0;

  bool operator==(const StampFields& other) const;
  bool operator!=(const StampFields& other) const { return !(*this == other); }
};

// The modification time of the file at `path` in universal time (the same whatever the build
// machine's time zone). False when it cannot be read.
bool StampOfFile(const std::string& path, StampFields& stamp);

// The universal date and time `seconds` after 1970-01-01 00:00:00.
StampFields StampFromUnixTime(int64_t seconds);

// Parses "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a "T" may stand for the blank),
// or "none" for the default stamp. False, with `stamp` unchanged, when the text is none of these or
// names an impossible date or time.
bool ParseStampText(const std::string& text, StampFields& stamp);

// The same six numbers from the stub's FileStamp.
StampFields StampFromFileStamp(const FileStamp& stamp);

// "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD" when there is no time of day, "none" without a date.
std::string StampText(const StampFields& stamp);

#endif
