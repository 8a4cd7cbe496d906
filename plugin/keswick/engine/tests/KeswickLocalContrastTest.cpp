// Local-contrast statistics: the tile grid and its tables, the histogram-to-function
// transform, the interpolating filter, and the analysis record's life.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plugin/keswick/engine/ksw3LocalContrast.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::makeTile;
using kswtest::set;
using kswtest::workingTile;

namespace {

// Checks the local-contrast analysis from its tile grid to the filtered pixel. The grid record
// comes first, then histograms gathered piece by piece, then one 256-entry function per tile,
// which the filter blends by distance to the tile midpoints. The calls on an analysis record go in
// that order, initialize, add, process, filter, clean up, and processing releases the histograms.
// Grid records made directly are held by a smart pointer with this deleter, while those inside an
// analysis record belong to its cleanup call.
struct InfoDeleter {
    void operator()(lbLSCTileInfo* i) const { lbLSCDestroyTileInfo(i); }
};
using InfoPtr = std::unique_ptr<lbLSCTileInfo, InfoDeleter>;

// The size is 17488 bytes whatever the grid, so the tables inside have a fixed capacity and a grid
// that exceeds it has to be refused. If creation fails, the returned pointer is null and callers
// must test it before reading.
InfoPtr tileInfo(int w, int h, int tileSize) {
    lbLSCTileInfo* info = nullptr;
    int size = 0;
    EXPECT_EQ(lbLSCCreateTileInfo(w, h, tileSize, &info, &size), LB_ERROR_NONE);
    EXPECT_EQ(size, 17488);
    return InfoPtr(info);
}

// Centre of histogram bin k on the function's scale of 0 to 2047, with the fraction cut off twice.
// For k = 100, 100.5 * 2047 is 205723 after the cast, and divided by 256 gives 803.
int level(int k) {
    return (int)((k + 0.5f) * 2047.0f) / 256;
}

}  // namespace

TEST(KeswickLocalContrast, TileGridAndTables) {
    // The requested tile size is a starting point: the count that leaves the fewest pixels over
    // wins. For 4000 pixels and size 87, 43 tiles of 93 leave 1, which goes to the right margin;
    // for 3000, 34 tiles of 88 leave 8, split 4 and 4. The last field, n, is the index of the
    // first weight that must be 0.
    struct Case {
        int w, h, tileSize;
        int cols, tw, ml, mr, rows, th, mt, mb, n;
    } cases[] = {
        {4000, 3000, 87, 43, 93, 0, 1, 34, 88, 4, 4, 280},
        {6000, 4000, 125, 48, 125, 0, 0, 32, 125, 0, 0, 375},
        {1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 3},
        // 100 over 9 or 10 tiles leaves 1 or 0: ten; 96 leaves 6 for both: the smaller count.
        {100, 96, 10, 10, 10, 0, 0, 9, 10, 3, 3, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        InfoPtr info = tileInfo(c.w, c.h, c.tileSize);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->tileCountX, c.cols);
        EXPECT_EQ(info->tileWidth, c.tw);
        EXPECT_EQ(info->marginLeft, c.ml);
        EXPECT_EQ(info->marginRight, c.mr);
        EXPECT_EQ(info->tileCountY, c.rows);
        EXPECT_EQ(info->tileHeight, c.th);
        EXPECT_EQ(info->marginTop, c.mt);
        EXPECT_EQ(info->marginBottom, c.mb);
        EXPECT_EQ(info->weights[0], 2047);
        EXPECT_EQ(info->weights[c.n], 0);  // beyond the set entries
    }
    InfoPtr info = tileInfo(4000, 3000, 87);
    // Two columns outside the image come before the real tiles, so entry 2 is the first tile:
    // pixels 0 to 92, middle 46. The outer ones lie 93 apart to the left.
    const int columns[] = {-140, -47, 46, 139};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info->midpointX[i], columns[i]);
    }
    // Entry 44 is the last tile, 42 * 93 + 46 = 3952. The next column starts at 4000, past the
    // right margin of 1, so its middle is 4046 and the step is 94 instead of 93.
    EXPECT_EQ(info->midpointX[43 + 1], 3952);
    EXPECT_EQ(info->midpointX[43 + 2], 4046);
    EXPECT_EQ(info->midpointX[43 + 3], 4139);
    // The first row takes in the top margin of 4, covering 0 to 91 with its middle at 45. The
    // second covers 92 to 179 and has 135.
    const int rows[] = {-132, -44, 45, 135};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info->midpointY[i], rows[i]);
    }
    EXPECT_EQ(info->midpointY[34 + 1], 2951);
    EXPECT_EQ(info->midpointY[34 + 2], 3043);
    EXPECT_EQ(info->midpointY[34 + 3], 3131);
    EXPECT_EQ(tileInfo(6000, 4000, 125)->weights[375 / 3], 510);  // a tile away: a quarter
    InfoPtr one = tileInfo(1, 1, 1);
    // With a tile of one pixel the index counts whole tiles: 510 at one tile, 7 at two and 0 at
    // three.
    EXPECT_EQ(one->weights[1], 510);
    EXPECT_EQ(one->weights[2], 7);

    // Refused: empty sizes, grids the tables cannot hold.
    lbLSCTileInfo* refused = nullptr;
    // 150 columns of one pixel exceed the limit of 128. In the last call 300000 over 3000 is about
    // 100 columns, so there the count across is not the reason. The output pointer must stay null
    // in each case.
    EXPECT_EQ(lbLSCCreateTileInfo(0, 10, 1, &refused, nullptr), 513);
    EXPECT_EQ(lbLSCCreateTileInfo(10, 10, -1, &refused, nullptr), 513);
    EXPECT_EQ(lbLSCCreateTileInfo(150, 5, 1, &refused, nullptr), 513);
    EXPECT_EQ(lbLSCCreateTileInfo(300000, 10, 3000, &refused, nullptr), 513);
    EXPECT_EQ(refused, nullptr);
    // The analysis picks a tile size that fits the tables for such a small image.
    ksw3_CSLSCParams small = {};
    ASSERT_EQ(ksw3_csInitializeLSCParams(150, 5, &small), LB_ERROR_NONE);
    EXPECT_LE(static_cast<lbLSCTileInfo*>(small.tileInfo)->tileCountX, 128);
    ksw3_csCleanupLSCParams(&small);
}

