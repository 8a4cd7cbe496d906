/*
 * Implements an image as a rectangle of a tiled source, translating between two coordinate
 * systems. Pixel rectangles are moved by _subrect.mins and tile positions by tileOffset(), then
 * the call goes to the source; the tile layout and tile rectangles coming back are moved the other
 * way. Raw pixel data and single tiles are first wrapped in a SimpleImageSource, so the rest of
 * the code deals with sources alone. New objects leave through handOut(), which ties an optional
 * callback to their release.
 */
#include "imaging/Image.h"

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/SimpleImageSource.h"

namespace lumo {
namespace imaging {

using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::Function0;
using lumo::util::SharedPtr;

Image::Image(const SharedPtr<ImageSource>& source, const Recti& subrect)
    : _source(source), _subrect(subrect) {}

// Without a callback the plain pointer is enough. With one, a count is made whose release function
// runs the callback and then deletes the image, so nothing else may delete it.
Image::Ptr Image::handOut(Image* image, const Function0<void>& onRelease) {
    if (!onRelease) {
        return Ptr(image);
    }
    lumo::util::SharedPtrCount* count =
        new lumo::util::SharedPtrCount(Function0<void>([image, onRelease] {
            onRelease();
            delete image;
        }));
    Ptr result(image, count);
    // Drops the creator's own reference, leaving `result` as the owner. This has to follow the
    // construction of `result`, or the count could reach zero and delete the image early.
    lumo::util::SharedPtrCount::releaseRef(count);
    return result;
}

Image::Ptr Image::create(const SharedPtr<ImageSource>& source) {
    return handOut(new Image(source, Recti(source->size())), Function0<void>());
}

Image::Ptr Image::create(const SharedPtr<ImageData<uint8_t, 4>>& data) {
    return create(SimpleImageSource::create(data).static_cast_to<ImageSource>());
}

Image::Ptr Image::create(const SharedPtr<ImageData<uint16_t, 4>>& data) {
    return create(SimpleImageSource::create(data).static_cast_to<ImageSource>());
}

Image::Ptr Image::create(const SharedPtr<ImageData<uint8_t, 3>>& data) {
    return create(SimpleImageSource::create(data).static_cast_to<ImageSource>());
}

Image::Ptr Image::create(const SharedPtr<ImageData<uint16_t, 3>>& data) {
    return create(SimpleImageSource::create(data).static_cast_to<ImageSource>());
}

Image::Ptr Image::create(const SharedPtr<const ImageTile>& tile) {
    return create(SimpleImageSource::create(tile).static_cast_to<ImageSource>());
}

// Bounds are tested in this image's coordinates, then the rectangle is moved into the source's:
// with _subrect starting at (100, 50), a rect from (10, 20) to (60, 70) becomes (110, 70) to (160,
// 120). A sub-image of a sub-image therefore refers directly to the source, not to its parent.
Recti Image::checkedSubrect(const Recti& rect) const {
    if (rect.mins.x < 0) {
        LUMO_FAIL("rect.xmin() >= 0");
    }
    if (rect.maxs.x > _subrect.width()) {
        LUMO_FAIL("rect.xmax() <= _subrect.width()");
    }
    if (rect.mins.y < 0) {
        LUMO_FAIL("rect.ymin() >= 0");
    }
    if (rect.maxs.y > _subrect.height()) {
        LUMO_FAIL("rect.ymax() <= _subrect.height()");
    }
    return rect + _subrect.mins;
}

Image::Ptr Image::subImage(const Recti& rect) const {
    return handOut(new Image(_source, checkedSubrect(rect)), Function0<void>());
}

Image::Ptr Image::subImage(const Recti& rect, const Function0<void>& onRelease) const {
    return handOut(new Image(_source, checkedSubrect(rect)), onRelease);
}

// Counts the whole source tiles left of and above the image: with origin 0 and tiles 256 wide, an
// image starting at x = 300 has offset 1.
Vec2i Image::tileOffset() const {
    const TileLayout layout = _source->tileLayout();
    // Truncating division, as the grid is only ever moved by whole tiles from its origin.
    return Vec2i((_subrect.mins.x - layout.origin.x) / layout.tileSize.x,
                 (_subrect.mins.y - layout.origin.y) / layout.tileSize.y);
}

// For that image at x = 300 the origin is 0 + 1 * 256 - 300 = -44. If it is 500 wide, the last
// argument is 500 + 44 = 544, the distance from that origin to the right edge.
TileLayout Image::tileLayout() const {
    const TileLayout layout = _source->tileLayout();
    const Vec2i offset = tileOffset();
    const Vec2i origin(layout.origin.x + offset.x * layout.tileSize.x - _subrect.mins.x,
                       layout.origin.y + offset.y * layout.tileSize.y - _subrect.mins.y);
    return TileLayout(size(), layout.tileSize, origin, size() - origin);
}

SharedPtr<const ImageTile> Image::getTile(int column, int row, bool fast_fallback,
                                          uint64_t* version,
                                          const HandleCallback& handleCallback) const {
    const Vec2i offset = tileOffset();
    return _source->getTile(column + offset.x, row + offset.y, fast_fallback, version,
                            handleCallback);
}

void Image::getTiles(const TileCoordinateSet& coordinates, TileArray& tiles, bool fast_fallback,
                     VersionArray* versions, const HandleCallback& handleCallback) const {
    const Vec2i offset = tileOffset();
    if (offset == Vec2i(0, 0)) {
        _source->getTiles(tiles, coordinates, fast_fallback, versions, handleCallback);
        return;
    }
    TileCoordinateSet shifted;
    for (const Vec2i& pos : coordinates) {
        shifted.insert(pos + offset);
    }
    TileArray sourceTiles;
    VersionArray sourceVersions;
    _source->getTiles(sourceTiles, shifted, fast_fallback, &sourceVersions, handleCallback);
    const Vec2i count = tileLayout().tileCount;
    tiles = TileArray(count.x, count.y);
    if (versions) {
        *versions = VersionArray(count.x, count.y);
    }
    for (const Vec2i& pos : coordinates) {
        const Vec2i at = pos + offset;
        // Both positions are checked, `pos` against this image's grid and `at` against the array
        // the source returned. A position failing either is left out without a report.
        if (pos.x < 0 || pos.y < 0 || pos.x >= count.x || pos.y >= count.y || at.x < 0 ||
            at.y < 0 || uint64_t(at.x) >= sourceTiles.columns() ||
            uint64_t(at.y) >= sourceTiles.rows()) {
            continue;
        }
        tiles(pos.x, pos.y) = sourceTiles(at.x, at.y);
        if (versions && uint64_t(at.x) < sourceVersions.columns() &&
            uint64_t(at.y) < sourceVersions.rows()) {
            (*versions)(pos.x, pos.y) = sourceVersions(at.x, at.y);
        }
    }
}

SharedPtr<RequestHandle> Image::requestTiles(
    const TileCoordinateSet& tiles,
    const SharedPtr<lumo::thread::JobScoreFunction>& scoreFunction,
    const TileCallback& tileCallback, const ProgressCallback& progressCallback) const {
    const Vec2i offset = tileOffset();
    TileCoordinateSet shifted;
    for (const Vec2i& pos : tiles) {
        shifted.insert(pos + offset);
    }
    return _source->requestTiles(shifted, scoreFunction, tileCallback, progressCallback);
}

// Can start below zero: column 0 of an image at x = 300 is source column 1, whose 256 to 512
// becomes -44 to 212.
Recti Image::tileRect(int column, int row) const {
    const Vec2i offset = tileOffset();
    return _source->tileRect(column + offset.x, row + offset.y) - _subrect.mins;
}

SharedPtr<const ImageTile> Image::createTileFromRegion(const Recti& rect, bool fast_fallback,
                                                       const HandleCallback& handleCallback) const {
    return _source->createTileFromRegion(rect + _subrect.mins, fast_fallback, handleCallback);
}

TileGetter Image::createComputationJobs(int column, int row, DependentJobList& jobs,
                                        JobSet& existingJobs) const {
    const Vec2i offset = tileOffset();
    return _source->createComputationJobs(column + offset.x, row + offset.y, jobs, existingJobs);
}

// Keeps order and duplicates, so entry i of the result belongs to entry i of the input.
std::vector<Vec2i> Image::moved(const std::vector<Vec2i>& tiles) const {
    const Vec2i offset = tileOffset();
    std::vector<Vec2i> result;
    result.reserve(tiles.size());
    for (const Vec2i& pos : tiles) {
        result.push_back(pos + offset);
    }
    return result;
}

std::vector<TileGetter> Image::createJobsForTiles(const std::vector<Vec2i>& tiles,
                                                  DependentJobList& jobs, JobSet& existingJobs,
                                                  uint64_t expected, bool* outdated) const {
    std::vector<TileGetter> getters;
    if (!outdated) {
        LUMO_FAIL("outdated != 0");
        return getters;
    }
    *outdated = expected != _source->version();
    // Decided before any job is made, so a stale request leaves `jobs` untouched and returns no
    // getters.
    if (*outdated) {
        return getters;
    }
    // The source's grid, not this image's, since moved() yields source positions.
    const Vec2i count = _source->tileLayout().tileCount;
    for (const Vec2i& pos : moved(tiles)) {
        // A tile outside is reported and skipped, so the result can be shorter than `tiles` and
        // later getters move up.
        if (pos.x < 0 || pos.y < 0 || pos.x >= count.x || pos.y >= count.y) {
            LUMO_FAIL("false");
            continue;
        }
        DependentJobList created;
        getters.push_back(_source->createComputationJobs(pos.x, pos.y, created, existingJobs));
        jobs.insert(created.begin(), created.end());
    }
    return getters;
}

std::vector<TileGetter> Image::createJobsForTilesLocked(const std::vector<Vec2i>& tiles,
                                                        DependentJobList& jobs,
                                                        JobSet& existingJobs, uint64_t expected,
                                                        bool* outdated) const {
    if (!outdated) {
        LUMO_FAIL("outdated != 0");
        return std::vector<TileGetter>();
    }
    // The version check is left to the source, which receives `expected` and `outdated`; only the
    // null pointer is handled here.
    return _source->createJobs(moved(tiles), jobs, existingJobs, expected, outdated);
}

}  // namespace imaging
}  // namespace lumo
