/*
 * Serves tiles of an image from a cache, from jobs that compute them, or by cutting and mirroring
 * other tiles. A request passes through the executor; createJobs() then plans the work under the
 * mutexes of the source and its inputs, and each tile becomes either a getter over a cached tile
 * or a finishing job linked to a computation. A version counter ties the parts together: lookups,
 * jobs and stored tiles carry it, and invalidate() raises it downstream so that older tiles stop
 * matching. Mutexes are taken in address order. selfRef() has to run before requests, since they
 * start from the weak self reference it sets.
 */
#include "imaging/ImageSource.h"

#include <algorithm>
#include <memory>
#include <set>
#include <typeinfo>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/JobQueue.h"
#include "imaging/ImageSourceJobs.h"
#include "imaging/TileCache.h"
#include "imaging/TileRequestTaskMerger.h"

namespace lumo {
namespace imaging {

using lumo::math::floor_div;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;

namespace {

Vec2i s_preferredCPUTileSize(256, 256);
Vec2i s_preferredGPUTileSize(1024, 1024);
Vec2i s_maxTextureSize(1024, 1024);

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

TileGetter getterOf(const SharedPtr<const ImageTile>& tile) {
    // The lambda holds its own shared pointer, so the tile stays alive as long as the getter does,
    // even if the cache drops it.
    return TileGetter([tile] { return tile; });
}

Vec2i tileOf(const TileLayout& layout, const Vec2i& point) {
    // Floor division keeps points left of or above the origin in negative tiles. With origin 0 and
    // tile size 256, x = -1 gives tile -1, where plain integer division would give 0 and mix it up
    // with the first tile.
    return Vec2i(floor_div(point.x - layout.origin.x, layout.tileSize.x),
                 floor_div(point.y - layout.origin.y, layout.tileSize.y));
}

// The image range [start, start + length) that period `k` of a mirrored repetition shows from
// its local range [local, local + length); odd periods are mirrored.
int mirroredStart(int k, int local, int length, int period) {
    // For an odd period the range is measured from the far end. With period 100, local 90 and
    // length 10, period -1 gives 100 - 90 - 10 = 0, so the ten pixels left of the image come from
    // columns 0 to 9. The parity test holds for negative k too, as -1 & 1 is 1.
    return (k & 1) ? period - local - length : local;
}

// A part of a rectangle over the plane tiled with copies of an image, every odd period mirrored:
// the image rectangle it shows, its place in the rectangle and whether it is turned.
struct RegionPiece {
    Recti source;
    // Relative to the top left corner of the requested rectangle, not to the image.
    Vec2i offset;
    bool hflip;
    bool vflip;
};

// Margins outside the image so show its mirror image, the border pixel repeated: the column just
// left of the image shows column 0, the one left of it column 1, whatever the margin's width.
std::vector<RegionPiece> mirroredPieces(const Recti& rect, const Vec2i& imageSize) {
    std::vector<RegionPiece> pieces;
    // An image without pixels has no period to repeat, and the divisions below need a size above
    // zero. An empty rectangle gives no pieces.
    if (imageSize.x <= 0 || imageSize.y <= 0 || rect.empty()) {
        return pieces;
    }
    const Vec2i& S = imageSize;
    const Vec2i k0(floor_div(rect.mins.x, S.x), floor_div(rect.mins.y, S.y));
    // The end is exclusive, so the last pixel is what gets divided. For width 100 and maxs.x = 200
    // this is floor(199 / 100) + 1 = 2, which leaves out period 2 because no pixel of it is inside
    // the rectangle.
    const Vec2i k1(floor_div(rect.maxs.x - 1, S.x) + 1, floor_div(rect.maxs.y - 1, S.y) + 1);
    for (int ky = k0.y; ky < k1.y; ++ky) {
        for (int kx = k0.x; kx < k1.x; ++kx) {
            const Vec2i periodStart(kx * S.x, ky * S.y);
            const Recti cell = rect & Recti(periodStart, periodStart + S);
            if (cell.empty()) {
                continue;
            }
            // For a width of 100 and a rectangle over x from -10 to 20, period -1 has the cell
            // [-10, 0), local 90, and yields source [0, 10) at offset 0, flipped. Period 0 has the
            // cell [0, 20) and yields source [0, 20) at offset 10, not flipped.
            const Vec2i local = cell.mins - periodStart;
            const Vec2i start(mirroredStart(kx, local.x, cell.width(), S.x),
                              mirroredStart(ky, local.y, cell.height(), S.y));
            pieces.push_back(RegionPiece{Recti(start, start + cell.size()), cell.mins - rect.mins,
                                         (kx & 1) != 0, (ky & 1) != 0});
        }
    }
    return pieces;
}

void copyPieces(const SharedPtr<ImageTile>& dst, const TileLayout& layout,
                const std::vector<RegionPiece>& pieces, const TileGetterArray& sourceTiles,
                const Vec2i& sourceTilesOffset) {
    for (const RegionPiece& piece : pieces) {
        ImageSource::copyFromSourceTiles(dst, layout, piece.source, piece.offset, sourceTiles,
                                         sourceTilesOffset, piece.hflip, piece.vflip);
    }
}

// The next source of the breadth-first walk, or null once the queue holds only visited ones.
SharedPtr<ImageSource> popUnvisited(ImageSourceList& queue, const std::set<ImageSource*>& visited) {
    // Sources can be queued several times when paths meet again, so duplicates are dropped here
    // rather than on insertion. Null entries are dropped as well. The caller has to add the
    // returned source to the visited set itself.
    while (!queue.empty()) {
        SharedPtr<ImageSource> next = queue.front();
        queue.pop_front();
        if (next && !visited.count(next.get())) {
            return next;
        }
    }
    return SharedPtr<ImageSource>();
}

}  // namespace

// The self reference is still empty at this point; the source can take part in requests and graph
// walks after selfRef() has set it.
ImageSource::ImageSource(const Vec2i& size, RawPixelFormat pixelFormat)
    : _requestExecutor(TileRequestTaskMerger::create()), _size(size), _pixelFormat(pixelFormat) {}

ImageSource::~ImageSource() {
    // Cache entries are looked up by the address of the source. A new source could be created at
    // the same address, and as versions start at 0 again, leftover tiles could match its requests.
    TileCache::removeTiles(this);
}

uint64_t ImageSource::version() const {
    // The acquire load pairs with the increment in invalidate(), so a thread that sees the new
    // version also sees what was written before it was raised.
    return _version.load(std::memory_order_acquire);
}

void ImageSource::setDrawParameters(const DrawParameters& params) {
    LUMO_ASSERT(params.isValid());
    // Handed to the tiles that createTileFromRegion() and assembleTile() create from now on.
    _drawParameters = params;
}

SharedPtr<ImageSource> ImageSource::selfRef() {
    if (!_selfRef.isNull()) {
        LUMO_FAIL("_selfRef.isNull()");
        return _selfRef.lock();
    }
    // The first shared pointer takes ownership of the object, so the source must have been created
    // with new and not be owned by another pointer. A second independent owner would delete it
    // twice, hence the check above that hands out the existing reference instead.
    SharedPtr<ImageSource> self(this);
    _selfRef = self;
    return self;
}

Recti ImageSource::tileRect(int column, int row) const {
    // Tiles at the right and bottom border are cut to the image. With width 300 and a 256 pixel
    // grid starting at 0, column 1 covers x from 256 to 300.
    return tileLayout().tileRect(column, row) & Recti(_size);
}

SharedPtr<const ImageTile> ImageSource::storedTile(int, int) {
    // Reached when a source neither overrides this method nor createComputationJobs(), whose
    // default takes the tile from here.
    LUMO_FAIL("false");
    return SharedPtr<const ImageTile>();
}

// The base has no inputs. A source that reads from others must list them here, because
// graphSources() and setCachingEnabled() find upstream sources through this method alone; an input
// left out would be neither locked nor switched.
void ImageSource::collectInputSources(ImageSourceList&) {}

SharedPtr<const ImageTile> ImageSource::getTile(int column, int row, bool fast_fallback,
                                                uint64_t* version,
                                                const HandleCallback& handleCallback) {
    const TileLayout layout = tileLayout();
    // A position outside the grid gives null, and the caller's version is left untouched.
    if (column < 0 || row < 0 || column >= layout.tileCount.x || row >= layout.tileCount.y) {
        return SharedPtr<const ImageTile>();
    }
    TileCoordinateSet coordinates;
    coordinates.insert(Vec2i(column, row));
    TileArray tiles;
    VersionArray versions;
    getTiles(tiles, coordinates, fast_fallback, version ? &versions : nullptr, handleCallback);
    // getTiles() is virtual and sizes the array itself, so the size is checked before the element
    // is read.
    if (uint64_t(column) >= tiles.columns() || uint64_t(row) >= tiles.rows()) {
        LUMO_FAIL("column < tiles.columns() && row < tiles.rows()");
        return SharedPtr<const ImageTile>();
    }
    const SharedPtr<const ImageTile> tile = tiles(column, row);
    LUMO_ASSERT(fast_fallback || tile);
    if (version) {
        *version = versions(column, row);
    }
    return tile;
}

void ImageSource::getTiles(TileArray& tiles, const TileCoordinateSet& coordinates,
                           bool fast_fallback, VersionArray* versions,
                           const HandleCallback& handleCallback) {
    // The fast path starts no jobs: tiles may be stale, and positions the cache cannot serve are
    // left as they were.
    if (fast_fallback) {
        GetCachedTiles(coordinates, &tiles, versions);
        return;
    }
    const SharedPtr<lumo::thread::JobScoreFunction> score(
        new lumo::thread::DFSOrderScoreFunction());
    _requestExecutor->computeTiles(_selfRef.lock(), coordinates, score, handleCallback, &tiles,
                                   versions);
}

namespace {

// Sets the array to `size`, keeping the entries it already held.
template <class T>
void resizeKeeping(lumo::container::Array2D<T>& array, const Vec2i& size) {
    if (array.columns() == uint64_t(size.x) && array.rows() == uint64_t(size.y)) {
        return;
    }
    lumo::container::Array2D<T> resized(size.x, size.y);
    // Copies the part both sizes have in common. Going from 2 x 2 to 3 x 1 keeps the two entries
    // of the first row and drops the second row.
    for (uint64_t y = 0; y < std::min<uint64_t>(array.rows(), size.y); ++y) {
        for (uint64_t x = 0; x < std::min<uint64_t>(array.columns(), size.x); ++x) {
            resized(x, y) = array(x, y);
        }
    }
    array = resized;
}

}  // namespace

void ImageSource::GetCachedTiles(const TileCoordinateSet& tiles, TileArray* cached_tiles,
                                 VersionArray* versions) {
    if (!cached_tiles) {
        LUMO_FAIL_MSG("cached_tiles", "GetCachedTiles(): 'cached_tiles' may not be null.");
        return;
    }
    // The grid can change between two requests, so the arrays are fitted to the current one and
    // positions are checked against it below.
    const Vec2i count = tileLayout().tileCount;
    resizeKeeping(*cached_tiles, count);
    if (versions) {
        resizeKeeping(*versions, count);
    }
    for (const Vec2i& pos : tiles) {
        if (pos.x < 0 || pos.y < 0 || pos.x >= count.x || pos.y >= count.y) {
            LUMO_LOGF(ERROR,
                      "Requested tile(%*,%*) out of bounds(%*,%*). Continuing (possibly CPU <-> "
                      "GPU switch performed)") %
                pos.x % pos.y % count.x % count.y;
            continue;
        }
        uint64_t version = 0;
        // Accepts a tile of whatever version is cached and reports that version, which lets the
        // caller tell stale tiles from current ones. On a miss the entry already in the array
        // stays, so a caller can pass its previous tiles and see them replaced where the cache has
        // something.
        const SharedPtr<const ImageTile> tile =
            TileCache::findTileAnyVersion(this, tileRect(pos.x, pos.y), &version);
        if (tile) {
            (*cached_tiles)(pos.x, pos.y) = tile;
            if (versions) {
                (*versions)(pos.x, pos.y) = version;
            }
        }
    }
}

SharedPtr<RequestHandle> ImageSource::requestTiles(
    const TileCoordinateSet& tiles, const SharedPtr<lumo::thread::JobScoreFunction>& scoreFunction,
    const TileCallback& tileCallback, const ProgressCallback& progressCallback) {
    return _requestExecutor->requestTiles(_selfRef.lock(), tiles, scoreFunction, tileCallback,
                                          progressCallback);
}

std::vector<TileGetter> ImageSource::createJobs(const std::vector<Vec2i>& tiles,
                                                DependentJobList& jobs, JobSet& existingJobs,
                                                uint64_t expected, bool* outOfDate) {
    std::vector<TileGetter> getters;
    bool localOutOfDate = false;
    if (!outOfDate) {
        LUMO_FAIL("outOfDate != 0");
        outOfDate = &localOutOfDate;
    }
    // The function runs before the call returns, so capturing locals by reference works. Since
    // invalidate() raises a version under the source's job mutex, no version in this graph can be
    // raised by it while the jobs are planned.
    lockGraphAndCall(lumo::util::Function0<void>([&] {
        // The caller planned for the version it expected. If the source was invalidated since, no
        // jobs are made and the getters stay empty, so the caller can start over with the new
        // version.
        if (expected != version()) {
            *outOfDate = true;
            return;
        }
        *outOfDate = false;
        const Vec2i count = tileLayout().tileCount;
        for (const Vec2i& pos : tiles) {
            if (pos.x < 0 || pos.y < 0 || pos.x >= count.x || pos.y >= count.y) {
                LUMO_FAIL("false");
                LUMO_LOGF(DEBUG,
                          "Ignoring out of bounds tile (%*,%*) (most likely due to GPU/CPU "
                          "switching)") %
                    pos.x % pos.y;
                continue;
            }
            DependentJobList created;
            // Getters follow the order of the requested tiles; a tile skipped above adds none.
            // Sharing existingJobs between the calls lets later tiles reuse jobs planned for
            // earlier ones.
            getters.push_back(createComputationJobs(pos.x, pos.y, created, existingJobs));
            jobs.insert(created.begin(), created.end());
        }
    }));
    return getters;
}

void ImageSource::stampJob(ImageSourceJob& job, uint64_t version,
                           const lumo::text::FastString<char>& name) {
    job.targetImage = _selfRef.lock();
    job.version = version;
    job.setName(name);
}

TileGetter ImageSource::notifyJobGetter(const SharedPtr<DependentJob>& job) {
    // The tile is read when the getter is called, not now, as the job has yet to run. The cast
    // also fits cache jobs, which derive from the notify job.
    return TileGetter([job] { return static_cast<TileNotifyJob*>(job.get())->tile; });
}

TileGetter ImageSource::planFinishJob(int column, int row, uint64_t version, bool cache,
                                      const lumo::text::FastString<char>& name,
                                      DependentJobList& jobs, JobSet& existingJobs,
                                      SharedPtr<DependentJob>& notifyJob) {
    notifyJob = SharedPtr<DependentJob>();
    TileNotifyJob* job;
    if (cache) {
        TileCacheJob* cacheJob = new TileCacheJob();
        // Set here because the rectangle belongs to the cache job, and below the job is handled
        // through its base type.
        cacheJob->rect = tileLayout().tileRect(column, row);
        job = cacheJob;
    } else {
        job = new TileNotifyJob();
    }
    stampJob(*job, version, name);
    job->pos = Vec2i(column, row);
    // Takes ownership before the search: if an equal job exists, the new one is freed on return.
    // The version and position are filled in first, because the search compares this very job with
    // the existing ones.
    SharedPtr<DependentJob> created(job);
    const SharedPtr<DependentJob> equal = lumo::thread::findEqualJob(existingJobs, *job);
    if (equal) {
        jobs.insert(equal);
        return notifyJobGetter(equal);
    }
    notifyJob = created;
    return TileGetter();
}

TileGetter ImageSource::findCachedOrNotifyJob(int column, int row, DependentJobList& jobs,
                                              JobSet& existingJobs,
                                              SharedPtr<DependentJob>& notifyJob) {
    notifyJob = SharedPtr<DependentJob>();
    const Recti rect = tileLayout().tileRect(column, row);
    // One reading of the version serves the look-up and the job that stores the tile.
    const uint64_t current = version();
    const SharedPtr<const ImageTile> cached = TileCache::findTile(this, rect, current);
    // A hit needs no job at all: the empty notifyJob tells the caller that the returned getter is
    // final.
    if (cached) {
        return getterOf(cached);
    }
    return planFinishJob(column, row, current, _cachingEnabled,
                         lumo::text::FastString<char>("ImageSource", lumo::text::MrmStatic), jobs,
                         existingJobs, notifyJob);
}

TileGetter ImageSource::linkNotifyJob(const SharedPtr<DependentJob>& notifyJob,
                                      const DependentJobList& dependencies,
                                      const TileGetter& computedTile, DependentJobList& jobs,
                                      JobSet& existingJobs) {
    LUMO_ASSERT(notifyJob->dependencies().empty());
    // The dependencies and the finish function are set before the job is registered, so whoever
    // finds it in existingJobs gets a complete job.
    for (const SharedPtr<DependentJob>& dependency : dependencies) {
        notifyJob->addDependency(dependency);
    }
    static_cast<TileNotifyJob*>(notifyJob.get())->finishFunction = computedTile;
    LUMO_ASSERT(!lumo::thread::findEqualJob(existingJobs, *notifyJob));
    existingJobs.insert(notifyJob);
    jobs.insert(notifyJob);
    return notifyJobGetter(notifyJob);
}

TileGetter ImageSource::createComputationJobs(int column, int row, DependentJobList& jobs,
                                              JobSet& existingJobs) {
    SharedPtr<DependentJob> notifyJob;
    const TileGetter found = findCachedOrNotifyJob(column, row, jobs, existingJobs, notifyJob);
    // Nothing left to compute: the tile is cached, or an equal finishing job is already planned
    // and has been added to the jobs.
    if (!notifyJob) {
        return found;
    }
    TileComputationJob* job = new TileComputationJob();
    // Type names live as long as the program: referenced, not copied.
    stampJob(*job, version(),
             lumo::text::FastString<char>(typeid(*this).name(), lumo::text::MrmStatic));
    LUMO_ASSERT(job->targetImage);
    job->column = column;
    job->row = row;
    ImageSource* self = this;
    job->computeTileFunction = lumo::util::Function2<SharedPtr<const ImageTile>, int32_t, int32_t>(
        [self](int32_t c, int32_t r) { return self->storedTile(c, r); });
    // The set may already hold an equal computation, so the getter below reads from the job
    // returned here and not from the one just built.
    const SharedPtr<DependentJob> computation = lumo::thread::addUniqueJob(existingJobs, job);
    const TileGetter result([computation] {
        const SharedPtr<const ImageTile>& tile =
            static_cast<TileComputationJob*>(computation.get())->result;
        LUMO_ASSERT(tile);
        return tile;
    });
    return linkNotifyJob(notifyJob, DependentJobList{computation}, result, jobs, existingJobs);
}

SharedPtr<const ImageTile> ImageSource::createTileFromRegion(const Recti& rect, bool fast_fallback,
                                                             const HandleCallback& handleCallback) {
    // One version for the lookup and the store: after an invalidation meanwhile the tile stays
    // under the old version, where no request for the new content finds it.
    const uint64_t current = version();
    if (_cachingEnabled) {
        const SharedPtr<const ImageTile> cached = TileCache::findTile(this, rect, current);
        if (cached) {
            return cached;
        }
    }
    const TileLayout layout = tileLayout();
    const Vec2i corner = tileOf(layout, rect.mins);
    // A rectangle that is exactly one grid tile needs no copy, so the tile itself is returned.
    if (rect == tileRect(corner.x, corner.y)) {
        const SharedPtr<const ImageTile> tile =
            getTile(corner.x, corner.y, fast_fallback, nullptr, handleCallback);
        LUMO_ASSERT(tile && tile->valid());
        return tile;
    }
    const std::vector<RegionPiece> pieces = mirroredPieces(rect, _size);
    // One set gathers the tiles of all pieces for a single request. Near a border several pieces
    // often show the same tile, such as [0, 10) mirrored and [0, 20) upright.
    TileCoordinateSet coordinates;
    for (const RegionPiece& piece : pieces) {
        layout.tilesInRect(piece.source, coordinates, false);
    }
    TileArray tiles;
    getTiles(tiles, coordinates, fast_fallback, nullptr, handleCallback);
    TileGetterArray sourceTiles(tiles.columns(), tiles.rows());
    for (const Vec2i& pos : coordinates) {
        if (uint64_t(pos.x) >= tiles.columns() || uint64_t(pos.y) >= tiles.rows()) {
            LUMO_FAIL("it->x < (int)imageTiles.columns() && it->y < (int)imageTiles.rows()");
            return SharedPtr<const ImageTile>();
        }
        // One absent tile makes the whole result null, so that a partly filled tile is neither
        // returned nor stored.
        if (!tiles(pos.x, pos.y)) {
            LUMO_LOGF(DEBUG,
                      "ImageSource::createTileFromRegion() was cancelled!, return NULL tile!");
            return SharedPtr<const ImageTile>();
        }
        sourceTiles(pos.x, pos.y) = getterOf(tiles(pos.x, pos.y));
    }
    const SharedPtr<ImageTile> dst =
        ImageTile::create(rect.maxs - rect.mins, _pixelFormat, _drawParameters);
    copyPieces(dst, layout, pieces, sourceTiles, Vec2i(0, 0));
    if (_cachingEnabled) {
        TileCache::storeTile(dst, this, rect, current);
    }
    LUMO_ASSERT(dst->valid());
    return dst;
}

SharedPtr<const ImageTile> ImageSource::assembleTile(const SharedPtr<ImageSource>& source,
                                                     const TileLayout& srclayout,
                                                     RawPixelFormat pixelFormat, const Recti& rect,
                                                     const TileGetterArray& sourceTiles,
                                                     const Vec2i& sourceTilesOffset,
                                                     uint64_t version) {
    const bool caching = source->_cachingEnabled;
    uint64_t cachedVersion = 0;
    SharedPtr<const ImageTile> cached;
    if (caching) {
        cached = TileCache::findTileAnyVersion(source.get(), rect, &cachedVersion);
        // A cached tile of another version is not returned, but its version is kept for the
        // decision whether to store the new one.
        if (cached && cachedVersion == version) {
            return cached;
        }
    }
    const Vec2i corner = tileOf(srclayout, rect.mins);
    if (rect == srclayout.tileRect(corner.x, corner.y)) {
        // The array may cover just a section of the grid, whose first tile is sourceTilesOffset.
        // Grid tile (5, 3) with offset (4, 2) is found at (1, 1).
        const Vec2i at = corner - sourceTilesOffset;
        SharedPtr<const ImageTile> tile;
        if (at.x >= 0 && at.y >= 0 && uint64_t(at.x) < sourceTiles.columns() &&
            uint64_t(at.y) < sourceTiles.rows()) {
            tile = sourceTiles(at.x, at.y)();
        }
        LUMO_ASSERT(tile && tile->valid());
        return tile;
    }
    const SharedPtr<ImageTile> dst =
        ImageTile::create(rect.maxs - rect.mins, pixelFormat, source->_drawParameters);
    copyPieces(dst, srclayout, mirroredPieces(rect, srclayout.imageSize), sourceTiles,
               sourceTilesOffset);
    // A late result must not push out a newer one: with version 7 cached and version 5 built here,
    // the tile is returned but not stored.
    if (caching && (!cached || cachedVersion < version)) {
        TileCache::storeTile(dst, source.get(), rect, version);
    }
    LUMO_ASSERT(dst->valid());
    return dst;
}

void ImageSource::copyFromSourceTiles(const SharedPtr<ImageTile>& dst, const TileLayout& srclayout,
                                      const Recti& srcrect, const Vec2i& dstOffset,
                                      const TileGetterArray& sourceTiles,
                                      const Vec2i& sourceTilesOffset, bool hflip, bool vflip) {
    // The source rectangle moved to its place in the destination. It must lie fully inside the
    // destination, and the source fully inside the image; otherwise nothing is copied.
    const Recti dstrect = srcrect - srcrect.mins + dstOffset;
    if ((dstrect & Recti(dst->size())) != dstrect ||
        (srcrect & Recti(srclayout.imageSize)) != srcrect) {
        LUMO_FAIL(
            "(dstrect & Recti(dst->size())) == dstrect && "
            "(srcrect & Recti(srclayout.imageSize)) == srcrect");
        return;
    }
    const Vec2i start = tileOf(srclayout, srcrect.mins);
    // The end is exclusive and derived from the last pixel. For x from 0 to 256 and 256 pixel
    // tiles, pixel 255 is in tile 0, so the end is 1 and tile 1 is not visited.
    const Vec2i end = tileOf(srclayout, srcrect.maxs - Vec2i(1, 1)) + Vec2i(1, 1);
    const RegionCopyMode flags = regionCopyMode(hflip, vflip);
    for (int y = start.y; y < end.y; ++y) {
        for (int x = start.x; x < end.x; ++x) {
            const Recti t = srclayout.tileRect(x, y);
            const Recti overlap = srcrect & t;
            const int stx = x - sourceTilesOffset.x;
            const int sty = y - sourceTilesOffset.y;
            if (overlap.empty() || stx < 0 || sty < 0 || uint64_t(stx) >= sourceTiles.columns() ||
                uint64_t(sty) >= sourceTiles.rows() || !sourceTiles(stx, sty)) {
                LUMO_FAIL("!overlap.empty() && sourceTiles(stx, sty)");
                continue;
            }
            const SharedPtr<const ImageTile> tile = sourceTiles(stx, sty)();
            if (!tile) {
                LUMO_FAIL("tile");
                continue;
            }
            // Turning the whole piece also swaps the order of its parts. For a source of x from
            // 200 to 300 split at 256, the parts go to 0 and 56 upright; flipped, they go to 300 -
            // 256 = 44 and 300 - 300 = 0.
            Vec2i pos = overlap.mins - srcrect.mins;
            if (hflip) {
                pos.x = srcrect.maxs.x - overlap.maxs.x;
            }
            if (vflip) {
                pos.y = srcrect.maxs.y - overlap.maxs.y;
            }
            // The overlap is in image coordinates and is moved to those of the tile; the flags
            // turn the pixels within each part.
            dst->copyRegionFrom(tile, overlap - t.mins, pos + dstOffset, flags);
        }
    }
}

void ImageSource::invalidate() {
    std::set<ImageSource*> visited;
    ImageSourceList queue;
    ImageSourceList reached;
    SharedPtr<ImageSource> current = _selfRef.lock();
    while (current) {
        {
            // Waits for a createJobs() run that holds this source, so a graph is planned against
            // one version. The lock is released before the dependents are asked, and no two of
            // these mutexes are held at once here.
            Lock lock(current->_jobMutex);
            current->_version.fetch_add(1, std::memory_order_acq_rel);
        }
        if (visited.insert(current.get()).second) {
            reached.push_back(current);
            // Listeners add the sources that read from this one to the queue. A source reached
            // over two paths is still raised once, as visited ones are skipped.
            current->_dependentsSignal.emit(&queue);
        }
        current = popUnvisited(queue, visited);
    }
    // Listeners hear of the change after all reached versions are raised, so a request made from a
    // listener already works with the new ones. The list holds references that keep the sources
    // alive until then.
    for (const SharedPtr<ImageSource>& source : reached) {
        source->_invalidatedSignal.emit();
    }
}

void ImageSource::setCachingEnabled(bool enable) {
    lockGraphAndCall(lumo::util::Function0<void>([this, enable] {
        std::set<ImageSource*> visited;
        std::vector<SharedPtr<ImageSource>> stack{_selfRef.lock()};
        while (!stack.empty()) {
            const SharedPtr<ImageSource> source = stack.back();
            stack.pop_back();
            if (!source || !visited.insert(source.get()).second) {
                continue;
            }
            // Sources that must not cache stay off even when caching is enabled. The setting
            // spreads to the inputs, not to the sources that read from this one.
            source->_cachingEnabled = enable && source->cachesTiles();
            ImageSourceList inputs;
            source->collectInputSources(inputs);
            stack.insert(stack.end(), inputs.rbegin(), inputs.rend());
        }
    }));
}

void ImageSource::lockGraphAndCall(const lumo::util::Function0<void>& fn) {
    // Graphs share sources (a diamond, or two requests over one input), and each walk meets
    // them in its own order: locking in walk order lets two requests each hold a lock the other
    // waits for. So the sources are locked in one order for every walk, by address, and the walk
    // is repeated under the locks in case an input changed while they were taken.
    std::vector<SharedPtr<ImageSource>> sources = graphSources();
    for (;;) {
        std::vector<std::unique_ptr<Lock>> locks;
        locks.reserve(sources.size());
        for (const SharedPtr<ImageSource>& source : sources) {
            locks.emplace_back(new Lock(source->_jobMutex));
        }
        std::vector<SharedPtr<ImageSource>> current = graphSources();
        // Both lists are sorted by address and free of duplicates, so they are equal exactly when
        // the same sources are in the graph. Otherwise the locks go at the end of this round and
        // the new list is tried.
        if (current == sources) {
            fn();
            return;
        }
        sources = std::move(current);
    }
}

std::vector<SharedPtr<ImageSource>> ImageSource::graphSources() {
    std::set<ImageSource*> visited;
    ImageSourceList queue;
    std::vector<SharedPtr<ImageSource>> sources;
    SharedPtr<ImageSource> current = _selfRef.lock();
    while (current) {
        if (visited.insert(current.get()).second) {
            sources.push_back(current);
            current->collectInputSources(queue);
        }
        current = popUnvisited(queue, visited);
    }
    std::sort(sources.begin(), sources.end(),
              [](const SharedPtr<ImageSource>& a, const SharedPtr<ImageSource>& b) {
                  // std::less gives a total order over unrelated pointers, which the built-in
                  // comparison does not promise. The lock order depends on it.
                  return std::less<ImageSource*>()(a.get(), b.get());
              });
    return sources;
}

void ImageSource::cancelRequests() {
    _requestExecutor->cancelAll();
}

void cancelRequests(const ImageSourceList& sources) {
    for (const SharedPtr<ImageSource>& source : sources) {
        // Entries are used without a check, so the list must not contain null.
        source->cancelRequests();
    }
}

lumo::util::Signal2<SharedPtr<ImageSource>, DependentJobList>& ImageSource::jobsCreatedSignal() {
    // Shared by all sources, unlike the signal behind jobsCreated(). It is created on the first
    // call, so it is ready even when used during static initialisation.
    static lumo::util::Signal2<SharedPtr<ImageSource>, DependentJobList> s_signal;
    return s_signal;
}

lumo::util::Signal1<ImagingException>& ImageSource::errorSignal() {
    static lumo::util::Signal1<ImagingException> s_signal;
    return s_signal;
}

Vec2i preferredCPUTileSize() {
    return s_preferredCPUTileSize;
}

Vec2i preferredGPUTileSize() {
    // The limit is applied on reading, each axis for itself, and the preferred size is kept as
    // set. A preference of 2048 under a limit of 1024 gives 1024, and 2048 again once the limit is
    // raised.
    return Vec2i(std::min(s_preferredGPUTileSize.x, s_maxTextureSize.x),
                 std::min(s_preferredGPUTileSize.y, s_maxTextureSize.y));
}

void setPreferredCPUTileSize(const Vec2i& size) {
    s_preferredCPUTileSize = size;
}

void setPreferredGPUTileSize(const Vec2i& size) {
    s_preferredGPUTileSize = size;
}

void setMaxTextureSize(const Vec2i& size) {
    s_maxTextureSize = size;
}

}  // namespace imaging
}  // namespace lumo
