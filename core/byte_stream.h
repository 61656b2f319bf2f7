// core/byte_stream.h: the byte-stream interfaces shared by files on disk and in-memory streams.
//
// DiskFile (core/disk_file.h) and the archive's in-memory ByteReader implement them, so readers and
// writers of the formats work on either.
#ifndef CORE_BYTE_STREAM_H
#define CORE_BYTE_STREAM_H

#include <stdint.h>

#include "core/string.h"

class ByteSource {
 public:
  // Fills `buffer` with exactly `n` bytes; false when they could not all be read.
  virtual bool Read(void* buffer, int32_t n) = 0;
  // Whether the position lies before the end.
  virtual bool HasMore() const = 0;

 protected:
  ~ByteSource() {}
};

class ByteSink {
 public:
  // Writes `n` bytes; false when they could not all be written.
  virtual bool Write(const void* buffer, int32_t n) = 0;

 protected:
  ~ByteSink() {}
};

// Writes the text without its terminator; a null or empty text writes nothing and succeeds.
bool WriteText(ByteSink& sink, const char* text);
// Writes the string's bytes; an empty string writes nothing and succeeds.
bool WriteString(ByteSink& sink, const String& text);

#endif
