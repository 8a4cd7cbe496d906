/*
 * Keeps image tiles in memory under their source and rectangle, in two levels guarded by one
 * mutex. `budget` holds strong references up to a cost limit, while `weakIndex` remembers stored
 * tiles without keeping them alive. A lookup asks the budget first, then the weak index, and a
 * tile that something else still holds goes back into the budget. The version is not part of the
 * key but is stored beside the tile, so each key has one current version and the find methods
 * decide whether it fits.
 */
#include "imaging/TileCache.h"

#include <cstdlib>
#include <tuple>
#include <vector>

#include "common/libs/stdlib/container/LRUCache.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"

namespace lumo {
namespace imaging {

using lumo::math::Recti;

namespace {

const uint64_t kDefaultBudget = 536870912;
const uint64_t kLargeTile = 67108864;

// The source counts only by its address, so its entries have to be removed before another source
// can take that address, or the new one would find the old tiles.
struct TileKey {
    const ImageSource* source;
    Recti rect;

    bool operator<(const TileKey& o) const {
        return std::make_tuple(source, rect.mins.x, rect.mins.y, rect.maxs.x, rect.maxs.y) <
               std::make_tuple(o.source, o.rect.mins.x, o.rect.mins.y, o.rect.maxs.x,
                               o.rect.maxs.y);
    }
};

struct CachedTile {
    TileCache::TilePtr tile;
    uint64_t version = 0;
    uint64_t cost = 0;
};

struct CachedTileCost {
    uint64_t operator()(const CachedTile& t) const { return t.cost; }
};

struct WeakTile {
    lumo::util::WeakSharedPtr<const ImageTile> tile;
    uint64_t version = 0;
};

// The size computed from dimensions and format, used as the budget cost; `statistics` sets it
// against the tile's own `memorySize()`.
uint64_t costOf(const ImageTile& tile) {
    return imageMemorySize(tile.width(), tile.height(), tile.pixelFormat());
}

using Budget = lumo::container::LRUCache<TileKey, CachedTile, CachedTileCost>;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

struct Instance {
    // Checked by `storeTile` alone: while it is false, tiles already stored can still be found.
    bool enabled = true;
    lumo::thread::Mutex mutex;
    Budget budget{kDefaultBudget};
    std::map<TileKey, WeakTile> weakIndex;

