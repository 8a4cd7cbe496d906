#pragma once

#include "imaging/ImageSource.h"

namespace lumo {
namespace imaging {

// An image of exactly one tile, answered on the calling thread without cache or request: an
// existing tile, or a new tile holding a copy of pixel data from memory.
class SimpleImageSource : public ImageSource {
public:
    template <class T, int N>
    using Data = lumo::util::SharedPtr<ImageData<T, N>>;
    using Ptr = lumo::util::SharedPtr<SimpleImageSource>;

    static Ptr create(const lumo::util::SharedPtr<const ImageTile>& tile);
    static Ptr create(const Data<uint8_t, 1>& data);
    static Ptr create(const Data<uint8_t, 3>& data);
    static Ptr create(const Data<uint16_t, 3>& data);
    static Ptr create(const Data<uint8_t, 4>& data);
    static Ptr create(const Data<uint16_t, 4>& data);
    static Ptr create(const Data<float, 3>& data);
    static Ptr create(const Data<float, 4>& data);
    // `format` is PfL32F or PfR32F; any other is reported and leaves the tile without data.
    static Ptr create(const Data<float, 1>& data, RawPixelFormat format);

    TileLayout tileLayout() const override { return _layout; }
    void getTiles(TileArray& tiles, const TileCoordinateSet& coordinates, bool fast_fallback,
                  VersionArray* versions, const HandleCallback& handleCallback) override;
    lumo::util::SharedPtr<const ImageTile> storedTile(int column, int row) override;

private:
    explicit SimpleImageSource(const lumo::util::SharedPtr<const ImageTile>& tile);
    SimpleImageSource(const Vec2i& size, RawPixelFormat format);

    // A source of the data's size and `format` whose tile `fill` stores the data into.
    template <class T, int N, class Fill>
    static Ptr fromData(const Data<T, N>& data, RawPixelFormat format, Fill fill);

    lumo::util::SharedPtr<const ImageTile> _tile;
    TileLayout _layout;
};

}  // namespace imaging
}  // namespace lumo
