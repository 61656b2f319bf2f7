// core/stack.h: Stack<T>, a List<T> used from its tail. Popping an empty stack ends the process
// with "Stack<%s>::pop".
#ifndef CORE_STACK_H
#define CORE_STACK_H

#include "core/collection.h"
#include "core/list.h"

template <typename T>
class Stack : public List<T> {
 public:
  void Push(const T& element) { this->Append(element); }
  // Copies the last element out and removes it.
  T Pop() {
    T* top = this->Last();
    if (!top) FailPop<T>();
    T element = *top;
    this->RemoveLast();
    return element;
  }
  // The last element, or null when empty.
  T* Top() { return this->Last(); }
};

#endif
