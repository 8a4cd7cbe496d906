#pragma once

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageTile.h"
#include "imaging/PixelIterator.h"

namespace lumo {
namespace filtering {

using InputTileGrid = lumo::container::Array2D<lumo::util::SharedPtr<const imaging::ImageTile>>;

// Cursors for CPU kernels over a task's tiles. The sample type and channel count fix the pixel
// format the tiles are read or written in: 8-bit, 16-bit or float samples with one (R), three
// (RGB) or four (RGBA) channels; the tiles' storages convert on demand.

// Reads `subrect` of the grid (cell (0, 0) starts at pixel (0, 0)); positions outside the grid's
// image read its mirror image. The cursor starts at subrect.mins + start. An empty cell reads as
// missing data, as the iterator does for any empty cell.
template <typename T, int N>
imaging::PixelInputIterator<T, N> createInputIterator(const InputTileGrid& tiles,
                                                      const lumo::math::Recti& subrect,
                                                      const lumo::math::Vec2i& start);

// Writes `subrect` of `tile`, whose CPU storage becomes its only storage (made when missing).
template <typename T, int N>
imaging::PixelOutputIterator<T, N> createOutputIterator(
    const lumo::util::SharedPtr<imaging::ImageTile>& tile, const lumo::math::Recti& subrect,
    const lumo::math::Vec2i& start);

}  // namespace filtering
}  // namespace lumo
