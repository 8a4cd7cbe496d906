/*
 * Checks the image statistics pass against a plain recount of the same pixels. Seeded images go
 * through the pass, which returns a record image and a histogram image, and a shared checker
 * recomputes what they should hold. Its order matters: binning needs the extremes, and the
 * percentiles need the finished counts. It compares with exact equality, so its arithmetic has to
 * round just as the pass does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/testing/Samples.h"
#include "lbase/lsc/lbLSC.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrImageStats.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRImageStats.h"

namespace {

using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA32;
using lumo::imaging::PfRGBA32F;
using lumo::kelda::HDRImageStats;
using lumo::kelda::MIIRecord;

// The wrapper made in the call is a temporary that lives until the whole expression ends, which
// keeps the raw pointer from get() valid during the read. ASSERT macros return void and would not
// compile in a function that returns a record.
MIIRecord readRecord(const HDRImageStats::ImagePtr& image) {
    const auto tile = image->getTile(0, 0, false);
    MIIRecord r;
    EXPECT_EQ(lumo::kelda::readMIIFromTile(
                  lumo::lbwrap::wrapSourceTile(tile, {0, 0}, PfRGBA32F).get(), &r),
              LB_ERROR_NONE);
    return r;
}

// The factor stays just under 256, so v == hi does not land past the last bin. It also shifts
// exact boundaries down: with lo = 0 and hi = 4, v = 1 gives about 63.99997 and so bin 63, not 64.
int bin(float v, float lo, float hi) {
    const float t = (v - lo) * (255.9999f / (hi - lo));
    return int(std::min(std::max(t, 0.0f), 255.0f));
}

// The statistics of the images computed pixel by pixel, compared with the pass's.
void expectScalarStatistics(const Flat<PfRGB32F>* rgb, const Flat<PfR32F>& lum, int tile) {
    const int w = lum.width, h = lum.height;
    std::vector<double> progress;
    const HDRImageStats::Result result = lumo::kelda::computeHDRImageStatistics(
        rgb ? toImage(*rgb, tile) : HDRImageStats::ImagePtr(), toImage(lum, tile),
        [&](const double& p) { progress.push_back(p); });
    ASSERT_EQ(result.size(), 2u);
    const MIIRecord mii = readRecord(result.at("miidataimg"));

    // Slots 0 to 2 hold the colour channels and slot 3 the luminance. Without colour the first
    // three keep their start values, and no count or check uses them.
    float lo[4] = {1e30f, 1e30f, 1e30f, 1e30f}, hi[4] = {-1e30f, -1e30f, -1e30f, -1e30f};
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                if (c < 3 && !rgb) {
                    continue;
                }
                const float v = c < 3 ? rgb->at(x, y, c) : lum.at(x, y, 0);
                lo[c] = std::min(lo[c], v);
                hi[c] = std::max(hi[c], v);
            }
            sum += lum.at(x, y, 0);
        }
    }
    EXPECT_EQ(mii.width, w);
    EXPECT_EQ(mii.height, h);
    EXPECT_EQ(mii.minl, lo[3]);
    EXPECT_EQ(mii.maxl, hi[3]);
    EXPECT_EQ(mii.avg, float(sum / (double(w) * h)));
    if (rgb) {
        EXPECT_EQ(mii.minr, lo[0]);
        EXPECT_EQ(mii.maxb, hi[2]);
    } else {
        EXPECT_TRUE(std::isnan(mii.minr) && std::isnan(mii.maxg));
    }

    // Grid, cells and counts.
    const int c = (w + h) / 60;
    // Cells are c + 1 pixels on a side, capped at the image size: 203 by 151 gives 354 / 60 = 5
    // and cells of 6, while 1 by 1 gives c = 0 and a cell of 1.
    const int cw = c < w ? c + 1 : w, ch = c < h ? c + 1 : h;
    lbLSCTileInfo* grid = nullptr;
    int32_t size = 0;
    ASSERT_EQ(lbLSCCreateTileInfoCentered(w, h, cw, ch, &grid, &size), LB_ERROR_NONE);
    const int cells = grid->columns * grid->rows;
    // Block 0 of 256 bins counts the whole image and block cell + 1 one cell, with four counters
    // to a bin. The histogram image has the same order below its header row, so both compare as
    // flat arrays.
    std::vector<uint32_t> counts(size_t(cells + 1) * 256 * 4, 0);
    // The three colour channels share one range, while luminance is binned over its own.
    const float clo = std::min({lo[0], lo[1], lo[2]}), chi = std::max({hi[0], hi[1], hi[2]});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t cell =
                size_t(lbLSCRowOf(grid, y)) * grid->columns + lbLSCColumnOf(grid, x);
            for (int k = 0; k < 4; ++k) {
                if (k < 3 && !rgb) {
                    continue;
                }
                const int b =
                    k < 3 ? bin(rgb->at(x, y, k), clo, chi) : bin(lum.at(x, y, 0), lo[3], hi[3]);
                ++counts[((cell + 1) * 256 + size_t(b)) * 4 + size_t(k)];
                ++counts[size_t(b) * 4 + size_t(k)];
            }
        }
    }
    const auto histimg = result.at("histdataimg");
    ASSERT_EQ(histimg->size(), lumo::math::Vec2i(256, cells + 2));
    const Flat<PfRGBA32> hist = toFlat<PfRGBA32>(histimg);
    EXPECT_EQ(hist.at(0, 0, 0), uint32_t(w));
    EXPECT_EQ(hist.at(1, 0, 1), uint32_t(ch));
    EXPECT_EQ(hist.at(2, 0, 0), uint32_t(grid->left));
    EXPECT_EQ(hist.at(2, 0, 1), uint32_t(grid->top));
    EXPECT_TRUE(std::equal(counts.begin(), counts.end(), hist.samples.begin() + 256 * 4));

    // Percentiles from the whole-image luminance counts.
    uint64_t n = uint64_t(w) * h, acc = 0;
    int low = -1, med = -1, high = -1;
    for (int i = 0; i < 256; ++i) {
        acc += counts[size_t(i) * 4 + 3];
        // For 203 by 151, n is 30653, so the low threshold is floor(306.53) = 306 and the median's
        // is 15326. The first bin to reach its threshold is kept.
        if (low < 0 && acc >= uint64_t(std::floor(n * double(0.01f)))) {
            low = i;
        }
        if (med < 0 && acc >= n / 2) {
            med = i;
        }
    }
    acc = 0;
    for (int j = 255; j >= 0 && high < 0; --j) {
        acc += counts[size_t(j) * 4 + 3];
        // 1.0f - 0.99f is not the same float as 0.01f, so writing 0.01f here could change the
        // floor for some image sizes.
        high = acc >= uint64_t(std::floor(n * double(1.0f - 0.99f))) ? j : -1;
    }
    EXPECT_EQ(mii.lowl, lo[3] + float(low) / 256.0f * (hi[3] - lo[3]));
    EXPECT_EQ(mii.medl, lo[3] + float(med) / 256.0f * (hi[3] - lo[3]));
    EXPECT_EQ(mii.highl, lo[3] + float(high) / 256.0f * (hi[3] - lo[3]));
    lbLSCDestroyTileInfo(grid);

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.3), progress.end());
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.95), progress.end());
}

Flat<PfR32F> luminance(int w, int h, unsigned seed) {
    Flat<PfR32F> lum(w, h);
    std::mt19937 rng(seed);
    std::normal_distribution<float> n(0.0f, 2.5f);
    for (float& v : lum.samples) {
        v = n(rng);
    }
    return lum;
}

TEST(HDRImageStatsTest, ColourAndLuminanceOfAnOddImageAgainstAScalarReference) {
    const int w = 203, h = 151;
    Flat<PfRGB32F> rgb(w, h);
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> u(0.0f, 40.0f);
    for (float& v : rgb.samples) {
        v = u(rng) * u(rng) / 40.0f;
    }
    const Flat<PfR32F> lum = luminance(w, h, 3);
    // The passes measure tiles in bands on the pool: the counts, extremes and mean must not
    // depend on how many threads share them.
    for (const int threads : {1, 3, 8}) {
        lumo::testkit::usePool(threads);
        // Neither tile size divides 203 or 151, and 6-pixel cells cannot line up with all tile
        // borders, so partial tiles and cells shared between tiles are both counted.
        for (const int tile : {16, 64}) {
            SCOPED_TRACE(::testing::Message() << threads << " threads, tiles of " << tile);
            expectScalarStatistics(&rgb, lum, tile);
        }
    }
    lumo::testkit::usePool(0);
}

TEST(HDRImageStatsTest, LuminanceOfTheFourThousandByThreeThousandGrid) {
    const Flat<PfR32F> lum = luminance(4000, 3000, 4);
    expectScalarStatistics(nullptr, lum, 1024);
    const auto result = lumo::kelda::computeHDRLuminanceStatistics(toImage(lum, 512), {});
    const Flat<PfRGBA32> hist = toFlat<PfRGBA32>(result.at("histdataimg"));
    // 7000 / 60 = 116 gives cells of 117. 34 of them span 3978 columns and 25 span 2925 rows; the
    // 22 and 75 pixels left over are halved to offsets 11 and 37. 34 * 25 = 850 cells plus two
    // rows make 852.
    EXPECT_EQ(hist.height, 852);
    EXPECT_EQ(hist.at(1, 0, 0), 117u);
    EXPECT_EQ(hist.at(2, 0, 0), 11u);
    EXPECT_EQ(hist.at(2, 0, 1), 37u);
}

TEST(HDRImageStatsTest, ConstantAndTinyImagesAreRepaired) {
    struct Case {
        int w, h;
        float v;
    };
    for (const Case c : {Case{40, 30, 2.5f}, Case{1, 1, -3.0f}}) {
        Flat<PfR32F> lum(c.w, c.h);
        std::fill(lum.samples.begin(), lum.samples.end(), c.v);
        const MIIRecord mii = readRecord(
            lumo::kelda::computeHDRLuminanceStatistics(toImage(lum, 16), {}).at("miidataimg"));
        // A constant image has no range to divide by, so the pass has to widen it by 0.1 each way:
        // 2.5 is recorded as 2.4 to 2.6.
        EXPECT_EQ(mii.minl, c.v - 0.1f);
        EXPECT_EQ(mii.maxl, c.v + 0.1f);
        EXPECT_EQ(mii.avg, (mii.minl + mii.maxl) * 0.5f);
        // Every sample in bin 127 or 128: the percentiles collapse and are repaired.
        EXPECT_LT(mii.lowl, mii.medl);
        EXPECT_LT(mii.medl, mii.highl);
    }
    // At most 100 samples: both thresholds are 0.
    Flat<PfR32F> few = luminance(10, 9, 5);
    const MIIRecord mii = readRecord(
        lumo::kelda::computeHDRLuminanceStatistics(toImage(few, 4), {}).at("miidataimg"));
    // With 90 samples floor(0.9) is 0, so the first bin looked at from either end already
    // qualifies: bin 0 for low and bin 255 for high.
    EXPECT_EQ(mii.lowl, mii.minl);
    EXPECT_EQ(mii.highl, mii.minl + 255.0f / 256.0f * (mii.maxl - mii.minl));
    EXPECT_THROW(lumo::kelda::computeHDRImageStatistics({}, {}, {}), lumo::lbwrap::LBException);
}

}  // namespace
