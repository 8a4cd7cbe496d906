/*
 * Compares the image statistics kernels with plain scalar loops over the same values. The order of
 * calls matters: a record is initialised with the image size, the minima and maxima are gathered
 * into it, and only then can the histograms take their bin ranges from it. Further tests pack the
 * record into a tile of four pixels and read it back, and check the cell sizes used for the local
 * histograms. Tiles of an unsuitable format or size must be refused or leave the record as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "lbase/lsc/lbLSC.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrImageStats.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

namespace {

using kelda_test::makeTile;
using lumo::kelda::MIIRecord;
using lumo::lbwrap::Rect;

// Gives an initialised record that the gathering kernels can widen; they are not meant to start
// from an indeterminate one.
MIIRecord fresh(int32_t w, int32_t h) {
    MIIRecord r;
    lumo::kelda::initMIIRecord(&r, w, h);
    return r;
}

// Depends on position and channel alone, so a reference loop can compute the value again instead
// of reading the tile. Adding k makes the channels differ, which exposes a mix-up.
double seeded(int32_t x, int32_t y, int32_t k) {
    return std::sin(x * 0.37 + y * 1.3 + k) * 5.0 + k;
}

TEST(ImageStatsKernels, MinimaMaximaAndSumsAgainstAScalarReference) {
    // The rectangles cover a single pixel, an origin away from zero and a negative origin; the odd
    // widths leave pixels over after any step of two or more.
    for (const Rect rect : {Rect(0, 0, 1, 1), Rect(3, 5, 17, 9), Rect(-2, 0, 33, 31)}) {
        const auto rgb = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR, seeded);
        const auto lum = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, seeded);
        MIIRecord r = fresh(rect.width, rect.height);
        lumo::kelda::accumulateRGBMinMax(rgb.get(), &r);
        lumo::kelda::accumulateLumMinMax(lum.get(), &r);
        // Storage order B, G, R: the red role is storage channel 2.
        double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30}, sum = 0;
        for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
            for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
                for (int k = 0; k < 3; ++k) {
                    // The tile stores floats, so the reference rounds to float first; otherwise
                    // the exact comparisons below would fail.
                    lo[k] = std::min(lo[k], double(float(seeded(x, y, k))));
                    hi[k] = std::max(hi[k], double(float(seeded(x, y, k))));
                }
                sum += float(seeded(x, y, 0));
            }
        }
        EXPECT_EQ(r.minr, float(lo[2]));
        EXPECT_EQ(r.maxr, float(hi[2]));
        EXPECT_EQ(r.minb, float(lo[0]));
        EXPECT_EQ(r.maxg, float(hi[1]));
        EXPECT_EQ(r.minl, float(lo[0]));
        EXPECT_EQ(r.maxl, float(hi[0]));
        // Exact equality needs a sum kept in double; a float total would lose low bits as it
        // grows.
        EXPECT_EQ(lumo::kelda::sumLuminance(lum.get()), sum);
    }
    const auto four = makeTile(Rect(0, 0, 2, 2), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                               [](int32_t x, int32_t y, int32_t) { return 1 + x + 2 * y; });
    EXPECT_EQ(lumo::kelda::sumLuminance(four.get()), 10.0);
}

TEST(ImageStatsKernels, NaNAndOtherFormatsLeaveTheRecord) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto nans = makeTile(Rect(0, 0, 4, 3), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                               [&](int32_t, int32_t, int32_t) { return nan; });
    MIIRecord r = fresh(4, 3);
    const MIIRecord before = r;
    // Comparisons with NaN are false, so no minimum or maximum may move from its starting value.
    lumo::kelda::accumulateRGBMinMax(nans.get(), &r);
    lumo::kelda::accumulateLumMinMax(nans.get(), &r);
    // A 16-bit tile would be read past its end as floats.
    const auto words = makeTile(Rect(0, 0, 4, 3), LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
                                [](int32_t, int32_t, int32_t) { return 7; });
    lumo::kelda::accumulateRGBMinMax(words.get(), &r);
    lumo::kelda::accumulateLumMinMax(words.get(), &r);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    // A sum of 0 could also be a real result, so the error is told apart by this separate code.
    lbError rc = LB_ERROR_NONE;
    EXPECT_EQ(lumo::kelda::sumLuminance(words.get(), &rc), 0.0);
    EXPECT_EQ(rc, LB_ERROR_UNSUPPORTED_FORMAT);
}

TEST(ImageStatsKernels, RecordTravelsThroughTheFourPixelImage) {
    MIIRecord r = fresh(4000, 3000);
    // The values all differ, so two fields swapped in the packed form cannot cancel out unseen.
    r.minr = -1.5f, r.ming = 0.25f, r.minb = 3.0f, r.minl = -9.0f;
    r.maxr = 11.0f, r.maxg = 12.0f, r.maxb = 13.0f, r.maxl = 14.0f;
    r.avg = 0.5f, r.lowl = -3.0f, r.medl = 0.75f, r.highl = 6.0f;
    for (const lbChannelDetails layout : {LB_CHANNELS_RGBA, LB_CHANNELS_BGRA}) {
        const auto tile = lumo::lbwrap::createTile(Rect(0, 0, 4, 1), LB_SAMPLE_FLOAT32, layout);
        ASSERT_EQ(lumo::kelda::writeMIIToTile(&r, tile.get()), LB_ERROR_NONE);
        // The record is left uninitialised on purpose of the check: the byte comparison passes
        // only if the read fills it completely.
        MIIRecord back;
        ASSERT_EQ(lumo::kelda::readMIIFromTile(tile.get(), &back), LB_ERROR_NONE);
        EXPECT_EQ(std::memcmp(&r, &back, sizeof r), 0);
        // Red of pixel 1 is the red minimum, wherever the layout stores red.
        EXPECT_EQ(kelda_test::floatAt(tile, 1, 0, layout == LB_CHANNELS_BGRA ? 2 : 0), -1.5f);
    }
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. Stored as a float sample
    // it becomes 16777216, so very large sizes do not survive the trip exactly.
    MIIRecord huge = fresh(16777217, 3);
    const auto tile =
        lumo::lbwrap::createTile(Rect(0, 0, 4, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    lumo::kelda::writeMIIToTile(&huge, tile.get());
    MIIRecord back;
    lumo::kelda::readMIIFromTile(tile.get(), &back);
    EXPECT_EQ(back.width, 16777216);
    // Tiles that do not hold the record are refused, not read past.
    const auto small =
        lumo::lbwrap::createTile(Rect(0, 0, 3, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    const auto words =
        lumo::lbwrap::createTile(Rect(0, 0, 4, 1), LB_SAMPLE_UINT16, LB_CHANNELS_RGBA);
    EXPECT_EQ(lumo::kelda::writeMIIToTile(&r, small.get()), LB_ERROR_EMPTY_REGION);
    EXPECT_EQ(lumo::kelda::readMIIFromTile(words.get(), &back), LB_ERROR_UNSUPPORTED_FORMAT);
}

TEST(ImageStatsKernels, CellSizes) {
    struct Case {
        int32_t w, h, cw, ch;
        lbError rc;
    };
    // The valid sizes match the sum of both sides over 60, rounded up and capped by each side:
    // 7000 / 60 gives 117 and 1120 / 60 gives 19. For 3000 by 2 the result 51 is cut to 2 in
    // height.
    const Case cases[] = {{4000, 3000, 117, 117, LB_ERROR_NONE},
                          {640, 480, 19, 19, LB_ERROR_NONE},
                          {1, 1, 1, 1, LB_ERROR_NONE},
                          {3000, 2, 51, 2, LB_ERROR_NONE},
                          {59, 0, -1, -1, LB_ERROR_INVALID_ARGUMENT},
                          {-5, 10, -1, -1, LB_ERROR_INVALID_ARGUMENT}};
    for (const Case& c : cases) {
        MIIRecord r = fresh(c.w, c.h);
        // Starting at -1 shows that a refused size leaves both outputs alone.
        int32_t cw = -1, ch = -1;
        EXPECT_EQ(lumo::kelda::histogramTileSize(&r, &cw, &ch), c.rc);
        EXPECT_EQ(cw, c.cw);
        EXPECT_EQ(ch, c.ch);
    }
}

TEST(ImageStatsKernels, LocalHistogramsAgainstAScalarReference) {
    const int32_t w = 131, h = 77;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-4.0f, 9.0f);
    std::vector<float> values(size_t(w) * h * 3);
    for (float& v : values) {
        v = u(rng);
    }
    const auto rgb = makeTile(
        Rect(0, 0, w, h), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
        [&](int32_t x, int32_t y, int32_t k) { return values[(size_t(y) * w + x) * 3 + k]; });
    MIIRecord r = fresh(w, h);
    // Both gathering calls must precede the histograms, whose bins are spread over the ranges
    // found here.
    lumo::kelda::accumulateRGBMinMax(rgb.get(), &r);
    lumo::kelda::accumulateLumMinMax(rgb.get(), &r);
    int32_t cw = 0, ch = 0;
    ASSERT_EQ(lumo::kelda::histogramTileSize(&r, &cw, &ch), LB_ERROR_NONE);
    lbLSCTileInfo* grid = nullptr;
    int32_t size = 0;
    // The offsets are half of what is left over by whole cells. With cells of 4, for example, 131
    // leaves 3 and gives 1, while 77 leaves 1 and gives 0.
    ASSERT_EQ(lbLSCCreateTileInfoWithCells(w, h, cw, ch, (w % cw) / 2, (h % ch) / 2, &grid, &size),
              LB_ERROR_NONE);
    const size_t cells = size_t(grid->columns) * grid->rows;
    // Each cell owns 256 consecutive counters, so a count sits at cell * 256 + bin.
    std::vector<int32_t> red(cells * 256), blue(cells * 256), lum(cells * 256);
    // Green is passed as null: a channel without a buffer is skipped and the others are still
    // counted.
    ASSERT_EQ(lumo::kelda::fillRGBHistograms(rgb.get(), &r, grid, red.data(), nullptr, blue.data()),
              LB_ERROR_NONE);
    ASSERT_EQ(lumo::kelda::fillLumHistogram(rgb.get(), &r, grid, lum.data()), LB_ERROR_NONE);
    std::vector<int32_t> refRed(cells * 256), refBlue(cells * 256), refLum(cells * 256);
    // Red and blue share one range over all colour channels, while luminance uses its own minimum
    // and maximum.
    const float lo = lumo::kelda::miiMinRGB(&r), hi = lumo::kelda::miiMaxRGB(&r);
    auto bin = [](float v, float a, float b) {
        // The scale stays just under 256 so that the maximum lands in bin 255. For a range of -4
        // to 9, the value 2.5 gives 127.99995 and bin 127. The casts to float repeat the kernel's
        // rounding, which decides values near a bin edge.
        const double t = double(float((v - a) * (255.9999f / (b - a))));
        return int(std::min(std::max(t, 0.0), 255.0));
    };
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The grid's own lookup finds the cell, so the partial cells at the borders are
            // treated as the grid defines them.
            const size_t cell =
                size_t(lbLSCRowOf(grid, y)) * grid->columns + lbLSCColumnOf(grid, x);
            const float* p = &values[(size_t(y) * w + x) * 3];
            ++refRed[cell * 256 + bin(p[0], lo, hi)];
            ++refBlue[cell * 256 + bin(p[2], lo, hi)];
            ++refLum[cell * 256 + bin(p[0], r.minl, r.maxl)];
        }
    }
    EXPECT_EQ(red, refRed);
    EXPECT_EQ(blue, refBlue);
    EXPECT_EQ(lum, refLum);
    // Nothing to fill is no error; a 16-bit tile is refused.
    EXPECT_EQ(lumo::kelda::fillRGBHistograms(rgb.get(), &r, grid, nullptr, nullptr, nullptr),
              LB_ERROR_NONE);
    const auto words = makeTile(Rect(0, 0, w, h), LB_SAMPLE_UINT16, LB_CHANNELS_GRAY,
                                [](int32_t, int32_t, int32_t) { return 1; });
    EXPECT_EQ(lumo::kelda::fillLumHistogram(words.get(), &r, grid, lum.data()),
              LB_ERROR_UNSUPPORTED_FORMAT);
    // The grid was created for the caller, who has to destroy it once the last histogram call is
    // done.
    lbLSCDestroyTileInfo(grid);
}

TEST(ImageStatsKernels, ColourRangeTakesNaNOnlyFromRed) {
    MIIRecord r = fresh(1, 1);
    r.minr = 2.0f, r.ming = -1.0f, r.minb = 0.5f;
    r.maxr = 3.0f, r.maxg = 9.0f, r.maxb = 4.0f;
    EXPECT_EQ(lumo::kelda::miiMinRGB(&r), -1.0f);
    EXPECT_EQ(lumo::kelda::miiMaxRGB(&r), 9.0f);
    // A NaN in blue loses the comparison and is passed over, leaving green's -1. In red it stays,
    // because no comparison with it succeeds.
    r.minb = NAN;
    EXPECT_EQ(lumo::kelda::miiMinRGB(&r), -1.0f);
    r.minr = NAN;
    EXPECT_TRUE(std::isnan(lumo::kelda::miiMinRGB(&r)));
}

}  // namespace
