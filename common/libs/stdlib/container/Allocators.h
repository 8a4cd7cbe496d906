#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace lumo::container {

// Storage from array new and delete.
struct DefaultAllocator {
    static char* allocateBytes(size_t n) { return new char[n]; }
    static void releaseBytes(char* bytes) { delete[] bytes; }
};

// Storage from a pair of functions with a user word, for tables that must not go through the
// global operator new (the shared-object registry, memory tracing).
struct CustomAllocator {
    void* (*allocate)(size_t size, void* user);
    void (*release)(void* memory, void* user);
    void* user;

    // malloc, retried through the installed new-handler; throws std::bad_alloc without one.
    static void* allocWrapper(size_t size, void* user);
    static void deallocWrapper(void* memory, void* user);

    // The shared record over allocWrapper and deallocWrapper.
    static const CustomAllocator* defaultRecord();
};

namespace detail {

// The table of a HashMap: `count` entries, each filled with a copy of `free`.
template <class Entry, class Alloc>
class TableStorage;

template <class Entry>
class TableStorage<Entry, DefaultAllocator> {
public:
    explicit TableStorage(const DefaultAllocator* = nullptr) {}

    Entry* allocate(size_t count, const Entry& free) {
        Entry* table = new Entry[count];
        for (size_t i = 0; i < count; ++i) {
            table[i] = free;
        }
        return table;
    }
    void release(Entry* table, size_t) { delete[] table; }
};

// One block: a 64-byte header whose first word holds the count, then the entries.
template <class Entry>
class TableStorage<Entry, CustomAllocator> {
    static constexpr size_t kHeader = 64;

public:
    explicit TableStorage(const CustomAllocator* record = nullptr)
        : _record(record ? record : CustomAllocator::defaultRecord()) {}

    Entry* allocate(size_t count, const Entry& free) {
        char* block =
            static_cast<char*>(_record->allocate(kHeader + count * sizeof(Entry), _record->user));
        *reinterpret_cast<uint64_t*>(block) = count;
        Entry* table = reinterpret_cast<Entry*>(block + kHeader);
        size_t built = 0;
        try {
            for (; built < count; ++built) {
                new (table + built) Entry(free);
            }
        } catch (...) {
            destroy(table, built);
            _record->release(block, _record->user);
            throw;
        }
        return table;
    }

    void release(Entry* table, size_t count) {
        destroy(table, count);
        _record->release(reinterpret_cast<char*>(table) - kHeader, _record->user);
    }

private:
    static void destroy(Entry* table, size_t count) {
        for (size_t i = count; i-- > 0;) {
            table[i].~Entry();
        }
    }

    const CustomAllocator* _record;
};

}  // namespace detail
}  // namespace lumo::container
