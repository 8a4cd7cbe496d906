#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/DrawParameters.h"
#include "imaging/ImageTile.h"
#include "imaging/ImagingException.h"
#include "imaging/TileLayout.h"
#include "imaging/TileRequestExecutor.h"

namespace lumo {
namespace imaging {

class ImageSourceJob;
class TileRequestTaskMerger;

// A deferred tile: valid once the jobs it belongs to have run.
using TileGetter = lumo::util::Function0<lumo::util::SharedPtr<const ImageTile>>;
using TileGetterArray = lumo::container::Array2D<TileGetter>;
using ImageSourceList = std::list<lumo::util::SharedPtr<ImageSource>>;

// The abstract base of every tiled image. It computes nothing itself: a request is answered
// from the tile cache, through the source's request merger, which builds one graph of jobs for
// the missing tiles over this source and everything upstream, or (fast fallback) from whatever
// the cache holds. Invalidating a source raises its version and that of every source reading
// from it, so that every tile computed before is stale. Always owned by the pointer that
// selfRef() returned right after construction.
class ImageSource {
public:
    virtual ~ImageSource();
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    const Vec2i& size() const { return _size; }
    RawPixelFormat pixelFormat() const { return _pixelFormat; }
    uint64_t version() const;
    const DrawParameters& drawParameters() const { return _drawParameters; }
    void setDrawParameters(const DrawParameters& params);

    virtual TileLayout tileLayout() const = 0;
    // Without the fast fallback a synchronous request: blocks until the tiles are computed and
    // throws ImagingException when that failed. With it, whatever the cache holds.
    virtual void getTiles(TileArray& tiles, const TileCoordinateSet& coordinates,
                          bool fast_fallback, VersionArray* versions,
                          const HandleCallback& handleCallback);
    virtual Recti tileRect(int column, int row) const;
    // The tile of any rectangle, assembled from this source's tiles; margins outside the image
    // mirror it, as those of assembleTile do.
    virtual lumo::util::SharedPtr<const ImageTile> createTileFromRegion(
        const Recti& rect, bool fast_fallback, const HandleCallback& handleCallback);
    // Adds the jobs that compute tile (column, row) to `jobs`, reusing equal ones of
    // `existingJobs`; returns the getter of the finished tile.
    virtual TileGetter createComputationJobs(int column, int row,
                                             lumo::thread::DependentJobList& jobs,
                                             lumo::thread::JobSet& existingJobs);
    virtual void collectInputSources(ImageSourceList& inputs);
    virtual lumo::util::SharedPtr<ImageSource> selfRef();
    // The tiles of sources that hold them; others have nothing to give.
    virtual lumo::util::SharedPtr<const ImageTile> storedTile(int column, int row);
    virtual bool cachesTiles() const { return true; }

    lumo::util::SharedPtr<const ImageTile> getTile(
        int column, int row, bool fast_fallback, uint64_t* version = nullptr,
        const HandleCallback& handleCallback = HandleCallback());
    void GetCachedTiles(const TileCoordinateSet& tiles, TileArray* cached_tiles,
                        VersionArray* versions);
    lumo::util::SharedPtr<RequestHandle> requestTiles(
        const TileCoordinateSet& tiles,
        const lumo::util::SharedPtr<lumo::thread::JobScoreFunction>& scoreFunction,
        const TileCallback& tileCallback, const ProgressCallback& progressCallback);
    std::vector<TileGetter> createJobs(const std::vector<Vec2i>& tiles,
                                       lumo::thread::DependentJobList& jobs,
                                       lumo::thread::JobSet& existingJobs, uint64_t expected,
                                       bool* outOfDate);
    void invalidate();
    void setCachingEnabled(bool enable);
    bool cachingEnabled() const { return _cachingEnabled; }
    // Runs `fn` with the job mutexes of this source and every upstream source held.
    void lockGraphAndCall(const lumo::util::Function0<void>& fn);
    void cancelRequests();

