/* The tile record of the classic tile library: a rectangle of samples placed in
 * image coordinates and described by three signed byte strides, so that one record
 * serves interleaved, planar and row-interleaved storage, bottom-up rows and views.
 * Also the rectangle operations, the result codes, layout classification and tile
 * creation through a replaceable allocator. */
#ifndef CLASSIC_TILE_LBTILE_H
#define CLASSIC_TILE_LBTILE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes: every function of the library returns one unless it returns nothing. */
typedef int32_t lbError;
enum {
    LB_ERROR_NONE = 0,
    LB_ERROR_CANCELLED = 1,
    LB_ERROR_FAILED = 2,
    LB_ERROR_NOT_SUPPORTED = 3,
    LB_ERROR_OUT_OF_MEMORY = 4,
    LB_ERROR_UNSUPPORTED_IMAGE = 32,
    LB_ERROR_UNSUPPORTED_SAMPLE_TYPE = 33,
    LB_ERROR_INVALID_CHANNEL_COUNT = 34,
    LB_ERROR_INVALID_BITMAP_FORMAT = 35,
    LB_ERROR_INVALID_IMAGE_KIND = 48,
    LB_ERROR_INVALID_SAMPLE_TYPE = 49,
    LB_ERROR_INVALID_CHANNEL_DETAILS = 50,
    LB_ERROR_INVALID_PARAMETER = 513,
    LB_ERROR_UNSUPPORTED_COMBINATION = 514,
    LB_ERROR_OUT_OF_RANGE = 515
};

/* High 16 bits: kind (0 unsigned, 1 signed, 2 floating point); low 16 bits: bits. */
typedef uint32_t lbSampleType;
enum {
    LB_SAMPLE_UINT8 = 8,
    LB_SAMPLE_UINT16 = 16,
    LB_SAMPLE_UINT32 = 32,
    LB_SAMPLE_UINT64 = 64,
    LB_SAMPLE_INT8 = 0x10008,
    LB_SAMPLE_INT16 = 0x10010,
    LB_SAMPLE_INT32 = 0x10020,
    LB_SAMPLE_INT64 = 0x10040,
    LB_SAMPLE_FLOAT32 = 0x20020,
    LB_SAMPLE_FLOAT64 = 0x20040
};

/* High 16 bits: channel count; low 16 bits: which stored channel plays which role. */
typedef uint32_t lbChannelDetails;
enum {
    LB_CHANNELS_NONE = 0,
    LB_CHANNELS_1 = 0x10000,
    LB_CHANNELS_GREY = 0x10001,
    LB_CHANNELS_2 = 0x20000,
    LB_CHANNELS_3 = 0x30000,
    LB_CHANNELS_RGB = 0x30001,
    LB_CHANNELS_BGR = 0x30002,
    LB_CHANNELS_YCBCR = 0x30003,
    LB_CHANNELS_LAB = 0x30004,
    LB_CHANNELS_4 = 0x40000,
    LB_CHANNELS_RGBA = 0x40001,
    LB_CHANNELS_BGRA = 0x40002,
    LB_CHANNELS_CMYK = 0x40010,
    LB_CHANNELS_CMYK_2 = 0x40011
};

/* Memory layout by the order of the stride magnitudes; bit 2 marks column-major. */
typedef int32_t lbBitmapFormat;
enum {
    LB_BITMAP_UNKNOWN = 0,
    LB_BITMAP_INTERLEAVED = 1,
    LB_BITMAP_PLANAR = 2,
    LB_BITMAP_ROW_INTERLEAVED = 3,
    LB_BITMAP_INTERLEAVED_COLUMN_MAJOR = 5,
    LB_BITMAP_PLANAR_COLUMN_MAJOR = 6,
    LB_BITMAP_COLUMN_INTERLEAVED = 7
};

/* Bits 0-2 of `flags` hold the access mode; the library never tests them. */
typedef int32_t lbAccessMode;
enum {
    LB_FLAG_ACCESS_MASK = 7,
    LB_FLAG_OWNS_DATA = 8,
    LB_FLAG_VIEW = 16,
    LB_FLAGS_ALLOCATED = 11 /* owner, access mode 3 */
};

typedef struct _lbRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
} lbRect;

