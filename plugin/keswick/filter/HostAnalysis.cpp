/*
 * Gathers the sharpening statistics of the filter rectangle from the host's pixels. The rectangle
 * is walked block by block; for each block doCreateYCbCrTile asks the host for its pixels and
 * converts them to a float YCbCr tile, and a visitor adds that tile to the local-contrast
 * parameters, the histogram or both. The filter record is shared state: every block overwrites its
 * request fields, so blocks are handled strictly one after another. Local-contrast parameters go
 * through initialise, add per block and process, and are cleaned up if adding or processing fails.
 */
#include "plugin/keswick/filter/HostAnalysis.h"

#include <cstring>
#include <memory>

#include "classic/host/PSDim.h"
#include "plugin/keswick/engine/ksw3ColourSpace.h"
#include "plugin/keswick/engine/ksw3LocalContrast.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/tile/kswTile.h"

using namespace keswick;

namespace {

enum Model { kGrey, kRgb, kCmyk, kLab };

// Ties a host image mode to the sample type, channel layout and conversion that its pixels need.
struct Mode {
    int16 imageMode;
    lbSampleType sampleType;
    lbChannelDetails details;
    // Inclusive index counted from 0, so 2 requests three planes and 3 requests four.
    int16 lastPlane;
    Model model;
};

const Mode kModes[] = {
    {1, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 0, kGrey},
    {10, LB_SAMPLE_UINT16, LB_CHANNELS_GREY, 0, kGrey},
    {3, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 2, kRgb},
    {11, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, 2, kRgb},
    {4, LB_SAMPLE_UINT8, ksw3_channelsCMYK, 3, kCmyk},
    {13, LB_SAMPLE_UINT16, ksw3_channelsCMYK, 3, kCmyk},
    {9, LB_SAMPLE_UINT8, LB_CHANNELS_LAB, 2, kLab},
    {12, LB_SAMPLE_UINT16, LB_CHANNELS_LAB, 2, kLab},
};

constexpr int kBlock = 512;

// The blocks of the filter rectangle, row of blocks by row of blocks.
template <typename Visit>
lbError forEachBlock(FilterRecord* record, Visit visit) {
    const wxRect f = PSDimGetFilterRect(record);
    // An empty rectangle has no blocks, so the walk succeeds without a visit.
    for (int top = 0; top < f.height; top += kBlock) {
        for (int left = 0; left < f.width; left += kBlock) {
            // Blocks at the right and bottom edges are cut to what is left: a width of 1300 gives
            // 512, 512 and 276. Adding the rectangle's corner turns the offsets into host image
            // coordinates.
            const lbRect block = {f.x + left, f.y + top, std::min(kBlock, f.width - left),
                                  std::min(kBlock, f.height - top)};
            lbTile* tile = nullptr;
            lbError error = doCreateYCbCrTile(&block, &tile, record);
            if (error == LB_ERROR_NONE) {
                error = visit(tile);
            }
            const lbError destroyed = lbDestroyTile(tile);
            // The first error wins: a failure to destroy the tile is reported only when creation
            // and visit succeeded. Either kind ends the walk at this block.
            error = error != LB_ERROR_NONE ? error : destroyed;
            if (error != LB_ERROR_NONE) {
                return error;
            }
        }
    }
    return LB_ERROR_NONE;
}

// The size stored is that of the whole filter rectangle, not of a block, because one histogram
// accumulates over all blocks. It must be set after the memset, which would clear it.
void startHistogram(ksw3_OSHistogram* histogram, FilterRecord* record) {
    const wxRect f = PSDimGetFilterRect(record);
    std::memset(histogram, 0, sizeof *histogram);
    histogram->width = f.width;
    histogram->height = f.height;
}

}  // namespace

