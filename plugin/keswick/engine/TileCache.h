// A cache of working tiles keyed by tile type, zoom mode and rectangle, so that a later
// request for the same or a smaller region at the same zoom can reuse a tile: entries
// carry a revision and a lock count, are invalidated per type by revision, and together
// take at most a capacity in KiB. Not safe for concurrent writers; lookups from several
// threads are safe only while it is read-only and unchanged.
#ifndef PLUGIN_KESWICK_ENGINE_TILECACHE_H
#define PLUGIN_KESWICK_ENGINE_TILECACHE_H

#include <cstdint>
#include <unordered_map>

#include "classic/tile/lbTile.h"

namespace keswick {

struct tileID {
    int32_t tileType;  // 1 to 4; 0 is refused
    int32_t zoomMode;  // 1 full resolution; 0 is refused
    lbRect rect;
    bool operator==(const tileID& o) const {
        return tileType == o.tileType && zoomMode == o.zoomMode && rect.x == o.rect.x &&
               rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height;
    }
};

struct tileEntry {
    uint32_t revision;
    int32_t lockCount;
    lbTile* tile;  // owned while the entry exists
};

struct TileIDHash {
    size_t operator()(const tileID& id) const;
};

class TileCache {
public:
    enum { kRefused = 1, kInconsistent = 2, kFull = 4, kTypes = 5 };

    explicit TileCache(uint64_t capacityKiB);
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    int open();
    // Read-only from now; every unlocked entry goes with its tile.
    int close();
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    int32_t getCurrentRevision() const { return currentRevision_; }

    // 0 when stored (the cache then owns the tile); 1 read-only or already covered by a
    // valid tile, 2 for an inconsistent entry, 4 beyond the capacity; the caller keeps
    // the tile on any refusal.
    int add(const tileID& id, lbTile* tile);
    // Only for a tile computed from data valid at `revision`.
    int add(const tileID& id, lbTile* tile, uint32_t revision);
    int add(int32_t type, int32_t zoom, const lbRect& rect, lbTile* tile);
    int add(int32_t type, int32_t zoom, const lbRect& rect, lbTile* tile, uint32_t revision);
    int addByForce(const tileID& id, lbTile* tile);
    // A valid tile of the id's type and zoom whose rectangle holds the id's; 515 for none.
    int lock(const tileID& id, lbTile** tile);
    int lock(int32_t type, int32_t zoom, const lbRect& rect, lbTile** tile);
    int unlock(const lbTile* tile);
    int remove(const tileID& id);
    int remove(int32_t type);
    int invalidate(int32_t type);
    // Applies pending invalidations and drops stale unlocked entries; how many went.
    int gc();
    int removeByForce(const tileID& id);

    uint64_t usedKiB() const { return usedKiB_; }
    size_t size() const { return map_.size(); }

private:
    using Map = std::unordered_map<tileID, tileEntry, TileIDHash>;
    bool valid(const tileID& id, const tileEntry& e) const;
    static bool typeUsable(int32_t type) { return type > 0 && type < kTypes; }

    Map map_;
    uint64_t capacityKiB_;
    uint64_t usedKiB_ = 0;
    int32_t currentRevision_ = 1;
    uint32_t staleUpTo_[kTypes] = {};
    uint32_t pendingStaleUpTo_[kTypes] = {};
    bool readOnly_ = false;
};

}  // namespace keswick

#endif