    // Builds the tile of `rect` from the tiles of a grid; margins outside the image mirror it.
    static lumo::util::SharedPtr<const ImageTile> assembleTile(
        const lumo::util::SharedPtr<ImageSource>& source, const TileLayout& srclayout,
        RawPixelFormat pixelFormat, const Recti& rect, const TileGetterArray& sourceTiles,
        const Vec2i& sourceTilesOffset, uint64_t version);
    static void copyFromSourceTiles(const lumo::util::SharedPtr<ImageTile>& dst,
                                    const TileLayout& srclayout, const Recti& srcrect,
                                    const Vec2i& dstOffset, const TileGetterArray& sourceTiles,
                                    const Vec2i& sourceTilesOffset, bool hflip, bool vflip);

    lumo::util::Signal0& invalidated() { return _invalidatedSignal; }
    lumo::util::Signal1<ImageSourceList*>& dependents() { return _dependentsSignal; }
    lumo::util::Signal1<lumo::thread::DependentJobList>& jobsCreated() {
        return _jobsCreatedSignal;
    }
    static lumo::util::Signal2<lumo::util::SharedPtr<ImageSource>, lumo::thread::DependentJobList>&
    jobsCreatedSignal();
    static lumo::util::Signal1<ImagingException>& errorSignal();

protected:
    ImageSource(const Vec2i& size, RawPixelFormat pixelFormat);

    // For sources whose tiles are their content and must never enter the tile cache.
    void clearCachingEnabled() { _cachingEnabled = false; }

    // Marks `job` as working for this source at `version`, labelled `name`.
    void stampJob(ImageSourceJob& job, uint64_t version, const lumo::text::FastString<char>& name);
    // The finishing job of tile (column, row) at `version`: a cache job when `cache`, else a
    // notify job. An equal job of `existingJobs` is added to `jobs` and its getter returned, with
    // `notifyJob` left empty; otherwise `notifyJob` is the new job and the getter empty.
    TileGetter planFinishJob(int column, int row, uint64_t version, bool cache,
                             const lumo::text::FastString<char>& name,
                             lumo::thread::DependentJobList& jobs,
                             lumo::thread::JobSet& existingJobs,
                             lumo::util::SharedPtr<lumo::thread::DependentJob>& notifyJob);
    // The tile of a finishing job, once it has run.
    static TileGetter notifyJobGetter(const lumo::util::SharedPtr<lumo::thread::DependentJob>& job);

    // Steps shared by the sources that compute their own tiles: the cached tile as a getter, or
    // the notify (or cache) job of the tile, reusing an equal one; `notifyJob` is then empty.
    TileGetter findCachedOrNotifyJob(int column, int row, lumo::thread::DependentJobList& jobs,
                                     lumo::thread::JobSet& existingJobs,
                                     lumo::util::SharedPtr<lumo::thread::DependentJob>& notifyJob);
    // Makes `dependencies` those of `notifyJob` (none when the tile is at hand already), which
    // takes its tile from `computedTile`, and registers the notify job; returns the getter of its
    // finished tile.
    TileGetter linkNotifyJob(const lumo::util::SharedPtr<lumo::thread::DependentJob>& notifyJob,
                             const lumo::thread::DependentJobList& dependencies,
                             const TileGetter& computedTile, lumo::thread::DependentJobList& jobs,
                             lumo::thread::JobSet& existingJobs);

private:
    // This source and every upstream one, each once, ordered by address.
    std::vector<lumo::util::SharedPtr<ImageSource>> graphSources();

    lumo::util::Signal0 _invalidatedSignal;
    lumo::util::Signal1<ImageSourceList*> _dependentsSignal;
    lumo::util::Signal1<lumo::thread::DependentJobList> _jobsCreatedSignal;
    lumo::thread::Mutex _jobMutex;
    lumo::util::SharedPtr<TileRequestTaskMerger> _requestExecutor;
    std::atomic<bool> _cachingEnabled{true};
    std::atomic<uint64_t> _version{0};
    Vec2i _size;
    lumo::util::WeakSharedPtr<ImageSource> _selfRef;
    RawPixelFormat _pixelFormat;
    DrawParameters _drawParameters;
};

// Asks every source of the list to cancel its requests.
void cancelRequests(const ImageSourceList& sources);

Vec2i preferredCPUTileSize();
Vec2i preferredGPUTileSize();
void setPreferredCPUTileSize(const Vec2i& size);
void setPreferredGPUTileSize(const Vec2i& size);
void setMaxTextureSize(const Vec2i& size);

}  // namespace imaging
}  // namespace lumo
