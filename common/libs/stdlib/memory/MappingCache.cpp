/*
 * Keeps returned page mappings in a multimap keyed by size, with _bytes as their sum, all under
 * _mutex.
 */
#include "common/libs/stdlib/memory/MappingCache.h"

namespace lumo::memory {

void* MappingCache::take(size_t size) {
    std::lock_guard<std::mutex> guard(_mutex);
    const auto it = _kept.find(size);
    if (it == _kept.end()) {
        return nullptr;
    }
    void* pages = it->second;
    _kept.erase(it);
    _bytes -= size;
    return pages;
}

bool MappingCache::keep(void* pages, size_t size) {
    if (size > _maxMapping) {
        return false;
    }
    std::lock_guard<std::mutex> guard(_mutex);
    // _bytes never exceeds _maxBytes, so this subtraction cannot wrap, while _bytes + size could.
    if (size > _maxBytes - _bytes) {
        return false;
    }
    _kept.emplace(size, pages);
    _bytes += size;
    return true;
}

size_t MappingCache::bytes() const {
    std::lock_guard<std::mutex> guard(_mutex);
    return _bytes;
}

}  // namespace lumo::memory
