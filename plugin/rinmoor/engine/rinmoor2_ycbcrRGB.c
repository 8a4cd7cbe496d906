/* RGB host pixels to the YCbCr tile and back (JFIF full range, BT.601 weights). */
#include "plugin/rinmoor/engine/rinmoor2_parallel.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcrHost.h"

// Converts between RGB or BGR pixels and a tile that holds either floats, normalised by the full
// scale, or 32-bit integers in the host's own units. The way in is split into ranges of rows that
// run through a callback, while the way back is one plain loop. Both compute in host units, with
// the chroma centre at half the full scale, and branch on the tile's sample type only where the
// tile is read or written.
static const lbChannelDetails RGB_LAYOUTS[2] = {LB_CHANNELS_RGB, LB_CHANNELS_BGR};

/* The rows of one conversion; each range of rows works with its own accessor. */
typedef struct ToYCbCrRows {
    // Shared by the ranges and only read; the pointers must stay valid until the last range is
    // done.
    const rinmoor2_HostFrame* frame;
    lbTile* tile;
} ToYCbCrRows;

// Handles the rows from begin up to but not including end, counted from the top of the region and
// not of the image.
static void rgb2ycbcrRows(void* context, int begin, int end) {
    const ToYCbCrRows* rows = context;
    // The copy gives this range an accessor of its own; moving a shared one would disturb ranges
    // running at the same time.
    rinmoor2_HostFrame f = *rows->frame;
    lbTile* tile = rows->tile;
    const float full = f.fullScale;
    // The chroma centre in host units: 127.5 at 8 bits, 32767.5 plain and 16384 adobe at 16 bits.
    const float offset = f.is16 ? 0.5f * full : 127.5f;
    const int isFloat = tile->sampleType == LB_SAMPLE_FLOAT32;
    // Within one tile the pixels of a row lie a step apart; a tile set is walked through
    // the accessor, which finds each pixel's tile.
    const int plain = f.pixel.tileSet == NULL;
    for (int y = f.region.y + begin; y < f.region.y + end; ++y) {
        unsigned char* out = lbGetPixelAddress(tile, f.region.x, y);
        lbPixelMoveTo(&f.pixel, f.region.x, y);
        for (int x = f.region.x; x < f.region.x + f.region.width; ++x) {
            // Stepping before the read, and not after it, leaves the accessor on the last pixel of
            // the row and never past it.
            if (x > f.region.x) {
                if (plain) {
                    f.pixel.current += f.pixel.pixelStride;
                } else {
                    lbPixelMoveTo(&f.pixel, x, y);
                }
            }
            // Reading by colour offset, not by channel number, lets one loop serve both RGB and
            // BGR.
            float r = rinmoor2_hostGet(&f, f.pixel.redOffset);
            float g = rinmoor2_hostGet(&f, f.pixel.greenOffset);
            float b = rinmoor2_hostGet(&f, f.pixel.blueOffset);
            // For 8-bit red (255, 0, 0) this gives about 76.2, 84.5 and 255, stored as floats
            // 0.299, 0.331 and 1.
            float vy = 0.299f * r + 0.587f * g + 0.114f * b;
            float vcb = -0.16873589f * r - 0.33126411f * g + 0.5f * b + offset;
            float vcr = 0.5f * r - 0.41868758f * g - 0.08131241f * b + offset;
            // Integers stay in host units and lose their fraction; floats are divided by the full
            // scale.
            if (isFloat) {
                *(float*)out = vy / full;
                *(float*)(out + tile->channelStride) = vcb / full;
                *(float*)(out + 2 * tile->channelStride) = vcr / full;
            } else {
                *(int32_t*)out = (int32_t)vy;
                *(int32_t*)(out + tile->channelStride) = (int32_t)vcb;
                *(int32_t*)(out + 2 * tile->channelStride) = (int32_t)vcr;
            }
            out += tile->pixelStride;
        }
    }
}

lbError rinmoor2_rgb2ycbcr_worker(const lbImage* image, int scale, lbTile* tile) {
    rinmoor2_HostFrame f;
    lbError error = rinmoor2_hostFrameInit(image, tile, 1, RGB_LAYOUTS, 2, scale, &f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    ToYCbCrRows rows = {&f, tile};
    // The frame and the rows live on this function's stack, so the call has to finish its ranges
    // before it returns.
    rinmoor2_forEachRange(f.region.height, rinmoor2_rowsPerRange(f.region.width), rgb2ycbcrRows,
                          &rows);
    return LB_ERROR_NONE;
}

lbError rinmoor2_ycbcr2rgb_worker(const lbTile* tile, int scale, lbImage* image) {
    rinmoor2_HostFrame f;
    lbError error = rinmoor2_hostFrameInit(image, tile, 1, RGB_LAYOUTS, 2, scale, &f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const float full = f.fullScale;
    const float half = f.is16 ? 0.5f * full : 127.5f;
    const int isFloat = tile->sampleType == LB_SAMPLE_FLOAT32;
    for (int y = f.region.y; y < f.region.y + f.region.height; ++y) {
        const unsigned char* in = lbGetPixelAddress(tile, f.region.x, y);
        for (int x = f.region.x; x < f.region.x + f.region.width; ++x) {
            float vy, vcb, vcr;
            // Either branch ends in host units with the chroma centred on zero, so the formulas
            // below need not know the tile's type.
            if (isFloat) {
                vy = *(const float*)in * full;
                vcb = *(const float*)(in + tile->channelStride) * full - half;
                vcr = *(const float*)(in + 2 * tile->channelStride) * full - half;
            } else {
                vy = (float)*(const int32_t*)in;
                vcb = (float)*(const int32_t*)(in + tile->channelStride) - half;
                vcr = (float)*(const int32_t*)(in + 2 * tile->channelStride) - half;
            }
            in += tile->pixelStride;
            float r = vy + 1.402f * vcr;
            float g = vy - 0.3441363f * vcb - 0.7141363f * vcr;
            float b = vy + 1.772f * vcb;
            lbPixelMoveTo(&f.pixel, x, y);
            // Adding 0.5 before truncation rounds to the nearest integer, and the clamp catches
            // colours outside the host's range. The red from above returns as 255, 0, 0: r is 76.2
            // + 1.402 * 127.5 = 255, and g and b come out near 0.
            rinmoor2_hostSet(&f, f.pixel.redOffset, rinmoor2_truncClamp(r + 0.5f, full));
            rinmoor2_hostSet(&f, f.pixel.greenOffset, rinmoor2_truncClamp(g + 0.5f, full));
            rinmoor2_hostSet(&f, f.pixel.blueOffset, rinmoor2_truncClamp(b + 0.5f, full));
        }
    }
    return LB_ERROR_NONE;
}
