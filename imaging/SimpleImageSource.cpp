#include "imaging/SimpleImageSource.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace imaging {

using lumo::util::SharedPtr;

SimpleImageSource::SimpleImageSource(const SharedPtr<const ImageTile>& tile)
    : ImageSource(tile->size(), tile->pixelFormat()),
      _tile(tile),
      _layout(tile->size(), tile->size(), Vec2i(0, 0), tile->size()) {}

SharedPtr<SimpleImageSource> SimpleImageSource::create(const SharedPtr<const ImageTile>& tile) {
    return (new SimpleImageSource(tile))->selfRef().static_cast_to<SimpleImageSource>();
}

void SimpleImageSource::getTiles(TileArray& tiles, const TileCoordinateSet& coordinates, bool,
                                 VersionArray* versions, const HandleCallback&) {
    if (tiles.columns() != 1 || tiles.rows() != 1) {
        tiles = TileArray(1, 1);
    }
    if (versions && (versions->columns() != 1 || versions->rows() != 1)) {
        *versions = VersionArray(1, 1);
    }
    for (const Vec2i& pos : coordinates) {
        if (pos.x != 0 || pos.y != 0) {
            LUMO_FAIL("row == 0 && column == 0");
            continue;
        }
        tiles(0, 0) = _tile;
        if (versions && _tile) {
            (*versions)(0, 0) = version();
        }
    }
}

SharedPtr<const ImageTile> SimpleImageSource::storedTile(int column, int row) {
    if (column != 0 || row != 0) {
        LUMO_FAIL("row == 0 && column == 0");
        return SharedPtr<const ImageTile>();
    }
    return _tile;
}

}  // namespace imaging
}  // namespace lumo
