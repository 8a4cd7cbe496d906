#pragma once

#include <cstdint>
#include <type_traits>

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

// What a sample of type T holds at full scale: 255 for 8 bits, 65535 for 16, 1 for floats.
template <typename T>
constexpr float sampleScale() {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return 65535.0f;
    } else {
        return 1.0f;
    }
}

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
