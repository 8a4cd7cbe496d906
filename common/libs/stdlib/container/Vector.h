#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "common/libs/stdlib/container/Allocators.h"

namespace lumo::container {

// A growable array over raw storage: elements up to size are constructed, the rest is raw. It
// grows to 16 elements and then by doubling.
template <class T, class Alloc = DefaultAllocator>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& other) {
        reserve(other._size);
        for (; _size < other._size; ++_size) {
            new (elements() + _size) T(other[_size]);
        }
    }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    ~Vector() { clear(); }

    void swap(Vector& other) noexcept {
        std::swap(_data, other._data);
        std::swap(_size, other._size);
        std::swap(_capacity, other._capacity);
    }

    uint64_t size() const { return _size; }
    uint64_t capacity() const { return _capacity; }
    T* data() { return elements(); }
    const T* data() const { return elements(); }
    T& operator[](uint64_t i) { return elements()[i]; }
    const T& operator[](uint64_t i) const { return elements()[i]; }

    void reserve(uint64_t n) {
        if (n <= _capacity) {
            return;
        }
        char* grown = Alloc::allocateBytes(n * sizeof(T));
        T* target = reinterpret_cast<T*>(grown);
        uint64_t built = 0;
        try {
            for (; built < _size; ++built) {
                new (target + built) T(elements()[built]);
            }
        } catch (...) {
            destroy(target, built);
            Alloc::releaseBytes(grown);
            throw;
        }
        destroy(elements(), _size);
        Alloc::releaseBytes(_data);
        _data = grown;
        _capacity = n;
    }

    void resize(uint64_t n, const T& value = T()) {
        if (_capacity < n) {
            uint64_t capacity = _capacity ? _capacity : 16;
            while (capacity < n) {
                capacity *= 2;
            }
            reserve(capacity);
        }
        for (uint64_t i = n; i < _size; ++i) {
            elements()[i].~T();
        }
        if (n < _size) {
            _size = n;
        }
        for (; _size < n; ++_size) {
            new (elements() + _size) T(value);
        }
    }

    void push_back(const T& value) { resize(_size + 1, value); }

    void clear() {
        destroy(elements(), _size);
        Alloc::releaseBytes(_data);
        _data = nullptr;
        _size = 0;
        _capacity = 0;
    }

private:
    T* elements() const { return reinterpret_cast<T*>(_data); }

    // Last to first.
    static void destroy(T* items, uint64_t count) {
        for (uint64_t i = count; i-- > 0;) {
            items[i].~T();
        }
    }

    char* _data = nullptr;
    uint64_t _size = 0;
    uint64_t _capacity = 0;
};

}  // namespace lumo::container
