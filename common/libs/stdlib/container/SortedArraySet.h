#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::container {

// A set of plain values in one array. With sorted insertion the values stay strictly
// increasing and lookups are binary searches; without it values are appended in insertion
// order and looked up linearly.
template <class T>
class SortedArraySet {
    static_assert(std::is_trivially_copyable<T>::value, "SortedArraySet holds plain values");

public:
    explicit SortedArraySet(bool autosort = true) : _autosort(autosort), _sorted(true) {}
    SortedArraySet(const SortedArraySet& other)
        : _autosort(other._autosort), _sorted(other._sorted) {
        reserve(other._count);
        copyElements(_data, other._data, other._count);
        _count = other._count;
    }
    SortedArraySet& operator=(const SortedArraySet& other) {
        if (this != &other) {
            SortedArraySet copy(other);
            swap(copy);
        }
        return *this;
    }
    virtual ~SortedArraySet() { delete[] _data; }

    void swap(SortedArraySet& other) noexcept {
        std::swap(_data, other._data);
        std::swap(_count, other._count);
        std::swap(_autosort, other._autosort);
        std::swap(_sorted, other._sorted);
        std::swap(_capacity, other._capacity);
    }

    uint64_t size() const { return _count; }
    uint64_t end() const { return _count; }
    uint64_t capacity() const { return _capacity; }
    const T& operator[](uint64_t i) const { return _data[i]; }

    // Room for `n` more values: the smallest power of two above the needed count, at least 16.
    void reserve(uint64_t n) {
        const uint64_t needed = _count + n;
        if (needed <= _capacity) {
            return;
        }
        uint64_t grown = 16;
        while (grown <= needed) {
            grown *= 2;
        }
        if (grown <= _capacity) {
            return;
        }
        T* data = new T[grown];
        copyElements(data, _data, _count);
        delete[] _data;
        _data = data;
        _capacity = grown;
    }

    // The index of `value`, or end() when absent.
    uint64_t find(const T& value) const {
        if (_sorted) {
            const uint64_t at = lowerBound(value);
            return at < _count && _data[at] == value ? at : _count;
        }
        for (uint64_t i = 0; i < _count; ++i) {
            if (_data[i] == value) {
                return i;
            }
        }
        return _count;
    }

    // The value's position and whether it was added; a value already held is not added again.
    std::pair<uint64_t, bool> insert(const T& value) {
        reserve(1);
        if (_autosort) {
            const uint64_t at = lowerBound(value);
            if (at < _count && _data[at] == value) {
                return {at, false};
            }
            std::memmove(_data + at + 1, _data + at, (_count - at) * sizeof(T));
            _data[at] = value;
            ++_count;
            checkInvariant();
            return {at, true};
        }
        if (find(value) != _count) {
            LUMO_FAIL("find(t) == end()");
        }
        _data[_count] = value;
        ++_count;
        _sorted = false;
        return {_count - 1, true};
    }

    void checkInvariant() const {
        if (!_sorted) {
            if (_autosort) {
                LUMO_FAIL("_sorted || !_autosort");
            }
            return;
        }
        for (uint64_t i = 1; i < _count; ++i) {
            if (!(_data[i - 1] < _data[i])) {
                LUMO_FAIL("_data[i] < _data[i + 1]");
            }
        }
    }

private:
    static void copyElements(T* to, const T* from, uint64_t count) {
        if (count) {
            std::memcpy(to, from, count * sizeof(T));
        }
    }

    uint64_t lowerBound(const T& value) const {
        uint64_t low = 0;
        uint64_t high = _count;
        while (low < high) {
            const uint64_t middle = low + (high - low) / 2;
            if (_data[middle] < value) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

    T* _data = nullptr;
    uint64_t _count = 0;
    bool _autosort;
    bool _sorted;
    uint64_t _capacity = 0;
};

}  // namespace lumo::container
