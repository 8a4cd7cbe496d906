#pragma once
// The records and codes of the image base library: rectangles, sample types, channel
// layouts, bitmap formats, result codes, tiles, tile sets, images and the tile allocator.
// A tile's memory is reached only between a lock and an unlock through its call-backs.

#include <cstdint>

typedef int32_t lbError;
enum : int32_t {
    LB_ERROR_NONE = 0,
    LB_ERROR_CANCELLED = 1,
    LB_ERROR_TARGET_TOO_SMALL = 2,
    LB_ERROR_UNSUPPORTED_CONVERSION = 4,
    LB_ERROR_OUT_OF_MEMORY = 5,
    LB_ERROR_FREE_FAILED = 6,
    LB_ERROR_LOCK_FAILED = 7,
    LB_ERROR_UNLOCK_FAILED = 8,
    LB_ERROR_INVALID_IMAGE_KIND = 32,
    LB_ERROR_UNSUPPORTED_FORMAT = 33,
    LB_ERROR_UNSUPPORTED_CHANNELS = 34,
    LB_ERROR_UNSUPPORTED_BITMAP_FORMAT = 35,
    LB_ERROR_UNSUPPORTED_IMAGE_KIND = 48,
    LB_ERROR_SAMPLE_TYPE_MISMATCH = 49,
    LB_ERROR_CHANNEL_MISMATCH = 50,
    LB_ERROR_INCONSISTENT_TILESET = 64,
    LB_ERROR_NULL_ARGUMENT = 512,
    LB_ERROR_INVALID_ARGUMENT = 513,
    LB_ERROR_ARGUMENT_MISMATCH = 514,
    LB_ERROR_EMPTY_REGION = 515,
    LB_ERROR_INVALID_LOCK_MODE = 768
};

// Low 16 bits: bits per sample; 0x10000 signed integer, 0x20000 floating point.
typedef int32_t lbSampleType;
enum : int32_t {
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

// Channel count << 16 | channel order.
typedef int32_t lbChannelDetails;
enum : int32_t {
    LB_CHANNELS_1 = 0x10000,
    LB_CHANNELS_GRAY = 0x10001,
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
    LB_CHANNELS_4_ALT = 0x40011
};

// Memory order by the magnitudes of the channel, pixel and row strides.
typedef int32_t lbBitmapFormat;
enum : int32_t {
    LB_BITMAP_UNDEFINED = 0,
    LB_BITMAP_INTERLEAVED = 1,
    LB_BITMAP_PLANAR = 2,
    LB_BITMAP_LINE_INTERLEAVED = 3,
    LB_BITMAP_INTERLEAVED_COLUMNS = 5,
    LB_BITMAP_PLANAR_COLUMNS = 6,
    LB_BITMAP_LINE_INTERLEAVED_COLUMNS = 7
};

enum : int32_t { LB_LOCKMODE_READ = 1, LB_LOCKMODE_WRITE = 2 };

enum : int32_t {
    LB_TILESET_UNSPECIFIED = 0,
    LB_TILESET_IRREGULAR = 1,
    LB_TILESET_REGULAR_INNER = 2,
    LB_TILESET_REGULAR = 3
};

enum : int32_t { LB_IMAGE_TILE = 1, LB_IMAGE_TILESET = 2 };

struct lbRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

typedef lbError (*lbAllocateCallback)(uint64_t size, void* userArg, void** handle,
                                      uint64_t rowAlignment);
typedef lbError (*lbReleaseCallback)(void* handle);
typedef lbError (*lbLockCallback)(void* handle, int32_t mode, void** memory);
typedef lbError (*lbUnlockCallback)(void* handle);

// The sample of channel k of pixel (x, y) of a locked tile lies at data + (y - rect.y) *
// rowStride + (x - rect.x) * pixelStride + k * channelStride, formed in 64 bits.
struct lbTile {
    lbRect rect;
    lbSampleType sampleType;
    lbChannelDetails channelDetails;
    int32_t channelStride;
    int32_t rowStride;
    int32_t pixelStride;
    int32_t lockCount;
    int64_t dataOffset;
    int32_t lockMode;
    uint8_t* data;
    void* userData;
    lbAllocateCallback allocate;
    lbReleaseCallback release;
    lbLockCallback lock;
    lbUnlockCallback unlock;
};

// Tile (column i, row j) is tiles[i + j * columns]; the set owns the array.
struct lbTileSet {
    lbRect rect;
    lbSampleType sampleType;
    lbChannelDetails channelDetails;
    int32_t columns;
    int32_t rows;
    int32_t reserved[3];
    int32_t kind;
    lbTile* tiles;
};

struct lbImage {
    int32_t kind;
    union {
        lbTile tile;
        lbTileSet tileSet;
    };
};

struct lbTileAllocator {
    lbAllocateCallback allocate;
    lbReleaseCallback release;
    lbLockCallback lock;
    lbUnlockCallback unlock;
};

inline int32_t lbGetChannelCount(lbChannelDetails details) {
    return details >> 16;
}

inline int32_t lbGetBytesPerSample(lbSampleType type) {
    return (type >> 3) & 0x1fff;
}

// Byte offset of pixel (x, y) from a tile's data pointer, in 64 bits.
inline int64_t lbPixelOffset(const lbTile& tile, int32_t x, int32_t y) {
    return (int64_t(y) - tile.rect.y) * tile.rowStride +
           (int64_t(x) - tile.rect.x) * tile.pixelStride;
}
