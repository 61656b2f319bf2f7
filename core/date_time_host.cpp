// core/date_time_host.cpp: the system clock and the time zone on the host, from the C library.
#include "core/date_time.h"

#include <time.h>

namespace {

struct tm LocalNow() {
  time_t now = time(nullptr);
  struct tm local = {};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

Date Today() { return Now(); }

DateTime Now() {
  struct tm local = LocalNow();
  DateTime now;
  now.SetDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  now.SetTime(local.tm_hour, local.tm_min, local.tm_sec);
  return now;
}

int32_t ZoneOffset() { return static_cast<int32_t>(LocalNow().tm_gmtoff / 60); }
