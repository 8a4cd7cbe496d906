/* Binding, moving and the constant form of the pixel accessor. */
#include "classic/tile/lbPixel.h"

#include "classic/tile/lbSampleConvert.h"
#include "classic/tile/lbTileSet.h"
#include "classic/tile/lbTileSetInternal.h"

/* Says which stored channel plays each role. For BGRA, red is 2, green 1, blue 0 and alpha 3, so
   red is the third sample of a pixel. */
typedef struct {
    int32_t red, green, blue, alpha; /* in channel strides */
    int32_t channels;                /* stored channels with an offset of their own */
} roleLayout;

/* Role positions by channel details; 0 when the details are not known. */
static int roleLayoutOf(lbChannelDetails details, roleLayout* layout) {
    /* With one or two channels every role points at channel 0, so red, green and blue of a grey
       pixel all read the same sample. The three-channel layouts likewise point alpha at channel 0,
       as they store none. */
    static const roleLayout none = {0, 0, 0, 0, 1};
    static const roleLayout two = {0, 0, 0, 0, 2};
    static const roleLayout rgb = {0, 1, 2, 0, 3};
    static const roleLayout bgr = {2, 1, 0, 0, 3};
    static const roleLayout rgba = {0, 1, 2, 3, 4};
    static const roleLayout bgra = {2, 1, 0, 3, 4};
    /* Details without red, green and blue, such as YCbCr, Lab or CMYK, are mapped by position: the
       red role then simply means the first channel. */
    switch (details) {
        case LB_CHANNELS_NONE:
        case LB_CHANNELS_1:
        case LB_CHANNELS_GREY:
            *layout = none;
            return 1;
        case LB_CHANNELS_2:
            *layout = two;
            return 1;
        case LB_CHANNELS_3:
        case LB_CHANNELS_RGB:
        case LB_CHANNELS_YCBCR:
        case LB_CHANNELS_LAB:
            *layout = rgb;
            return 1;
        case LB_CHANNELS_BGR:
            *layout = bgr;
            return 1;
        case LB_CHANNELS_4:
        case LB_CHANNELS_RGBA:
        case LB_CHANNELS_CMYK:
        case LB_CHANNELS_CMYK_2:
            *layout = rgba;
            return 1;
        case LB_CHANNELS_BGRA:
            *layout = bgra;
            return 1;
        default:
            return 0;
    }
}

lbError lbPixelInitByTile(lbPixel* pixel, const lbTile* tile) {
    /* Binding to a single tile drops any tile set, so callers that work on a set must store it
       again after this call. */
    pixel->tileSet = NULL;
    pixel->x = tile->rect.x;
    pixel->y = tile->rect.y;
    pixel->rect = tile->rect;
    /* The last column is inclusive. The sum is formed in 64 bits because it may pass the 32-bit
       limit before 1 is taken off: x 2147483600 with width 48 gives 2147483648, yet the last
       column 2147483647 fits. */
    pixel->xLast = (int32_t)((int64_t)tile->rect.x + tile->rect.width - 1);
    pixel->yLast = (int32_t)((int64_t)tile->rect.y + tile->rect.height - 1);
    pixel->channelStride = tile->channelStride;
    pixel->pixelStride = tile->pixelStride;
    pixel->rowStride = tile->rowStride;
    memset(pixel->fallback, 0, sizeof pixel->fallback);
    pixel->data = tile->data;
    pixel->current = tile->data;

    roleLayout layout;
    /* Position, strides and data are already set when unknown details are refused; the role and
       channel offsets are not. */
    if (!roleLayoutOf(tile->channelDetails, &layout)) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    int32_t c = tile->channelStride;
    /* Offsets are in bytes. For a 16-bit BGR tile with a channel stride of 2, red lies at 4, green
       at 2 and blue at 0. */
    pixel->redOffset = layout.red * c;
    pixel->greenOffset = layout.green * c;
    pixel->blueOffset = layout.blue * c;
    pixel->alphaOffset = layout.alpha * c;
    pixel->channel1Offset = 0;
    /* A channel the tile does not store gets offset 0 and so reads the first channel instead of
       memory beyond the pixel. Two channels with stride 1 give the offsets 0, 1, 0, 0. */
    pixel->channel2Offset = layout.channels > 1 ? c : 0;
    pixel->channel3Offset = layout.channels > 2 ? 2 * c : 0;
    pixel->channel4Offset = layout.channels > 3 ? 3 * c : 0;
    return LB_ERROR_NONE;
}

lbError lbPixelInitByTileSet(lbPixel* pixel, const lbTileSet* tileSet) {
    /* An empty set has no tiles[0] to bind to. */
    if (lbTileCount(tileSet) == 0) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    /* The accessor starts on the first tile; lbPixelMoveTo uses the remembered set to change to
       another tile later. */
    lbError error = lbPixelInitByTile(pixel, &tileSet->tiles[0]);
    if (error == LB_ERROR_NONE) {
        pixel->tileSet = tileSet;
    }
    return error;
}

