// core/linked_chain.h: doubly linked chains of nodes with `previous` and `next` pointers, given by
// their head and tail, as the List nodes and the hash table's insertion order link them.
//
// The functions only relink; the caller owns the nodes and keeps any count.
#ifndef CORE_LINKED_CHAIN_H
#define CORE_LINKED_CHAIN_H

#include <stdint.h>

#include <algorithm>

#include "core/memory.h"

// Links `node` before `before` (null: at the tail).
template <typename Node>
void ChainLink(Node* node, Node* before, Node*& head, Node*& tail) {
  Node* after = before ? before->previous : tail;
  node->previous = after;
  node->next = before;
  if (after) {
    after->next = node;
  } else {
    head = node;
  }
  if (before) {
    before->previous = node;
  } else {
    tail = node;
  }
}

template <typename Node>
void ChainAppend(Node* node, Node*& head, Node*& tail) {
  ChainLink<Node>(node, nullptr, head, tail);
}

// Takes `node` out of the chain; its own pointers are left as they were.
template <typename Node>
void ChainUnlink(Node* node, Node*& head, Node*& tail) {
  if (node->previous) {
    node->previous->next = node->next;
  } else {
    head = node->next;
  }
  if (node->next) {
    node->next->previous = node->previous;
  } else {
    tail = node->previous;
  }
}

// Relinks the `count` nodes of the chain in the order `less` (on node pointers) gives, unstably;
// fewer than two nodes stay as they are.
template <typename Node, typename Less>
void ChainSort(Node*& head, Node*& tail, int32_t count, Less less) {
  if (count < 2) return;
  Node** nodes = static_cast<Node**>(MemoryAllocate(sizeof(Node*) * static_cast<size_t>(count)));
  int32_t n = 0;
  for (Node* node = head; node; node = node->next) nodes[n++] = node;
  std::sort(nodes, nodes + n, less);
  head = nullptr;
  tail = nullptr;
  for (int32_t i = 0; i < n; ++i) ChainAppend(nodes[i], head, tail);
  MemoryRelease(nodes);
}

#endif
