/*
 * Builds and describes tiles, adding this namespace's checks and rules before or after calls to
 * the shared library. Creation supplies its own malloc-based allocator; filling, cut-outs and
 * channel views test their arguments first and pass on only what they accept; the pixel cursor is
 * set up by the shared code and then adjusted. The layout is worked out here entirely from the
 * strides.
 */
#include "plugin/keswick/tile/kswTile.h"

#include <cstdint>
#include <cstdlib>

#include "classic/tile/lbFill.h"

namespace keswick {
namespace {

void* heapAllocate(uint64_t size, void*) {
    // Where size_t has 32 bits, a larger request would be cut short by the cast and yield a block
    // that is too small; it fails instead.
    return size <= SIZE_MAX ? std::malloc((size_t)size) : nullptr;
}

const lbTileAllocator heap = {heapAllocate, std::free};

int64_t magnitude(int32_t stride) {
    // Widened before negating, because the negative of the smallest int32_t doesn't fit in 32
    // bits.
    return stride < 0 ? -(int64_t)stride : stride;
}

}  // namespace

lbError lbCreateTile(const lbRect* rect, lbSampleType sampleType, lbChannelDetails channelDetails,
                     lbBitmapFormat layout, lbTile** out) {
    lbTile* created;
    const lbError error = lbCreateTileWithAllocator(rect, sampleType, channelDetails, layout,
                                                    &created, &heap, nullptr);
    if (error == LB_ERROR_NONE) {
        // Without a callback the samples end in free(), so heapAllocate has to stay with malloc.
        created->releaseMemory = nullptr;
        *out = created;
    }
    return error;
}

lbBitmapFormat lbGetBitmapFormat(const lbTile* tile) {
    if (!tile) {
        return LB_BITMAP_UNKNOWN;
    }
    // Three 8-bit interleaved channels, 100 pixels wide, give c = 1, k = 3, r = 300 and so the
    // interleaved format. Equal c and k fall through to row interleaved, which copyBlocks relies
    // on for one-channel tiles.
    const int64_t c = magnitude(tile->channelStride), r = magnitude(tile->rowStride),
                  k = magnitude(tile->pixelStride);
    if (k < r) {
        return c < k   ? LB_BITMAP_INTERLEAVED
               : c < r ? LB_BITMAP_ROW_INTERLEAVED
               : r < c ? LB_BITMAP_PLANAR
                       : LB_BITMAP_UNKNOWN;
    }
    if (r < k) {
        return c < r   ? LB_BITMAP_INTERLEAVED_COLUMN_MAJOR
               : c < k ? LB_BITMAP_COLUMN_INTERLEAVED
               : k < c ? LB_BITMAP_PLANAR_COLUMN_MAJOR
                       : LB_BITMAP_UNKNOWN;
    }
    return LB_BITMAP_UNKNOWN;
}

template <>
lbError lbFillTileWorker<float>(float value, lbTile* tile) {
    // Checks only the channel count; the sample type is the caller's duty, as in
    // lbFillTileFloat32.
    const int channels = lbGetChannelCount(tile->channelDetails);
    if (channels < 1 || channels > 3) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    return ::lbFillTileWorker_f32(value, tile);
}

lbError lbFillTileFloat32(lbTile* tile, float value) {
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    return lbFillTileWorker<float>(value, tile);
}

lbError lbPixelInitByTile(lbPixel* pixel, const lbTile* tile) {
    const lbError error = ::lbPixelInitByTile(pixel, tile);
    // Done after the shared set-up, which fills the channel offsets copied here; the green offset
    // stays as it was set.
    if (error == LB_ERROR_NONE && tile->channelDetails == LB_CHANNELS_BGRA) {
        pixel->redOffset = pixel->channel1Offset;
        pixel->blueOffset = pixel->channel3Offset;
    }
    return error;
}

lbError lbGetTileCutout(const lbTile* source, const lbRect* rect, lbTile* view) {
    const lbRect& s = source->rect;
    // The far edges are summed in 64 bits to avoid overflow. In a source at x = 10 with width 100,
    // a cut at 60 may be 50 wide but not 51.
    const bool inside = rect->width > 0 && rect->height > 0 && rect->x >= s.x && rect->y >= s.y &&
                        (int64_t)rect->x + rect->width <= (int64_t)s.x + s.width &&
                        (int64_t)rect->y + rect->height <= (int64_t)s.y + s.height;
    if (!inside) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    return ::lbGetTileCutout(source, rect, view);
}

lbError lbGetTileChannel(const lbTile* source, int index, lbTile* view) {
    // Indexes run from 0, so a three-channel tile accepts 0 to 2.
    if (index < 0 || index >= lbGetChannelCount(source->channelDetails)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    return ::lbGetTileChannel(source, index, view);
}

}  // namespace keswick
