// core/byte_stream.cpp: the generic writers on a ByteSink.
#include "core/byte_stream.h"

#include <string.h>

// Both writers measure the text and hand it to the sink in a single Write call, skipping that call
// for empty text.
bool WriteText(ByteSink& sink, const char* text) {
  if (!text || !text[0]) return true;
  return sink.Write(text, static_cast<int32_t>(strlen(text)));
}

bool WriteString(ByteSink& sink, const String& text) {
  if (text.IsEmpty()) return true;
  return sink.Write(text.Data(), text.Length());
}