TEST(KeswickLocalContrast, HistogramsBecomeNeighbourhoodMeans) {
    int32_t flat[256];
    std::fill(flat, flat + 256, 40);
    uint16_t t[256];
    lbLSCHistogramToTransferfunction(flat, t, 0.15f);
    // With equal counts the mean around bin k is k itself while the window lies inside the table.
    // Near the ends it is cut off on one side and the mean shifts inward: t[0] is 169 where
    // level(0) is 3, and t[255] is 1877 where level(255) is 2043.
    for (int k = 43; k <= 210; ++k) {
        ASSERT_EQ(t[k], level(k)) << k;
    }
    EXPECT_EQ(t[0], 169);
    EXPECT_EQ(t[255], 1877);

    int32_t dominant[256];
    std::fill(dominant, dominant + 256, 1);
    // One bin outweighs its neighbours, so bins within reach are pulled to its level of 1027: bin
    // 100 goes from 803 up to 1025 and bin 160 from 1283 down to 1029.
    dominant[128] = 10001;
    lbLSCHistogramToTransferfunction(dominant, t, 0.15f);
    EXPECT_EQ(t[100], 1025);
    EXPECT_EQ(t[128], 1027);
    EXPECT_EQ(t[160], 1029);
    EXPECT_EQ(level(100), 803);
    EXPECT_EQ(level(160), 1283);

    int32_t empty[256] = {};
    // The table is filled beforehand so that the 0 must have been written; with no counts there is
    // no mean to divide out.
    std::fill(t, t + 256, 77);
    lbLSCHistogramToTransferfunction(empty, t, 0.15f);
    EXPECT_EQ(t[10], 0);
}

