#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace imaging {

// The handle through which images are passed around: a tiled source and a rectangle of it.
// Creating an image or a sub-image never touches pixels; every tile operation is forwarded to
// the source with coordinates moved into the source's. An image's tile grid is the source's
// grid moved by whole tiles (tileOffset()), so a sub-image that does not start on a tile
// boundary has tiles that reach outside it on the left or top. Immutable; only handed out
// through SharedPtr.
class Image {
public:
    using Ptr = lumo::util::SharedPtr<Image>;

    static Ptr create(const lumo::util::SharedPtr<ImageSource>& source);
    static Ptr create(const lumo::util::SharedPtr<ImageData<uint8_t, 4>>& data);
    static Ptr create(const lumo::util::SharedPtr<ImageData<uint16_t, 4>>& data);
    static Ptr create(const lumo::util::SharedPtr<ImageData<uint8_t, 3>>& data);
    static Ptr create(const lumo::util::SharedPtr<ImageData<uint16_t, 3>>& data);
    static Ptr create(const lumo::util::SharedPtr<const ImageTile>& tile);

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // `rect` in this image's coordinates; it is not clipped (a rectangle outside the image is
    // reported and kept).
    Ptr subImage(const Recti& rect) const;
    // The same; `onRelease` runs once when the last reference to the sub-image goes, before the
    // image and its source reference are released.
    Ptr subImage(const Recti& rect, const lumo::util::Function0<void>& onRelease) const;

    const lumo::util::SharedPtr<ImageSource>& source() const { return _source; }
    const Recti& subrect() const { return _subrect; }
    Vec2i size() const { return _subrect.size(); }
    RawPixelFormat pixelFormat() const { return _source->pixelFormat(); }
    uint64_t version() const { return _source->version(); }

    Vec2i tileOffset() const;
    // The image's grid in its own coordinates: the source's tiles from tileOffset() on.
    TileLayout tileLayout() const;

    lumo::util::SharedPtr<const ImageTile> getTile(
        int column, int row, bool fast_fallback, uint64_t* version = nullptr,
        const HandleCallback& handleCallback = HandleCallback()) const;
    void getTiles(const TileCoordinateSet& coordinates, TileArray& tiles, bool fast_fallback,
                  VersionArray* versions, const HandleCallback& handleCallback) const;
    lumo::util::SharedPtr<RequestHandle> requestTiles(
        const TileCoordinateSet& tiles,
        const lumo::util::SharedPtr<lumo::thread::JobScoreFunction>& scoreFunction,
        const TileCallback& tileCallback, const ProgressCallback& progressCallback) const;
    Recti tileRect(int column, int row) const;
    lumo::util::SharedPtr<const ImageTile> createTileFromRegion(
        const Recti& rect, bool fast_fallback, const HandleCallback& handleCallback) const;
    TileGetter createComputationJobs(int column, int row, lumo::thread::DependentJobList& jobs,
                                     lumo::thread::JobSet& existingJobs) const;
    // For callers that already hold the job mutexes of the source graph (a downstream source
    // building its jobs): adds the jobs of every tile; `outdated` tells whether the source has
    // moved past `expected`, and then no job is made.
    std::vector<TileGetter> createJobsForTiles(const std::vector<Vec2i>& tiles,
                                               lumo::thread::DependentJobList& jobs,
                                               lumo::thread::JobSet& existingJobs,
                                               uint64_t expected, bool* outdated) const;
    // The same under the locks of the source graph, skipping tiles outside the grid.
    std::vector<TileGetter> createJobsForTilesLocked(const std::vector<Vec2i>& tiles,
                                                     lumo::thread::DependentJobList& jobs,
                                                     lumo::thread::JobSet& existingJobs,
                                                     uint64_t expected, bool* outdated) const;

private:
    Image(const lumo::util::SharedPtr<ImageSource>& source, const Recti& subrect);

    static Ptr handOut(Image* image, const lumo::util::Function0<void>& onRelease);
    Recti checkedSubrect(const Recti& rect) const;
    std::vector<Vec2i> moved(const std::vector<Vec2i>& tiles) const;

    lumo::util::SharedPtr<ImageSource> _source;
    Recti _subrect;
};

}  // namespace imaging
}  // namespace lumo
