/*
 * Compares the GPU version of crop and rotate with the CPU version, sample by sample, on a smooth
 * synthetic image. For each case both filters get the same rectangle, angle and input tiles. The
 * CPU image is computed directly and the GPU image is read through the fixture's worker. The
 * largest difference may be one step of 255 and is printed at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/CropAndRotateFilter.h"
#include "filters/CropAndRotateFilterGPU.h"
#include "filters/testing/Samples.h"
#include "filters/tests/GPUFilterFixture.h"

namespace croprotategputest {

using lumo::filtering::CropRect;
using lumo::filtering::Filter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
namespace im = lumo::imaging;
using Vec2d = lumo::math::GenVec<double, 2>;

class CropAndRotateGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

template <im::RawPixelFormat PF>
Flat<PF> pattern(int w, int h) {
    Flat<PF> flat(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < lumo::filtering::kit::kChannels<PF>; ++k) {
                // The values stay between 0.05 and 0.95, clear of the ends of the range, and k
                // shifts the wave so that the channels differ.
                const double v = 0.5 + 0.45 * std::sin(0.23 * x + 0.11 * y + k);
                flat.at(x, y, k) = lumo::filtering::kit::fromUnit<PF>(v);
            }
        }
    }
    return flat;
}

}  // namespace croprotategputest

using namespace croprotategputest;

// The shader against the CPU half on the same crops: rotations of both signs, a quarter turn
// and a crop whose corners reach a pixel past the edges, where taps mirror.
TEST_F(CropAndRotateGPUTest, ShaderGivesTheCPUPixelsWithinOneStep) {
    lumo::testkit::usePool(2);
    const Flat<im::PfRGBA8> input = pattern<im::PfRGBA8>(301, 223);
    struct Case {
        double angle;
        CropRect rect;
    };
    // Rectangles are measured from the image centre, at 150.5 and 111.5 here. In the last case
    // -151.5 and -112.5 therefore land on pixel -1 in both directions.
    const Case cases[] = {{0.02, CropRect(Vec2d(-120, -90), Vec2d(121.5, 88))},
                          {-0.4, CropRect(Vec2d(-60, -50), Vec2d(60, 50))},
                          {M_PI / 2, CropRect(Vec2d(-100, -140), Vec2d(100, 140))},
                          {0.0, CropRect(Vec2d(-151.5, -112.5), Vec2d(140, 100))}};
    int worst = 0;
    for (const Case& c : cases) {
        const auto cpu = Filter::makeSharedFilter(
            new lumo::filtering::CropAndRotateFilterCPU(c.rect, false, false, c.angle));
        const Flat<im::PfRGBA8> expected = toFlat<im::PfRGBA8>(lumo::filtering::computeImage(
            cpu->unsafeGet()->createResultImage({toImage(input, 64)})));
        const auto gpu = Filter::makeSharedFilter(
            new lumo::filtering::CropAndRotateFilterGPU(c.rect, false, false, c.angle));
        const auto image = gpu->unsafeGet()->createResultImage({toImage(input, 64)});
        Flat<im::PfRGBA8> got(0, 0);
        onWorker([&] { got = toFlat<im::PfRGBA8>(image); });
        // Both sizes must match before the loop, which uses one index for both sample arrays.
        ASSERT_EQ(got.width, expected.width);
        ASSERT_EQ(got.height, expected.height);
        for (size_t i = 0; i < got.samples.size(); ++i) {
            // worst is carried through all cases for the final printout, so the first angle
            // reported is the one that went past the limit.
            worst = std::max(worst, std::abs(int(got.samples[i]) - int(expected.samples[i])));
        }
        EXPECT_LE(worst, 1) << "angle " << c.angle;
    }
    std::printf("largest GPU/CPU difference: %d of 255\n", worst);
}