lbError lbPixelInit(lbPixel* pixel, const lbImage* image) {
    if (image->kind == LB_IMAGE_TILE) {
        return lbPixelInitByTile(pixel, &image->tile);
    }
    if (image->kind != LB_IMAGE_TILE_SET) {
        return LB_ERROR_NONE;
    }
    const lbTileSet* set = &image->tileSet;
    if (lbTileCount(set) == 0) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    lbError error = lbPixelInitByTile(pixel, &set->tiles[0]);
    pixel->tileSet = set;
    return error;
}

/* Stores `value` as one sample of `sampleType`; 0 when the type is not known. */
static int storeFallback(unsigned char* out, lbSampleType sampleType, double value) {
/* Every use returns from the function, so the cases below need no break and cannot fall through. */
#define LB_STORE(T, expr)                    \
    do {                                     \
        T sample = (T)(expr);                \
        memcpy(out, &sample, sizeof sample); \
        return 1;                            \
    } while (0)
    switch (sampleType) {
        case LB_SAMPLE_UINT8:
            LB_STORE(uint8_t, lbTruncClamp(value, 0, 255));
        case LB_SAMPLE_UINT16:
            LB_STORE(uint16_t, lbTruncClamp(value, 0, 65535));
        case LB_SAMPLE_UINT32:
            /* The cast from 64 bits keeps the low 32 bits, so an intermediate result of -1 is
               stored as 4294967295 and not clamped as in the narrower types. */
            LB_STORE(uint32_t, lbTruncToInt64(value));
        case LB_SAMPLE_UINT64:
            LB_STORE(uint64_t, lbTruncToUInt64(value));
        case LB_SAMPLE_INT8:
            LB_STORE(int8_t, lbTruncClamp(value, -128, 127));
        case LB_SAMPLE_INT16:
            LB_STORE(int16_t, lbTruncClamp(value, -32768, 32767));
        case LB_SAMPLE_INT32:
            LB_STORE(int32_t, lbTruncToInt32(value));
        case LB_SAMPLE_INT64:
            LB_STORE(int64_t, lbTruncToInt64(value));
        case LB_SAMPLE_FLOAT32:
            LB_STORE(float, value);
        case LB_SAMPLE_FLOAT64:
            LB_STORE(double, value);
        default:
            return 0;
    }
#undef LB_STORE
}

lbError lbPixelInitByTileWithFallback(lbPixel* pixel, const lbTile* tile, lbSampleType sampleType,
                                      double value) {
    if (tile) {
        return lbPixelInitByTile(pixel, tile);
    }
    /* Without a tile the accessor becomes a constant. Zeroed strides and offsets make every
       position and channel read the same fallback sample, even after lbPixelMoveTo. */
    memset(pixel, 0, sizeof *pixel);
    /* The data pointer refers to the accessor's own buffer, so a plain structure copy would still
       point into the original. */
    pixel->data = pixel->fallback;
    pixel->current = pixel->fallback;
    return storeFallback(pixel->fallback, sampleType, value) ? LB_ERROR_NONE
                                                             : LB_ERROR_INVALID_SAMPLE_TYPE;
}

static int64_t clampToExtent(int64_t v, int64_t last) {
    /* For a width of 10 the last index is 9: 12 becomes 9 and -3 becomes 0. */
    if (v >= last) {
        return last;
    }
    return v < 0 ? 0 : v;
}

void lbPixelMoveTo(lbPixel* pixel, int x, int y) {
    pixel->x = x;
    pixel->y = y;
    int index;
    const lbTileSet* set = pixel->tileSet;
    /* The accessor changes tile only when the lookup succeeds. Otherwise it stays on its current
       tile, and the clamping below picks that tile's nearest edge pixel. */
    if (set && lbGetTileIndexAt(set, x, y, &index) == LB_ERROR_NONE) {
        lbPixelInitByTile(pixel, &set->tiles[index]);
        /* Binding to the found tile has cleared the set and moved the position to the tile's
           corner, so all three are restored. */
        pixel->tileSet = set;
        pixel->x = x;
        pixel->y = y;
    }
    /* Only the address is clamped; x and y keep the requested position. In a tile at x 10 with
       width 4, a move to x 20 gives a distance of 10, held at 3, the last column. The 64-bit
       difference cannot overflow. */
    int64_t dy = clampToExtent((int64_t)y - pixel->rect.y, (int64_t)pixel->rect.height - 1);
    int64_t dx = clampToExtent((int64_t)x - pixel->rect.x, (int64_t)pixel->rect.width - 1);
    pixel->current =
        pixel->data + (ptrdiff_t)dy * pixel->rowStride + (ptrdiff_t)dx * pixel->pixelStride;
}
