// core/stack.h: Stack<T>, a List<T> used from its tail. Popping an empty stack ends the process
// with "Stack<%s>::pop". The tail node is taken directly, not found by its index.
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
    typename List<T>::Node* top = this->TailNode();
    if (!top) FailPop<T>();
    T element = top->element;
    this->RemoveNode(top);
    return element;
  }
  // The last element, or null when empty.
  T* Top() {
    typename List<T>::Node* top = this->TailNode();
    return top ? &top->element : nullptr;
  }
};

#endif
