/*
 * Keeps image tiles under a key of type, zoom and rectangle, within a budget counted in KiB. A
 * stored tile belongs to the cache; users borrow it with lock and give it back with unlock, and a
 * tile with a lock count above zero is not destroyed. Each stored tile gets a rising revision, and
 * a per-type mark says up to which revision tiles are stale. Invalidate only notes a new mark; gc,
 * which unlock also runs, puts it into force and frees stale tiles nobody holds. Loops that may
 * remove entries walk a copy of the map.
 */
#include "plugin/keswick/engine/TileCache.h"

namespace keswick {
namespace {

// True when `a` lies inside `b`, equal rectangles included: the common part of {10, 10, 20, 20}
// and {0, 0, 50, 50} is the first one unchanged. The order of the arguments matters.
bool contained(const lbRect& a, const lbRect& b) {
    lbRect common;
    lbIntersect2(&a, &b, &common);
    return common.x == a.x && common.y == a.y && common.width == a.width &&
           common.height == a.height;
}

// Rounds down, so 1500 bytes count as 1 and a tile under 1024 bytes as 0. Adding and removing must
// both use this function, or the running total drifts.
uint64_t sizeKiB(const lbTile* tile) {
    return (uint64_t)lbGetTileMemSize(tile) / 1024;
}

}  // namespace

// The shifted fields overlap, so different keys can share a hash: x 1 and y 256 set the same bit.
// The map still tells them apart by comparing whole keys.
size_t TileIDHash::operator()(const tileID& id) const {
    // In 32-bit signed arithmetic (shifted as unsigned, which gives the same bits), widened
    // with its sign.
    const uint32_t h = ((uint32_t)id.tileType << 26) | ((uint32_t)id.zoomMode << 24) |
                       ((uint32_t)id.rect.x << 16) | ((uint32_t)id.rect.y << 8) |
                       ((uint32_t)id.rect.width << 4) | (uint32_t)id.rect.height;
    return (size_t)(int64_t)(int32_t)h;
}

TileCache::TileCache(uint64_t capacityKiB) : capacityKiB_(capacityKiB) {
    map_.reserve(100);
}

TileCache::~TileCache() {
    // Frees the tiles nobody holds. Entries still locked are then dropped from the map without
    // their tiles being destroyed.
    close();
    map_.clear();
}

int TileCache::open() {
    return 0;
}

int TileCache::close() {
    // Set first, so that add, remove and invalidate refuse from here on; lock and unlock keep
    // working for tiles still in use.
    readOnly_ = true;
    // removeByForce erases from map_, which would invalidate an iterator over the map itself.
    const Map snapshot = map_;
    for (const auto& [id, entry] : snapshot) {
        if (entry.lockCount < 0) {
            return kInconsistent;
        }
        if (entry.lockCount == 0) {
            const int error = removeByForce(id);
            if (error != 0) {
                return error;
            }
        }
    }
    return 0;
}

bool TileCache::valid(const tileID& id, const tileEntry& e) const {
    // Strictly greater, so revision 0 is never valid, whatever the mark.
    return typeUsable(id.tileType) && e.revision > staleUpTo_[id.tileType];
}

int TileCache::add(const tileID& id, lbTile* tile) {
    if (readOnly_) {
        return kRefused;
    }
    if (!typeUsable(id.tileType) || id.zoomMode == 0 || !tile) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const Map snapshot = map_;
    for (const auto& [key, entry] : snapshot) {
        if (key.tileType != id.tileType || key.zoomMode != id.zoomMode) {
            continue;
        }
        const bool inside = contained(id.rect, key.rect), covers = contained(key.rect, id.rect);
        if (!inside && !covers) {
            continue;
        }
        if (entry.lockCount < 0) {
            return kInconsistent;
        }
        // Equal rectangles count as inside. A valid tile that already covers the new one makes the
        // new one needless; a stale one gives way unless it is locked.
        if (inside) {
            if (valid(key, entry)) {
                return kRefused;
            }
            if (entry.lockCount == 0) {
                const int error = removeByForce(key);
                if (error != 0) {
                    return error;
                }
            }
        } else if (entry.lockCount == 0) {
            const int error = removeByForce(key);
            if (error != 0) {
                return error;
            }
        } else {
            // The new tile covers a smaller one that is still in use. Revision 0 hides it from
            // further locks and lets gc free it after the last unlock.
            map_[key].revision = 0;
        }
        break;
    }
    return addByForce(id, tile);
}

int TileCache::add(const tileID& id, lbTile* tile, uint32_t revision) {
    // `revision` tells how old the caller's data is: with a mark of 7, a tile from revision 7 is
    // refused and one from 8 goes on. An invalidation that gc has not yet put into force does not
    // count here.
    if (typeUsable(id.tileType) && staleUpTo_[id.tileType] >= revision) {
        return kRefused;
    }
    return add(id, tile);
}

int TileCache::add(int32_t type, int32_t zoom, const lbRect& rect, lbTile* tile) {
    if (readOnly_) {
        return kRefused;
    }
    return add(tileID{type, zoom, rect}, tile);
}

int TileCache::add(int32_t type, int32_t zoom, const lbRect& rect, lbTile* tile,
                   uint32_t revision) {
    if (readOnly_) {
        return kRefused;
    }
    if (!typeUsable(type) || zoom == 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    return add(tileID{type, zoom, rect}, tile, revision);
}

// The cache takes the tile over only when this returns 0; after any error it still belongs to the
// caller.
int TileCache::addByForce(const tileID& id, lbTile* tile) {
    if (!typeUsable(id.tileType) || !tile) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const uint64_t size = sizeKiB(tile);
    auto existing = map_.find(id);
    // A tile in use under the same key is never replaced from under its user.
    if (existing != map_.end() && existing->second.lockCount != 0) {
        return kRefused;
    }
    const uint64_t replaced =
        existing != map_.end() && existing->second.tile ? sizeKiB(existing->second.tile) : 0;
    // The replaced tile's share is taken off before the check: 900 used, 100 replaced and 250 new
    // make 1050, too much for a capacity of 1024. The old tile is destroyed only after this check,
    // so a refusal leaves it usable.
    if (usedKiB_ - replaced + size > capacityKiB_) {
        return kFull;
    }
    if (existing != map_.end()) {
        lbDestroyTile(existing->second.tile);
    }
    map_[id] = {(uint32_t)currentRevision_, 0, tile};
    ++currentRevision_;
    usedKiB_ = usedKiB_ - replaced + size;
    return 0;
}

// The tile found may cover more than the rectangle asked for. Each success needs one unlock; on
// failure `*tile` is left untouched.
int TileCache::lock(const tileID& id, lbTile** tile) {
    for (auto& [key, entry] : map_) {
        if (key.tileType == id.tileType && key.zoomMode == id.zoomMode && valid(key, entry) &&
            contained(id.rect, key.rect)) {
            ++entry.lockCount;
            *tile = entry.tile;
            return 0;
        }
    }
    return LB_ERROR_OUT_OF_RANGE;
}

int TileCache::lock(int32_t type, int32_t zoom, const lbRect& rect, lbTile** tile) {
    if (type == 0 || zoom == 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    return lock(tileID{type, zoom, rect}, tile);
}

int TileCache::unlock(const lbTile* tile) {
    int result = LB_ERROR_OUT_OF_RANGE;
    for (auto& [key, entry] : map_) {
        if (entry.tile == tile) {
            if (entry.lockCount > 0) {
                --entry.lockCount;
                result = 0;
            }
            break;
        }
    }
    // May destroy the tile just released if it is stale, so the caller must not use the pointer
    // after unlock.
    gc();
    return result;
}

int TileCache::remove(const tileID& id) {
    if (readOnly_) {
        return kRefused;
    }
    auto found = map_.find(id);
    if (found == map_.end()) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    if (!found->second.tile || found->second.lockCount < 0) {
        return kInconsistent;
    }
    // A locked tile stays in the cache and still counts as success, so that removing a whole type
    // goes on past it.
    if (found->second.lockCount > 0) {
        return 0;
    }
    return removeByForce(id);
}

int TileCache::remove(int32_t type) {
    if (readOnly_) {
        return kRefused;
    }
    int result = 0;
    const Map snapshot = map_;
    for (const auto& [key, entry] : snapshot) {
        if (key.tileType == type) {
            result = remove(key);
            if (result != 0) {
                break;
            }
        }
    }
    gc();
    return result;
}

int TileCache::invalidate(int32_t type) {
    if (readOnly_) {
        return kRefused;
    }
    if (type < 0 || type >= kTypes) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    // Covers what has been stored so far: if the next revision is 8, the mark becomes 7 and the
    // next tile stays valid. Until gc runs, lock still hands out the old tiles.
    pendingStaleUpTo_[type] = (uint32_t)(currentRevision_ - 1);
    return 0;
}

int TileCache::gc() {
    for (int t = 0; t < kTypes; ++t) {
        // Marks only rise, so a tile once stale does not become valid again.
        if (pendingStaleUpTo_[t] > staleUpTo_[t]) {
            staleUpTo_[t] = pendingStaleUpTo_[t];
        }
    }
    int removed = 0;
    const Map snapshot = map_;
    for (const auto& [key, entry] : snapshot) {
        // A stale tile in use is passed over here; the unlock that releases it runs gc again.
        if (entry.revision <= staleUpTo_[key.tileType] && entry.lockCount == 0) {
            removeByForce(key);
            ++removed;
        }
    }
    return removed;
}

// Does not look at the lock count; callers must have made sure that nobody holds the tile.
int TileCache::removeByForce(const tileID& id) {
    auto found = map_.find(id);
    if (found == map_.end()) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    lbTile* tile = found->second.tile;
    map_.erase(found);
    if (!tile) {
        return 0;
    }
    // The size is read from the tile itself, so this must come before the tile is destroyed.
    usedKiB_ -= sizeKiB(tile);
    return lbDestroyTile(tile);
}

}  // namespace keswick
