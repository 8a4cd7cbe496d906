/*
 * Checks the grid of cells, the histogram of each cell, the transfer functions made from the
 * histograms and the filters that apply them. A tile info describes the grid and is passed to the
 * steps that follow. Histograms hold 256 counts for each cell, and the table holds 256 entries for
 * each cell and for a frame of blocks around them. The histograms live in a block that the test
 * locks, unlocks and frees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lbase/lsc/lbLSC.h"
#include "lbase/tests/BlurReference.h"

namespace {

struct Info {
    lbLSCTileInfo* info = nullptr;
    ~Info() { lbLSCDestroyTileInfo(info); }
};

TEST(LbLSC, GridsFromSizes) {
    Info grid;
    int32_t size = 0;
    ASSERT_EQ(lbLSCCreateTileInfo(1000, 1000, 64, &grid.info, &size), LB_ERROR_NONE);
    EXPECT_EQ(size, int32_t(sizeof(lbLSCTileInfo)));
    // 14 cells of 71 pixels cover 994 of the 1000, and the 6 left over are split into 3 on each
    // side.
    EXPECT_EQ(lbLSCGetColumns(grid.info), 14);
    EXPECT_EQ(lbLSCGetCellWidth(grid.info), 71);
    EXPECT_EQ(lbLSCGetOffsetX(grid.info), 3);
    EXPECT_EQ(grid.info->right, 3);
    // Pixels in the margins belong to the nearest cell: 2 lies before the first cell's start at 3,
    // and 999 after the last cell's end at 996.
    EXPECT_EQ(lbLSCColumnOf(grid.info, 2), 0);
    EXPECT_EQ(lbLSCColumnOf(grid.info, 999), 13);
    // The first real cell's centre is the middle of its pixels 0..73.
    EXPECT_EQ(grid.info->columnCentres[2], 36);

    Info one;
    ASSERT_EQ(lbLSCCreateTileInfo(50, 40, 500, &one.info, nullptr), LB_ERROR_NONE);
    EXPECT_EQ(lbLSCGetColumns(one.info) * lbLSCGetRows(one.info), 1);

    struct Refusal {
        int32_t width, height, cellWidth, cellHeight, left, top;
        lbError rc;
    };
    // The left offset may not be negative or reach the cell width, and one whole cell must fit
    // behind it: 6 + 10 is more than 15.
    const Refusal refusals[] = {
        {100, 100, 10, 10, 10, 0, LB_ERROR_ARGUMENT_MISMATCH},
        {100, 100, 10, 10, -1, 0, LB_ERROR_ARGUMENT_MISMATCH},
        {100, 100, 0, 10, 0, 0, LB_ERROR_INVALID_ARGUMENT},
        {15, 100, 10, 10, 6, 0, LB_ERROR_ARGUMENT_MISMATCH},
        // More cells than the centre tables hold.
        {6000, 4000, 8, 8, 0, 0, LB_ERROR_INVALID_ARGUMENT},
    };
    Info refused;
    for (const Refusal& r : refusals) {
        EXPECT_EQ(lbLSCCreateTileInfoWithCells(r.width, r.height, r.cellWidth, r.cellHeight, r.left,
                                               r.top, &refused.info, nullptr),
                  r.rc);
        EXPECT_EQ(refused.info, nullptr);
    }
    EXPECT_EQ(lbLSCCreateTileInfo(6000, 4000, 8, &refused.info, nullptr),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbLSCCreateTileInfo(0, 4000, 8, &refused.info, nullptr), LB_ERROR_INVALID_ARGUMENT);

    Info exact;
    ASSERT_EQ(lbLSCCreateTileInfoWithCells(16, 16, 10, 10, 6, 6, &exact.info, nullptr),
              LB_ERROR_NONE);
    EXPECT_EQ(lbLSCGetColumns(exact.info), 1);
    EXPECT_EQ(exact.info->right, 0);

    // A factor above the number of columns is lowered to it, here 100 to 14, while one that fits
    // stays. The coarser cell is then 14 * 71 = 994 pixels wide.
    int32_t fx = 100, fy = 2;
    EXPECT_EQ(lbLSCFitCoarseningFactors(grid.info, &fx, &fy), LB_ERROR_NONE);
    EXPECT_EQ(fx, 14);
    EXPECT_EQ(fy, 2);
    Info coarse;
    EXPECT_EQ(lbLSCCreateCoarserTileInfo(grid.info, fx, fy, &coarse.info, nullptr), LB_ERROR_NONE);
    EXPECT_EQ(lbLSCGetCellWidth(coarse.info), 994);
    EXPECT_EQ(lbLSCCreateCoarserTileInfo(grid.info, -1, 1, &refused.info, nullptr),
              LB_ERROR_INVALID_ARGUMENT);
}

TEST(LbLSC, HistogramsCountEveryPixelOnce) {
    Info grid;
    ASSERT_EQ(lbLSCCreateTileInfoWithCells(32, 16, 16, 16, 0, 0, &grid.info, nullptr),
              LB_ERROR_NONE);
    lbBlockHandle block = nullptr;
    int64_t bytes = 0;
    ASSERT_EQ(lbLSCCreateHistograms(grid.info, -1, &block, &bytes), LB_ERROR_NONE);
    EXPECT_EQ(bytes, 2 * 1024);
    auto* h = static_cast<int32_t*>(lbLockBlock(block));
    // The counts start at 1 here, so they are cleared to let the checks below see only the pixels.
    EXPECT_EQ(h[0], 1);
    std::fill(h, h + 512, 0);

    const lbRect rect = {0, 0, 32, 16};
    lbTile* tile = nullptr;
    ASSERT_EQ(
        lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, &tile, 32),
        LB_ERROR_NONE);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    fillFrom(*tile, Plane{1, 1, {0.5}}, 0, 0, 0);
    writeSample<float>(*tile, 0, 0, 0, 7.0f);   // above high
    writeSample<float>(*tile, 1, 0, 0, -3.0f);  // below low
    // NaN must end in bin 0, together with the value below low. The 1e30 after it does not fit an
    // int32_t and must still reach bin 255.
    writeSample<float>(*tile, 2, 0, 0, float(nan));
    writeSample<float>(*tile, 3, 0, 0, 1e30f);
    writeSample<float>(*tile, 20, 3, 0, 0.0f);
    ASSERT_EQ(lbLSCFillHistograms(tile, grid.info, h, 0.0f, 1.0f), LB_ERROR_NONE);
    // The first cell has 16 * 16 = 256 pixels: two in the top bin, two in the bottom one and 252
    // at 0.5.
    EXPECT_EQ(h[255], 2);
    EXPECT_EQ(h[0], 2);
    EXPECT_EQ(h[127], 256 - 4);
    EXPECT_EQ(h[256 + 0], 1);
    EXPECT_EQ(h[256 + 127], 255);
    // An empty range and NaN limits stay inside the bins.
    ASSERT_EQ(lbLSCFillHistograms(tile, grid.info, h, 0.5f, 0.5f), LB_ERROR_NONE);
    ASSERT_EQ(lbLSCFillHistograms(tile, grid.info, h, float(nan), 1.0f), LB_ERROR_NONE);
    // Fills add to the counts already there, so after three of them the sum is 3 * 512 = 1536,
    // whichever bins the odd limits chose.
    int64_t total = 0;
    for (int i = 0; i < 512; ++i) {
        total += h[i];
    }
    EXPECT_EQ(total, 3 * 32 * 16);
    lbTile* wrong = nullptr;
    ASSERT_EQ(
        lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, &wrong, 32),
        LB_ERROR_NONE);
    EXPECT_EQ(lbLSCFillHistograms(wrong, grid.info, h, 0, 1), LB_ERROR_UNSUPPORTED_CHANNELS);
    EXPECT_EQ(lbLSCFillHistogramsFromIntegerTile(tile, grid.info, h), LB_ERROR_UNSUPPORTED_FORMAT);
    lbUnlockBlock(block);
    lbFreeBlock(block);
    lbDestroyTile(tile);
    lbDestroyTile(wrong);
}

TEST(LbLSC, InitialCountsAndGridAddition) {
    Info big;
    ASSERT_EQ(lbLSCCreateTileInfoWithCells(142, 142, 71, 71, 0, 0, &big.info, nullptr),
              LB_ERROR_NONE);
    lbBlockHandle block = nullptr;
    ASSERT_EQ(lbLSCCreateHistograms(big.info, -1, &block, nullptr), LB_ERROR_NONE);
    auto* coarse = static_cast<int32_t*>(lbLockBlock(block));
    // The start count depends on the cell size: 9 for 71 * 71 pixels, where the 16 * 16 cells
    // above got 1. Index 1000 is bin 232 of the fourth cell.
    EXPECT_EQ(coarse[1000], 9);
    Info fine;
    ASSERT_EQ(lbLSCCreateTileInfoWithCells(142, 142, 71, 71, 0, 0, &fine.info, nullptr),
              LB_ERROR_NONE);
    std::vector<int32_t> ones(4 * 256, 1);
    ASSERT_EQ(lbLSCAddHistogramsToGrid(fine.info, big.info, ones.data(), coarse), LB_ERROR_NONE);
    EXPECT_EQ(coarse[3 * 256 + 5], 10);
    Info other;
    ASSERT_EQ(lbLSCCreateTileInfoWithCells(142, 142, 50, 71, 0, 0, &other.info, nullptr),
              LB_ERROR_NONE);
    EXPECT_EQ(lbLSCAddHistogramsToGrid(other.info, big.info, ones.data(), coarse),
              LB_ERROR_ARGUMENT_MISMATCH);
    lbUnlockBlock(block);
    lbFreeBlock(block);
}

TEST(LbLSC, TransferFunctionsAndFilters) {
    Info grid;
    ASSERT_EQ(lbLSCCreateTileInfoWithCells(64, 64, 16, 16, 0, 0, &grid.info, nullptr),
              LB_ERROR_NONE);
    std::vector<int32_t> flat(16 * 256, 40);
    uint16_t* table = nullptr;
    int64_t bytes = 0;
    ASSERT_EQ(lbLSCCreateTransferFunctions(grid.info, &table, &bytes), LB_ERROR_NONE);
    // 4 cells and a frame of 2 blocks on each side make 8 blocks each way, each with 256 entries
    // of 2 bytes: 32768 bytes.
    EXPECT_EQ(bytes, 8 * 8 * 256 * 2);
    for (int32_t mode : {0, 1}) {
        // Equal counts give a nearly straight function, so entry 128 must lie near the middle of
        // the 16-bit range: 128.5 * 7.996 * 32 is about 32880.
        lbLSCFillTransferFunctions(grid.info, flat.data(), table, mode, 0.1f);
        // Block (2, 2) is cell (0, 0); the frame copies it.
        EXPECT_NEAR(table[(2 * 8 + 2) * 256 + 128], 128.5 * 7.996 * 32, 300) << mode;
        EXPECT_EQ(table[128], table[(2 * 8 + 2) * 256 + 128]);
    }
    for (int32_t mode : {2, 3, 4, 5, 9}) {
        for (float spread : {30.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
            // Whatever the mode and spread, even 0 or NaN, entry 200 may not lie below entry 10.
            // The block read is cell (1, 1).
            lbLSCFillEqualizingTransferFunctions(grid.info, flat.data(), 400, mode, table, spread);
            const uint16_t* f = table + (3 * 8 + 3) * 256;
            EXPECT_LE(f[10], f[200]) << mode << " " << spread;
        }
    }

    // The equalizing calls have overwritten the table, so it is filled again with the nearly
    // straight functions, which must leave 0.5 almost unchanged in both filters.
    lbLSCFillTransferFunctions(grid.info, flat.data(), table, 0, 0.1f);
    const lbRect rect = {0, 0, 32, 32};
    lbTile* source = nullptr;
    lbTile* destination = nullptr;
    ASSERT_EQ(
        lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, &source, 32),
        LB_ERROR_NONE);
    ASSERT_EQ(lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED,
                           &destination, 32),
              LB_ERROR_NONE);
    fillFrom(*source, Plane{1, 1, {0.5}}, 0, 0, 0);
    // The scale must lie above 0 and not above 1; 0.5 and 1 are accepted below.
    for (double scale : {0.0, 1.5, -1.0}) {
        EXPECT_EQ(lbLSCFilter(grid.info, table, source, destination, 0, 1, scale),
                  LB_ERROR_INVALID_ARGUMENT);
    }
    ASSERT_EQ(lbLSCFilter(grid.info, table, source, destination, 0, 1, 0.5), LB_ERROR_NONE);
    EXPECT_NEAR(sampleOf(*destination, 10, 10, 0), 0.5, 0.02);
    ASSERT_EQ(lbLSCFilterInterpolated(grid.info, table, source, destination, 0, 1, 0.5),
              LB_ERROR_NONE);
    EXPECT_NEAR(sampleOf(*destination, 31, 31, 0), 0.5, 0.02);
    // Far outside the grid the distances run past the weight tables.
    lbTile far = *destination;
    // Only the rectangle of the copied struct moves. The pixels still belong to destination, so
    // the copy is not destroyed, and the source copy gets the same rectangle to cover the same
    // region.
    far.rect.x = 100000;
    far.rect.y = -100000;
    lbTile farSource = *source;
    farSource.rect = far.rect;
    ASSERT_EQ(lbLSCFilter(grid.info, table, &farSource, &far, 0, 1, 1), LB_ERROR_NONE);
    EXPECT_NEAR(sampleOf(far, 100005, -100000, 0), 0.5, 0.02);
    ASSERT_EQ(lbLSCFilterInterpolated(grid.info, table, &farSource, &far, 0, 1, 1), LB_ERROR_NONE);
    lbTile integer = *source;
    integer.sampleType = LB_SAMPLE_UINT8;
    EXPECT_EQ(lbLSCFilter(grid.info, table, &integer, destination, 0, 1, 1),
              LB_ERROR_UNSUPPORTED_FORMAT);
    lbLSCDestroyTransferFunctions(table);
    lbDestroyTile(source);
    lbDestroyTile(destination);
}

}  // namespace
