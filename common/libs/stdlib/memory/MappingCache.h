#pragma once

#include <cstddef>
#include <map>
#include <mutex>

namespace lumo::memory {

// Page mappings given back by their users, kept for the next request of the same size. Mapping
// and unmapping anew for every tile costs a page fault per page, a TLB shoot-down on every core
// at each unmap and contention on the process's mapping lock; a kept mapping costs none of that.
// The cache holds at most `maxBytes`, and no single mapping above `maxMapping`.
class MappingCache {
public:
    MappingCache(size_t maxBytes, size_t maxMapping)
        : _maxBytes(maxBytes), _maxMapping(maxMapping) {}

    // A kept mapping of exactly `size` bytes, or null.
    void* take(size_t size);
    // Keeps the mapping; false when it does not fit, and the caller unmaps it.
    bool keep(void* pages, size_t size);
    // Hands every kept mapping to `release` and forgets it; returns the bytes given back.
    template <typename Release>
    size_t releaseAll(Release&& release) {
        std::multimap<size_t, void*> kept;
        {
            std::lock_guard<std::mutex> guard(_mutex);
            kept.swap(_kept);
            _bytes = 0;
        }
        size_t bytes = 0;
        for (const auto& [size, pages] : kept) {
            release(pages, size);
            bytes += size;
        }
        return bytes;
    }
    size_t bytes() const;

private:
    mutable std::mutex _mutex;
    std::multimap<size_t, void*> _kept;
    size_t _bytes = 0;
    const size_t _maxBytes;
    const size_t _maxMapping;
};

}  // namespace lumo::memory
