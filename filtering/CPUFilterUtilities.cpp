/*
 * Builds typed pixel iterators over tiles held in raw storage. The channel type and count select a
 * pixel format at compile time, the tiles are opened as views of that format, and the views go to
 * the iterator together with the rectangle and the start position. As the template bodies are in
 * this source file, the instantiations at its end are what other files link against.
 */
#include "filtering/CPUFilterUtilities.h"

#include <cstdint>

#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using imaging::ImageData;
using imaging::RawImageStorage;
using imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

// Declared without a body, so a pair of type and channel count that is not listed below fails to
// compile instead of getting a wrong format.
template <typename T, int N>
struct IteratorFormat;

// Pastes the format's name onto the Pf prefix: uint8_t with 3 channels gives imaging::PfRGB8.
#define LUMO_ITERATOR_FORMAT(TYPE, CHANNELS, FORMAT)                 \
    template <>                                                      \
    struct IteratorFormat<TYPE, CHANNELS> {                          \
        static constexpr RawPixelFormat value = imaging::Pf##FORMAT; \
    };
LUMO_ITERATOR_FORMAT(uint8_t, 1, R8)
LUMO_ITERATOR_FORMAT(uint16_t, 1, R16)
LUMO_ITERATOR_FORMAT(float, 1, R32F)
LUMO_ITERATOR_FORMAT(uint8_t, 3, RGB8)
LUMO_ITERATOR_FORMAT(uint16_t, 3, RGB16)
LUMO_ITERATOR_FORMAT(float, 3, RGB32F)
LUMO_ITERATOR_FORMAT(uint8_t, 4, RGBA8)
LUMO_ITERATOR_FORMAT(uint16_t, 4, RGBA16)
LUMO_ITERATOR_FORMAT(float, 4, RGBA32F)
#undef LUMO_ITERATOR_FORMAT

}  // namespace

template <typename T, int N>
imaging::PixelInputIterator<T, N> createInputIterator(const InputTileGrid& tiles,
                                                      const Recti& subrect, const Vec2i& start) {
    constexpr RawPixelFormat format = IteratorFormat<T, N>::value;
    typename imaging::PixelInputIterator<T, N>::Tiles views(tiles.columns(), tiles.rows());
    for (uint64_t column = 0; column < tiles.columns(); ++column) {
        for (uint64_t row = 0; row < tiles.rows(); ++row) {
            const SharedPtr<const imaging::ImageTile>& tile = tiles(column, row);
            // A missing tile keeps its default view. The grid retains its full size, so the
            // remaining tiles stay at their positions.
            if (!tile) {
                continue;
            }
            views(column, row) = tile->getStorage<RawImageStorage>()->getData<format>();
        }
    }
    return imaging::PixelInputIterator<T, N>(views, subrect, start);
}

template <typename T, int N>
imaging::PixelOutputIterator<T, N> createOutputIterator(const SharedPtr<imaging::ImageTile>& tile,
                                                        const Recti& subrect, const Vec2i& start) {
    constexpr RawPixelFormat format = IteratorFormat<T, N>::value;
    // Output goes to a single tile, wrapped as a 1 by 1 grid because the iterator takes its tiles
    // in that form.
    typename imaging::PixelOutputIterator<T, N>::Tiles views(1, 1);
    views(0, 0) = tile->getTargetStorage<RawImageStorage>()->lockedGetDataTarget<format>();
    return imaging::PixelOutputIterator<T, N>(views, subrect, start);
}

// Instantiates both builders for one pair. A new pair needs an entry here as well as in the format
// list above: without the format it does not compile, and without this entry callers in other
// files do not link.
#define LUMO_ITERATOR_BUILDERS(TYPE, CHANNELS)                                                  \
    template imaging::PixelInputIterator<TYPE, CHANNELS> createInputIterator<TYPE, CHANNELS>(   \
        const InputTileGrid&, const Recti&, const Vec2i&);                                      \
    template imaging::PixelOutputIterator<TYPE, CHANNELS> createOutputIterator<TYPE, CHANNELS>( \
        const SharedPtr<imaging::ImageTile>&, const Recti&, const Vec2i&);
LUMO_ITERATOR_BUILDERS(uint8_t, 1)
LUMO_ITERATOR_BUILDERS(uint16_t, 1)
LUMO_ITERATOR_BUILDERS(float, 1)
LUMO_ITERATOR_BUILDERS(uint8_t, 3)
LUMO_ITERATOR_BUILDERS(uint16_t, 3)
LUMO_ITERATOR_BUILDERS(float, 3)
LUMO_ITERATOR_BUILDERS(uint8_t, 4)
LUMO_ITERATOR_BUILDERS(uint16_t, 4)
LUMO_ITERATOR_BUILDERS(float, 4)
#undef LUMO_ITERATOR_BUILDERS

}  // namespace filtering
}  // namespace lumo
