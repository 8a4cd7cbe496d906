/*
 * Copies pixels between tiles whose sample type, channels and layout may differ. A copy is first
 * cut to the pixels both tiles hold, then tried as plain row moves, and only then converted pixel
 * by pixel. Converting picks a family from the destination's channels, then a kernel from the
 * source and destination sample types, and hands that kernel to the shared lbRunCopyKernel.
 * Creating a copy builds a tile first and fills it by the same route, destroying it if the copy
 * fails.
 */
#include "plugin/keswick/tile/kswCopy.h"

#include <cstring>

extern "C" {
#include "classic/tile/copy/lbCopyWorkers.h"
}
#include "plugin/keswick/tile/kswSampleConvert.h"
#include "plugin/keswick/tile/kswTile.h"

namespace keswick {
namespace {

// Samples are reached by byte strides, so an address need not be aligned for T; memcpy reads it
// without an aligned or aliasing access.
template <typename T>
inline T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
inline void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// copy2GrayscaleTile<S, D>: reads every colour of a pixel before writing its one sample.
template <typename S, typename D>
struct GrayFamily {
    // Averages three samples into one. From 8-bit 10, 20, 40 the sum 70 gives 23 for an 8-bit
    // destination, 5973 for 16-bit (256 * 70 / 3), and 23.0, not a fraction of 1, for float.
    static void pixels(const unsigned char* s, ptrdiff_t sStep, const int32_t* so, unsigned char* d,
                       ptrdiff_t dStep, const int32_t* to, int count) {
        for (int i = 0; i < count; ++i, s += sStep, d += dStep) {
            store<D>(d + to[0],
                     grayValue<S, D>(load<S>(s + so[0]), load<S>(s + so[1]), load<S>(s + so[2])));
        }
    }
    // The null entry stands where RgbFamily puts its runs function: a grey sample needs all three
    // colours at once, so it can't be made from one channel's run.
    static constexpr lbCopyKernel kernel = {3,         LB_SLOTS_COLOURS, sizeof(S),
                                            sizeof(D), nullptr,          pixels};
};

// copy2RGBTile<S, D>: colour by colour; the three samples of a pixel are read first.
template <typename S, typename D>
struct RgbFamily {
    // Converts a single channel on its own, which works because no colour depends on another here.
    // An 8-bit 200 becomes 51200 in 16 bits, and 255 becomes 1.0 in float.
    static void runs(const unsigned char* s, ptrdiff_t sStep, unsigned char* d, ptrdiff_t dStep,
                     int count) {
        for (int i = 0; i < count; ++i, s += sStep, d += dStep) {
            store<D>(d, rgbValue<S, D>(load<S>(s)));
        }
    }
    static void pixels(const unsigned char* s, ptrdiff_t sStep, const int32_t* so, unsigned char* d,
                       ptrdiff_t dStep, const int32_t* to, int count) {
        for (int i = 0; i < count; ++i, s += sStep, d += dStep) {
            // All three samples are held before the first store, so writing a pixel over itself
            // with red and blue exchanged doesn't read back a colour already replaced.
            const S red = load<S>(s + so[0]), green = load<S>(s + so[1]), blue = load<S>(s + so[2]);
            store<D>(d + to[0], rgbValue<S, D>(red));
            store<D>(d + to[1], rgbValue<S, D>(green));
            store<D>(d + to[2], rgbValue<S, D>(blue));
        }
    }
    static constexpr lbCopyKernel kernel = {3,     LB_SLOTS_COLOURS, sizeof(S), sizeof(D), runs,
                                            pixels};
};

// Turns the destination's run-time sample type into a kernel compiled for S and that type. An
// unknown type returns before the kernel runs, so no pixel has been written by then.
template <template <typename, typename> class Family, typename S>
lbError runToDestination(const lbTile* source, const lbRect* region, int dx, int dy,
                         lbTile* destination) {
    const lbCopyKernel* kernel;
    switch (destination->sampleType) {
        case LB_SAMPLE_UINT8:
            kernel = &Family<S, uint8_t>::kernel;
            break;
        case LB_SAMPLE_UINT16:
            kernel = &Family<S, uint16_t>::kernel;
            break;
        case LB_SAMPLE_UINT32:
            kernel = &Family<S, uint32_t>::kernel;
            break;
        case LB_SAMPLE_UINT64:
            kernel = &Family<S, uint64_t>::kernel;
            break;
        case LB_SAMPLE_INT8:
            kernel = &Family<S, int8_t>::kernel;
            break;
        case LB_SAMPLE_INT16:
            kernel = &Family<S, int16_t>::kernel;
            break;
        case LB_SAMPLE_INT32:
            kernel = &Family<S, int32_t>::kernel;
            break;
        case LB_SAMPLE_INT64:
            kernel = &Family<S, int64_t>::kernel;
            break;
        case LB_SAMPLE_FLOAT32:
            kernel = &Family<S, float>::kernel;
            break;
        case LB_SAMPLE_FLOAT64:
            kernel = &Family<S, double>::kernel;
            break;
        default:
            return LB_ERROR_INVALID_SAMPLE_TYPE;
    }
    lbRunCopyKernel(kernel, source, region, dx, dy, destination);
    return LB_ERROR_NONE;
}

// Fixes the source type first; each accepted one leads to ten destination types. Other source
// types are refused here, though copyBlocks may already have moved them unchanged between matching
// tiles.
template <template <typename, typename> class Family>
lbError runFamily(const lbTile* source, const lbRect* region, int dx, int dy, lbTile* destination) {
    switch (source->sampleType) {
        case LB_SAMPLE_UINT8:
            return runToDestination<Family, uint8_t>(source, region, dx, dy, destination);
        case LB_SAMPLE_UINT16:
            return runToDestination<Family, uint16_t>(source, region, dx, dy, destination);
        case LB_SAMPLE_FLOAT32:
            return runToDestination<Family, float>(source, region, dx, dy, destination);
        case LB_SAMPLE_FLOAT64:
            return runToDestination<Family, double>(source, region, dx, dy, destination);
        default:
            return LB_ERROR_INVALID_SAMPLE_TYPE;
    }
}

// The source region whose destination positions lie in the destination; false if empty.
bool clipRegion(const lbTile* source, const lbRect* clip, int dx, int dy, const lbTile* destination,
                lbRect* out) {
    // Edges are kept in 64 bits, so adding a width or subtracting an offset can't overflow.
    int64_t x0 = source->rect.x, y0 = source->rect.y;
    int64_t x1 = x0 + source->rect.width, y1 = y0 + source->rect.height;
    const lbRect* cuts[2] = {clip, &destination->rect};
    // The clip is already in source coordinates; the destination's rectangle is moved back by (dx,
    // dy) to join it there. With source columns 0 to 99, destination columns 0 to 49 and dx = -20,
    // the destination covers source columns 20 to 69, leaving x = 20 and width 50.
    const int64_t shift[2][2] = {{0, 0}, {dx, dy}};
    for (int k = 0; k < 2; ++k) {
        if (!cuts[k]) {
            continue;
        }
        const int64_t cx = (int64_t)cuts[k]->x - shift[k][0],
                      cy = (int64_t)cuts[k]->y - shift[k][1];
        x0 = x0 > cx ? x0 : cx;
        y0 = y0 > cy ? y0 : cy;
        x1 = x1 < cx + cuts[k]->width ? x1 : cx + cuts[k]->width;
        y1 = y1 < cy + cuts[k]->height ? y1 : cy + cuts[k]->height;
    }
    // Disjoint rectangles leave the edges crossed or equal, and the caller treats that as a
    // successful copy of nothing.
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    *out = {(int32_t)x0, (int32_t)y0, (int32_t)(x1 - x0), (int32_t)(y1 - y0)};
    return true;
}

// Row moves between tiles of one sample type, channel details and packed format:
// interleaved rows (and one-channel rows) as one run, planar rows one run per channel.
bool copyBlocks(const lbTile* source, const lbRect& r, int dx, int dy, lbTile* destination) {
    if (source->sampleType != destination->sampleType ||
        source->channelDetails != destination->channelDetails) {
        return false;
    }
    // The keswick:: prefix keeps argument-dependent lookup on the global lbTile from also
    // considering a global function of this name.
    const lbBitmapFormat format = keswick::lbGetBitmapFormat(source);
    if (format != keswick::lbGetBitmapFormat(destination)) {
        return false;
    }
    const int32_t b = lbGetBytesPerSample(source->sampleType);
    const int32_t n = lbGetChannelCount(source->channelDetails);
    // Compares signed strides, while the format comes from absolute ones: a view mirrored in
    // columns has the same format but a negative pixel stride, and must not be moved as one block.
    const auto packed = [](const lbTile* t, int32_t pixel, int32_t channel) {
        return t->pixelStride == pixel && t->channelStride == channel;
    };
    int planes;
    size_t run;
    // A packed one-channel tile has equal channel and pixel strides, which lbGetBitmapFormat
    // reports as row interleaved, hence the second alternative.
    if ((format == LB_BITMAP_INTERLEAVED && packed(source, n * b, b) &&
         packed(destination, n * b, b)) ||
        (format == LB_BITMAP_ROW_INTERLEAVED && n == 1 && source->pixelStride == b &&
         destination->pixelStride == b)) {
        planes = 1;
        // One run covers the pixels with all their channels: 100 pixels of three 16-bit samples
        // make 600 bytes.
        run = (size_t)r.width * n * b;
    } else if (format == LB_BITMAP_PLANAR && source->pixelStride == b &&
               destination->pixelStride == b) {
        // Each plane is found through its own tile's channel stride, so the two strides may
        // differ; only the samples within a row must be adjacent.
        planes = n;
        run = (size_t)r.width * b;
    } else {
        return false;
    }
    for (int k = 0; k < planes; ++k) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            const unsigned char* from =
                lbGetPixelAddress(source, r.x, y) + (ptrdiff_t)k * source->channelStride;
            unsigned char* to = lbGetPixelAddress(destination, r.x + dx, y + dy) +
                                (ptrdiff_t)k * destination->channelStride;
            // memmove allows the two runs of a single row to overlap.
            std::memmove(to, from, run);
        }
    }
    return true;
}

}  // namespace

