#pragma once

#include <cstdint>

#include "common/libs/stdlib/container/Vector.h"
#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::container {

// A grid of columns by rows stored row by row: (x, y) is element y * columns + x.
template <class T>
class Array2D {
public:
    Array2D() : _size(0, 0) {}

    Array2D(uint64_t columns, uint64_t rows) : _size(columns, rows) {
        try {
            _elements.resize(columns * rows, T());
        } catch (...) {
            _elements.clear();
            throw;
        }
    }

    T& operator()(uint64_t x, uint64_t y) { return _elements[y * _size.x + x]; }
    const T& operator()(uint64_t x, uint64_t y) const { return _elements[y * _size.x + x]; }

    uint64_t columns() const { return _size.x; }
    uint64_t rows() const { return _size.y; }
    const math::GenVec<uint64_t, 2>& size() const { return _size; }
    Vector<T>& elements() { return _elements; }
    const Vector<T>& elements() const { return _elements; }

private:
    math::GenVec<uint64_t, 2> _size;
    Vector<T> _elements;
};

}  // namespace lumo::container
