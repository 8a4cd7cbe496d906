#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/ColumnIdentityScaleFilter.h"
#include "filters/DivideFilters.h"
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

Flat<im::PfRGBA32F> scaled(const Flat<im::PfRGBA32F>& input, float width) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::ColumnIdentityScaleFilterCPU(false));
    filter->writeLock()->setParameter(Filter::String("columnWidth"), width);
    const auto image = filter->writeLock()->createResultImage({toImage<im::PfRGBA32F>(input, 40)});
    return toFlat<im::PfRGBA32F>(lumo::filtering::computeImage(image));
}

TEST(ColumnIdentityScale, RampsEveryColumnFromItsFirstPixel) {
    Flat<im::PfRGBA32F> input(150, 3);
    for (size_t i = 0; i < input.samples.size(); ++i) {
        input.samples[i] = 0.25f + 0.5f * float(i % 7) / 7.0f;
    }
    // A stored width of 0 acts as the minimum of 4.
    for (const auto& [stored, width] :
         {std::pair<float, int>{64.0f, 64}, {4.0f, 4}, {0.0f, 4}, {17.0f, 17}}) {
        const Flat<im::PfRGBA32F> out = scaled(input, stored);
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

TEST(Divide, LimitsTheQuotientToTheUnitRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float numerator, denominator, quotient;
    };
    const Case cases[] = {{0, 0, 0},
                          {1e-5f, 0, 1},
                          {5e-6f, 0, 0.5f},
                          {0.7f, 0.2f, 1},
                          {-0.3f, 0.4f, 0},
                          {1, 1, 1 / (1 + 1e-5f)},
                          {0.5f, 0.5f, 0.5f / (0.5f + 1e-5f)},
                          {nan, 0.5f, 0},
                          {0.5f, nan, 0},
                          {0.25f, 0.75f, 0.25f / (0.75f + 1e-5f)}};
    const int n = int(std::size(cases));
    Flat<im::PfRGBA32F> numerator(n, 1);
    Flat<im::PfRGBA32F> denominator(n, 1);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 4; ++c) {
            numerator.at(i, 0, c) = cases[i].numerator;
            denominator.at(i, 0, c) = cases[i].denominator;
        }
    }
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::DivideFilterCPU(false));
    const auto image = filter->writeLock()->createResultImage(
        {toImage<im::PfRGBA32F>(numerator, 4), toImage<im::PfRGBA32F>(denominator, 4)});
    const Flat<im::PfRGBA32F> out = toFlat<im::PfRGBA32F>(lumo::filtering::computeImage(image));
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(out.at(i, 0, c), halfOf(cases[i].quotient))
                << cases[i].numerator << " / " << cases[i].denominator;
        }
    }
}

}  // namespace columnscaletest