lbError copy2SingleChannelTile(const lbTile* source, const lbRect* region, int dx, int dy,
                               lbTile* destination) {
    return runFamily<GrayFamily>(source, region, dx, dy, destination);
}

lbError copy2ThreeChannelTile(const lbTile* source, const lbRect* region, int dx, int dy,
                              lbTile* destination) {
    return runFamily<RgbFamily>(source, region, dx, dy, destination);
}

lbError lbCopyTile2Tile(const lbTile* source, const lbRect* clip, int dx, int dy,
                        lbTile* destination) {
    lbRect r;
    if (!clipRegion(source, clip, dx, dy, destination, &r)) {
        return LB_ERROR_NONE;
    }
    // Tried before any conversion because it keeps the samples bit for bit and also serves sample
    // types and channel counts that the families refuse.
    if (copyBlocks(source, r, dx, dy, destination)) {
        return LB_ERROR_NONE;
    }
    // A colour or grey destination fixes the family whatever the source's channels are; any other
    // arrangement must match the source in channel count.
    const lbChannelDetails d = destination->channelDetails;
    if (d == LB_CHANNELS_RGB || d == LB_CHANNELS_BGR) {
        return copy2ThreeChannelTile(source, &r, dx, dy, destination);
    }
    if (d == LB_CHANNELS_GREY) {
        return copy2SingleChannelTile(source, &r, dx, dy, destination);
    }
    const int channels = lbGetChannelCount(source->channelDetails);
    if (channels != lbGetChannelCount(d)) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    switch (channels) {
        case 1:
            return copy2SingleChannelTile(source, &r, dx, dy, destination);
        case 3:
            return copy2ThreeChannelTile(source, &r, dx, dy, destination);
        // Two- and four-channel tiles get here only when copyBlocks could not move them.
        default:
            return LB_ERROR_NOT_SUPPORTED;
    }
}

lbError lbCreateTileCopy(const lbTile* source, const lbRect* clip, lbSampleType sampleType,
                         lbChannelDetails channelDetails, lbBitmapFormat layout, lbTile** out) {
    lbRect r = source->rect;
    if (clip) {
        lbIntersect2(&r, clip, &r);
    }
    lbTile* created;
    lbError error = keswick::lbCreateTile(&r, sampleType, channelDetails, layout, &created);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // The new tile keeps the source's coordinates, so both offsets are zero.
    error = lbCopyTile2Tile(source, &r, 0, 0, created);
    if (error != LB_ERROR_NONE) {
        ::lbDestroyTile(created);
        return error;
    }
    *out = created;
    return LB_ERROR_NONE;
}

}  // namespace keswick
