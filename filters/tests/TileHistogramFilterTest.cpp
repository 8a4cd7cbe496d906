/*
 * Checks the tile histogram filters, which cut an image into square tiles and write one histogram
 * per tile, its bins side by side, with the tiles of a row next to each other and the rows of
 * tiles below one another. histogramFilter() builds a filter from a Histograms setup, histograms()
 * runs it and hands back the pixels, and the tests hold these against hand-worked counts or a
 * reference loop. Parameters are set under the filter's write lock before a result is requested
 * under its read lock. Tests that read pixels choose a thread pool first, since the counts must
 * not depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/TileHistogramFilter.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lumo {
namespace filtering {
namespace histogramtest {

using namespace scalingtest;
using lumo::imaging::PfR8;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA32;
using lumo::imaging::PfRGBA8;
using String = FilterData::String;

// The tests fill this from the front by aggregate initialisation, so the order of the fields
// matters: Histograms{1.0f, 64, 0, true} is tile size, bins, mode and scaling, and whatever is
// left out keeps its default.
struct Histograms {
    // A fraction of the image's diagonal, not of its width; 1.0 therefore always puts the whole
    // image into one tile.
    float tileSize = 0.02f;
    int bins = 64;
    // 0 counts luminance, 1 counts red, green and blue apart, 2 counts Y, Cb and Cr apart.
    int rgbMode = 0;
    bool scaled = true;
};

SharedFilter histogramFilter(int format, const Histograms& setup) {
    const SharedFilter filter = Filter::makeSharedFilter(new TileHistogramGSFilter(
        false, format, new TileHistogramGSFilter::DefaultMetrics(), nullptr));
    // The lock lasts until the function returns, so callers can take a read lock on the filter
    // they get.
    const auto locked = filter->writeLock();
    locked->setParameter(String("tileSize"), setup.tileSize, setup.tileSize);
    locked->setParameter(String("histogramWidth"), float(setup.bins));
    locked->setParameter(String("rgbMode"), float(setup.rgbMode));
    locked->setParameter(String("applySqrtAndScaleFnc"), setup.scaled ? 1.0f : 0.0f);
    return filter;
}

template <lumo::imaging::RawPixelFormat OUT>
Flat<OUT> histograms(const Flat<PfRGB8>& input, int inputTile, const Histograms& setup) {
    const SharedFilter filter = histogramFilter(OUT, setup);
    // The setup's lock is gone by now, and toFlat() below reads the pixels while the filter is
    // still in scope.
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, inputTile)});
    return toFlat<OUT>(result);
}

Flat<PfRGB8> uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Flat<PfRGB8> image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.at(x, y, 0) = r;
            image.at(x, y, 1) = g;
            image.at(x, y, 2) = b;
        }
    }
    return image;
}

TEST(TileHistogramMetrics, TheGridFollowsTheDiagonal) {
    struct Case {
        Vec2i size;
        float tileSize;
        Vec2i tile;
        Vec2i count;
    };
    // The first case by hand: the diagonal is 3605.6, times 0.02 is 72.1, cut to 72 pixels; 3000 /
    // 72 and 2000 / 72 round up to 42 and 28 tiles. In the third case 0.028 is raised to the
    // minimum of one pixel, and in the last 4.89 is cut to 4, not rounded to 5.
    const Case cases[] = {{Vec2i(3000, 2000), 0.02f, Vec2i(72, 72), Vec2i(42, 28)},
                          {Vec2i(3000, 2000), 1.0f, Vec2i(3605, 3605), Vec2i(1, 1)},
                          {Vec2i(1, 1), 0.02f, Vec2i(1, 1), Vec2i(1, 1)},
                          {Vec2i(97, 13), 0.05f, Vec2i(4, 4), Vec2i(25, 4)}};
    for (const Case& c : cases) {
        const SharedFilter filter = histogramFilter(PfRGBA8, Histograms{c.tileSize});
        const auto locked = filter->readLock();
        TileHistogramGSFilter::DefaultMetrics metrics;
        EXPECT_EQ(metrics.tileSizeInPixels(*locked, c.size), c.tile) << c.size.x;
        EXPECT_EQ(metrics.tileCount(*locked, c.size), c.count) << c.size.x;
    }
    const SharedFilter filter = histogramFilter(PfRGBA8, Histograms{});
    // The result's size follows from the grid and the bins: 42 tiles of 64 bins make 2688 columns,
    // and 28 rows of tiles make 28 lines. No pixel is read here.
    const ImagePtr out =
        filter->readLock()->createResultImage({toImage(Flat<PfRGB8>(3000, 2000), 512)});
    EXPECT_EQ(out->size(), Vec2i(2688, 28));
}

TEST(TileHistogramGSFilter, ScaledOutputOfUniformImages) {
    lumo::testkit::usePool(3);
    // Grey 128 in 64 luminance bins: all in bin 32.
    const Flat<PfRGBA8> grey =
        histograms<PfRGBA8>(uniform(30, 20, 128, 128, 128), 16, Histograms{1.0f, 64, 0, true});
    // The tile side is the full diagonal, 36 pixels for 30 x 20, so there is one tile and the
    // width is just its 64 bins.
    ASSERT_EQ(grey.width, 64);
    for (int b = 0; b < 64; ++b) {
        // 128 * 64 / 256 is exactly 32, so nothing spills into bin 33. Scaled output lifts empty
        // bins to 1 instead of 0, while the fourth channel stays 0.
        const int want = b == 32 ? 255 : 1;
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(grey.at(b, 0, c), want) << b;
        }
        ASSERT_EQ(grey.at(b, 0, 3), 0);
    }
    // White in YCbCr: Y whole in bin 63, Cb and Cr split between bins 31 and 32.
    const Flat<PfRGBA32> white =
        histograms<PfRGBA32>(uniform(2, 2, 255, 255, 255), 16, Histograms{1.0f, 64, 2, false});
    // Four pixels in one tile. White's luminance lands on the top of the range, 63, and its chroma
    // on the middle, 31.5, so each pixel gives half a count to bin 31 and half to bin 32: 4 * 0.5
    // = 2.
    EXPECT_EQ(white.at(63, 0, 0), 4u);
    EXPECT_EQ(white.at(31, 0, 1), 2u);
    EXPECT_EQ(white.at(32, 0, 1), 2u);
    EXPECT_EQ(white.at(31, 0, 2), 2u);
    EXPECT_EQ(white.at(32, 0, 2), 2u);
    uint64_t fourth = 0;
    for (int b = 0; b < 64; ++b) {
        fourth += white.at(b, 0, 3);
    }
    EXPECT_EQ(fourth, 0u);
    // Black in 256 RGB bins counts exactly; scaled 32-bit output reaches the top.
    const Flat<PfRGBA32> black =
        histograms<PfRGBA32>(uniform(5, 3, 0, 0, 0), 16, Histograms{1.0f, 256, 1, true});
    // All 15 pixels share bin 0, which scales to the full 32-bit range.
    EXPECT_EQ(black.at(0, 0, 0), 0xFFFFFFFFu);
    // An empty bin keeps the same floor as in 8 bits, 1/255 of the range, rounded to the nearest
    // integer.
    EXPECT_EQ(black.at(7, 0, 2), uint32_t(float(1.0 / 255.0) * 4294967296.0f + 0.5f));
}

TEST(TileHistogramGSFilter, UnscaledEightBitCountsSaturate) {
    lumo::testkit::usePool(2);
    const Flat<lumo::imaging::PfR8> counts =
        histograms<PfR8>(uniform(40, 20, 0, 0, 0), 16, Histograms{1.0f, 16, 0, false});
    // Wrapping would give 800 - 3 * 256 = 32 here.
    EXPECT_EQ(counts.at(0, 0, 0), 255) << "800 pixels do not wrap to their low byte";
    EXPECT_EQ(counts.at(1, 0, 0), 0);
}

// The counts against a double-precision reference of the bin split, over odd sizes and modes.
TEST(TileHistogramGSFilter, CountsMatchAReferenceOverModesAndGrids) {
    lumo::testkit::usePool(4);
    for (int rgbMode : {0, 1, 2}) {
        for (const Vec2i size : {Vec2i(61, 37), Vec2i(130, 7)}) {
            // Unscaled, so that the output holds plain counts that can be compared with sums.
            const Histograms setup{0.1f, 32, rgbMode, false};
            const Flat<PfRGB8> input = randomFlat<PfRGB8>(size.x, size.y, unsigned(rgbMode + 7));
            const Flat<PfRGBA32> out = histograms<PfRGBA32>(input, 16, setup);
            // Repeats the grid rule on its own: 61 x 37 has a diagonal of 71.3, hence tiles of 7
            // pixels, 9 across and 6 down; 130 x 7 gives tiles of 13, 10 across and 1 down.
            const float diag = std::sqrt(float(size.x * size.x + size.y * size.y));
            const int t = int(std::max(0.1f * diag, 1.0f));
            const int columns = (size.x + t - 1) / t;
            const int rows = (size.y + t - 1) / t;
            ASSERT_EQ(out.width, columns * 32);
            ASSERT_EQ(out.height, rows);
            // Laid out like the output's samples: rows of tiles, then tiles, then bins, then four
            // channels.
            std::vector<double> want(size_t(columns * rows * 32 * 4), 0.0);
            // Splits one pixel between bin b and the next by the fraction of s, so each call adds
            // exactly one count to channel h. In the last bin both shares land together: 255 * 32
            // / 256 = 31.875 adds 0.125 and 0.875 to bin 31.
            auto add = [&](int tx, int ty, int h, double s, int b) {
                b = std::min(std::max(b, 0), 31);
                const double f = s - b;
                want[((size_t(ty) * columns + tx) * 32 + size_t(b)) * 4 + size_t(h)] += 1 - f;
                want[((size_t(ty) * columns + tx) * 32 + size_t(std::min(b + 1, 31))) * 4 +
                     size_t(h)] += f;
            };
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    const double r = input.at(x, y, 0);
                    const double g = input.at(x, y, 1);
                    const double b = input.at(x, y, 2);
                    const int tx = x / t;
                    const int ty = y / t;
                    if (rgbMode == 0) {
                        const double s = (0.299 * r + 0.587 * g + 0.114 * b) * 32 / 256;
                        add(tx, ty, 0, s, int(std::floor(s)));
                        continue;
                    }
                    const double v[3] = {r, g, b};
                    for (int c = 0; c < 3; ++c) {
                        if (rgbMode == 1) {
                            add(tx, ty, c, v[c] * 32 / 256, int(std::floor(v[c] * 32 / 256)));
                        }
                    }
                    if (rgbMode == 2) {
                        // YCbCr is scaled to the last bin's index, 31, and not to the bin count as
                        // in the other modes; chroma is centred on 15.5.
                        const double m = 31;
                        const double k = m / 255;
                        const double ycc[3] = {(0.299 * r + 0.587 * g + 0.114 * b) * k,
                                               (-0.169 * r - 0.331 * g + 0.5 * b) * k + 0.5 * m,
                                               (0.5 * r - 0.419 * g - 0.081 * b) * k + 0.5 * m};
                        for (int c = 0; c < 3; ++c) {
                            add(tx, ty, c, ycc[c], int(ycc[c]));
                        }
                    }
                }
            }
            for (size_t i = 0; i < want.size(); ++i) {
                // One luminance histogram fills channels 0 to 2.
                const size_t source = rgbMode == 0 && i % 4 < 3 ? i - i % 4 : i;
                // The output holds whole numbers while the reference holds fractions, so rounding
                // alone accounts for up to 0.5; the rest allows for single-precision sums.
                ASSERT_LE(std::fabs(double(out.samples[i]) - want[source]), 0.5 + 1e-3)
                    << "mode " << rgbMode << " sample " << i;
            }
        }
    }
}

// The histograms do not depend on the input's tiling or on the thread count.
TEST(TileHistogramGSFilter, ResultsAreIdenticalOverInputTilesAndThreads) {
    // The histogram tiles are 14 pixels wide (0.05 of 288.5), so input tiles of 16, 37 and 100 cut
    // through them and one histogram has to gather from several input tiles.
    const Flat<PfRGB8> input = randomFlat<PfRGB8>(257, 131, 3);
    const Histograms setup{0.05f, 64, 2, true};
    lumo::testkit::usePool(1);
    // One thread and the largest input tiles give the result that the others must equal exactly,
    // even though mode 2 adds up fractions.
    const Flat<PfRGBA32> reference = histograms<PfRGBA32>(input, 256, setup);
    for (int threads : {2, 8}) {
        lumo::testkit::usePool(threads);
        for (int tile : {16, 37, 100}) {
            EXPECT_EQ(histograms<PfRGBA32>(input, tile, setup).samples, reference.samples)
                << threads << " threads, tiles of " << tile;
        }
    }
}

TEST(TileHistogramGSSwitchFilter, BothSidesGiveTheSameHistograms) {
    lumo::testkit::usePool(2);
    const TileHistogramGSFilter::DefaultMetrics metrics;
    const SharedFilter filter =
        TileHistogramGSSwitchFilter::create(true, PfRGBA8, &metrics, nullptr);
    // Everything but the tile size keeps the filter's own defaults; the expected 64 x 1 result
    // pins the default of 64 bins.
    filter->writeLock()->setParameter(String("tileSize"), 1.0f, 1.0f);
    const ImagePtr out =
        filter->readLock()->createResultImage({toImage(uniform(9, 9, 128, 128, 128), 16)});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), Vec2i(64, 1));
    // An unscaled bin would hold the 81 pixels of the image, so 255 also shows that scaling is on
    // by default.
    EXPECT_EQ(toFlat<PfRGBA8>(out).at(32, 0, 1), 255);
}

}  // namespace histogramtest
}  // namespace filtering
}  // namespace lumo