    // Caller holds the mutex.
    bool lookup(const TileKey& key, CachedTile& out) {
        if (budget.get(key, out)) {
            return true;
        }
        auto it = weakIndex.find(key);
        if (it == weakIndex.end()) {
            return false;
        }
        TileCache::TilePtr tile = it->second.tile.lock();
        if (!tile) {
            // Entries of destroyed tiles are not removed when the tile dies, but here, when their
            // key is next looked up.
            weakIndex.erase(it);
            return false;
        }
        out.tile = tile;
        out.version = it->second.version;
        out.cost = costOf(*tile);
        budget.insert(key, out);
        return true;
    }
};

// Starts as a constant null, so another file's static initializer may use the cache before
// `s_initializer` has run. The instance is never deleted, which keeps its mutex usable for calls
// made during exit.
Instance* s_instance = nullptr;

void releaseAtExit() {
    TileCache::release();
}

// The cache exists from program load on; the exit handler empties its budget.
struct StaticInitializer {
    StaticInitializer() {
        TileCache::initialize();
        std::atexit(&releaseAtExit);
    }
} s_initializer;

Instance& instance() {
    TileCache::initialize();
    return *s_instance;
}

}  // namespace

void TileCache::initialize() {
    if (!s_instance) {
        s_instance = new Instance();
    }
}

void TileCache::storeTile(const TilePtr& tile, const ImageSource* source, const Recti& rect,
                          uint64_t version) {
    LUMO_ASSERT(source->cachesTiles());
    Instance& c = instance();
    // Declared outside the locked block, so that the entries collected here are destroyed after
    // the mutex has been released.
    Budget::Entries evicted;
    {
        Lock lock(c.mutex);
        if (!c.enabled) {
            return;
        }
        const TileKey key{source, rect};
        CachedTile existing;
        // Storing the same version twice is reported, but the new tile still replaces the old one.
        // A different version replaces it silently.
        if (c.budget.get(key, existing) && existing.version == version) {
            LUMO_FAIL("t.version != version");
        }
        const uint64_t cost = costOf(*tile);
        // Only a warning, which a tile of exactly 64 MB also triggers; the tile is stored all the
        // same.
        if (cost >= kLargeTile) {
            LUMO_LOGF(WARNING, "Tile memory exceeds 64 MB.");
        }
        c.budget.insert(key, CachedTile{tile, version, cost}, &evicted);
        c.weakIndex[key] = WeakTile{tile, version};
    }
}

TileCache::TilePtr TileCache::findTile(const ImageSource* source, const Recti& rect,
                                       uint64_t version) {
    Instance& c = instance();
    Lock lock(c.mutex);
    CachedTile found;
    // If version 3 is stored and 4 is asked for, the result is null, but the entry stays and
    // `findTileAnyVersion` still returns it with version 3.
    if (c.lookup(TileKey{source, rect}, found) && found.version == version) {
        return found.tile;
    }
    return TilePtr();
}

TileCache::TilePtr TileCache::findTileAnyVersion(const ImageSource* source, const Recti& rect,
                                                 uint64_t* version) {
    Instance& c = instance();
    Lock lock(c.mutex);
    CachedTile found;
    if (!c.lookup(TileKey{source, rect}, found)) {
        return TilePtr();
    }
    // Written only when a tile is found; otherwise the caller's value is unchanged.
    if (version) {
        *version = found.version;
    }
    return found.tile;
}

void TileCache::touchTile(const ImageSource* source, const Recti& rect) {
    Instance& c = instance();
    Lock lock(c.mutex);
    CachedTile found;
    // The result is dropped on purpose: the call matters for its side effect of putting a tile
    // known only to the weak index back into the budget.
    c.lookup(TileKey{source, rect}, found);
}

// Both levels have to be cleared, or a tile still held elsewhere would return to the budget
// through the weak index.
void TileCache::removeTiles(const ImageSource* source) {
    Instance& c = instance();
    Lock lock(c.mutex);
    c.budget.removeIf(lumo::util::Function1<bool, TileKey>(
        [source](const TileKey& k) { return k.source == source; }));
    // The keys are collected first because erasing an entry inside the loop would invalidate the
    // iterator it runs on.
    std::vector<TileKey> keys;
    for (auto& entry : c.weakIndex) {
        if (entry.first.source == source) {
            keys.push_back(entry.first);
        }
    }
    for (const TileKey& key : keys) {
        c.weakIndex.erase(key);
    }
}

void TileCache::release() {
    if (!s_instance) {
        return;
    }
    Lock lock(s_instance->mutex);
    // The weak index stays, so tiles held elsewhere can still be found afterwards.
    s_instance->budget.clear();
}

void TileCache::setMaxMemory(uint64_t bytes) {
    Instance& c = instance();
    Lock lock(c.mutex);
    c.budget.setMaxCosts(bytes);
}

void TileCache::enable() {
    Instance& c = instance();
    Lock lock(c.mutex);
    c.enabled = true;
}

void TileCache::disable() {
    Instance& c = instance();
    Lock lock(c.mutex);
    c.enabled = false;
}

void TileCache::statistics(TileCacheStatistics& out) {
    Instance& c = instance();
    Lock lock(c.mutex);
    // Starts from empty totals, since the loops below only add.
    out = TileCacheStatistics();
    out.maxMemory = c.budget.maxCosts();
    // The weak totals overlap the cache totals, because a stored tile is entered in both levels: a
    // lone 4 MB tile in the budget counts 4 MB in `weakLogical` and again in `cacheLogical`.
    for (const auto& entry : c.weakIndex) {
        TilePtr tile = entry.second.tile.lock();
        if (tile) {
            const uint64_t cost = costOf(*tile);
            out.weakLogical += cost;
            out.weakBySource[entry.first.source] += cost;
            out.weakReal += tile->memorySize();
        }
    }
    c.budget.forEach([&out](const TileKey& key, const CachedTile& t) {
        out.cacheLogical += t.cost;
        out.cacheBySource[key.source] += t.cost;
        out.cacheReal += t.tile->memorySize();
    });
}

bool TileCache::reclaimMemory(const char*) {
    return false;
}

}  // namespace imaging
}  // namespace lumo
