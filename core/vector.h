// core/vector.h: Vector<T>, the growable sequence: owned heap elements for class types
// (core/vector_of_objects.h), values in the slots for plain types (core/vector_of_values.h).
#ifndef CORE_VECTOR_H
#define CORE_VECTOR_H

#include <type_traits>

#include "core/vector_of_objects.h"
#include "core/vector_of_values.h"

template <typename T>
using VectorStorage =
    typename std::conditional<std::is_scalar<T>::value, VectorOfValues<T>, VectorOfObjects<T>>::type;

template <typename T>
class Vector : public VectorStorage<T> {
 public:
  using VectorStorage<T>::VectorStorage;
  using Cursor = IndexCursor<Vector, T>;
};

#endif
