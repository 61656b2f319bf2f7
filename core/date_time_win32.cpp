// core/date_time_win32.cpp: the system clock, the time zone and the file-time conversions of stamps.
#include "core/date_time.h"

#include <windows.h>

namespace {

// Moves dates and times between the system's structures and Date, DateTime and FileStamp. The
// clock is read once as local time, and its fields go through SetDate, which also computes the day
// number and weekday, and SetTime. File times travel as one 64-bit number, split into 32-bit
// halves for the system calls. StampToFileTime applies no zone shift, while FileTimeToStamp
// expects universal time and shifts it to local, so one does not undo the other.
FILETIME ToFileTime(uint64_t value) {
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(value >> 32);
  return time;
}

uint64_t FromFileTime(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Whether every field fits the system's 16-bit date and time fields (so none wraps into a valid one).
bool FitsSystemTime(const FileStamp& stamp) {
  const int32_t fields[6] = {stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second};
  for (int32_t field : fields) {
    // A month of 65537 would become 1 in 16 bits; the hour -1 of a stamp without a time is refused
    // here too.
    if (field < 0 || field > 0xFFFF) return false;
  }
  return true;
}

}  // namespace

Date Today() { return Now(); }

DateTime Now() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  DateTime now;
  now.SetDate(local.wMonth, local.wDay, local.wYear);
  now.SetTime(local.wHour, local.wMinute, local.wSecond);
  return now;
}

int32_t ZoneOffset() {
  TIME_ZONE_INFORMATION zone;
  DWORD state = GetTimeZoneInformation(&zone);
  if (state == TIME_ZONE_ID_INVALID) return 0;
  LONG extra = state == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : zone.StandardBias;
  // The system's bias is added to local time to get universal time, so the sign is turned: Bias
  // -60 with DaylightBias -60 gives 120 minutes east.
  return -static_cast<int32_t>(zone.Bias + extra);
}

bool StampToFileTime(const FileStamp& stamp, uint64_t& fileTime) {
  if (!FitsSystemTime(stamp)) return false;
  SYSTEMTIME system;
  system.wYear = static_cast<WORD>(stamp.year);
  system.wMonth = static_cast<WORD>(stamp.month);
  system.wDayOfWeek = 0;
  system.wDay = static_cast<WORD>(stamp.day);
  system.wHour = static_cast<WORD>(stamp.hour);
  system.wMinute = static_cast<WORD>(stamp.minute);
  system.wSecond = static_cast<WORD>(stamp.second);
  system.wMilliseconds = 0;
  FILETIME time;
  if (!SystemTimeToFileTime(&system, &time)) return false;
  fileTime = FromFileTime(time);
  return true;
}

FileStamp FileTimeToStamp(uint64_t fileTime) {
  FILETIME universal = ToFileTime(fileTime);
  FILETIME local;
  SYSTEMTIME system;
  if (!FileTimeToLocalFileTime(&universal, &local) || !FileTimeToSystemTime(&local, &system)) {
    return NoStamp();
  }
  FileStamp stamp = {system.wYear, system.wMonth, system.wDay, system.wHour, system.wMinute,
                     system.wSecond};
  return stamp;
}
