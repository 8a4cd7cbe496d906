#pragma once

#include "imaging/ImageSource.h"

namespace lumo {
namespace imaging {

// An image of exactly one tile, answered on the calling thread without cache or request.
class SimpleImageSource : public ImageSource {
public:
    static lumo::util::SharedPtr<SimpleImageSource> create(
        const lumo::util::SharedPtr<const ImageTile>& tile);

    TileLayout tileLayout() const override { return _layout; }
    void getTiles(TileArray& tiles, const TileCoordinateSet& coordinates, bool fast_fallback,
                  VersionArray* versions, const HandleCallback& handleCallback) override;
    lumo::util::SharedPtr<const ImageTile> storedTile(int column, int row) override;

private:
    explicit SimpleImageSource(const lumo::util::SharedPtr<const ImageTile>& tile);

    lumo::util::SharedPtr<const ImageTile> _tile;
    TileLayout _layout;
};

}  // namespace imaging
}  // namespace lumo
