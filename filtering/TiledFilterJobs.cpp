/*
 * Runs the computation jobs that fill the output tiles of a tiled filter. compute() asks the
 * shared output tile whether there is work left, gets the preprocessing result and passes the
 * destination to computeTile(). There the subtile job fetches one set of source tiles and the tile
 * job one set per sub-item before the task is called. Jobs of one output tile meet in its
 * TiledOutputTile, whose mutex guards the choice between the cached and the computed tile.
 */
#include "filtering/TiledFilterJobs.h"

#include <stdexcept>
#include <typeinfo>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "filtering/JobKeys.h"
#include "imaging/TileCache.h"

namespace lumo {
namespace filtering {

using imaging::ImageTile;
using lumo::math::Recti;
using lumo::text::FastString;
using lumo::util::SharedPtr;

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

// The cache is searched once, by the first caller, while the lock is held. Searching again in a
// later job could find a tile meanwhile and skip a part that the earlier jobs count on.
bool TiledOutputTile::mustCompute() {
    Lock lock(_mutex);
    if (_state == Undecided) {
        _cached = imaging::TileCache::findTile(_source, _rect, _version);
        _state = _cached ? Cached : Computed;
    }
    return _state == Computed;
}

// Every state but Cached yields the job's own tile, Undecided included, so ask only after the jobs
// have run.
SharedPtr<const ImageTile> TiledOutputTile::result() const {
    Lock lock(_mutex);
    return _state == Cached ? _cached : SharedPtr<const ImageTile>(_tile);
}

TiledFilterJob::TiledFilterJob() {
    setKindTag(FastString<char>("TFlt", lumo::text::MrmStatic));
}

bool TiledFilterJob::compute() {
    if (!dstTile->mustCompute()) {
        return true;
    }
    SharedPtr<ImageTile> destination = dstTile->tile();
    // destination is a local copy of the pointer: a task must write into the tile it points to, as
    // another tile put there would not reach dstTile. Without a getter the task receives an empty
    // preprocessing result.
    computeTile(destination, preprocess ? preprocess() : PreprocessDataPtr());
    if (!destination || !destination->valid()) {
        LUMO_FAIL("dstTile && dstTile->valid()");
        throw std::runtime_error("TiledFilterJob::compute() invalid result tile!");
    }
    return true;
}

// Jobs with the same task compare as equal here. The cast is unchecked, so other must be a
// TiledFilterJob too.
int TiledFilterJob::compareKeys(const imaging::ImageSourceJob& other) const {
    return compareAddresses(task.get(), static_cast<const TiledFilterJob&>(other).task.get());
}

FastString<char> TiledFilterJob::describe(const char* kind) const {
    const TiledFilter::TaskInfo::SubItem& item = task->info();
    // Moves the rectangle to image coordinates: dstRect starting at (8, 8) in the tile at (512, 0)
    // is printed as (520, 8). A tile job also shows its first sub-item only.
    const Recti rect = item.dstRect + item.tileOrigin;
    const uint64_t address = reinterpret_cast<uintptr_t>(item.owner);
    return (lumo::text::FormatStream("%*: ((%*)@%*,%*) (%*, %*, %*, %*)") % kind %
            (item.owner ? typeid(*item.owner).name() : "null") % lumo::text::itostr(address, 16) %
            version % rect.mins.x % rect.mins.y % rect.width() % rect.height())
        .string();
}

// Slot i of the result belongs to source i. An unset getter leaves its slot empty, which is an
// error only if the sub-item uses that source.
TiledFilter::SourceTiles TiledFilterJob::fetch(const std::vector<imaging::TileGetter>& getters,
                                               const TiledFilter::TaskInfo::SubItem& item) {
    TiledFilter::SourceTiles tiles(getters.size());
    for (size_t i = 0; i < getters.size(); ++i) {
        if (getters[i]) {
            tiles[i] = getters[i]();
        }
        if (i < item.sources.size() && item.sources[i].used && !tiles[i]) {
            LUMO_FAIL("tile");
            throw std::runtime_error("TiledFilterJob::compute() invalid input tile!");
        }
    }
    return tiles;
}

uint64_t TiledFilterSubtileJob::memorySize() const {
    if (!dstTile) {
        return 0;
    }
    LUMO_ASSERT(task);
    const Recti& rect = task->info().dstRect;
    // The sub-tile is charged its part of the tile's area: 64x32 in a 128x128 layout is 2048 /
    // 16384, an eighth of the memory.
    const float share = float(rect.width()) * float(rect.height()) /
                        (float(layout.tileSize.x) * float(layout.tileSize.y));
    return static_cast<uint64_t>(float(dstTile->tile()->memorySize()) * share);
}

FastString<char> TiledFilterSubtileJob::description() const {
    return describe("TiledFilterSubtileJob");
}

void TiledFilterSubtileJob::computeTile(SharedPtr<ImageTile>& destination,
                                        const PreprocessDataPtr& preprocessData) {
    const TiledFilter::SourceTiles tiles = fetch(sources, task->info());
    task->compute(destination, tiles, filterData, preprocessData);
}

uint64_t TiledFilterTileJob::memorySize() const {
    if (!dstTile) {
        return 0;
    }
    LUMO_ASSERT(task);
    return dstTile->tile()->memorySize();
}

FastString<char> TiledFilterTileJob::description() const {
    return describe("TiledFilterTileJob");
}

void TiledFilterTileJob::computeTile(SharedPtr<ImageTile>& destination,
                                     const PreprocessDataPtr& preprocessData) {
    std::vector<TiledFilter::SourceTiles> tiles;
    // The outer index is the sub-item, so sources must be in the order of the task's sub-items.
    for (size_t k = 0; k < sources.size(); ++k) {
        tiles.push_back(fetch(sources[k], task->info(k)));
    }
    task->compute(destination, tiles, filterData, preprocessData);
}

}  // namespace filtering
}  // namespace lumo