// Finds the table row for the image mode, sends the request to the host, describes the delivered
// buffer as a tile image and converts that into a new tile. The caller's pointer is written only
// on success.
lbError doCreateYCbCrTile(const lbRect* rect, lbTile** tile, FilterRecord* record) {
    const Mode* mode = nullptr;
    for (const Mode& m : kModes) {
        // No image mode occurs twice in the table, so at most one row matches; an unlisted mode
        // leaves the pointer null.
        mode = m.imageMode == record->imageMode ? &m : mode;
    }
    if (!mode) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    PSDimSetOutRect(record, wxRect());
    PSDimSetMaskRect(record, wxRect());
    PSDimSetInRect(record, wxRect(rect->x, rect->y, rect->width, rect->height));
    record->inLoPlane = 0;
    record->inHiPlane = mode->lastPlane;
    record->inputRate = 0x10000;
    record->maskRate = 0x10000;
    record->wantLayout = 0;
    // The rectangles and planes above have to be set first, because this callback is what makes
    // the host act on them.
    if (record->advanceState) {
        record->advanceState();
    }
    lbTile* working = nullptr;
    lbError error = keswick::lbCreateTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR,
                                          LB_BITMAP_PLANAR, &working);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // From here on each early return frees the working tile; release() hands it to the caller once
    // the conversion has succeeded.
    std::unique_ptr<lbTile, lbError (*)(lbTile*)> owned(working, lbDestroyTile);
    // A host that delivered nothing gives no data to convert.
    if (!record->inData) {
        return LB_ERROR_FAILED;
    }
    lbImage image;
    std::memset(&image, 0, sizeof image);
    image.kind = LB_IMAGE_TILE;
    // The image points straight into the host's buffer with the host's own strides, so it must be
    // converted before the next request changes that buffer.
    image.tile = {*rect,
                  mode->sampleType,
                  mode->details,
                  17,
                  record->inPlaneBytes,
                  record->inRowBytes,
                  record->inColumnBytes,
                  static_cast<unsigned char*>(record->inData),
                  nullptr};
    switch (mode->model) {
        case kGrey:
            error = ksw3_grayscale2ycbcr(&image, working);
            break;
        case kRgb:
            error = ksw3_rgb2ycbcr(&image, working);
            break;
        case kLab:
            error = ksw3_lab2ycbcr(&image, working);
            break;
        case kCmyk: {
            // The CMYK conversion takes a second, one-channel tile of the same size. Nothing here
            // reads it, so it is destroyed at once, and a conversion error takes precedence over a
            // destroy error.
            lbTile* black = nullptr;
            error = keswick::lbCreateTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR,
                                          &black);
            if (error != LB_ERROR_NONE) {
                return error;
            }
            error = ksw3_cmyk2ycbcr(&image, working, black);
            const lbError destroyed = lbDestroyTile(black);
            error = error != LB_ERROR_NONE ? error : destroyed;
            break;
        }
    }
    if (error == LB_ERROR_NONE) {
        *tile = owned.release();
    }
    return error;
}

// The histogram is reset before anything can fail, but it is not rolled back: after an error it
// holds the blocks added so far.
lbError findLSCParamsAndOSHistogram(ksw3_CSLSCParams* lsc, ksw3_OSHistogram* histogram,
                                    FilterRecord* record) {
    startHistogram(histogram, record);
    const wxRect f = PSDimGetFilterRect(record);
    lbError error = ksw3_csInitializeLSCParams(f.width, f.height, lsc);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    error = forEachBlock(record, [&](lbTile* tile) {
        const lbError added = ksw3_csAddToLSCParams(tile, lsc);
        // The histogram gets the tile only if the local-contrast step accepted it, and an error
        // from either stops the walk.
        return added != LB_ERROR_NONE ? added : ksw3_osAddToHistogram(tile, histogram);
    });
    if (error == LB_ERROR_NONE) {
        // Processing works on the totals of all blocks, so it runs only after a complete walk.
        error = ksw3_csProcessLSCParams(lsc);
    }
    if (error != LB_ERROR_NONE) {
        ksw3_csCleanupLSCParams(lsc);
    }
    return error;
}

// The same sequence as in the combined function with the histogram left out, including the cleanup
// on failure.
lbError findLSCParams(ksw3_CSLSCParams* lsc, FilterRecord* record) {
    const wxRect f = PSDimGetFilterRect(record);
    lbError error = ksw3_csInitializeLSCParams(f.width, f.height, lsc);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    error = forEachBlock(record, [&](lbTile* tile) { return ksw3_csAddToLSCParams(tile, lsc); });
    if (error == LB_ERROR_NONE) {
        error = ksw3_csProcessLSCParams(lsc);
    }
    if (error != LB_ERROR_NONE) {
        ksw3_csCleanupLSCParams(lsc);
    }
    return error;
}

// The histogram is a plain record inside the caller's memory, so an error needs no cleanup, though
// it may leave the counts partial.
lbError findOSHistogram(ksw3_OSHistogram* histogram, FilterRecord* record) {
    startHistogram(histogram, record);
    return forEachBlock(record,
                        [&](lbTile* tile) { return ksw3_osAddToHistogram(tile, histogram); });
}
