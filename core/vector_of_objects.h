// core/vector_of_objects.h: the Vector of class elements (String, records): a block of slots holding
// pointers to heap elements that the vector owns, with free slots on both sides of the elements.
//
// Use it as Vector<T> (core/vector.h). Checked access outside 0 .. Count()-1 ends the process;
// every other out-of-range request does nothing and says so by null, false or 0. Swapping, moving,
// rotating and sorting move the pointers, so elements keep their addresses.
#ifndef CORE_VECTOR_OF_OBJECTS_H
#define CORE_VECTOR_OF_OBJECTS_H

#include <stdint.h>

#include "core/collection.h"
#include "core/indexed_operations.h"
#include "core/memory.h"
#include "core/object_slots.h"
#include "core/sequence_operations.h"

template <typename T>
class VectorOfObjects : public IndexedOperations<VectorOfObjects<T>, T>, public ObjectSlots {
 public:
  constexpr VectorOfObjects() = default;
  VectorOfObjects(const VectorOfObjects& other) : VectorOfObjects() { AppendAll(other); }
  VectorOfObjects(VectorOfObjects&& other) noexcept : VectorOfObjects() { TakeOver(other); }
  ~VectorOfObjects() { Clear(); }
  VectorOfObjects& operator=(const VectorOfObjects& other) {
    if (this == &other) return *this;
    Clear();
    AppendAll(other);
    return *this;
  }
  VectorOfObjects& operator=(VectorOfObjects&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    TakeOver(other);
    return *this;
  }

  // ---- Size ----
  // Count(), Capacity() (the slot layout, for callers that size a vector ahead), FirstSlot() and
  // Reserve(n) come from ObjectSlots.
  using ObjectSlots::Count;
  void Clear() { DeleteAll(DeleteElement); }

  // ---- Adding ----
  T& AppendNew() { return *Put(count, new T()); }
  T& Append(const T& element) { return *Put(count, new T(element)); }
  // Inserts at `index`, clamped to 0 .. Count().
  T& InsertNew(int32_t index) { return *Put(ClampInsertIndex(index, count), new T()); }
  T& Insert(int32_t index, const T& element) {
    return *Put(ClampInsertIndex(index, count), new T(element));
  }
  // Take ownership of a heap element (from new); null is ignored.
  void AppendOwned(T* element) {
    if (element) Place(count, element);
  }
  void PrependOwned(T* element) {
    if (element) Place(0, element);
  }
  void AppendAll(const VectorOfObjects& other) {
    int32_t n = other.count;  // `other` may be this vector
    Reserve(count + n);
    for (int32_t i = 0; i < n; ++i) Append(*static_cast<T*>(other.SlotAt(i)));
  }

  // ---- Removing ----
  // Removes the range clamped to the elements; returns the number removed.
  int32_t RemoveRange(int32_t start, int32_t n) {
    if (!ClampRange(start, n, count)) return 0;
    DeleteRange(start, n, DeleteElement);
    return n;
  }

  // ---- Iteration ----
  class Iterator {
   public:
    explicit Iterator(void** slot) : slot(slot) {}
    T& operator*() const { return *static_cast<T*>(*slot); }
    Iterator& operator++() {
      ++slot;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return slot != other.slot; }

   private:
    void** slot;
  };
  Iterator begin() const { return Iterator(slots ? slots + first : nullptr); }
  Iterator end() const { return Iterator(slots ? slots + first + count : nullptr); }

 private:
  friend SequenceOperations<VectorOfObjects, T>;
  friend IndexedOperations<VectorOfObjects, T>;

  T* ElementAt(int32_t index) const { return static_cast<T*>(SlotAt(index)); }
  // The one typed step of clearing and removing; the loops are ObjectSlots'.
  static void DeleteElement(void* element) { delete static_cast<T*>(element); }
  T* Put(int32_t index, T* element) {
    Place(index, element);
    return element;
  }
};

#endif
