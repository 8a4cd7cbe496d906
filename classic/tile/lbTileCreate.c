/* Tile creation with default strides, the process-wide tile allocator and
 * destruction. Each tile keeps the release function of the allocator that gave it
 * its memory, so replacing the allocator later does not change how it is freed. */
#include <stdlib.h>

#include "classic/tile/lbTile.h"
#include "classic/tile/lbTileSetInternal.h"

static void* allocTileMemDefault(uint64_t size, void* userArg) {
    (void)userArg;
    /* Where size_t is narrower than 64 bits, a larger request must fail here; the cast would
       otherwise shorten it and yield a block that is too small. */
    return size > SIZE_MAX ? NULL : malloc((size_t)size);
}

static void freeTileMemDefault(void* data) {
    free(data);
}

static lbTileAllocator s_tileAllocator = {allocTileMemDefault, freeTileMemDefault};
static void* s_tileAllocUserArg = NULL;

/* Offsets and strides are 32-bit quantities: a tile of 2^31 bytes or more would not
 * be addressable through them. */
static const int64_t maxTileBytes = INT64_C(1) << 31;

/* Both bounds are exclusive, so 2147483647 passes and either sign of 2^31 is refused; the casts to
   int32_t in lbSetDefaultStrides rely on this. */
static int fitsStride(int64_t stride) {
    return stride > -maxTileBytes && stride < maxTileBytes;
}

/* The record is copied, so the caller's may go away afterwards, but `userArg` is kept as a bare
   pointer and must stay valid for as long as the allocator uses it. */
void lbSetTileAllocator(const lbTileAllocator* allocator, void* userArg) {
    s_tileAllocator = *allocator;
    s_tileAllocUserArg = userArg;
}

/* The innermost dimension steps by one sample and each outer one by the size of what it encloses.
   For 10 x 4 RGB in 8 bits, channel, row and pixel strides are 1, 30, 3 interleaved, 40, 10, 1
   planar and 10, 30, 1 row-interleaved. */
lbError lbSetDefaultStrides(lbTile* tile, lbBitmapFormat format) {
    int64_t b = lbGetBytesPerSample(tile->sampleType);
    int64_t n = lbGetChannelCount(tile->channelDetails);
    int64_t w = tile->rect.width;
    int64_t h = tile->rect.height;
    int64_t channel, row, pixel;
    switch (format) {
        case LB_BITMAP_INTERLEAVED:
            channel = b, row = w * n * b, pixel = n * b;
            break;
        case LB_BITMAP_PLANAR:
            channel = w * h * b, row = w * b, pixel = b;
            break;
        case LB_BITMAP_ROW_INTERLEAVED:
            channel = w * b, row = n * w * b, pixel = b;
            break;
        default:
            return LB_ERROR_INVALID_BITMAP_FORMAT;
    }
    /* All three defaults are tested before any is stored, even those the tile does not need, so a
       refusal leaves the tile unchanged. */
    if (!fitsStride(channel) || !fitsStride(row) || !fitsStride(pixel)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (tile->channelStride == 0) {
        tile->channelStride = (int32_t)channel;
    }
    if (tile->rowStride == 0) {
        tile->rowStride = (int32_t)row;
    }
    if (tile->pixelStride == 0) {
        tile->pixelStride = (int32_t)pixel;
    }
    return LB_ERROR_NONE;
}

/* Checks everything that can be refused before any memory is asked for. */
static lbError checkRequest(const lbRect* rect, lbSampleType sampleType,
                            lbChannelDetails channelDetails, lbBitmapFormat format) {
    /* LB_CHANNELS_1 is 0x10000, the smallest value with a channel count of 1; anything lower has a
       count of 0. */
    if (channelDetails < LB_CHANNELS_1) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    if (format != LB_BITMAP_INTERLEAVED && format != LB_BITMAP_PLANAR &&
        format != LB_BITMAP_ROW_INTERLEAVED) {
        return LB_ERROR_INVALID_BITMAP_FORMAT;
    }
    if (rect->width <= 0 || rect->height <= 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    int64_t bytes = (int64_t)rect->width * rect->height * lbGetChannelCount(channelDetails) *
                    lbGetBytesPerSample(sampleType);
    return bytes >= maxTileBytes ? LB_ERROR_INVALID_PARAMETER : LB_ERROR_NONE;
}

lbError lbCreateTileWorker(const lbRect* rect, lbSampleType sampleType,
                           lbChannelDetails channelDetails, lbBitmapFormat format, lbTile** tile) {
    lbError error = checkRequest(rect, sampleType, channelDetails, format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* Zeroed memory matters twice: strides of 0 are what lbSetDefaultStrides fills in, and flags
       of 0 mean that lbDestroyTile will not free memory a caller attaches unless the caller sets
       the owner flag. */
    lbTile* created = calloc(1, sizeof *created);
    if (!created) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    created->rect = *rect;
    created->sampleType = sampleType;
    created->channelDetails = channelDetails;
    lbSetDefaultStrides(created, format);
    *tile = created;
    return LB_ERROR_NONE;
}

lbError lbCreateTileWithAllocator(const lbRect* rect, lbSampleType sampleType,
                                  lbChannelDetails channelDetails, lbBitmapFormat format,
                                  lbTile** tile, const lbTileAllocator* allocator, void* userArg) {
    lbTile* created;
    lbError error = lbCreateTileWorker(rect, sampleType, channelDetails, format, &created);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* The size is worked out from the strides, so the record has to exist before its memory can be
       requested. */
    void* data = allocator->allocate((uint64_t)lbGetTileMemSize(created), userArg);
    if (!data) {
        free(created);
        return LB_ERROR_OUT_OF_MEMORY;
    }
    created->data = data;
    created->flags = LB_FLAGS_ALLOCATED;
    /* Only the function is kept, not `userArg`: release must manage with the data pointer alone. */
    created->releaseMemory = allocator->release;
    *tile = created;
    return LB_ERROR_NONE;
}

lbError lbCreateTile(const lbRect* rect, lbSampleType sampleType, lbChannelDetails channelDetails,
                     lbBitmapFormat format, lbTile** tile) {
    /* The local copy keeps allocate and release a matching pair even if the allocate callback
       itself calls lbSetTileAllocator. */
    lbTileAllocator allocator = s_tileAllocator;
    return lbCreateTileWithAllocator(rect, sampleType, channelDetails, format, tile, &allocator,
                                     s_tileAllocUserArg);
}

void lbReleaseTileData(lbTile* tile) {
    /* The view flag overrides ownership: flags 11 masked with 24 leave 8 and the data is freed,
       while 16 or 24 leave it alone. */
    if ((tile->flags & (LB_FLAG_OWNS_DATA | LB_FLAG_VIEW)) == LB_FLAG_OWNS_DATA && tile->data) {
        if (tile->releaseMemory) {
            tile->releaseMemory(tile->data);
        } else {
            free(tile->data);
        }
    }
    /* Cleared for borrowed data too, so a second call finds nothing to release. */
    tile->data = NULL;
}

/* Null is accepted. The record itself goes to free, so it must be a heap block of its own and not
   an element of a tile set's array. */
lbError lbDestroyTile(lbTile* tile) {
    if (tile) {
        lbReleaseTileData(tile);
        free(tile);
    }
    return LB_ERROR_NONE;
}
