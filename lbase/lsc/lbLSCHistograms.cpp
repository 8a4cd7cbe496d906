/*
 * Counts the pixels of one-channel tiles into a 256-bin histogram for each grid cell, and merges
 * the histograms of a fine grid into a coarser one. The histograms are made as one unlocked block
 * with a starting count in every bin; the caller locks it and passes the array to the fill
 * functions. These differ only in how a pixel becomes a bin and share one counting loop. Filling
 * and merging add to what is there, so several tiles can go into the same array.
 */
#include <algorithm>
#include <cstring>

#include "lbase/lbBins.h"
#include "lbase/lbPixel.h"
#include "lbase/lsc/lbLSC.h"

namespace {

bool oneChannel(lbChannelDetails details) {
    return details >= 0x10000 && details <= 0x1ffff;
}

// Adds the bin of every pixel of the tile to the histogram of its cell.
template <typename Bin>
lbError countTile(lbTile* tile, const lbLSCTileInfo* info, int32_t* histograms, Bin bin) {
    lbPixel reader(LB_PIXEL_LOCK_TILE);
    const lbError rc = lbPixelInitByTileForReading(tile, &reader);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const lbRect& r = tile->rect;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        // Tile coordinates are used as grid coordinates without an offset, so a tile's rectangle
        // must be placed in the image the grid covers.
        int32_t* row = histograms + int64_t(lbLSCRowOf(info, y)) * info->columns * 256;
        const uint8_t* p = reader.base + int64_t(y - r.y) * reader.rowStride;
        for (int32_t x = r.x; x < r.x + r.width; ++x, p += reader.pixelStride) {
            ++row[int64_t(lbLSCColumnOf(info, x)) * 256 + bin(p)];
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace

lbError lbLSCCreateHistograms(const lbLSCTileInfo* info, int32_t initialCount,
                              lbBlockHandle* histograms, int64_t* size) {
    if (info->columns <= 0 || info->rows <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // 256 counts of 4 bytes make 1024 bytes a cell.
    const uint64_t bytes = uint64_t(info->columns) * uint64_t(info->rows) * 1024;
    lbBlockHandle block = lbAllocBlock(bytes, "lbLSCCreateHistograms");
    if (!block) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    // A negative count asks for a default whose 256 bins add up to about half the cell's pixels: a
    // 64 x 64 cell gets 4096 / 512 = 8 per bin, 2048 in all. Small cells get at least 1; an
    // explicit 0 is kept.
    if (initialCount < 0) {
        initialCount =
            int32_t(std::max<int64_t>(1, int64_t(info->cellHeight) * info->cellWidth / 512));
    }
    auto* counts = static_cast<int32_t*>(lbLockBlock(block));
    if (!counts) {
        lbFreeBlock(block);
        return LB_ERROR_OUT_OF_MEMORY;
    }
    for (uint64_t i = 0; i < bytes / 4; ++i) {
        counts[i] = initialCount;
    }
    lbUnlockBlock(block);
    *histograms = block;
    if (size) {
        *size = int64_t(bytes);
    }
    return LB_ERROR_NONE;
}

lbError lbLSCFillHistograms(lbTile* tile, const lbLSCTileInfo* info, int32_t* histograms, float low,
                            float high) {
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (!oneChannel(tile->channelDetails)) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    // Just under 256, so that a pixel equal to high scales into bin 255 and not one past the
    // histogram.
    const float factor = 255.9999f / (high - low);
    return countTile(tile, info, histograms, [&](const uint8_t* p) {
        float v;
        std::memcpy(&v, p, sizeof v);
        return lbBinOf(v, low, factor);
    });
}

lbError lbLSCFillHistogramsFromIntegerTile(lbTile* tile, const lbLSCTileInfo* info,
                                           int32_t* histograms) {
    if (tile->sampleType != LB_SAMPLE_UINT8 && tile->sampleType != LB_SAMPLE_UINT16) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (!oneChannel(tile->channelDetails)) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    if (tile->sampleType == LB_SAMPLE_UINT8) {
        return countTile(tile, info, histograms, [](const uint8_t* p) { return int32_t(*p); });
    }
    return countTile(tile, info, histograms, [](const uint8_t* p) {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        // The upper byte is the bin: 0x1234 counts in bin 0x12, which is 18.
        return int32_t(v >> 8);
    });
}

lbError lbLSCAddHistogramsToGrid(const lbLSCTileInfo* a, const lbLSCTileInfo* b,
                                 const int32_t* fine, int32_t* coarse) {
    if (a->columns <= 0 || a->rows <= 0 || b->columns <= 0 || b->rows <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Equal left and top margins and whole multiples of the cell size make the cell borders line
    // up, so no fine cell straddles two coarse ones.
    if (a->width != b->width || a->height != b->height || b->cellWidth % a->cellWidth != 0 ||
        b->cellHeight % a->cellHeight != 0 || a->left != b->left || a->top != b->top) {
        return LB_ERROR_ARGUMENT_MISMATCH;
    }
    for (int32_t r = 0; r < a->rows; ++r) {
        // A fine cell goes where its centre lies. With width 50, no left margin and cells of 10
        // and 20, fine column 4 has centre 44, past the coarse grid's last whole cell at 40, and
        // joins the last coarse column, 1.
        for (int32_t c = 0; c < a->columns; ++c) {
            // Centre entries are of cells -2 on.
            const int32_t target = lbLSCRowOf(b, a->rowCentres[r + 2]) * b->columns +
                                   lbLSCColumnOf(b, a->columnCentres[c + 2]);
            const int32_t* from = fine + (int64_t(r) * a->columns + c) * 256;
            int32_t* to = coarse + int64_t(target) * 256;
            for (int j = 0; j < 256; ++j) {
                // The starting counts of the fine histograms are carried over with the pixels.
                to[j] += from[j];
            }
        }
    }
    return LB_ERROR_NONE;
}
