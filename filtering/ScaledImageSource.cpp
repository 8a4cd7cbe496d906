/*
 * Produces a reduced copy of an image tile by tile, either on demand through ScaledImageSource or
 * at once through scaleImage(). Both map an output tile back to its footprint in the input,
 * collect the input tiles under it and reduce them into one new tile. On demand, getTiles()
 * answers from the tile cache first and computes only what is missing, while
 * createComputationJobs() plans a scale job whose dependencies are the input tiles' jobs. When
 * size and tile size equal the input's, no reduction runs and the input's tiles are handed on.
 */
#include "filtering/ScaledImageSource.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "imaging/ImageScalingOps.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TileCache.h"
#include "imaging/TilingImageSource.h"

namespace lumo {
namespace filtering {

using lumo::imaging::Image;
using lumo::imaging::ImageSource;
using lumo::imaging::ImageTile;
using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::imaging::TileArray;
using lumo::imaging::TileCache;
using lumo::imaging::TileCoordinateSet;
using lumo::imaging::TileGetter;
using lumo::imaging::TileGetterArray;
using lumo::imaging::TileLayout;
using lumo::imaging::TileNotifyJob;
using lumo::imaging::VersionArray;
using lumo::math::Vec2i;
using lumo::text::FastString;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;

namespace {

const char* const kLabel = "ScaledImageSource";

FastString<char> label() {
    return FastString<char>(kLabel, lumo::text::MrmStatic);
}

// The input tiles read as PF, reduced into the result tile written as PF.
template <RawPixelFormat PF>
void reduceTiles(const TileGetterArray& sourceTiles, const lumo::math::Recti& sourceRect,
                 ImageTile& result) {
    using T = lumo::imaging::SampleOf<PF>;
    constexpr int N = static_cast<int>(lumo::imaging::PixelFormatTraits<PF>::channels);
    // One entry per input tile, so the reduction can read across tile borders without first
    // joining the tiles into one buffer.
    lumo::imaging::ImageGrid<T, N> src(sourceTiles.columns(), sourceTiles.rows());
    for (uint64_t i = 0; i < sourceTiles.columns(); ++i) {
        for (uint64_t j = 0; j < sourceTiles.rows(); ++j) {
            // The getter is called only now, when the input jobs have run. An empty getter gives a
            // null tile, which fails the check below like a failed job.
            const SharedPtr<const ImageTile> tile =
                sourceTiles(i, j) ? sourceTiles(i, j)() : SharedPtr<const ImageTile>();
            // A failed input job leaves no tile; the reduction must not run without it.
            if (!tile || !tile->valid()) {
                throw std::runtime_error(
                    "ScaledImageSource::TileScaleJob::compute() invalid input tile!");
            }
            src(i, j) = tile->getStorage<RawImageStorage>()->getData<PF>();
        }
    }
    lumo::imaging::ImageGrid<T, N> dst(1, 1);
    // The output is a grid of a single tile, and the target rectangle below is that whole tile.
    dst(0, 0) = result.getTargetStorage<RawImageStorage>()->lockedGetDataTarget<PF>();
    lumo::imaging::reduceImage(src, sourceRect, dst,
                               lumo::math::Recti(0, 0, result.width(), result.height()));
}

// The formats the reduction reads and writes as they are.
constexpr RawPixelFormat kScalableFormats[20] = {
    lumo::imaging::PfR8,     lumo::imaging::PfR16,    lumo::imaging::PfR16F,
    lumo::imaging::PfR32F,   lumo::imaging::PfL8,     lumo::imaging::PfL16,
    lumo::imaging::PfL16F,   lumo::imaging::PfL32,    lumo::imaging::PfL32F,
    lumo::imaging::PfRGB8,   lumo::imaging::PfRGB16,  lumo::imaging::PfRGB16F,
    lumo::imaging::PfRGB32,  lumo::imaging::PfRGB32F, lumo::imaging::PfRGBA8,
    lumo::imaging::PfBGRA8,  lumo::imaging::PfRGBA16, lumo::imaging::PfRGBA16F,
    lumo::imaging::PfRGBA32, lumo::imaging::PfRGBA32F};

void reduceTilesOfFormat(RawPixelFormat format, const TileGetterArray& sourceTiles,
                         const lumo::math::Recti& sourceRect, ImageTile& result) {
    // Turns the run-time format into a template argument: the lambda runs with the tag of the
    // matching list entry.
    const bool listed = lumo::imaging::visitFormat<kScalableFormats>(format, [&](auto tag) {
        reduceTiles<decltype(tag)::value>(sourceTiles, sourceRect, result);
    });
    if (!listed) {
        // Every other format is read and written through RGBA float views, which convert.
        LUMO_FAIL("scalable pixel format");
        reduceTiles<lumo::imaging::PfRGBA32F>(sourceTiles, sourceRect, result);
    }
}

// The input tiles under a footprint: the grid from tile `first` on, the tiles listed, and the
// footprint relative to the top-left pixel of tile `first`.
struct FootprintTiles {
    Vec2i first;
    Vec2i size;
    // Tile coordinates of the input; subtracting `first` gives the place in a getter grid.
    std::vector<Vec2i> tiles;
    lumo::math::Recti relative;
};

// With input tiles of 256 x 256 from (0, 0) on, the footprint (300, 0) to (700, 200) touches
// columns 1 and 2 of row 0. That gives first (1, 0), size (2, 1) and the relative rectangle (44,
// 0) to (444, 200).
FootprintTiles footprintTilesOf(const TileLayout& inputLayout, const lumo::math::Recti& footprint) {
    FootprintTiles grid;
    inputLayout.tilesInRect(footprint, grid.tiles, false);
    Vec2i mins(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    Vec2i maxs(0, 0);
    for (const Vec2i& pos : grid.tiles) {
        for (int axis = 0; axis < 2; ++axis) {
            mins[axis] = std::min(mins[axis], pos[axis]);
            maxs[axis] = std::max(maxs[axis], pos[axis]);
        }
    }
    // Without tiles the start values of mins and maxs are still in place and would make a
    // meaningless size, so an empty footprint gets an empty grid.
    grid.first = grid.tiles.empty() ? Vec2i(0, 0) : mins;
    grid.size = grid.tiles.empty() ? Vec2i(0, 0) : maxs - mins + Vec2i(1, 1);
    // The tiles must fill their bounding grid: a hole would leave an empty getter, on which
    // reduceTiles() throws.
    LUMO_ASSERT(grid.tiles.size() == size_t(grid.size.x) * size_t(grid.size.y));
    grid.relative = footprint - inputLayout.tileRect(grid.first.x, grid.first.y).mins;
    return grid;
}

// A new tile of `size` reduced from the footprint `sourceRect` of the grid's tiles.
SharedPtr<ImageTile> reducedTile(const Vec2i& size, RawPixelFormat format,
                                 const lumo::imaging::DrawParameters& drawParameters,
                                 const TileGetterArray& sourceTiles,
                                 const lumo::math::Recti& sourceRect) {
    if (size.x > sourceRect.width() || size.y > sourceRect.height()) {
        // The reduction cannot enlarge: a tile it would leave unwritten is no result.
        throw std::runtime_error("ScaledImageSource::TileScaleJob::compute() cannot enlarge!");
    }
    const SharedPtr<ImageTile> tile = ImageTile::create(size, format, drawParameters);
    reduceTilesOfFormat(format, sourceTiles, sourceRect, *tile);
    return tile;
}

// The smallest integer rectangle of the input holding the exact preimage of `rect`.
lumo::math::Recti footprintOf(const lumo::math::Recti& rect, const double scale[2],
                              const Vec2i& inputSize) {
    // Rounds outwards, so input pixels only partly under the tile are included and neighbouring
    // footprints may share pixels. For 1000 pixels reduced to 300 the scale is 0.3, and output 100
    // to 200 maps to 333.3 and 666.7, so to input 333 to 667.
    lumo::math::Recti f;
    for (int axis = 0; axis < 2; ++axis) {
        f.mins[axis] = static_cast<int>(std::floor(double(rect.mins[axis]) / scale[axis]));
        f.maxs[axis] = static_cast<int>(std::ceil(double(rect.maxs[axis]) / scale[axis]));
        f.mins[axis] = std::max(f.mins[axis], 0);
        // Rounding up can pass the input's end, also when the division is inexact by a tiny
        // amount, so both ends are cut to the image.
        f.maxs[axis] = std::min(f.maxs[axis], inputSize[axis]);
    }
    return f;
}

// Output size over input size, so at most 1 for a reduction; footprintOf() divides by it to get
// back to the input.
void scaleOf(const Vec2i& target, const Vec2i& input, double scale[2]) {
    for (int axis = 0; axis < 2; ++axis) {
        scale[axis] = input[axis] > 0 ? double(target[axis]) / double(input[axis]) : 0.0;
    }
}

}  // namespace

ScaledImageSource::ScaledImageSource(const Image::Ptr& source, const Vec2i& scaledSize,
                                     const Vec2i& tileSize)
    : ImageSource(scaledSize, source->pixelFormat()), _source(source), _scaledSize(scaledSize) {
    const Vec2i inputSize = source->size();
    LUMO_ASSERT(scaledSize.x <= inputSize.x);
    LUMO_ASSERT(scaledSize.y <= inputSize.y);
    // Equal size alone is not enough: a tile can be handed on unchanged only if the same column
    // and row mean the same rectangle in both images.
    _passThrough = inputSize == scaledSize && source->tileLayout().tileSize == tileSize;
    _layout = TileLayout(scaledSize, tileSize, Vec2i(0, 0), scaledSize);
    scaleOf(scaledSize, inputSize, _scale);
    // getTiles() subtracts this from the versions of tiles handed through.
    _sourceBaseVersion = source->version();
}

SharedPtr<ScaledImageSource> ScaledImageSource::create(const Image::Ptr& source,
                                                       const Vec2i& scaledSize,
                                                       const Vec2i& tileSize) {
    // The call of selfRef() also connects the new source to the input's invalidations, so an
    // object made without it would not hear of changes there.
    return (new ScaledImageSource(source, scaledSize, tileSize))
        ->selfRef()
        .static_cast_to<ScaledImageSource>();
}

ScaledImageSource::~ScaledImageSource() {
    if (_sourceConnection.connected()) {
        _sourceConnection.disconnect();
    }
}

SharedPtr<ImageSource> ScaledImageSource::selfRef() {
    const SharedPtr<ImageSource> self = ImageSource::selfRef();
    // selfRef() is called again whenever a reference is needed, but the connection must be made
    // once: a second slot would add this source twice to each list.
    if (_self.isNull()) {
        _self = self;
        // Every invalidation of the input reaches this source too. The slot holds only the weak
        // reference, so an emission racing with the destruction finds nothing to add.
        const lumo::util::WeakSharedPtr<ImageSource> weak = _self;
        _sourceConnection = _source->source()->dependents().connect(
            lumo::util::Function1<void, lumo::imaging::ImageSourceList*>(
                [weak](lumo::imaging::ImageSourceList* list) {
                    const SharedPtr<ImageSource> scaled = weak.lock();
                    if (scaled) {
                        list->push_back(scaled);
                    }
                }));
    }
    return self;
}

TileLayout ScaledImageSource::tileLayout() const {
    // In pass-through the input's own layout applies, since tile coordinates go to the input
    // unchanged.
    return _passThrough ? _source->tileLayout() : _layout;
}

void ScaledImageSource::collectInputSources(lumo::imaging::ImageSourceList& inputs) {
    inputs.push_back(_source->source());
}

lumo::math::Recti ScaledImageSource::footprint(const Recti& rect) const {
    return footprintOf(rect, _scale, _source->size());
}

void ScaledImageSource::getTiles(TileArray& tiles, const TileCoordinateSet& coordinates,
                                 bool fast_fallback, VersionArray* versions,
                                 const lumo::imaging::HandleCallback& handleCallback) {
    const Vec2i count = tileLayout().tileCount;
    tiles = TileArray(count.x, count.y);
    if (versions) {
        *versions = VersionArray(count.x, count.y);
    }
    // Read once, so that all requested tiles are compared with the same version even if the source
    // is invalidated during the loop.
    const uint64_t current = version();
    TileCoordinateSet missing;
    for (const Vec2i& pos : coordinates) {
        // A bad coordinate is logged and skipped; the other tiles of the request are still served.
        if (pos.x < 0 || pos.y < 0 || pos.x >= count.x || pos.y >= count.y) {
            LUMO_LOGF(ERROR, "Requested tile(%*,%*) out of bounds(%*,%*).") % pos.x % pos.y %
                count.x % count.y;
            continue;
        }
        uint64_t cachedVersion = 0;
        const SharedPtr<const ImageTile> cached =
            TileCache::findTileAnyVersion(this, tileRect(pos.x, pos.y), &cachedVersion);
        // With fast_fallback whatever the cache holds is taken, an outdated tile or none at all,
        // and nothing enters `missing`, so the call returns without computing. Otherwise only a
        // tile of exactly the current version counts.
        if (fast_fallback || (cached && cachedVersion == current)) {
            tiles(pos.x, pos.y) = cached;
            if (versions && cached) {
                (*versions)(pos.x, pos.y) = cachedVersion;
            }
        } else {
            missing.insert(pos);
        }
    }
    if (missing.empty()) {
        return;
    }
    TileArray computed;
    VersionArray computedVersions;
    VersionArray* wanted = versions ? &computedVersions : nullptr;
    if (_passThrough) {
        _source->getTiles(missing, computed, false, wanted, handleCallback);
    } else {
        // The qualified name calls the base class version; an unqualified call would come back to
        // this override.
        ImageSource::getTiles(computed, missing, false, wanted, handleCallback);
    }
    for (const Vec2i& pos : missing) {
        // The computed array may be smaller than the grid, so it is checked before it is read. The
        // coordinates in `missing` passed the range check above, so the casts see no negative
        // values.
        const bool inside =
            uint64_t(pos.x) < computed.columns() && uint64_t(pos.y) < computed.rows();
        const SharedPtr<const ImageTile> tile =
            inside ? computed(pos.x, pos.y) : SharedPtr<const ImageTile>();
        // A tile that could not be computed is reported and its entry stays empty, while the
        // remaining tiles are still copied.
        if (!tile) {
            LUMO_FAIL("tiles(column, row)");
            continue;
        }
        tiles(pos.x, pos.y) = tile;
        // If the input was at version 7 when this source was made, its tile of version 9 is
        // reported here as version 2.
        if (versions) {
            // The input's versions, counted from this source's construction like its own.
            const uint64_t v = computedVersions(pos.x, pos.y);
            (*versions)(pos.x, pos.y) = _passThrough ? v - _sourceBaseVersion : v;
        }
    }
}

TileGetter ScaledImageSource::createComputationJobs(int column, int row, DependentJobList& jobs,
                                                    JobSet& existingJobs) {
    const SharedPtr<const ImageTile> cached =
        TileCache::findTile(this, tileRect(column, row), version());
    // No job is added for a cached tile. The getter holds the tile itself, so it stays available
    // even if the cache drops it before the getter is called.
    if (cached) {
        return TileGetter([cached] { return cached; });
    }
    return _passThrough ? planPassThrough(column, row, jobs, existingJobs)
                        : planScale(column, row, jobs, existingJobs);
}

TileGetter ScaledImageSource::planPassThrough(int column, int row, DependentJobList& jobs,
                                              JobSet& existingJobs) {
    SharedPtr<DependentJob> notify;
    const TileGetter found =
        planFinishJob(column, row, version(), false, label(), jobs, existingJobs, notify);
    // Without a new notify job the getter found already serves the tile, and nothing is left to
    // plan.
    if (!notify) {
        return found;
    }
    TileNotifyJob* job = static_cast<TileNotifyJob*>(notify.get());
    LUMO_ASSERT(job->targetImage);
    // Made per request and never entered into the graph: whatever the caller planned before
    // becomes an input of the handed-through tile.
    job->finishFunction = _source->createComputationJobs(column, row, jobs, existingJobs);
    // This must follow the input's planning above, which adds its own jobs to the same list; a job
    // left out here would not be waited for.
    for (const SharedPtr<DependentJob>& input : jobs) {
        job->addDependency(input);
    }
    // The caller now depends on the notify job alone, which in turn waits for all the jobs just
    // moved behind it.
    jobs.clear();
    jobs.insert(notify);
    return notifyJobGetter(notify);
}

TileGetter ScaledImageSource::planScale(int column, int row, DependentJobList& jobs,
                                        JobSet& existingJobs) {
    SharedPtr<DependentJob> cacheJob;
    const TileGetter found = findCachedOrNotifyJob(column, row, jobs, existingJobs, cacheJob);
    // An empty cacheJob means that the tile needs no new scale job, and the getter found is the
    // answer.
    if (!cacheJob) {
        return found;
    }
    cacheJob->setName(label());

    // The unique pointer owns the job until addUniqueJob() takes it, so an exception while the
    // inputs are planned does not leak it.
    std::unique_ptr<TileScaleJob> scaleJob(new TileScaleJob());
    TileScaleJob* scale = scaleJob.get();
    stampJob(*scale, version(), label());
    // compute() takes the pixel format and the draw parameters of the result from targetImage.
    LUMO_ASSERT(scale->targetImage);
    // Set before the job is entered below, since the job is identified by its region. The region
    // is in output pixels, while the grid, the layout and _sourceRect set next describe the input.
    scale->region_ = tileRect(column, row);
    scale->setDestinationStorageType(lumo::imaging::storageTypeName<RawImageStorage>());

    const TileLayout inputLayout = _source->tileLayout();
    const FootprintTiles grid = footprintTilesOf(inputLayout, footprint(scale->region_));
    scale->layout_ = inputLayout;
    scale->pixel_format_ = pixelFormat();
    scale->grid_origin_ = grid.first;
    scale->source_grid_ = TileGetterArray(grid.size.x, grid.size.y);
    scale->_sourceRect = grid.relative;

    // A list of their own, because these jobs are inputs of the scale job and not of the caller's.
    DependentJobList inputJobs;
    for (const Vec2i& pos : grid.tiles) {
        // existingJobs goes along so that output tiles whose footprints touch the same input tile
        // can share its job.
        scale->source_grid_(pos.x - grid.first.x, pos.y - grid.first.y) =
            _source->createComputationJobs(pos.x, pos.y, inputJobs, existingJobs);
    }
    for (const SharedPtr<DependentJob>& input : inputJobs) {
        scale->addDependency(input);
    }
    // Ownership passes here, and the job returned may be an equal one entered earlier. The code
    // below therefore uses `entered` and no longer `scale`.
    const SharedPtr<DependentJob> entered =
        lumo::thread::addUniqueJob(existingJobs, scaleJob.release());
    // May be called only after the job has run, since `result` is empty until then. Capturing the
    // job keeps its result alive as long as the getter exists.
    const TileGetter scaled([entered] {
        const SharedPtr<const ImageTile>& tile = static_cast<TileScaleJob*>(entered.get())->result;
        LUMO_ASSERT(tile);
        return tile;
    });
    return linkNotifyJob(cacheJob, DependentJobList{entered}, scaled, jobs, existingJobs);
}

ScaledImageSource::TileScaleJob::TileScaleJob() {
    setKindTag(FastString<char>("TScale", lumo::text::MrmStatic));
}

FastString<char> ScaledImageSource::TileScaleJob::description() const {
    return (lumo::text::FormatStream(
                "Scale tile: %* (%*, %*, %*, %*) from source rect (%*, %*, %*, %*)") %
            describeTarget() % region_.mins.x % region_.mins.y % region_.width() %
            region_.height() % _sourceRect.mins.x % _sourceRect.mins.y % _sourceRect.width() %
            _sourceRect.height())
        .string();
}

bool ScaledImageSource::TileScaleJob::compute() {
    // A failing reduction throws before the assignment, so `result` never holds a partly written
    // tile.
    result = reducedTile(region_.size(), targetImage->pixelFormat(), targetImage->drawParameters(),
                         source_grid_, _sourceRect);
    // Only the result is needed from here on.
    held_storages_.clear();
    sourceTilesCopy.clear();
    source_tiles_.clear();
    // The getters hold on to input tiles or to the jobs that made them. This job lives as long as
    // a getter from planScale() does, so keeping them would hold the inputs in memory for that
    // time.
    source_grid_ = TileGetterArray();
    return true;
}

SharedPtr<ImageSource> scaleImage(const Image::Ptr& image, const Vec2i& scaledSize,
                                  const Vec2i& tileSize) {
    const RawPixelFormat format = image->pixelFormat();
    // Refused before any tile is read, unlike in reduceTilesOfFormat(), which goes on through
    // float views.
    if (!lumo::imaging::listsFormat<kScalableFormats>(format)) {
        LUMO_FAIL("scalable pixel format");
        return SharedPtr<ImageSource>();
    }
    double scale[2];
    scaleOf(scaledSize, image->size(), scale);
    // Built with the same arguments as the layout in ScaledImageSource, so both ways cut the
    // output into the same tiles.
    const TileLayout layout(scaledSize, tileSize, Vec2i(0, 0), scaledSize);
    const TileLayout inputLayout = image->tileLayout();
    lumo::imaging::TilingImageSource::Grid tiles(layout.tileCount.x, layout.tileCount.y);
    for (int row = 0; row < layout.tileCount.y; ++row) {
        for (int column = 0; column < layout.tileCount.x; ++column) {
            const lumo::math::Recti rect = layout.tileRect(column, row);
            const FootprintTiles grid =
                footprintTilesOf(inputLayout, footprintOf(rect, scale, image->size()));
            TileGetterArray sourceTiles(grid.size.x, grid.size.y);
            for (const Vec2i& pos : grid.tiles) {
                // Each input tile is fetched here and now, again for every footprint that touches
                // it. A null tile is passed on by its getter, and reduceTiles() then throws.
                const SharedPtr<const ImageTile> tile = image->getTile(pos.x, pos.y, false);
                sourceTiles(pos.x - grid.first.x, pos.y - grid.first.y) =
                    TileGetter([tile] { return tile; });
            }
            // Also the place where enlarging is stopped: nothing before it compares the sizes, and
            // reducedTile() throws if the tile is wider or higher than its footprint.
            tiles(column, row) = reducedTile(rect.size(), format, lumo::imaging::DrawParameters(),
                                             sourceTiles, grid.relative);
        }
    }
    // Reached only with every tile computed, as an exception above abandons the whole grid.
    return lumo::imaging::TilingImageSource::create(scaledSize, tileSize, tiles, format);
}

}  // namespace filtering
}  // namespace lumo
