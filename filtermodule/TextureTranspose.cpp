/*
 * Swaps the axes of a tiled image at two levels: transposeImage swaps the tile positions, the
 * image size and the tile size, and transposeTile swaps the pixels within a tile. Both are needed,
 * since a tile moved without its pixels turned would not fit its new cell.
 */
#include "filtermodule/TextureTranspose.h"

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/KernelDispatch.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"

namespace lumo {
namespace filtermodule {

using lumo::imaging::Image;
using lumo::imaging::ImageTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;

namespace {

template <RawPixelFormat PF>
lumo::util::SharedPtr<const ImageTile> transposeTile(const ImageTile& tile) {
    constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;
    const auto in = tile.getStorage<lumo::imaging::RawImageStorage>()->template getData<PF>();
    const lumo::util::SharedPtr<ImageTile> out =
        ImageTile::create(Vec2i(tile.height(), tile.width()), PF, tile.drawParameters());
    const auto data =
        out->getTargetStorage<lumo::imaging::RawImageStorage>()->template lockedGetDataTarget<PF>();
    for (int y = 0; y < tile.height(); ++y) {
        const auto* row = in->line(y);
        for (int x = 0; x < tile.width(); ++x) {
            auto* pixel = data->line(x) + size_t(y) * N;
            for (int c = 0; c < N; ++c) {
                pixel[c] = row[size_t(x) * N + c];
            }
        }
    }
    return out;
}

}  // namespace

Image::Ptr transposeImage(const Image::Ptr& image) {
    const RawPixelFormat format = image->pixelFormat();
    // Checked ahead of visitFormat, which picks the transposeTile instantiation for the run-time
    // format from this same list. The image must not be null.
    if (!lumo::imaging::listsFormat<lumo::imaging::kKernelFormats>(format)) {
        LUMO_FAIL("false");
        return image;
    }
    const lumo::imaging::TileLayout layout = image->tileLayout();
    lumo::imaging::TileCoordinateSet all;
    layout.allTiles(all);
    lumo::imaging::TileArray tiles;
    image->getTiles(all, tiles, false, nullptr, lumo::imaging::HandleCallback());
    // Rows come first because the grid is indexed with y before x: the tile at (1, 0) goes to cell
    // (0, 1).
    lumo::imaging::TilingImageSource::Grid grid(tiles.rows(), tiles.columns());
    for (const Vec2i& pos : all) {
        const lumo::util::SharedPtr<const ImageTile> tile = tiles(pos.x, pos.y);
        if (!tile) {
            continue;
        }
        lumo::imaging::visitFormat<lumo::imaging::kKernelFormats>(format, [&](auto tag) {
            grid(pos.y, pos.x) = transposeTile<decltype(tag)::value>(*tile);
        });
    }
    // A 300 by 200 image with 256 by 128 tiles becomes 200 by 300 with 128 by 256 tiles.
    const Vec2i size = image->size();
    return Image::create(lumo::imaging::TilingImageSource::create(
        Vec2i(size.y, size.x), Vec2i(layout.tileSize.y, layout.tileSize.x), grid, format));
}

}  // namespace filtermodule
}  // namespace lumo
