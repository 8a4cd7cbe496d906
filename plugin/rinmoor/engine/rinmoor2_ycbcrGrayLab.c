/* Grayscale and Lab host pixels to the YCbCr tile and back. */
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcrHost.h"

/* Moves samples between host and tile by scaling alone, with no mixing of channels. Grayscale and
   Lab share one forward loop, which differs only in the accepted layout and in how many channels
   it reads; the ways back are separate because grayscale writes one channel and scales it
   differently. Lab values simply take the places of Y, Cb and Cr, so such a tile carries the YCbCr
   layout but must go back through the Lab conversion. */
static const lbChannelDetails GRAY_LAYOUT[1] = {LB_CHANNELS_GREY};
static const lbChannelDetails LAB_LAYOUT[1] = {LB_CHANNELS_LAB};

/* The channel stride counts bytes, so it is added to the byte address before the cast to float.
   Widening k first keeps the product out of 32-bit arithmetic. */
static float* channel(const lbTile* tile, int k, int x, int y) {
    return (float*)(lbGetPixelAddress(tile, x, y) + (ptrdiff_t)k * tile->channelStride);
}

/* Channel for channel: Y, Cb, Cr = the first `count` host channels over the full
 * scale; a grayscale image (count 1) has no colour, Cb = Cr = 0.5. */
static lbError forward(const lbImage* image, int scale, lbTile* tile,
                       const lbChannelDetails* layout, int count) {
    rinmoor2_HostFrame f;
    lbError error = rinmoor2_hostFrameInit(image, tile, 0, layout, 1, scale, &f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    for (int y = f.region.y; y < f.region.y + f.region.height; ++y) {
        for (int x = f.region.x; x < f.region.x + f.region.width; ++x) {
            lbPixelMoveTo(&f.pixel, x, y);
            /* The offsets are read anew after the move, because the accessor's state belongs to
               the current pixel. For grayscale the last two entries are loaded but not used, as k
               stops being below count. */
            const int32_t offsets[3] = {f.pixel.channel1Offset, f.pixel.channel2Offset,
                                        f.pixel.channel3Offset};
            for (int k = 0; k < 3; ++k) {
                *channel(tile, k, x, y) =
                    k < count ? rinmoor2_hostGet(&f, offsets[k]) / f.fullScale : 0.5f;
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_grayscale2ycbcr_worker(const lbImage* image, int scale, lbTile* tile) {
    return forward(image, scale, tile, GRAY_LAYOUT, 1);
}

/* Reads only the first channel; whatever Cb and Cr hold is dropped. */
lbError rinmoor2_ycbcr2grayscale_worker(const lbTile* tile, int scale, lbImage* image) {
    rinmoor2_HostFrame f;
    lbError error = rinmoor2_hostFrameInit(image, tile, 0, GRAY_LAYOUT, 1, scale, &f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* The extra 0.49 lifts a value that division left just under an integer, so that truncation
       does not lose a step: 100 / 255 * 255.49 is about 100.19 and gives 100. It is too small to
       push 1.0 up to the next integer, since 255.49 still truncates to 255. */
    const float factor = f.is16 ? f.fullScale + 0.49f : 255.49f;
    for (int y = f.region.y; y < f.region.y + f.region.height; ++y) {
        for (int x = f.region.x; x < f.region.x + f.region.width; ++x) {
            float t = *channel(tile, 0, x, y) * factor;
            lbPixelMoveTo(&f.pixel, x, y);
            rinmoor2_hostSet(&f, f.pixel.channel1Offset, rinmoor2_truncClamp(t, f.fullScale));
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_lab2ycbcr_worker(const lbImage* image, int scale, lbTile* tile) {
    return forward(image, scale, tile, LAB_LAYOUT, 3);
}

/* Scales by the plain full scale and truncates, so 0.5 at 8 bits is 127.5 and becomes 127. Values
   below 0 or above 1 end at 0 or at the full scale. */
lbError rinmoor2_ycbcr2lab_worker(const lbTile* tile, int scale, lbImage* image) {
    rinmoor2_HostFrame f;
    lbError error = rinmoor2_hostFrameInit(image, tile, 0, LAB_LAYOUT, 1, scale, &f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const float full = f.fullScale;
    for (int y = f.region.y; y < f.region.y + f.region.height; ++y) {
        for (int x = f.region.x; x < f.region.x + f.region.width; ++x) {
            lbPixelMoveTo(&f.pixel, x, y);
            rinmoor2_hostSet(&f, f.pixel.channel1Offset,
                             rinmoor2_truncClamp(*channel(tile, 0, x, y) * full, full));
            rinmoor2_hostSet(&f, f.pixel.channel2Offset,
                             rinmoor2_truncClamp(*channel(tile, 1, x, y) * full, full));
            rinmoor2_hostSet(&f, f.pixel.channel3Offset,
                             rinmoor2_truncClamp(*channel(tile, 2, x, y) * full, full));
        }
    }
    return LB_ERROR_NONE;
}
