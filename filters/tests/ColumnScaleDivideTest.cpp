/*
 * Checks the column ramp and the divide filter, first the CPU versions against values worked out
 * here, then the GPU versions against the CPU results or the same table. The helpers build a
 * filter, create its result image and pass the pixel reading to a callable, which runs it directly
 * or through the GPU fixture's worker. kDivideCases drives both divide tests, with one image
 * column per case. The last test only constructs the switching filters and looks for logged
 * assertions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/ColumnIdentityScaleFilter.h"
#include "filters/DivideFilters.h"
#include "filters/SSBFilterOptimizedGPU.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace columnscaletest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
namespace im = lumo::imaging;
namespace kit = lumo::filtering::kit;

// Rounds a value to what a half float can hold. 1 / (1 + 1e-5) comes back as exactly 1, because
// halves just below 1 are about 0.0005 apart.
float halfOf(float v) {
    return im::halfToFloat(im::floatToHalf(v));
}

// The result of the image that `filter` makes of `inputs`, read back by `read`.
template <class Read>
Flat<im::PfRGBA32F> run(const SharedFilter& filter, const std::vector<Flat<im::PfRGBA32F>>& inputs,
                        int tile, const Read& read) {
    std::vector<lumo::filtering::ImagePtr> images;
    for (const auto& input : inputs) {
        images.push_back(toImage<im::PfRGBA32F>(input, tile));
    }
    // The write lock is a temporary that is gone after this statement, so the pixels are read
    // below without it.
    const auto image = filter->writeLock()->createResultImage(images);
    Flat<im::PfRGBA32F> out(0, 0);
    // The lambda writes to the local out by reference, so read must have finished running it when
    // it returns. Otherwise an empty or half-written image would be returned.
    read([&] { out = toFlat<im::PfRGBA32F>(image); });
    return out;
}

const auto onThisThread = [](const auto& fn) { fn(); };

template <class Scale, class Read = decltype(onThisThread)>
Flat<im::PfRGBA32F> scaled(const Flat<im::PfRGBA32F>& input, float width,
                           const Read& read = onThisThread) {
    const SharedFilter filter = Filter::makeSharedFilter(new Scale(false));
    // The width is stored before run creates the result image, so the image is made with it.
    filter->writeLock()->setParameter(Filter::String("columnWidth"), width);
    return run(filter, {input}, 40, read);
}

// Samples repeat every 7 values while a pixel has 4 channels, so neighbouring pixels and channels
// differ. They lie between 0.25 and about 0.68, which keeps a wrong factor visible at every pixel.
Flat<im::PfRGBA32F> columnInput() {
    Flat<im::PfRGBA32F> input(150, 3);
    for (size_t i = 0; i < input.samples.size(); ++i) {
        input.samples[i] = 0.25f + 0.5f * float(i % 7) / 7.0f;
    }
    return input;
}

TEST(ColumnIdentityScale, RampsEveryColumnFromItsFirstPixel) {
    const Flat<im::PfRGBA32F> input = columnInput();
    // A stored width of 0 acts as the minimum of 4.
    for (const auto& [stored, width] :
         {std::pair<float, int>{64.0f, 64}, {4.0f, 4}, {0.0f, 4}, {17.0f, 17}}) {
        SCOPED_TRACE(stored);
        std::vector<double> expected;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 150; ++x) {
                // The factor is taken at the pixel centre and starts again in each column, so it
                // never reaches 0 or 1. A width of 4 gives 0.125, 0.375, 0.625 and 0.875.
                const double factor = (x % width + 0.5) / width;
                for (int c = 0; c < 3; ++c) {
                    expected.push_back(input.at(x, y, c) * factor);
                }
                // The fourth channel is expected to be 1 whatever the input holds there, and its
                // tolerance below is 0.
                expected.push_back(1.0);
            }
        }
        kit::expectResultMatches<im::PfRGBA32F>(
            [&, stored = stored](const lumo::math::Vec2i& tile) {
                const SharedFilter filter =
                    kit::withTileSize<lumo::filtering::ColumnIdentityScaleFilterCPU>(tile, false);
                filter->writeLock()->setParameter(Filter::String("columnWidth"), stored);
                return filter;
            },
            {toImage<im::PfRGBA32F>(input, 40)}, lumo::math::Vec2i(150, 3), expected,
            {1e-3, 1e-3, 1e-3, 0.0});
    }
}

// One operand pair and the quotient expected for it, before any rounding to half precision.
struct DivideCase {
    float numerator, denominator, quotient;
};
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The finite quotients equal numerator / (denominator + 1e-5) limited to 0..1. The small term
// decides the rows with a zero denominator: 5e-6 / 1e-5 is 0.5 and 0 / 1e-5 is 0. 0.7 / 0.2 is cut
// to 1, and -0.3 / 0.4 to 0.
const DivideCase kDivideCases[] = {{0, 0, 0},
                                   {1e-5f, 0, 1},
                                   {5e-6f, 0, 0.5f},
                                   {0.7f, 0.2f, 1},
                                   {-0.3f, 0.4f, 0},
                                   {1, 1, 1 / (1 + 1e-5f)},
                                   {0.5f, 0.5f, 0.5f / (0.5f + 1e-5f)},
                                   {kNaN, 0.5f, 0},
                                   {0.5f, kNaN, 0},
                                   {kNaN, kNaN, 0},
                                   {0.25f, 0.75f, 0.25f / (0.75f + 1e-5f)}};
// This is also the width of the divide images, so a new table row widens them without further
// changes.
constexpr int kDivideCount = int(std::size(kDivideCases));

// Every case in every channel, one pixel per case, on a few rows of tiles.
std::vector<lumo::filtering::ImagePtr> divideOperands() {
    Flat<im::PfRGBA32F> numerator(kDivideCount, 9);
    Flat<im::PfRGBA32F> denominator(kDivideCount, 9);
    for (int y = 0; y < 9; ++y) {
        for (int i = 0; i < kDivideCount; ++i) {
            for (int c = 0; c < 4; ++c) {
                numerator.at(i, y, c) = kDivideCases[i].numerator;
                denominator.at(i, y, c) = kDivideCases[i].denominator;
            }
        }
    }
    // The numerator must come first, as the sources are passed by position. Tiles of 4 cut the 11
    // by 9 images into three columns and three rows of tiles, the last ones partly filled.
    return {toImage<im::PfRGBA32F>(numerator, 4), toImage<im::PfRGBA32F>(denominator, 4)};
}

template <class Divide, class Read = decltype(onThisThread)>
Flat<im::PfRGBA32F> divided(const Read& read = onThisThread) {
    const auto image = Filter::makeSharedFilter(new Divide(false))
                           ->writeLock()
                           ->createResultImage(divideOperands());
    Flat<im::PfRGBA32F> out(0, 0);
    read([&] { out = toFlat<im::PfRGBA32F>(image); });
    return out;
}

// Pairs image column i with table row i, so out must be as wide as the table. The rows of the
// image repeat the same cases.
template <class Check>
void forEachDivideSample(const Flat<im::PfRGBA32F>& out, const Check& check) {
    for (int y = 0; y < out.height; ++y) {
        for (int i = 0; i < kDivideCount; ++i) {
            for (int c = 0; c < 4; ++c) {
                check(kDivideCases[i], out.at(i, y, c));
            }
        }
    }
}

TEST(Divide, LimitsTheQuotientToTheUnitRange) {
    std::vector<double> expected;
    for (int y = 0; y < 9; ++y) {
        for (int i = 0; i < kDivideCount; ++i) {
            // The CPU result is compared with zero tolerance, so the expected quotient has to be
            // rounded to half precision first.
            expected.insert(expected.end(), 4, halfOf(kDivideCases[i].quotient));
        }
    }
    kit::expectResultMatches<im::PfRGBA32F>(
        [](const lumo::math::Vec2i& tile) {
            return kit::withTileSize<lumo::filtering::DivideFilterCPU>(tile, false);
        },
        divideOperands(), lumo::math::Vec2i(kDivideCount, 9), expected, {0.0});
}

// The GPU halves give the CPU's results; a NaN quotient is 0 on both.
class ColumnScaleDivideGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(ColumnScaleDivideGPUTest, TheGPUHalvesMatchTheCPU) {
    lumo::testkit::usePool(2);
    // Filters and result images are still made on the test's own thread; only the reading of the
    // pixels goes through onWorker.
    const auto onGPU = [this](const auto& fn) { onWorker(fn); };
    const Flat<im::PfRGBA32F> input = columnInput();
    // The widths include 0, which lies below the minimum of 4, and 1000, which is wider than the
    // 150-pixel image.
    for (float width : {64.0f, 4.0f, 0.0f, 17.0f, 1000.0f}) {
        const Flat<im::PfRGBA32F> cpu =
            scaled<lumo::filtering::ColumnIdentityScaleFilterCPU>(input, width);
        const Flat<im::PfRGBA32F> gpu =
            scaled<lumo::filtering::ColumnIdentityScaleFilterGPU>(input, width, onGPU);
        // The sizes must agree before the loop, which uses the CPU index on the GPU samples.
        ASSERT_EQ(gpu.samples.size(), cpu.samples.size());
        for (size_t i = 0; i < cpu.samples.size(); ++i) {
            ASSERT_NEAR(gpu.samples[i], cpu.samples[i], 1e-3) << width << " sample " << i;
        }
    }
    forEachDivideSample(
        divided<lumo::filtering::DivideFilterGPU>(onGPU), [](const DivideCase& c, float q) {
            // A fatal assertion inside this lambda leaves only the current call, so the remaining
            // samples are still checked and reported.
            ASSERT_NEAR(q, c.quotient, 1e-3) << c.numerator << " / " << c.denominator;
        });
}

// The switches' CPU and GPU sides declare the same sources and parameters, which the switch
// reports otherwise.
TEST(ColumnScaleDivide, TheSwitchesSidesDeclareTheSameInputs) {
    // The capture has to exist before the filters do, because constructing them is the whole test.
    LogCapture capture;
    Filter::makeSharedFilter(new lumo::filtering::ColumnIdentityScaleFilter(false));
    Filter::makeSharedFilter(new lumo::filtering::DivideFilter(false));
    Filter::makeSharedFilter(new lumo::filtering::SSBOptimizedFilter(false));
    EXPECT_EQ(capture.count("assertion failed"), 0);
}

}  // namespace columnscaletest
