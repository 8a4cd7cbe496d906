/*
 * Builds the grid record the histogram and filter code works from: cell sizes, margins, cell
 * centres and distance weights. The creators either choose cells near a wanted size or take given
 * cells and margins, and all of them end in one completion step that checks the cell limit, fills
 * the tables and hands the record out. That step owns the record until it succeeds; afterwards the
 * caller does and releases it with lbLSCDestroyTileInfo. Cell lookup then needs only the margins,
 * cell size and end coordinates stored there.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "lbase/lsc/lbLSC.h"

namespace {

// Centre of cell i of an axis with margins l and r, cell size w and n cells.
int32_t centreOf(int32_t i, int32_t l, int32_t r, int32_t w, int32_t n) {
    const int64_t a = i > 0 ? l : 0;
    const int64_t b = i >= n ? r : 0;
    const int64_t d = i >= 0 ? l - 1 : -1;
    const int64_t e = i > n - 2 ? r : 0;
    return int32_t((a + b + d + e + int64_t(w) * (2 * int64_t(i) + 1)) / 2);
}

void fillMidPointCoordinates(lbLSCTileInfo& info) {
    for (int32_t k = 0; k < LB_LSC_CENTRES; ++k) {
        // Two cells before and two after the grid get centres as well, since the filters reach
        // that far; 128 cells therefore fill all 132 entries.
        const int32_t i = k - 2;
        info.columnCentres[k] =
            i <= info.columns + 1 ? centreOf(i, info.left, info.right, info.cellWidth, info.columns)
                                  : 0;
        info.rowCentres[k] =
            i <= info.rows + 1 ? centreOf(i, info.top, info.bottom, info.cellHeight, info.rows) : 0;
    }
}

lbError fillInterpolationWeights(lbLSCTileInfo& info) {
    // Needs both pointers to be null or owned; newInfo zeroes the record, so the first call
    // deletes nothing.
    delete[] info.integerWeights;
    delete[] info.floatWeights;
    info.integerWeights = nullptr;
    info.floatWeights = nullptr;
    const int64_t horizontal = 3 * int64_t(info.cellWidth) + info.left + info.right;
    const int64_t vertical = 3 * int64_t(info.cellHeight) + info.top + info.bottom;
    // One table serves both axes, so it takes the longer reach.
    const int64_t n = horizontal > vertical ? horizontal : vertical;
    if (n <= 0 || n > INT32_MAX) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    info.integerWeights = new (std::nothrow) int16_t[size_t(n)];
    info.floatWeights = info.integerWeights ? new (std::nothrow) float[size_t(n)] : nullptr;
    // Also reached when the integer table failed, so that either both tables exist or neither
    // does.
    if (!info.floatWeights) {
        delete[] info.integerWeights;
        info.integerWeights = nullptr;
        return LB_ERROR_OUT_OF_MEMORY;
    }
    info.weightCount = int32_t(n);
    // The Gaussian's deviation is 0.6 of the longer cell side. For cells of 64 it is 38.4, and
    // distance 64 weighs about 0.249, or 510 as an integer.
    const float s =
        float(info.cellWidth > info.cellHeight ? info.cellWidth : info.cellHeight) * 0.6f;
    for (int64_t i = 0; i < n; ++i) {
        const float fi = float(i);
        const float g = std::exp((fi * fi) / (s * s) * -0.5f);
        info.floatWeights[i] = g;
        // The factor 2047 lets the filter multiply two weights and divide by 2048 without leaving
        // its 32-bit sums.
        info.integerWeights[i] = int16_t(g * 2047.0f);
    }
    return LB_ERROR_NONE;
}

// Completes a record whose sizes and margins are set, and hands it out.
lbError finish(lbLSCTileInfo* info, lbLSCTileInfo** out, int32_t* size) {
    // The centre tables hold 128 cells each way.
    if (info->columns > LB_LSC_MAX_CELLS || info->rows > LB_LSC_MAX_CELLS) {
        delete info;
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // xEnd and yEnd are the first coordinates of the right and bottom margins.
    info->lastColumn = info->columns - 1;
    info->lastRow = info->rows - 1;
    info->xEnd = info->width - info->right;
    info->yEnd = info->height - info->bottom;
    fillMidPointCoordinates(*info);
    const lbError rc = fillInterpolationWeights(*info);
    if (rc != LB_ERROR_NONE) {
        // A plain delete is enough: the weight pointers are both null after a failure.
        delete info;
        return rc;
    }
    *out = info;
    if (size) {
        *size = int32_t(sizeof(lbLSCTileInfo));
    }
    return LB_ERROR_NONE;
}

lbLSCTileInfo* newInfo(int32_t width, int32_t height) {
    lbLSCTileInfo* info = new (std::nothrow) lbLSCTileInfo();
    if (info) {
        info->width = width;
        info->height = height;
    }
    return info;
}

// The count from n_lo to n_hi that leaves the smallest remainder, and its cell and margins.
void chooseCells(int32_t extent, int32_t cell, int32_t& count, int32_t& cellSize, int32_t& low,
                 int32_t& high) {
    // Candidate counts come from 95 % to 105 % of the extent, and at least 1 keeps the remainders
    // defined when a cell is larger than the image. Extent 1000 with cell 64 tries 14 to 16, whose
    // remainders are 6, 10 and 8; 14 wins, giving cells of 71 and margins of 3 and 3.
    const int32_t lo = std::max(1, int32_t(float(extent) * 0.95f / float(cell)));
    const int32_t hi = std::max(1, int32_t(float(extent) * 1.05f / float(cell)));
    count = lo;
    for (int32_t n = lo; n <= hi; ++n) {
        // The strict comparison keeps the smaller count on a tie.
        if (extent % n < extent % count) {
            count = n;
        }
    }
    const int32_t margin = extent % count;
    low = margin / 2;
    // An odd margin puts its extra pixel on the high side.
    high = margin - margin / 2;
    cellSize = (extent - margin) / count;
}

lbError checkCells(int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight,
                   int32_t left, int32_t top) {
    if (width <= 0 || height <= 0 || cellWidth <= 0 || cellHeight <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // A leading margin must be shorter than a cell, and at least one whole cell must fit after it.
    // The sums are 64-bit so that large cells cannot overflow.
    if (left < 0 || top < 0 || left >= cellWidth || top >= cellHeight ||
        width < int64_t(cellWidth) + left || height < int64_t(cellHeight) + top) {
        return LB_ERROR_ARGUMENT_MISMATCH;
    }
    return LB_ERROR_NONE;
}

}  // namespace

lbError lbLSCCreateTileInfo(int32_t width, int32_t height, int32_t cellSize, lbLSCTileInfo** out,
                            int32_t* size) {
    if (width <= 0 || height <= 0 || cellSize <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    lbLSCTileInfo* info = newInfo(width, height);
    if (!info) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    // Each axis is fitted separately, so cells may differ from cellSize and need not be square.
    chooseCells(width, cellSize, info->columns, info->cellWidth, info->left, info->right);
    chooseCells(height, cellSize, info->rows, info->cellHeight, info->top, info->bottom);
    return finish(info, out, size);
}

lbError lbLSCCreateTileInfoWithCells(int32_t width, int32_t height, int32_t cellWidth,
                                     int32_t cellHeight, int32_t left, int32_t top,
                                     lbLSCTileInfo** out, int32_t* size) {
    const lbError rc = checkCells(width, height, cellWidth, cellHeight, left, top);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    lbLSCTileInfo* info = newInfo(width, height);
    if (!info) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    info->cellWidth = cellWidth;
    info->cellHeight = cellHeight;
    info->left = left;
    info->top = top;
    // What does not fill a cell becomes the far margin: width 100, cell 30 and left 5 give 3
    // columns and right 5.
    info->columns = (width - left) / cellWidth;
    info->right = (width - left) % cellWidth;
    info->rows = (height - top) / cellHeight;
    info->bottom = (height - top) % cellHeight;
    return finish(info, out, size);
}

lbError lbLSCCreateTileInfoCentered(int32_t width, int32_t height, int32_t cellWidth,
                                    int32_t cellHeight, lbLSCTileInfo** out, int32_t* size) {
    // Checked ahead of the shared check because the remainders below divide by the cell size.
    if (cellWidth <= 0 || cellHeight <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    return lbLSCCreateTileInfoWithCells(width, height, cellWidth, cellHeight,
                                        (width % cellWidth) / 2, (height % cellHeight) / 2, out,
                                        size);
}

lbError lbLSCCreateCoarserTileInfo(const lbLSCTileInfo* info, int32_t factorX, int32_t factorY,
                                   lbLSCTileInfo** out, int32_t* size) {
    if (factorX < 0 || factorY < 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Multiplied in 64 bits and checked before narrowing. A factor of 0 gets through here but is
    // refused as an empty cell by the creator called below.
    const int64_t w = int64_t(info->cellWidth) * factorX;
    const int64_t h = int64_t(info->cellHeight) * factorY;
    if (w > INT32_MAX || h > INT32_MAX) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Keeping the margins and using multiples of the cell size gives a grid that
    // lbLSCAddHistogramsToGrid accepts as the coarse one.
    return lbLSCCreateTileInfoWithCells(info->width, info->height, int32_t(w), int32_t(h),
                                        info->left, info->top, out, size);
}

// The factors are read and written: each is lowered to the number of whole cells on its axis, so
// that the coarser grid still has a cell. With width 100, cell 30 and left 5, a factor of 5
// becomes 3.
lbError lbLSCFitCoarseningFactors(const lbLSCTileInfo* info, int32_t* factorX, int32_t* factorY) {
    lbError rc = checkCells(info->width, info->height, info->cellWidth, info->cellHeight,
                            info->left, info->top);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    if (*factorX <= 0 || *factorY <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const int64_t fx = (int64_t(info->width) - info->left) / info->cellWidth;
    const int64_t fy = (int64_t(info->height) - info->top) / info->cellHeight;
    *factorX = int32_t(std::max<int64_t>(1, std::min<int64_t>(*factorX, fx)));
    *factorY = int32_t(std::max<int64_t>(1, std::min<int64_t>(*factorY, fy)));
    return LB_ERROR_NONE;
}

// Null is accepted, and the weight tables go with the record.
void lbLSCDestroyTileInfo(lbLSCTileInfo* info) {
    if (info) {
        delete[] info->integerWeights;
        delete[] info->floatWeights;
        delete info;
    }
}

int32_t lbLSCGetColumns(const lbLSCTileInfo* info) {
    return info->columns;
}
int32_t lbLSCGetRows(const lbLSCTileInfo* info) {
    return info->rows;
}
int32_t lbLSCGetWidth(const lbLSCTileInfo* info) {
    return info->width;
}
int32_t lbLSCGetHeight(const lbLSCTileInfo* info) {
    return info->height;
}
int32_t lbLSCGetCellWidth(const lbLSCTileInfo* info) {
    return info->cellWidth;
}
int32_t lbLSCGetCellHeight(const lbLSCTileInfo* info) {
    return info->cellHeight;
}
int32_t lbLSCGetOffsetX(const lbLSCTileInfo* info) {
    return info->left;
}
int32_t lbLSCGetOffsetY(const lbLSCTileInfo* info) {
    return info->top;
}

// Any coordinate yields a valid column, even outside the image, because both ends are handled
// before the division. With left 5, cell 30 and xEnd 95, x = 94 gives 89 / 30 = 2, and x = 97
// gives the last column, also 2.
int32_t lbLSCColumnOf(const lbLSCTileInfo* info, int32_t x) {
    if (x < info->left) {
        return 0;
    }
    return x < info->xEnd ? (x - info->left) / info->cellWidth : info->lastColumn;
}

int32_t lbLSCRowOf(const lbLSCTileInfo* info, int32_t y) {
    if (y < info->top) {
        return 0;
    }
    return y < info->yEnd ? (y - info->top) / info->cellHeight : info->lastRow;
}
