#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/ColumnIdentityScaleFilter.h"
#include "filters/DivideFilters.h"
#include "filters/SSBFilterOptimizedGPU.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace columnscaletest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
namespace im = lumo::imaging;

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
    const auto image = filter->writeLock()->createResultImage(images);
    Flat<im::PfRGBA32F> out(0, 0);
    read([&] { out = toFlat<im::PfRGBA32F>(image); });
    return out;
}

const auto onThisThread = [](const auto& fn) { fn(); };

template <class Scale, class Read = decltype(onThisThread)>
Flat<im::PfRGBA32F> scaled(const Flat<im::PfRGBA32F>& input, float width,
                           const Read& read = onThisThread) {
    const SharedFilter filter = Filter::makeSharedFilter(new Scale(false));
    filter->writeLock()->setParameter(Filter::String("columnWidth"), width);
    return run(filter, {input}, 40, read);
}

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
        const Flat<im::PfRGBA32F> out =
            scaled<lumo::filtering::ColumnIdentityScaleFilterCPU>(input, stored);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 150; ++x) {
                const double factor = (x % width + 0.5) / width;
                for (int c = 0; c < 3; ++c) {
                    ASSERT_NEAR(out.at(x, y, c), input.at(x, y, c) * factor, 1e-3)
                        << stored << " at " << x;
                }
                ASSERT_EQ(out.at(x, y, 3), 1.0f);
            }
        }
    }
}

struct DivideCase {
    float numerator, denominator, quotient;
};
const float kNaN = std::numeric_limits<float>::quiet_NaN();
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
constexpr int kDivideCount = int(std::size(kDivideCases));

// Every case in every channel, one pixel per case, on a few rows of tiles.
template <class Divide, class Read = decltype(onThisThread)>
Flat<im::PfRGBA32F> divided(const Read& read = onThisThread) {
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
    return run(Filter::makeSharedFilter(new Divide(false)), {numerator, denominator}, 4, read);
}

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
    forEachDivideSample(
        divided<lumo::filtering::DivideFilterCPU>(), [](const DivideCase& c, float q) {
            ASSERT_EQ(q, halfOf(c.quotient)) << c.numerator << " / " << c.denominator;
        });
}

// The GPU halves give the CPU's results; a NaN quotient is 0 on both.
class ColumnScaleDivideGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(ColumnScaleDivideGPUTest, TheGPUHalvesMatchTheCPU) {
    lumo::testkit::usePool(2);
    const auto onGPU = [this](const auto& fn) { onWorker(fn); };
    const Flat<im::PfRGBA32F> input = columnInput();
    for (float width : {64.0f, 4.0f, 0.0f, 17.0f, 1000.0f}) {
        const Flat<im::PfRGBA32F> cpu =
            scaled<lumo::filtering::ColumnIdentityScaleFilterCPU>(input, width);
        const Flat<im::PfRGBA32F> gpu =
            scaled<lumo::filtering::ColumnIdentityScaleFilterGPU>(input, width, onGPU);
        ASSERT_EQ(gpu.samples.size(), cpu.samples.size());
        for (size_t i = 0; i < cpu.samples.size(); ++i) {
            ASSERT_NEAR(gpu.samples[i], cpu.samples[i], 1e-3) << width << " sample " << i;
        }
    }
    forEachDivideSample(
        divided<lumo::filtering::DivideFilterGPU>(onGPU), [](const DivideCase& c, float q) {
            ASSERT_NEAR(q, c.quotient, 1e-3) << c.numerator << " / " << c.denominator;
        });
}

// The switches' CPU and GPU sides declare the same sources and parameters, which the switch
// reports otherwise.
TEST(ColumnScaleDivide, TheSwitchesSidesDeclareTheSameInputs) {
    LogCapture capture;
    Filter::makeSharedFilter(new lumo::filtering::ColumnIdentityScaleFilter(false));
    Filter::makeSharedFilter(new lumo::filtering::DivideFilter(false));
    Filter::makeSharedFilter(new lumo::filtering::SSBOptimizedFilter(false));
    EXPECT_EQ(capture.count("assertion failed"), 0);
}

}  // namespace columnscaletest
