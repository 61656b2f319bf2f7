// core/collection.cpp: the type-name reader and the fatal messages of the containers.
#include "core/collection.h"

#include "core/fatal.h"

String TypeNameFromSignature(const char* signature) {
  int32_t start = TypeNameStart(signature);
  if (start < 0) return String("?");
  return String(signature + start, TypeNameLength(signature, start));
}

void IndexOutOfRange(const char* typeName, int32_t index, int32_t count) {
  // An empty container reports max_index = -1.
  FatalFormat("Vector<%s>[%d]\r\nmax_index = %d", typeName, static_cast<int>(index),
              static_cast<int>(count - 1));
}

void EmptyStackPopped(const char* typeName) { FatalFormat("Stack<%s>::pop", typeName); }

int CompareStrings(const String& left, const String& right) {
  return left.Compare(right, false, String::kAll);
}