/* The sample of channel k of pixel (px, py) lies at data + (py - rect.y) * rowStride
 * + (px - rect.x) * pixelStride + k * channelStride; `data` always addresses the
 * sample shown at the top-left corner, whatever the signs of the strides. */
typedef struct _lbTile {
    lbRect rect;
    lbSampleType sampleType;
    lbChannelDetails channelDetails;
    int32_t flags;
    int32_t channelStride;
    int32_t rowStride;
    int32_t pixelStride;
    unsigned char* data;
    void (*releaseMemory)(void* data);
} lbTile;

/* A regular grid of tiles; tile (i, j) is tiles[i + j * columns]. */
typedef struct _lbTileSet {
    lbRect rect;
    lbSampleType sampleType;
    lbChannelDetails channelDetails;
    int32_t flags;
    int32_t columns;
    int32_t rows;
    int32_t reserved;
    lbTile* tiles;
} lbTileSet;

enum { LB_IMAGE_TILE = 1, LB_IMAGE_TILE_SET = 2, LB_IMAGE_UNSUPPORTED = 3 };

typedef struct _lbImage {
    int32_t kind;
    union {
        lbTile tile;
        lbTileSet tileSet;
    };
} lbImage;

static inline int lbGetChannelCount(lbChannelDetails channelDetails) {
    return (int)(channelDetails >> 16);
}

static inline int lbGetBytesPerSample(lbSampleType sampleType) {
    return (int)((sampleType >> 3) & 0x1FFF);
}

/* Address of channel 0 of pixel (x, y), offsets formed in ptrdiff_t. No clamping. */
static inline unsigned char* lbGetPixelAddress(const lbTile* tile, int x, int y) {
    return tile->data + ((ptrdiff_t)y - tile->rect.y) * tile->rowStride +
           ((ptrdiff_t)x - tile->rect.x) * tile->pixelStride;
}

int lbHasRGB(lbChannelDetails channelDetails);
int lbHasAlpha(lbChannelDetails channelDetails);

/* Rectangles. Intersections keep the negative extents of disjoint inputs. */
void lbIntersect1(int x, int y, int width, int height, lbRect* rect);
void lbIntersect2(const lbRect* a, const lbRect* b, lbRect* out);
void lbUnionTwoRects(const lbRect* a, const lbRect* b, lbRect* out);

/* Layout classification, packing tests and the byte size of a tile's samples. */
lbBitmapFormat lbGetBitmapFormat(const lbTile* tile);
int lbIsDim1PackedTile(const lbTile* tile);
int lbIsDim2PackedTile(const lbTile* tile);
int lbIsDim3PackedTile(const lbTile* tile);
int lbIsPackedTile(const lbTile* tile);
int lbIsPackedRowTile(const lbTile* tile);
int64_t lbGetTileMemSize(const lbTile* tile);

/* The process-wide allocator of tile memory, replaceable by a host. */
typedef struct _lbTileAllocator {
    void* (*allocate)(uint64_t size, void* userArg);
    void (*release)(void* data);
} lbTileAllocator;

void lbSetTileAllocator(const lbTileAllocator* allocator, void* userArg);

/* Creation refuses no channels (50), a format other than 1, 2 or 3 (35), an extent of
 * 0 or less or a byte size of 2^31 or more (513) and failed allocation (4); `*tile` is
 * written only on success. The sample memory is not cleared. */
lbError lbCreateTileWithAllocator(const lbRect* rect, lbSampleType sampleType,
                                  lbChannelDetails channelDetails, lbBitmapFormat format,
                                  lbTile** tile, const lbTileAllocator* allocator, void* userArg);
lbError lbCreateTile(const lbRect* rect, lbSampleType sampleType, lbChannelDetails channelDetails,
                     lbBitmapFormat format, lbTile** tile);
/* Only the record with its default strides, for callers that attach memory of their own. */
lbError lbCreateTileWorker(const lbRect* rect, lbSampleType sampleType,
                           lbChannelDetails channelDetails, lbBitmapFormat format, lbTile** tile);
/* Fills in every stride that is 0 with the default of `format`. */
lbError lbSetDefaultStrides(lbTile* tile, lbBitmapFormat format);
/* Gives the data back through the tile's own releaseMemory (the heap's free when it has
 * none) when the tile owns it, then frees the record. */
lbError lbDestroyTile(lbTile* tile);

#ifdef __cplusplus
}
#endif

#endif
