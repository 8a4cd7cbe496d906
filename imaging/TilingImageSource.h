#pragma once

#include <cstdint>

#include "common/libs/stdlib/container/Array2D.h"
#include "imaging/ImageData.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace imaging {

// The source of an image that already exists as a grid of finished tiles. It computes nothing
// and never caches: every request is answered from the grid, on the calling thread. `create`
// wraps an existing grid (sharing its tiles); the other creators cut image data or one tile into
// new tiles of at most preferredGPUTileSize(), copying the pixels.
class TilingImageSource : public ImageSource {
public:
    using Grid = lumo::container::Array2D<lumo::util::SharedPtr<const ImageTile>>;
    using Ptr = lumo::util::SharedPtr<ImageSource>;
    template <class T, int N>
    using Data = lumo::util::SharedPtr<ImageData<T, N>>;

    // Null when the grid does not form an image of `size` in tiles of `tileSize`; a tile of
    // another pixel format is only reported.
    static Ptr create(const Vec2i& size, const Vec2i& tileSize, const Grid& tiles,
                      RawPixelFormat pixelFormat);

    static Ptr createFromDataR16(const Data<uint16_t, 1>& image, const DrawParameters& params);
    static Ptr createFromDataR32F(const Data<float, 1>& image, const DrawParameters& params);
    static Ptr createFromDataL32F(const Data<float, 1>& image, const DrawParameters& params);
    static Ptr createFromDataBGRA8(const Data<uint8_t, 4>& image, const DrawParameters& params);
    static Ptr createFromDataRGBA8(const Data<uint8_t, 4>& image, const DrawParameters& params);
    static Ptr createFromDataRGB8(const Data<uint8_t, 3>& image, const DrawParameters& params);
    static Ptr createFromDataRGB16(const Data<uint16_t, 3>& image, const DrawParameters& params);
    static Ptr createFromDataRGBA16(const Data<uint16_t, 4>& image, const DrawParameters& params);
    static Ptr createFromDataRGB32F(const Data<float, 3>& image, const DrawParameters& params);
    static Ptr createFromDataRGBA32F(const Data<float, 4>& image, const DrawParameters& params);
    static Ptr createFromTile(const lumo::util::SharedPtr<const ImageTile>& tile,
                              const DrawParameters& params);

    TileLayout tileLayout() const override { return _tileLayout; }
    void getTiles(TileArray& tiles, const TileCoordinateSet& coordinates, bool fast_fallback,
                  VersionArray* versions, const HandleCallback& handleCallback) override;
    lumo::util::SharedPtr<const ImageTile> storedTile(int column, int row) override;
    bool cachesTiles() const override { return false; }

private:
    TilingImageSource(const Vec2i& size, RawPixelFormat pixelFormat);
    TilingImageSource(const TileLayout& layout, const Grid& tiles, RawPixelFormat pixelFormat);

    template <RawPixelFormat PF, class T, int N>
    static Ptr fromData(const Data<T, N>& image, const DrawParameters& params);
    // An empty source of `size` with the grid of preferredGPUTileSize() tiles laid out; the
    // caller fills every element.
    static TilingImageSource* withEmptyGrid(const Vec2i& size, RawPixelFormat pixelFormat,
                                            const DrawParameters& params);

    Grid _tiles;
    TileLayout _tileLayout;
};

}  // namespace imaging
}  // namespace lumo
