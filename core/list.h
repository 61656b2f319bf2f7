// core/list.h: List<T>, a doubly linked list that owns its nodes; elements never move in memory.
//
// Indexed operations walk from the nearer end. Checked access outside 0 .. Count()-1 ends the
// process; every other out-of-range request does nothing and says so by null, false or 0.
#ifndef CORE_LIST_H
#define CORE_LIST_H

#include <stdint.h>

#include <utility>

#include "core/collection.h"
#include "core/linked_chain.h"
#include "core/sequence_operations.h"

template <typename T>
class List : public SequenceOperations<List<T>, T> {
 public:
  struct Node {
    Node* previous;
    Node* next;
    T element;
  };

  List() : count(0), head(nullptr), tail(nullptr) {}
  List(const List& other) : List() { AppendAll(other); }
  List(List&& other) noexcept : count(other.count), head(other.head), tail(other.tail) {
    other.Forget();
  }
  ~List() { Clear(); }
  List& operator=(const List& other) {
    if (this == &other) return *this;
    Clear();
    AppendAll(other);
    return *this;
  }
  List& operator=(List&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    count = other.count;
    head = other.head;
    tail = other.tail;
    other.Forget();
    return *this;
  }

  // ---- Size ----
  int32_t Count() const { return count; }
  void Clear() {
    while (head) {
      Node* next = head->next;
      delete head;
      head = next;
    }
    Forget();
  }

  // ---- Adding ----
  T& AppendNew() { return Link(new Node{nullptr, nullptr, T()}, nullptr); }
  T& Append(const T& element) { return Link(new Node{nullptr, nullptr, element}, nullptr); }
  T& Prepend(const T& element) { return Link(new Node{nullptr, nullptr, element}, head); }
  // Inserts at `index`, clamped to 0 .. Count().
  T& InsertNew(int32_t index) { return Link(new Node{nullptr, nullptr, T()}, InsertionPoint(index)); }
  T& Insert(int32_t index, const T& element) {
    return Link(new Node{nullptr, nullptr, element}, InsertionPoint(index));
  }
  void AppendAll(const List& other) {
    Node* node = other.head;
    for (int32_t n = other.count; n > 0; --n, node = node->next) Append(node->element);
  }

  // ---- Reading ----
  Node* HeadNode() const { return head; }
  Node* TailNode() const { return tail; }

  // ---- Removing ----
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    Node* node = NodeAt(start);
    for (int32_t i = 0; i < n; ++i) {
      Node* next = node->next;
      RemoveNode(node);
      node = next;
    }
    return n;
  }
  // Removes the node that holds `element` (an address inside this list); false when none does.
  bool RemoveElement(const T* element) {
    for (Node* node = head; node; node = node->next) {
      if (&node->element == element) return RemoveNode(node);
    }
    return false;
  }
  bool RemoveNode(Node* node) {
    if (!node) return false;
    Unlink(node);
    delete node;
    return true;
  }

  // ---- Ordering ----
  bool Swap(int32_t i, int32_t j) {
    if (i == j) return false;
    Node* left = NodeAt(i);
    Node* right = NodeAt(j);
    if (!left || !right) return false;
    std::swap(left->element, right->element);
    return true;
  }
  bool Move(int32_t from, int32_t to) {
    if (from == to) return false;
    Node* node = NodeAt(from);
    if (!node || to < 0 || to >= count) return false;
    Unlink(node);
    Link(node, NodeAt(to));  // null past the shortened list: at the tail
    return true;
  }
  // Moves the head to the tail `n` times (modulo the count); a negative `n` rotates the other way.
  bool RotateFront(int32_t n) {
    return n < 0 ? n != INT32_MIN && MoveEnds(-n, true) : MoveEnds(n, false);
  }
  // Moves the tail to the head `n` times (modulo the count); a negative `n` rotates the other way.
  bool RotateBack(int32_t n) {
    return n < 0 ? n != INT32_MIN && MoveEnds(-n, false) : MoveEnds(n, true);
  }
  // Unstable sort by `compare`; relinks the nodes, so elements keep their addresses.
  void Sort(int (*compare)(const T& left, const T& right)) {
    ChainSort(head, tail, count, [compare](const Node* left, const Node* right) {
      return compare(left->element, right->element) < 0;
    });
  }

  // ---- Iteration ----
  // The current, next and previous node; removing the current one keeps the walk going.
  class Cursor {
   public:
    explicit Cursor(List& list) : list(list) { StartFirst(); }
    void StartFirst() {
      current = nullptr;
      next = list.head;
      previous = nullptr;
    }
    void StartLast() {
      current = nullptr;
      next = nullptr;
      previous = list.tail;
    }
    bool Forward() { return StepTo(next); }
    bool Backward() { return StepTo(previous); }
    T* Element() { return current ? &current->element : nullptr; }
    bool Remove() {
      if (!list.RemoveNode(current)) return false;
      current = nullptr;
      return true;
    }

   private:
    bool StepTo(Node* node) {
      current = node;
      if (!node) return false;
      next = node->next;
      previous = node->previous;
      return true;
    }

    List& list;
    Node* current;
    Node* next;
    Node* previous;
  };

  class Iterator {
   public:
    explicit Iterator(Node* node) : node(node) {}
    T& operator*() const { return node->element; }
    Iterator& operator++() {
      node = node->next;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return node != other.node; }

   private:
    Node* node;
  };
  Iterator begin() const { return Iterator(head); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  friend SequenceOperations<List, T>;

  T* ElementAt(int32_t index) { return &NodeAt(index)->element; }
  void Forget() {
    count = 0;
    head = nullptr;
    tail = nullptr;
  }
  // The node at `index`, walking from the nearer end; null outside.
  Node* NodeAt(int32_t index) const {
    if (index < 0 || index >= count) return nullptr;
    Node* node;
    if (index < count / 2) {
      for (node = head; index > 0; --index) node = node->next;
    } else {
      for (node = tail, index = count - 1 - index; index > 0; --index) node = node->previous;
    }
    return node;
  }
  // The node a new element goes before (null: at the tail) for an index clamped to 0 .. count.
  Node* InsertionPoint(int32_t index) const { return NodeAt(ClampInsertIndex(index, count)); }
  // Links `node` before `before` (null: at the tail); returns its element.
  T& Link(Node* node, Node* before) {
    ChainLink(node, before, head, tail);
    ++count;
    return node->element;
  }
  void Unlink(Node* node) {
    ChainUnlink(node, head, tail);
    --count;
  }
  // Moves the tail to the head (or the head to the tail) `n` times, modulo the count.
  bool MoveEnds(int32_t n, bool tailToHead) {
    int32_t places = RotationPlaces(n, count);
    for (int32_t i = 0; i < places; ++i) {
      Node* node = tailToHead ? tail : head;
      Unlink(node);
      Link(node, tailToHead ? head : nullptr);
    }
    return places != 0;
  }

  int32_t count;
  Node* head;
  Node* tail;
};

#endif
