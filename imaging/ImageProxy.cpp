/*
 * Serves the tiles of an embedded image under the proxy's own version numbers. A tile request goes
 * first to the proxy's cache, then to what the embedded image has ready, and last to computation,
 * whose jobs build on the embedded image's jobs. _deltaVersion links the two numberings: embedded
 * version plus delta equals proxy version, so it must be renewed whenever one side moves alone.
 * _mutex guards the embedded image, its connection, the delta and the layout, and is released
 * before tiles are requested from the embedded image.
 */
#include "imaging/ImageProxy.h"

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImageSourceJobs.h"

namespace lumo {
namespace imaging {

using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;

// The proxy counts from version 0: with the image at version 5 the delta is -5, so a tile of
// version 5 counts as 0, and once both have risen by one, 6 - 5 gives 1.
ImageProxy::ImageProxy(const Image::Ptr& image, bool caches)
    : ImageSource(image->size(), image->pixelFormat()),
      _embedded(image),
      _deltaVersion(int32_t(0 - image->version())),
      _cachesTiles(caches),
      _layout(image->tileLayout()) {
    if (!caches) {
        clearCachingEnabled();
    }
}

SharedPtr<ImageProxy> ImageProxy::create(const Image::Ptr& image, bool caches) {
    ImageProxy* proxy = new ImageProxy(image, caches);
    const SharedPtr<ImageProxy> self = proxy->selfRef().static_cast_to<ImageProxy>();
    // Must be set before connectEmbeddedUnlocked(), which copies this reference into its slot.
    proxy->_weakSelf = self.static_cast_to<ImageSource>();
    proxy->_layoutConnection = proxy->invalidated().connect(lumo::util::Function0<void>([proxy] {
        Lock lock(proxy->_mutex);
        proxy->_layout = proxy->_embedded->tileLayout();
    }));
    Lock lock(proxy->_mutex);
    proxy->connectEmbeddedUnlocked();
    return self;
}

ImageProxy::~ImageProxy() {
    Lock lock(_mutex);
    _embeddedConnection.disconnect();
}

void ImageProxy::connectEmbeddedUnlocked() {
    const lumo::util::WeakSharedPtr<ImageSource> weak = _weakSelf;
    // The slot holds the proxy weakly: a strong reference would let the embedded source and the
    // proxy keep each other alive.
    _embeddedConnection = _embedded->source()->dependents().connect(
        lumo::util::Function1<void, ImageSourceList*>(
            [weak](ImageSourceList* const& list) { list->push_back(weak.lock()); }));
}

Image::Ptr ImageProxy::embedded() const {
    Lock lock(_mutex);
    return _embedded;
}

void ImageProxy::setEmbedded(const Image::Ptr& image) {
    if (!image) {
        LUMO_FAIL("image");
        return;
    }
    if (embedded() == image) {
        return;
    }
    // Comes before the swap, since invalidate() checks the delta against the old image, and before
    // the lock, since invalidate() takes the mutex itself.
    invalidate();
    Lock lock(_mutex);
    _embeddedConnection.disconnect();
    if (!(size() == image->size())) {
        LUMO_FAIL("size() == image->size()");
    }
    _embedded = image;
    // With the proxy now at 3 and the new image at 10 the delta becomes -7, so the new image's
    // current tiles count as current here.
    _deltaVersion = int32_t(version() - image->version());
    connectEmbeddedUnlocked();
    _layout = image->tileLayout();
}

void ImageProxy::invalidate() {
    ImageSource::invalidate();
    Lock lock(_mutex);
    // Only the proxy's version has risen, so the delta follows: with the image at 5 and the proxy
    // going from 0 to 1, -5 becomes -4.
    _deltaVersion += 1;
    if (version() != _embedded->version() + int64_t(_deltaVersion)) {
        LUMO_FAIL("this->version() == _embedded->version() + _deltaVersion");
    }
}

TileLayout ImageProxy::tileLayout() const {
    Lock lock(_mutex);
    return _layout;
}

Recti ImageProxy::tileRect(int column, int row) const {
    return tileLayout().tileRect(column, row);
}

void ImageProxy::getTiles(TileArray& tiles, const TileCoordinateSet& coordinates,
                          bool fast_fallback, VersionArray* versions,
                          const HandleCallback& handleCallback) {
    const uint64_t v = version();
    const Vec2i count = tileLayout().tileCount;
    VersionArray own;
    tiles = TileArray(count.x, count.y);
    GetCachedTiles(coordinates, &tiles, &own);
    if (versions) {
        *versions = VersionArray(count.x, count.y);
    }
    TileCoordinateSet missing;
    for (const Vec2i& pos : coordinates) {
        if (pos.x < 0 || pos.y < 0 || pos.x >= count.x || pos.y >= count.y) {
            continue;
        }
        if (!tiles(pos.x, pos.y) || own(pos.x, pos.y) != v) {
            missing.insert(pos);
        } else if (versions) {
            (*versions)(pos.x, pos.y) = v;
        }
    }
    if (missing.empty()) {
        return;
    }
    Image::Ptr embeddedImage;
    int64_t delta;
    {
        // Image and delta are copied together, as a delta belonging to another image would give
        // the tiles wrong versions.
        Lock lock(_mutex);
        embeddedImage = _embedded;
        delta = _deltaVersion;
    }
    TileArray theirs;
    VersionArray theirVersions;
    embeddedImage->getTiles(missing, theirs, true, &theirVersions, handleCallback);
    TileCoordinateSet stillMissing;
    for (const Vec2i& pos : missing) {
        // The all-ones value marks a place without a tile, so it differs from v and the position
        // lands in stillMissing.
        uint64_t w = tiles(pos.x, pos.y) ? own(pos.x, pos.y) : ~uint64_t(0);
        const bool offered = uint64_t(pos.x) < theirs.columns() &&
                             uint64_t(pos.y) < theirs.rows() && theirs(pos.x, pos.y);
        if (offered) {
            const uint64_t translated = theirVersions(pos.x, pos.y) + delta;
            if (!tiles(pos.x, pos.y) || own(pos.x, pos.y) < translated) {
                tiles(pos.x, pos.y) = theirs(pos.x, pos.y);
                w = translated;
                if (versions) {
                    (*versions)(pos.x, pos.y) = w;
                }
            }
        }
        // An outdated tile stays in the result as a stopgap; with fast_fallback it is the final
        // answer.
        if (w != v) {
            stillMissing.insert(pos);
        }
    }
    if (fast_fallback || stillMissing.empty()) {
        return;
    }
    TileArray computed;
    VersionArray computedVersions;
    // Naming the base class keeps the call from re-entering this override.
    ImageSource::getTiles(computed, stillMissing, false, &computedVersions, handleCallback);
    for (const Vec2i& pos : stillMissing) {
        if (uint64_t(pos.x) < computed.columns() && uint64_t(pos.y) < computed.rows()) {
            tiles(pos.x, pos.y) = computed(pos.x, pos.y);
            if (versions) {
                (*versions)(pos.x, pos.y) = computedVersions(pos.x, pos.y);
            }
        }
    }
}

SharedPtr<const ImageTile> ImageProxy::createTileFromRegion(const Recti& rect, bool fast_fallback,
                                                            const HandleCallback& handleCallback) {
    return embedded()->createTileFromRegion(rect, fast_fallback, handleCallback);
}

TileGetter ImageProxy::createComputationJobs(int column, int row, DependentJobList& jobs,
                                             JobSet& existingJobs) {
    const Image::Ptr embeddedImage = embedded();
    if (cachingEnabled() && embeddedImage->source()->cachingEnabled()) {
        LUMO_LOGF(WARNING,
                  "ImageProxy and embedded source cache their tiles.ImageProxy type id: '%*', "
                  "embedded type id: '%*'") %
            "ImageProxy" % "ImageSource";
        LUMO_FAIL_MSG("false", "ImageProxy and embedded source cache their tiles.");
    }
    SharedPtr<DependentJob> notifyJob;
    const TileGetter found = findCachedOrNotifyJob(column, row, jobs, existingJobs, notifyJob);
    // Without a notify job there is nothing to build: the getter found already serves the tile.
    if (!notifyJob) {
        return found;
    }
    notifyJob->setName(lumo::text::FastString<char>("ImageProxy", lumo::text::MrmStatic));
    DependentJobList upstream;
    const TileGetter embeddedTile =
        embeddedImage->createComputationJobs(column, row, upstream, existingJobs);
    return linkNotifyJob(notifyJob, upstream, embeddedTile, jobs, existingJobs);
}

void ImageProxy::collectInputSources(ImageSourceList& inputs) {
    inputs.push_back(embedded()->source());
}

}  // namespace imaging
}  // namespace lumo
