#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/libs/stdlib/container/Allocators.h"
#include "common/libs/stdlib/container/Hashers.h"
#include "common/libs/stdlib/debug/Report.h"

namespace lumo::container {

template <class K, class V>
struct MapEntry {
    K key;
    V value;
};

// Open addressing with linear probing in one power-of-two table that is never more than three
// quarters full; no allocation per element. The empty key (from EmptyKey) marks free slots and
// can never be stored.
template <class K, class V, class Hasher = DefaultHasher<K>, class EmptyKey = DefaultValue<K>,
          class Alloc = DefaultAllocator>
class HashMap {
public:
    using Entry = MapEntry<K, V>;
    static constexpr uint64_t kEnd = ~uint64_t(0);

    class iterator {
    public:
        iterator() = default;
        iterator(HashMap* map, uint64_t index) : Map(map), _index(index) {}

        Entry& operator*() const { return Map->_table[_index]; }
        Entry* operator->() const { return &Map->_table[_index]; }
        iterator& operator++() {
            _index = Map->nextOccupied(_index + 1);
            return *this;
        }

        bool operator==(const iterator& b) const {
            LUMO_ASSERT(Map == b.Map);
            return _index == b._index;
        }
        bool operator!=(const iterator& b) const {
            LUMO_ASSERT(Map == b.Map);
            return _index != b._index;
        }
        bool operator<(const iterator& b) const {
            LUMO_ASSERT(Map == b.Map);
            return _index < b._index;
        }

        uint64_t index() const { return _index; }

    private:
        HashMap* Map = nullptr;
        uint64_t _index = kEnd;
    };

    explicit HashMap(uint64_t expectedCount = 0, const Alloc* allocator = nullptr)
        : _storage(allocator), _clearValue(EmptyKey::value()) {
        grow(expectedCount);
    }

    ~HashMap() {
        if (_table) {
            _storage.release(_table, _capacity);
        }
    }

    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    uint64_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    uint64_t capacity() const { return _capacity; }

    iterator begin() { return iterator(this, nextOccupied(0)); }
    iterator end() { return iterator(this, kEnd); }

    // Inserts unless the key is present (which keeps its value). The empty key is refused and
    // leaves the map as it was.
    std::pair<iterator, bool> insert(const K& key, const V& value) {
        if (key == _clearValue) {
            LUMO_FAIL("key != _clearValue");
            return {end(), false};
        }
        grow(1);
        bool inserted = false;
        const uint64_t index = doInsert(key, value, false, &inserted);
        return {iterator(this, index), inserted};
    }

    iterator find(const K& key) { return iterator(this, findIndex(key)); }

    // Inserts a value-initialised V for a missing key. The empty key cannot be stored: it is
    // refused and yields a detached value that no lookup will find.
    V& operator[](const K& key) {
        const uint64_t found = findIndex(key);
        if (found != kEnd) {
            return _table[found].value;
        }
        const std::pair<iterator, bool> result = insert(key, V());
        if (result.first == end()) {
            _refused = V();
            return _refused;
        }
        return result.first->value;
    }

    iterator erase(iterator it) {
        if (it == end()) {
            LUMO_FAIL("it != end()");
            return end();
        }
        return iterator(this, doErase(it.index()));
    }

    uint64_t findIndex(const K& key) const {
        if (_count == 0 || key == _clearValue) {
            return kEnd;
        }
        const uint64_t home = homeOf(key);
        uint64_t i = home;
        do {
            if (_table[i].key == key) {
                return i;
            }
            if (_table[i].key == _clearValue) {
                return kEnd;
            }
            i = (i + 1) & (_capacity - 1);
        } while (i != home);
        return kEnd;
    }

    // Makes room for n more elements. When the larger table cannot be allocated the exception
    // propagates and the map keeps its old table.
    void grow(uint64_t n) {
        const uint64_t required = n + _count;
        if (required <= ((_capacity * 3) >> 2)) {
            return;
        }
        uint64_t capacity = _capacity ? _capacity : 32;
        while (required >= ((capacity * 3) >> 2)) {
            capacity *= 2;
        }
        Entry* oldTable = _table;
        const uint64_t oldCapacity = _capacity;
        const uint64_t oldcount = _count;
        _table = allocTable(capacity);
        _capacity = capacity;
        _count = 0;
        for (uint64_t i = 0; i < oldCapacity; ++i) {
            if (!(oldTable[i].key == _clearValue)) {
                doInsert(oldTable[i].key, oldTable[i].value, false, nullptr);
            }
        }
        LUMO_ASSERT(oldcount == _count);
        if (oldTable) {
            _storage.release(oldTable, oldCapacity);
        }
    }

private:
    Entry* allocTable(uint64_t n) { return _storage.allocate(n, Entry{_clearValue, V()}); }

    uint64_t homeOf(const K& key) const { return Hasher()(key) & (_capacity - 1); }

    uint64_t doInsert(const K& key, const V& value, bool overwrite, bool* inserted) {
        const uint64_t bucket = homeOf(key);
        uint64_t i = bucket;
        for (;;) {
            Entry& slot = _table[i];
            if (slot.key == key) {
                if (overwrite) {
                    slot.key = key;
                    slot.value = value;
                }
                break;
            }
            if (slot.key == _clearValue) {
                slot.key = key;
                slot.value = value;
                ++_count;
                if (inserted) {
                    *inserted = true;
                }
                return i;
            }
            i = (i + 1) & (_capacity - 1);
            if (i == bucket) {
                LUMO_FAIL("i != bucket");
                break;
            }
        }
        if (inserted) {
            *inserted = false;
        }
        return i;
    }

    // Backward-shift deletion: elements after the gap whose home does not lie between the gap and
    // themselves move into it, so every probe chain stays unbroken without tombstones.
    uint64_t doErase(uint64_t index) {
        const uint64_t mask = _capacity - 1;
        uint64_t gap = index;
        for (;;) {
            _table[gap].key = _clearValue;
            _table[gap].value = V();
            uint64_t i = gap;
            for (;;) {
                i = (i + 1) & mask;
                if (_table[i].key == _clearValue) {
                    --_count;
                    return nextOccupied(index);
                }
                // The element stays when its home lies cyclically after the gap, up to i.
                const uint64_t homeDistance = (homeOf(_table[i].key) - gap) & mask;
                if (homeDistance == 0 || homeDistance > ((i - gap) & mask)) {
                    break;
                }
            }
            _table[gap].key = std::move(_table[i].key);
            _table[gap].value = std::move(_table[i].value);
            gap = i;
        }
    }

    uint64_t nextOccupied(uint64_t from) const {
        for (uint64_t i = from; i < _capacity; ++i) {
            if (!(_table[i].key == _clearValue)) {
                return i;
            }
        }
        return kEnd;
    }

    detail::TableStorage<Entry, Alloc> _storage;
    uint64_t _count = 0;
    uint64_t _capacity = 0;
    Entry* _table = nullptr;
    K _clearValue;
    V _refused{};
};

}  // namespace lumo::container
