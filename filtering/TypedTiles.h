#pragma once

#include "imaging/ImageTile.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"

// Typed pixel access to grids of tiles for the CPU kernels of the filters.
namespace lumo {
namespace filtering {

template <lumo::imaging::RawPixelFormat PF>
using SampleOf = lumo::imaging::SampleOf<PF>;
template <lumo::imaging::RawPixelFormat PF>
constexpr int kChannelsOf = lumo::imaging::PixelFormatTraits<PF>::channels;
template <lumo::imaging::RawPixelFormat PF>
using TypedGrid = lumo::imaging::ImageGrid<SampleOf<PF>, kChannelsOf<PF>>;

// The pixels of every tile of `tiles` read in the format PF (converted on demand); empty
// cells stay empty.
template <lumo::imaging::RawPixelFormat PF>
TypedGrid<PF> typedGrid(const lumo::imaging::TileArray& tiles) {
    TypedGrid<PF> grid{tiles.columns(), tiles.rows()};
    for (uint64_t r = 0; r < tiles.rows(); ++r) {
        for (uint64_t c = 0; c < tiles.columns(); ++c) {
            if (tiles(c, r)) {
                grid(c, r) = tiles(c, r)
                                 ->template getStorage<lumo::imaging::RawImageStorage>()
                                 ->template getData<PF>();
            }
        }
    }
    return grid;
}

}  // namespace filtering
}  // namespace lumo
