/*
 * Maps keys to values in a single open-addressed array, where one reserved key value marks a free
 * slot and so cannot be stored. The hash picks a starting bucket, and lookups walk forward from
 * it, wrapping at the end, until they meet the key or a free slot. Insertion makes room first, and
 * deletion moves later entries back so that these walks do not break. Growing and erasing can move
 * entries, so slot indexes, iterators and references must not be kept across them.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace container {

// Integers and untyped pointers: the key's bits.
struct DefaultHasher {
    template <typename K>
    typename std::enable_if<std::is_integral<K>::value, uint64_t>::type operator()(K key) const {
        // A negative key is sign-extended. The low bits pick the bucket, so with capacity 32 the
        // keys 5 and 37 both start at bucket 5.
        return static_cast<uint64_t>(key);
    }
    uint64_t operator()(const void* key) const {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    }
};

// Object addresses, spread a little.
struct PointerHasher {
    uint64_t operator()(const void* key) const {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 3571u;
    }
};

struct StringHasher {
    // For "ab" the hash starts at 2, becomes 2 * 197 + 97 = 491, then 491 * 197 + 98 = 96825,
    // which is bucket 25 of 32. The signed char cast gives the same result where plain char is
    // unsigned, and overflow simply wraps.
    uint64_t operator()(const text::FastString<char>& key) const {
        if (key.empty()) {
            return 0;
        }
        uint64_t h = key.length();
        for (char c : key) {
            h = h * 197u + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)));
        }
        return h;
    }
};

// The key that marks a free slot: 0 for numbers and pointers, the empty text for texts.
template <typename K>
struct DefaultValue {
    static K value() { return K(); }
};

template <typename K, typename V>
struct MapEntry {
    K key;
    V value;
};

// Entries created with new[] and destroyed with delete[].
struct DefaultAllocator {
    template <typename E>
    E* allocateEntries(std::size_t n) {
        return new E[n];
    }
    template <typename E>
    void freeEntries(E* entries, std::size_t) {
        delete[] entries;
    }
    static DefaultAllocator* instance() {
        static DefaultAllocator s_allocator;
        return &s_allocator;
    }
};

// A raw block from the user's functions: a 64-byte header whose first word is
// the capacity, then the entries, which must be plain data.
struct CustomAllocator {
    void* (*allocate)(std::size_t size, void* userData);
    void (*release)(void* memory, void* userData);
    void* userData;

    static const std::size_t kHeader = 64;

    template <typename E>
    E* allocateEntries(std::size_t n) {
        // Plain data has no destructors to run, which is why freeEntries() can release the block
        // directly.
        static_assert(std::is_trivially_copyable<E>::value, "entries must be plain data");
        char* block = static_cast<char*>(allocate(kHeader + n * sizeof(E), userData));
        if (!block) {
            throw std::bad_alloc();
        }
        *reinterpret_cast<std::size_t*>(block) = n;
        E* entries = reinterpret_cast<E*>(block + kHeader);
        for (std::size_t i = 0; i < n; ++i) {
            new (entries + i) E();
        }
        return entries;
    }
    template <typename E>
    void freeEntries(E* entries, std::size_t) {
        release(reinterpret_cast<char*>(entries) - kHeader, userData);
    }
    // There is no default instance: a map of this kind must be given its allocator.
    static CustomAllocator* instance() { return nullptr; }
};

// One contiguous table with linear probing and a power-of-two capacity of at
// least 32, kept at most three quarters full. Not synchronised.
template <typename K, typename V, typename Hasher = DefaultHasher, typename Clear = DefaultValue<K>,
          typename Alloc = DefaultAllocator>
class HashMap {
public:
    typedef MapEntry<K, V> Entry;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    class iterator {
    public:
        iterator(HashMap* map, std::size_t index) : Map(map), Index(index) {}
        Entry& operator*() const { return Map->_table[Index]; }
        Entry* operator->() const { return &Map->_table[Index]; }
        iterator& operator++() {
            Index = Map->nextOccupied(Index + 1);
            return *this;
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            LUMO_ASSERT(a.Map == b.Map);
            return a.Index == b.Index;
        }
        friend bool operator!=(const iterator& a, const iterator& b) { return !(a == b); }

        HashMap* Map;
        std::size_t Index;
    };

    explicit HashMap(Alloc* allocator = Alloc::instance())
        : _allocator(allocator),
          _count(0),
          _capacity(0),
          _table(nullptr),
          _clearValue(Clear::value()) {}
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;
    ~HashMap() {
        if (_table) {
            _allocator->freeEntries(_table, _capacity);
        }
    }

    std::size_t size() const { return _count; }
    std::size_t capacity() const { return _capacity; }

    // Makes room for size() + extra entries.
    void grow(std::size_t extra) {
        // With 24 entries in 32 slots, one more needs 25, above the limit of 24, so c becomes 64.
        // From an empty map, 100 more take c through 64 and 128 to 256, while a single one gives
        // 32.
        const std::size_t needed = _count + extra;
        const std::size_t old = _capacity;
        if (old * 3 / 4 >= needed) {
            return;
        }
        std::size_t c = old ? old : 32;
        if (needed >= c * 3 / 4) {
            while (needed >= c * 6 / 4) {
                c *= 2;
            }
            c *= 2;
        }
        // Allocated before any member changes, so a throw here leaves the map as it was.
        Entry* table = _allocator->template allocateEntries<Entry>(c);
        for (std::size_t i = 0; i < c; ++i) {
            table[i].key = _clearValue;
            table[i].value = V();
        }
        Entry* oldTable = _table;
        const std::size_t oldcount = _count;
        _table = table;
        _capacity = c;
        _count = 0;
        for (std::size_t i = 0; i < old; ++i) {
            if (!(oldTable[i].key == _clearValue)) {
                // The mask has changed, so each key is placed anew: 37 moves from bucket 5 of 32
                // to bucket 37 of 64. The keys are already distinct, so only a free slot is
                // searched for.
                const std::size_t bucket = bucketOf(oldTable[i].key);
                std::size_t slot = bucket;
                while (!isFree(slot)) {
                    slot = next(slot);
                    LUMO_ASSERT(slot != bucket);
                }
                _table[slot] = std::move(oldTable[i]);
                ++_count;
            }
        }
        LUMO_ASSERT(oldcount == _count);
        if (oldTable) {
            _allocator->freeEntries(oldTable, old);
        }
    }

    // An existing equal key is left as it is and returned with false.
    std::pair<iterator, bool> insert(const K& key, const V& value) {
        LUMO_ASSERT(!(key == _clearValue));
        if (key == _clearValue) {
            return std::make_pair(end(), false);
        }
        // Growing comes before the search because a new capacity changes the buckets. It can
        // happen even when the key turns out to exist.
        grow(1);
        bool inserted = false;
        std::size_t slot = doInsert(key, value, false, &inserted);
        return std::make_pair(iterator(this, slot), inserted);
    }

    // grow(1) must have been called.
    std::size_t doInsert(const K& key, const V& value, bool overwrite, bool* inserted) {
        std::size_t slot = bucketOf(key);
        // Ends because at least a quarter of the slots are free after grow().
        while (!isFree(slot) && !(_table[slot].key == key)) {
            slot = next(slot);
        }
        // Taken before the key is written, which makes the slot count as occupied.
        const bool isNew = isFree(slot);
        if (isNew || overwrite) {
            _table[slot].key = key;
            _table[slot].value = value;
        }
        if (isNew) {
            ++_count;
        }
        if (inserted) {
            *inserted = isNew;
        }
        return slot;
    }

    std::size_t findIndex(const K& key) const {
        // An empty map may have no table yet, and a capacity of 0 gives no usable mask.
        if (_count == 0) {
            return npos;
        }
        const std::size_t bucket = bucketOf(key);
        std::size_t slot = bucket;
        do {
            if (_table[slot].key == key) {
                return slot;
            }
            if (isFree(slot)) {
                return npos;
            }
            slot = next(slot);
        } while (slot != bucket);
        return npos;
    }

    iterator find(const K& key) { return iterator(this, findIndex(key)); }

    iterator erase(iterator it) {
        LUMO_ASSERT(it.Map == this);
        LUMO_ASSERT(it != end());
        // Assertions only log unless made fatal, so the same conditions are checked again here.
        if (it.Map != this || it.Index == npos) {
            return end();
        }
        return iterator(this, doErase(it.Index));
    }

    // Backward-shift deletion: no tombstones, every key stays reachable.
    std::size_t doErase(std::size_t erased) {
        // With capacity 32 and DefaultHasher, keys 5, 37 and 6 added in that order sit in slots 5,
        // 6 and 7. Erasing key 5 moves key 37 to slot 5, then key 6 to slot 6, and clears slot 7.
        std::size_t e = erased;
        for (;;) {
            _table[e].key = _clearValue;
            _table[e].value = V();
            std::size_t f = next(e);
            for (;;) {
                if (isFree(f)) {
                    --_count;
                    // Starts at the erased slot itself, since an entry may have moved into it.
                    return nextOccupied(erased);
                }
                const std::size_t b = bucketOf(_table[f].key);
                // An entry stays when its bucket lies after the gap e and up to its slot f,
                // counted around the wrap; otherwise a walk from its bucket would hit the gap and
                // miss it.
                const bool stays = e < f ? (e < b && b <= f) : (b <= f || b > e);
                if (!stays) {
                    break;
                }
                f = next(f);
            }
            _table[e] = _table[f];
            e = f;
        }
    }

    iterator begin() { return iterator(this, nextOccupied(0)); }
    iterator end() { return iterator(this, npos); }

private:
    std::size_t bucketOf(const K& key) const {
        // The mask equals a remainder only because the capacity is a power of two.
        return static_cast<std::size_t>(Hasher()(key)) & (_capacity - 1);
    }
    std::size_t next(std::size_t slot) const { return slot + 1 == _capacity ? 0 : slot + 1; }
    bool isFree(std::size_t slot) const { return _table[slot].key == _clearValue; }
    std::size_t nextOccupied(std::size_t from) const {
        // With no table the capacity is 0, so this gives npos and begin() equals end().
        for (std::size_t i = from; i < _capacity; ++i) {
            if (!isFree(i)) {
                return i;
            }
        }
        return npos;
    }

    Alloc* _allocator;
    std::size_t _count;
    std::size_t _capacity;
    Entry* _table;
    K _clearValue;
};

}  // namespace container
}  // namespace lumo
