#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "plugin/pellow/src/filtermodule/lumoHostInterface.h"

// One cached image of a filter call, keyed by the call's preview reduction and
// rectangle. The cache owns the image while the entry is in it.
struct TileCacheEntry {
    int32_t scaleDenominator = 0;
    int32_t y = 0;
    int32_t x = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t lastUse = 0;
    _lumoImage* image = nullptr;

    TileCacheEntry() = default;
    TileCacheEntry(int32_t denominator, const lumoRect& rect)
        : scaleDenominator(denominator),
          y(rect.y),
          x(rect.x),
          width(rect.width),
          height(rect.height) {}
    virtual ~TileCacheEntry() = default;
    TileCacheEntry(const TileCacheEntry&) = default;
    TileCacheEntry& operator=(const TileCacheEntry&) = default;

    virtual void release(lumoHostInterface* host) const { host->imageRelease(image); }
};

// The pre-processed image of a call's region.
struct TileCacheEntryPrep : TileCacheEntry {
    using TileCacheEntry::TileCacheEntry;
};

// The local-structure-contrast plane of a call's region.
struct TileCacheEntryLSC : TileCacheEntry {
    using TileCacheEntry::TileCacheEntry;
};

struct lessTileCacheEntry {
    bool operator()(const TileCacheEntry& a, const TileCacheEntry& b) const {
        return std::tie(a.scaleDenominator, a.y, a.x, a.width, a.height) <
               std::tie(b.scaleDenominator, b.y, b.x, b.width, b.height);
    }
};

// A few images trimmed by least recent use: an insert into a full cache first keeps
// only the `keepCount` most recently inserted or found entries. Used from the
// filter's calling thread only; a found image is borrowed until the call ends.
template <class Entry>
class TileCache {
public:
    explicit TileCache(lumoHostInterface* host) : hostInterface(host) {}
    ~TileCache() { reset(); }
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    // On a hit fills `key`'s image, makes the entry the most recent and returns true;
    // on a miss leaves `key` as it was.
    bool find(Entry& key) {
        auto it = entrySet.find(key);
        if (it == entrySet.end()) {
            return false;
        }
        key.image = it->image;
        key.lastUse = useCounter++;
        entrySet.erase(it);
        entrySet.insert(key);
        return true;
    }

    // `entry`'s key must be new (a miss of find just before).
    void insert(Entry& entry) {
        if (int32_t(entrySet.size()) >= capacity) {
            cleanup();
        }
        entry.lastUse = useCounter++;
        entrySet.insert(entry);
    }

    void cleanup() {
        const int32_t n = int32_t(entrySet.size());
        if (n <= keepCount) {
            return;
        }
        std::vector<int32_t> stamps;
        stamps.reserve(entrySet.size());
        for (const Entry& e : entrySet) {
            stamps.push_back(e.lastUse);
        }
        std::sort(stamps.begin(), stamps.end());
        const int32_t threshold = stamps[n - keepCount - 1];
        for (auto it = entrySet.begin(); it != entrySet.end();) {
            if (it->lastUse <= threshold) {
                it->release(hostInterface);
                it = entrySet.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Invalid limits (keep negative, capacity below 1, keep not below capacity) are
    // ignored.
    void resize_cache(int32_t newCapacity, int32_t newKeep) {
        if (newKeep < 0 || newCapacity < 1 || newKeep >= newCapacity) {
            return;
        }
        keepCount = newKeep;
        if (int32_t(entrySet.size()) > newKeep) {
            cleanup();
        }
        capacity = newCapacity;
    }

    // Releases every image; the limits stay.
    void reset() {
        for (const Entry& e : entrySet) {
            e.release(hostInterface);
        }
        entrySet.clear();
    }

    int32_t size() const { return int32_t(entrySet.size()); }
    int32_t limit() const { return capacity; }

    // The pattern of every caller: a region above this many pixels at any reduction
    // but 1:8 switches the cache to one entry.
    static constexpr int64_t kLargeRegion = 300000;
    void insertComputed(Entry& entry, const lumoRect& rect, int32_t scaleDenominator) {
        if (int64_t(rect.width) * rect.height > kLargeRegion && scaleDenominator != 8) {
            resize_cache(1, 0);
        }
        insert(entry);
    }

private:
    lumoHostInterface* hostInterface;
    std::set<Entry, lessTileCacheEntry> entrySet;
    int32_t capacity = 40;
    int32_t keepCount = 30;
    int32_t useCounter = 0;
};