// The whole analysis over pieces, then the filter: with every tile alike an interior pixel
// gets exactly its tile's function value; values outside 0 .. 1 and NaN are clamped.
TEST(KeswickLocalContrast, AnalysisAndFilter) {
    const int width = 240, height = 160;
    ksw3_CSLSCParams params = {};
    ASSERT_EQ(ksw3_csInitializeLSCParams(width, height, &params), LB_ERROR_NONE);
    const auto* info = static_cast<const lbLSCTileInfo*>(params.tileInfo);
    EXPECT_EQ(params.tileInfoSize, 17488u);
    // Each tile has 256 counters of 4 bytes, hence 1024.
    EXPECT_EQ(params.histogramsSize, (uint64_t)info->tileCountX * info->tileCountY * 1024);
    EXPECT_EQ(params.transferFunctionsSize, lbLSCTransferFunctionsSize(info));
    // The counters start above zero, at a 512th of the tile's area but at least 1, so a bin that
    // receives no pixel still has a count.
    EXPECT_EQ(static_cast<int32_t*>(params.histograms)[0],
              std::max(1, info->tileWidth * info->tileHeight / 512));
    // A flat mid-grey image over tiles of one size: every tile has the same function.
    for (int top = 0; top < height; top += 64) {
        for (int left = 0; left < width; left += 64) {
            const lbRect piece = {left, top, std::min(64, width - left),
                                  std::min(64, height - top)};
            auto tile = workingTile(piece);
            for (int y = piece.y; y < piece.y + piece.height; ++y) {
                for (int x = piece.x; x < piece.x + piece.width; ++x) {
                    set<float>(tile.get(), x, y, 0, 0.5f);
                }
            }
            ASSERT_EQ(ksw3_csAddToLSCParams(tile.get(), &params), LB_ERROR_NONE);
        }
    }
    ASSERT_EQ(ksw3_csProcessLSCParams(&params), LB_ERROR_NONE);
    EXPECT_EQ(params.histograms, nullptr);
    const auto* functions = static_cast<const uint16_t*>(params.transferFunctions);
    // The function table has two border cells on each side, hence the 4 extra per row. The tile in
    // column 2, row 2 therefore sits at cell (4, 4), with 256 entries per cell.
    const int stride = info->tileCountX + 4;
    const uint16_t* middle = functions + ((size_t)(2 + 2) * stride + 2 + 2) * 256;
    // The border cells copy their nearest tile.
    EXPECT_EQ(std::memcmp(functions, functions + ((size_t)2 * stride + 2) * 256, 512), 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.5f, 0.2f, 0.8f, -3.0f, 7.0f, nan};
    auto luminance = makeTile({100, 80, 6, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY);
    for (int i = 0; i < 6; ++i) {
        set<float>(luminance.get(), 100 + i, 80, 0, values[i]);
    }
    auto out = makeTile({100, 80, 6, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY);
    ASSERT_EQ(lbLSCFilter(info, functions, luminance.get(), 1, out.get()), LB_ERROR_NONE);
    // The index is the clamped value times 255, cut to an integer: 0.5 gives 127, 0.2 gives 51 and
    // 0.8 gives 204. Below 0 and NaN go to entry 0, above 1 to entry 255.
    const int levels[] = {127, 51, 204, 0, 255, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(get<float>(out.get(), 100 + i, 80), middle[levels[i]] / 2047.0f) << i;
    }
    // A reduced preview (factor 4) and positions far outside the image stay in the tables.
    auto far = makeTile({-5000, 90000, 3, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY, 1, 0);
    auto farOut = makeTile({-5000, 90000, 3, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY);
    ASSERT_EQ(lbLSCFilter(info, functions, far.get(), 4, farOut.get()), LB_ERROR_NONE);

    auto rgb = workingTile({0, 0, 2, 2});
    // 34 stands for a wrong channel layout and 33 for a wrong sample type, checked on source and
    // destination.
    EXPECT_EQ(lbLSCFilter(info, functions, rgb.get(), 1, out.get()), 34);
    auto bytes = makeTile({0, 0, 2, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_GREY);
    EXPECT_EQ(lbLSCFilter(info, functions, luminance.get(), 1, bytes.get()), 33);
    // The histogram pointer is null here, so the layout has to be refused before it is used. The
    // same holds for the two calls below, where processing has already released the histograms.
    EXPECT_EQ(lbLSCFillHistograms(rgb.get(), info, nullptr), 34);
    EXPECT_EQ(ksw3_csAddToLSCParams(bytes.get(), &params), 33);
    EXPECT_EQ(ksw3_csAddToLSCParams(luminance.get(), &params), 34);
    EXPECT_EQ(ksw3_csCleanupLSCParams(&params), LB_ERROR_NONE);
    // Cleanup also clears pointers and sizes, so the record cannot lead a later call to released
    // memory.
    EXPECT_EQ(params.tileInfo, nullptr);
    EXPECT_EQ(params.transferFunctionsSize, 0u);
}
