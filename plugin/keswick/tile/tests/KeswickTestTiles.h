// Tiles for the Keswick tests: owned tiles, typed sample access by storage channel.
#ifndef PLUGIN_KESWICK_TILE_TESTS_KESWICKTESTTILES_H
#define PLUGIN_KESWICK_TILE_TESTS_KESWICKTESTTILES_H

#include <cstring>
#include <memory>

#include "classic/tile/lbTile.h"
#include "plugin/keswick/tile/kswTile.h"

namespace kswtest {

struct TileDeleter {
    void operator()(lbTile* t) const { lbDestroyTile(t); }
};
using TilePtr = std::unique_ptr<lbTile, TileDeleter>;

// A Keswick tile with every byte set to `fill`.
inline TilePtr makeTile(lbRect rect, lbSampleType type, lbChannelDetails details,
                        lbBitmapFormat layout = LB_BITMAP_INTERLEAVED, unsigned char fill = 0) {
    lbTile* t = nullptr;
    if (keswick::lbCreateTile(&rect, type, details, layout, &t) != LB_ERROR_NONE) {
        return nullptr;
    }
    std::memset(t->data, fill, (size_t)lbGetTileMemSize(t));
    return TilePtr(t);
}

template <typename T>
T get(const lbTile* t, int x, int y, int channel = 0) {
    T v;
    std::memcpy(&v, lbGetPixelAddress(t, x, y) + (ptrdiff_t)channel * t->channelStride, sizeof v);
    return v;
}

template <typename T>
void set(lbTile* t, int x, int y, int channel, T v) {
    std::memcpy(lbGetPixelAddress(t, x, y) + (ptrdiff_t)channel * t->channelStride, &v, sizeof v);
}

}  // namespace kswtest

#endif
