#pragma once

#include <cstdint>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Signal.h"
#include "imaging/Image.h"

namespace lumo {
namespace imaging {

// Stands in for another image, which can be replaced while the proxy lives; everything
// downstream keeps the proxy as its input. The proxy serves the embedded source's tiles as its
// own, their versions moved by the difference between the two sources' versions, and computes
// only what neither holds. Replacing the embedded image invalidates the proxy.
class ImageProxy : public ImageSource {
public:
    static lumo::util::SharedPtr<ImageProxy> create(const Image::Ptr& image, bool caches);
    ~ImageProxy() override;

    void setEmbedded(const Image::Ptr& image);
    Image::Ptr embedded() const;
    // Raises the proxy and everything downstream, but not the embedded source.
    void invalidate();

    TileLayout tileLayout() const override;
    void getTiles(TileArray& tiles, const TileCoordinateSet& coordinates, bool fast_fallback,
                  VersionArray* versions, const HandleCallback& handleCallback) override;
    Recti tileRect(int column, int row) const override;
    lumo::util::SharedPtr<const ImageTile> createTileFromRegion(
        const Recti& rect, bool fast_fallback, const HandleCallback& handleCallback) override;
    TileGetter createComputationJobs(int column, int row, lumo::thread::DependentJobList& jobs,
                                     lumo::thread::JobSet& existingJobs) override;
    void collectInputSources(ImageSourceList& inputs) override;
    bool cachesTiles() const override { return _cachesTiles; }

private:
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    ImageProxy(const Image::Ptr& image, bool caches);
    // Invalidating the embedded source invalidates the proxy; needs `_mutex` held.
    void connectEmbeddedUnlocked();

    Image::Ptr _embedded;
    lumo::util::Connection _embeddedConnection;
    int32_t _deltaVersion = 0;
    bool _cachesTiles;
    mutable lumo::thread::Mutex _mutex;
    TileLayout _layout;
    lumo::util::Connection _layoutConnection;
    lumo::util::WeakSharedPtr<ImageSource> _weakSelf;
};

}  // namespace imaging
}  // namespace lumo
