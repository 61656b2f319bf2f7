// core/open_mode.h: what a DiskFile open flag word asks for (access, sharing, disposition), decoded
// apart from the system call so the rules can be checked anywhere.
#ifndef CORE_OPEN_MODE_H
#define CORE_OPEN_MODE_H

#include <stdint.h>

struct OpenMode {
  bool read = false;
  bool write = false;
  bool shareRead = false;
  bool shareWrite = false;
  int32_t disposition = 0;   // DiskFile::kOpenOrCreate ... kCreateAlways
  bool temporary = false;    // a new temporary file instead of the name
  bool movable = false;      // delete access too, so the handle may rename the file
};

// Read unless 0x8, write unless 0x10; sharing per 0x100 and 0x200, where refusing read access with
// 0x200 adds 0x100 and refusing write access with 0x100 adds 0x200; the disposition from bits 0x3,
// forced to "create, replacing" by 0x20000000; delete access with 0x2000.
OpenMode DecodeOpenFlags(int32_t flags);

#endif
