/*
 * Keeps recently used pyramids alive and remembers older ones weakly, so that a pyramid still used
 * elsewhere can be found again. Both maps hold the same keys, and _recency orders them by a
 * growing counter. lookup and insert take the mutex, which touchUnlocked expects to be held
 * already.
 */
#include "filtermodule/TextureCache.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace filtermodule {

using lumo::imaging::ImagePyramid;

void TextureCache::touchUnlocked(const TextureKey& key) {
    _recency[key] = _counter++;
}

ImagePyramid::Ptr TextureCache::lookup(const TextureKey& key) {
    Lock lock(_mutex);
    const auto it = _entries.find(key);
    if (it == _entries.end()) {
        return ImagePyramid::Ptr();
    }
    // An expired weak pointer locks to empty; its key then leaves both maps, so a later insert of
    // it is no duplicate.
    if (!it->second.strong) {
        it->second.strong = it->second.weak.lock();
        it->second.weak = lumo::util::WeakSharedPtr<ImagePyramid>();
        if (!it->second.strong) {
            _recency.erase(key);
            _entries.erase(it);
            return ImagePyramid::Ptr();
        }
    }
    touchUnlocked(key);
    return it->second.strong;
}

void TextureCache::insert(const TextureKey& key, const ImagePyramid::Ptr& pyramid) {
    Lock lock(_mutex);
    if (_entries.count(key) != 0) {
        LUMO_FAIL("_cache.count(key) == 0");
    }
    _entries[key] = Entry{pyramid, lumo::util::WeakSharedPtr<ImagePyramid>()};
    touchUnlocked(key);
    // Each pass demotes the strong entry with the smallest counter. The new key was touched just
    // before, so it has the highest counter and stays strong.
    for (;;) {
        int strong = 0;
        auto oldest = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->second.strong) {
                ++strong;
                if (oldest == _entries.end() || _recency[it->first] < _recency[oldest->first]) {
                    oldest = it;
                }
            }
        }
        if (strong <= kStrongLimit) {
            break;
        }
        // The weak pointer is set first, since releasing the strong one may destroy the pyramid.
        oldest->second.weak = oldest->second.strong;
        oldest->second.strong = ImagePyramid::Ptr();
    }
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.strong && !it->second.weak.lock()) {
            _recency.erase(it->first);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace filtermodule
}  // namespace lumo
