// core/collection.h: what every container shares: the fatal ends of checked access, the element type
// names they print, index clamping, the index cursor and the sort order of string containers.
//
// The containers (core/vector.h, core/array.h, core/list.h, core/stack.h, core/hash_table.h) offer
// the same operations under the same names; an operation a kind does not offer does not compile.
#ifndef CORE_COLLECTION_H
#define CORE_COLLECTION_H

#include <stdint.h>

#include "core/string.h"

// A signature naming `T`, "... [with T = name]" (GCC's __PRETTY_FUNCTION__ form).
template <typename T>
constexpr const char* ElementSignature() {
  return __PRETTY_FUNCTION__;
}

// Where the type name that `signature` names begins (after "= "), or -1 when it names none.
constexpr int32_t TypeNameStart(const char* signature) {
  for (int32_t i = 0; signature && signature[i]; ++i) {
    if (signature[i] == '=') return signature[i + 1] == ' ' ? i + 2 : -1;
  }
  return -1;
}

// The length of the type name beginning at `start`: up to the first ';' or ']' outside brackets.
constexpr int32_t TypeNameLength(const char* signature, int32_t start) {
  int32_t depth = 0;
  int32_t end = start;
  for (; signature[end]; ++end) {
    char ch = signature[end];
    if (ch == '<' || ch == '(') ++depth;
    if (ch == '>' || ch == ')') --depth;
    if (depth == 0 && (ch == ';' || ch == ']')) break;
  }
  return end - start;
}

// The type name that `signature` names; "?" when it names none.
String TypeNameFromSignature(const char* signature);

// The name of `T` as the fatal messages print it ("String", "int", "Array<String>"), read from its
// signature while compiling: only the name is kept in the program, not the whole signature.
template <typename T>
struct ElementName {
  static constexpr int32_t kStart = TypeNameStart(ElementSignature<T>());
  static constexpr int32_t kLength = kStart < 0 ? 1 : TypeNameLength(ElementSignature<T>(), kStart);
  struct Chars {
    char text[kLength + 1];
  };
  static constexpr Chars Read() {
    Chars name{};
    const char* signature = ElementSignature<T>();
    for (int32_t i = 0; i < kLength; ++i) name.text[i] = kStart < 0 ? '?' : signature[kStart + i];
    return name;
  }
  static constexpr Chars kName = Read();
};

template <typename T>
String ElementTypeName() {
  return String(ElementName<T>::kName.text);
}

// "Vector<%s>[%d]\r\nmax_index = %d" with the type name, the index and count - 1.
[[noreturn]] void IndexOutOfRange(const char* typeName, int32_t index, int32_t count);
// "Stack<%s>::pop" with the type name.
[[noreturn]] void EmptyStackPopped(const char* typeName);

template <typename T>
[[noreturn]] void FailIndex(int32_t index, int32_t count) {
  IndexOutOfRange(ElementName<T>::kName.text, index, count);
}

template <typename T>
[[noreturn]] void FailPop() {
  EmptyStackPopped(ElementName<T>::kName.text);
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
