// core/collection.cpp: the type-name reader and the fatal messages of the containers.
#include "core/collection.h"

#include <string.h>

#include "core/fatal.h"

String TypeNameFromSignature(const char* signature) {
  // The name follows the signature's only '=', in "[with T = name]".
  const char* start = signature ? strchr(signature, '=') : nullptr;
  if (!start || start[1] != ' ') return String("?");
  start += 2;
  int depth = 0;
  const char* end = start;
  for (; *end; ++end) {
    if (*end == '<' || *end == '(') ++depth;
    if (*end == '>' || *end == ')') --depth;
    if (depth == 0 && (*end == ';' || *end == ']')) break;
  }
  return String(start, static_cast<int32_t>(end - start));
}

void IndexOutOfRange(const char* signature, int32_t index, int32_t count) {
  FatalFormat("Vector<%s>[%d]\r\nmax_index = %d", TypeNameFromSignature(signature).Text(),
              static_cast<int>(index), static_cast<int>(count - 1));
}

void EmptyStackPopped(const char* signature) {
  FatalFormat("Stack<%s>::pop", TypeNameFromSignature(signature).Text());
}

int CompareStrings(const String& left, const String& right) {
  return left.Compare(right, false, String::kAll);
}
