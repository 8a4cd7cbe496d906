#pragma once

#include <cstdint>
#include <map>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo {
namespace imaging {

class ImageSource;
class ImageTile;

struct TileCacheStatistics {
    uint64_t maxMemory = 0;
    uint64_t cacheLogical = 0;
    uint64_t weakLogical = 0;
    uint64_t cacheReal = 0;
    uint64_t weakReal = 0;
    std::map<const ImageSource*, uint64_t> cacheBySource;
    std::map<const ImageSource*, uint64_t> weakBySource;
};

// The process-wide cache of computed tiles, keyed by the source's address, the tile's
// rectangle and the source version that produced it. Recently used tiles stay alive within a
// memory budget (512 MiB at first); a weak index beside it finds evicted tiles that someone
// else still holds and puts them back. Every operation is thread-safe; none calls back into a
// source.
class TileCache {
public:
    using TilePtr = lumo::util::SharedPtr<const ImageTile>;

    static void initialize();

    static void storeTile(const TilePtr& tile, const ImageSource* source,
                          const lumo::math::Recti& rect, uint64_t version);
    // Only a tile of exactly `version`.
    static TilePtr findTile(const ImageSource* source, const lumo::math::Recti& rect,
                            uint64_t version);
    static TilePtr findTileAnyVersion(const ImageSource* source, const lumo::math::Recti& rect,
                                      uint64_t* version = nullptr);
    static void touchTile(const ImageSource* source, const lumo::math::Recti& rect);
    static void removeTiles(const ImageSource* source);
    // Empties the budget; tiles held elsewhere stay findable through the weak index.
    static void release();
    static void setMaxMemory(uint64_t bytes);
    static void enable();
    static void disable();
    static void statistics(TileCacheStatistics& out);
    // Nothing to reclaim here: the caller rethrows its allocation failure.
    static bool reclaimMemory(const char* storageTypeName);
};

}  // namespace imaging
}  // namespace lumo
