// Keswick's form of the tile basics over the shared records: the float fill, the pixel
// cursor with the product's channel roles and typed accessors, and the views. What the
// product does as the shared library does is called there; these are the differences.
#ifndef PLUGIN_KESWICK_TILE_KSWTILE_H
#define PLUGIN_KESWICK_TILE_KSWTILE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "classic/tile/lbPixel.h"
#include "classic/tile/lbTile.h"
#include "classic/tile/lbTileSet.h"

namespace keswick {

// A tile owning fresh heap samples (flags 11) and no release callback: destroyed with the
// shared lbDestroyTile, which then gives the samples to free(). Whatever allocator a host
// set for the shared library, the product's tiles come from the heap. Codes as the
// shared creation: 50 without channels, 513 for an empty rectangle, 35 for a layout
// other than 1, 2 or 3, 4 when the heap refuses; `*out` is written only on success.
lbError lbCreateTile(const lbRect* rect, lbSampleType sampleType, lbChannelDetails channelDetails,
                     lbBitmapFormat layout, lbTile** out);
// Only the record, with the layout's strides, flags 0 and no samples; the shared refusals.
inline lbError createTileWorker(const lbRect* rect, lbSampleType sampleType,
                                lbChannelDetails channelDetails, lbBitmapFormat layout,
                                lbTile** out) {
    return ::lbCreateTileWorker(rect, sampleType, channelDetails, layout, out);
}
// The order of the absolute strides (channel C, row R, column K), with no special case
// for one channel or one row: K < R gives 1 (C < K), 3 (C < R), 2 (R < C) or 0; R < K
// gives 5, 7, 6 or 0 likewise; K == R gives 0, as does a null tile.
lbBitmapFormat lbGetBitmapFormat(const lbTile* tile);

// Every sample of a float tile: 33 for another sample type, 34 for 0 or more than three
// channels; the tile is then untouched.
lbError lbFillTileFloat32(lbTile* tile, float value);
template <typename T>
lbError lbFillTileWorker(T value, lbTile* tile);

// The shared set-up, except that the product's further four-channel arrangement (0x40002)
// is addressed like its CMYK tiles: red, green, blue on channels 1 to 3.
lbError lbPixelInitByTile(lbPixel* pixel, const lbTile* tile);

// The address of pixel (x, y) through the cursor's tile, the position clamped into it.
inline unsigned char* lbPixelAddressClamped(const lbPixel* pixel, int x, int y) {
    int64_t column = (int64_t)x - pixel->rect.x;
    int64_t row = (int64_t)y - pixel->rect.y;
    const int64_t lastColumn = pixel->rect.width > 0 ? pixel->rect.width - 1 : 0;
    const int64_t lastRow = pixel->rect.height > 0 ? pixel->rect.height - 1 : 0;
    column = column < 0 ? 0 : (column > lastColumn ? lastColumn : column);
    row = row < 0 ? 0 : (row > lastRow ? lastRow : row);
    return pixel->data + (ptrdiff_t)row * pixel->rowStride + (ptrdiff_t)column * pixel->pixelStride;
}

inline void lbPixelSetPosition(lbPixel* pixel, int x, int y) {
    pixel->x = x;
    pixel->y = y;
    pixel->current = lbPixelAddressClamped(pixel, x, y);
}

// Typed accessors by colour role and by channel in storage order; they convert nothing.
#define KSW_PIXEL_ACCESS(Role, field)                                     \
    template <typename T>                                                 \
    inline T lbPixelGet##Role(const lbPixel* pixel) {                     \
        T value;                                                          \
        std::memcpy(&value, pixel->current + pixel->field, sizeof value); \
        return value;                                                     \
    }                                                                     \
    template <typename T>                                                 \
    inline void lbPixelSet##Role(lbPixel* pixel, T value) {               \
        std::memcpy(pixel->current + pixel->field, &value, sizeof value); \
    }
KSW_PIXEL_ACCESS(Red, redOffset)
KSW_PIXEL_ACCESS(Green, greenOffset)
KSW_PIXEL_ACCESS(Blue, blueOffset)
KSW_PIXEL_ACCESS(Channel1, channel1Offset)
KSW_PIXEL_ACCESS(Channel2, channel2Offset)
KSW_PIXEL_ACCESS(Channel3, channel3Offset)
KSW_PIXEL_ACCESS(Channel4, channel4Offset)
#undef KSW_PIXEL_ACCESS

// A cut-out of a rectangle that lies wholly inside the source, at the same coordinates;
// 513 for an empty rectangle or one that reaches outside (the view is then untouched).
lbError lbGetTileCutout(const lbTile* source, const lbRect* rect, lbTile* view);
// Columns (X axis) or rows (Y axis) in reverse order, the rectangle kept; mirroring a
// mirrored view gives the original order back. The view may be the source record.
inline void lbGetTileMirroredAboutXAxis(const lbTile* source, lbTile* view) {
    ::lbGetTileMirroredHorizontally(source, view);
}
inline void lbGetTileMirroredAboutYAxis(const lbTile* source, lbTile* view) {
    ::lbGetTileMirroredVertically(source, view);
}
// One channel (from 0) as a one-channel tile; 513 for a channel the source lacks.
lbError lbGetTileChannel(const lbTile* source, int index, lbTile* view);

}  // namespace keswick

#endif
