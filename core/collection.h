// core/collection.h: what every container shares: the fatal ends of checked access, the element type
// names they print, index clamping, the index cursor and the sort order of string containers.
//
// The containers (core/vector.h, core/array.h, core/list.h, core/stack.h, core/hash_table.h) offer
// the same operations under the same names; an operation a kind does not offer does not compile.
#ifndef CORE_COLLECTION_H
#define CORE_COLLECTION_H

#include <stdint.h>

#include "core/string.h"

// The type name that `signature` (a __PRETTY_FUNCTION__ text "... [with T = name]") names.
String TypeNameFromSignature(const char* signature);

// A signature naming `T`, "... [with T = name]", for TypeNameFromSignature.
template <typename T>
const char* ElementSignature() {
  return __PRETTY_FUNCTION__;
}

// The name of `T` as the fatal messages print it ("String", "int", "Array<String>").
template <typename T>
String ElementTypeName() {
  return TypeNameFromSignature(ElementSignature<T>());
}

// "Vector<%s>[%d]\r\nmax_index = %d" with the type name that `signature` names, the index and
// count - 1. Reading the name here keeps the checked access of every element type small.
[[noreturn]] void IndexOutOfRange(const char* signature, int32_t index, int32_t count);
// "Stack<%s>::pop" with the type name that `signature` names.
[[noreturn]] void EmptyStackPopped(const char* signature);

template <typename T>
[[noreturn]] void FailIndex(int32_t index, int32_t count) {
  IndexOutOfRange(ElementSignature<T>(), index, count);
}

template <typename T>
[[noreturn]] void FailPop() {
  EmptyStackPopped(ElementSignature<T>());
}

// An insertion index clamped to 0 .. count.
inline int32_t ClampInsertIndex(int32_t index, int32_t count) {
  return index < 0 ? 0 : (index > count ? count : index);
}

// Clamps the range [start, start + n) to [0, count); returns false when nothing is left.
inline bool ClampRange(int32_t& start, int32_t& n, int32_t count) {
  int64_t end = static_cast<int64_t>(start) + n;
  if (start < 0) start = 0;
  if (end > count) end = count;
  if (end <= start) return false;
  n = static_cast<int32_t>(end - start);
  return true;
}

// The places a rotation by `n` moves an element towards the front: n modulo count, or 0 when
// nothing would move (fewer than two elements, or a multiple of the count, or a negative n).
inline int32_t RotationPlaces(int32_t n, int32_t count) {
  if (count < 2) return 0;
  int32_t places = n % count;
  return places < 1 ? 0 : places;
}

// The sort order of string containers: ignoring case, the whole texts.
int CompareStrings(const String& left, const String& right);

// A cursor over an indexed container (Vector, Array): the current, next and previous index.
// Start with StartFirst/StartLast, then step with Forward/Backward while they return true.
template <typename Container, typename T>
class IndexCursor {
 public:
  explicit IndexCursor(Container& container) : container(container) { StartFirst(); }
  void StartFirst() {
    current = -1;
    next = 0;
    previous = -1;
  }
  void StartLast() {
    current = -1;
    next = container.Count();
    previous = container.Count() - 1;
  }
  bool Forward() { return StepTo(next); }
  bool Backward() { return StepTo(previous); }
  // The element under the cursor, or null when there is none.
  T* Element() { return current >= 0 ? container.Get(current) : nullptr; }
  int32_t Index() const { return current; }
  // Removes the element under the cursor; stepping on continues with its neighbours.
  bool Remove() {
    if (current < 0 || !container.RemoveAt(current)) return false;
    next = current;
    previous = current - 1;
    current = -1;
    return true;
  }

 private:
  bool StepTo(int32_t index) {
    if (index < 0 || index >= container.Count()) {
      current = -1;
      return false;
    }
    current = index;
    next = index + 1;
    previous = index - 1;
    return true;
  }

  Container& container;
  int32_t current;
  int32_t next;
  int32_t previous;
};

#endif
