/*
 * Compares the fill-light filters with a reference formula evaluated here in double precision. A
 * random RGB16 image and a sloping base plane are fed to the CPU filter at three strengths and to
 * the shader at one, and the same pixels go through `expected` to give the wanted samples. The
 * image is source 0 and the base source 1, so the order in `images()` matters. The variant that
 * builds its own base is checked for its source and parameter counts and its output width, not for
 * pixel values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/FillLightFilter.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"

namespace lumo {
namespace filtering {
namespace filllighttest {

using namespace kit;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA16F;
using String = FilterData::String;

constexpr int kW = 31, kH = 19;

struct Inputs {
    Flat<PfRGB16> image = randomFlat<PfRGB16>(kW, kH, 12);
    Flat<PfR32F> base{kW, kH};
    Inputs() {
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Runs from 0.05 at the first pixel to 0.05 + 0.9 * 48 / 50 = 0.914 at the last,
                // so the base is never zero and h / d stays moderate.
                base.at(x, y, 0) = float(0.05 + 0.9 * (x + y) / double(kW + kH));
            }
        }
    }
    std::vector<ImagePtr> images() const { return {toImage(image, 16), toImage(base, 8)}; }
};

std::vector<double> expected(const Inputs& in, double s) {
    std::vector<double> out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            double c[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = unitOf<PfRGB16>(in.image.at(x, y, k));
            }
            const double L = (0.2 * c[0] + 0.3 * c[1] + 0.1 * c[2]) / 0.6;
            const double d = in.base.at(x, y, 0);
            const double e = std::pow(0.5 - 0.5 * std::cos(3.1415 * d), 0.4);
            // Strength 0 reduces the factor to 1, so h = 1 - (1 - d) = d. Then t is almost exactly
            // L, and both halves of the blend below give back c[k]: no strength means no change.
            const double h =
                std::clamp(1 - (1 - d) * ((1 / (800 * d * d + 1) + e) * s + 1 - s), 0.0, 1.0);
            const double t = h / (d + 0.000001) * (L - d) + h;
            for (int k = 0; k < 3; ++k) {
                double v = 0;
                // Near black, dividing by L is unstable, so the result is 0. Near white, log(L)
                // approaches 0 and the power term would blow up, so only the plain ratio is used
                // there.
                if (L >= 0.001) {
                    v = L > 0.999
                            ? c[k] * t / L
                            : 0.5 * std::pow(t, std::log(c[k]) / std::log(L)) + 0.5 * c[k] * t / L;
                }
                out.push_back(std::clamp(v, 0.0, 1.0));
            }
        }
    }
    return out;
}

TEST(LSCBrightenRinmoorShadowsCPU, LiftsTheShadowsAgainstTheBase) {
    const Inputs in;
    for (float s : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(s);
        // The tolerance is one 16-bit step plus a little room for float arithmetic.
        expectResultMatches<PfRGB16>(
            [&](const Vec2i& tile) {
                const SharedFilter f = withTileSize<LSCBrightenRinmoorShadowsCPU>(tile, false);
                f->writeLock()->setParameter(String("strength"), s);
                return f;
            },
            in.images(), Vec2i(kW, kH), expected(in, s), {1.0 / 65535 + 1e-5});
    }
}

TEST(FillLightFilter, BuildsItsOwnBaseOrTakesOne) {
    lumo::testkit::usePool(2);
    const SharedFilter own = Filter::makeSharedFilter(new FillLightFilter(false, true));
    EXPECT_EQ(own->readLock()->sourceCount(), 1u);
    EXPECT_EQ(own->readLock()->parameterCount(), 5u);
    const SharedFilter given = Filter::makeSharedFilter(new FillLightFilter(false, false));
    EXPECT_EQ(given->readLock()->sourceCount(), 2u);
    EXPECT_EQ(given->readLock()->parameterCount(), 1u);
    const Inputs in;
    const Flat<PfRGB16> out =
        toFlat<PfRGB16>(computeImage(own->readLock()->createResultImage({in.images()[0]})));
    EXPECT_EQ(out.width, kW);
}

class FillLightGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(FillLightGPUTest, TheShaderMatchesTheReference) {
    lumo::testkit::usePool(2);
    const Inputs in;
    const SharedFilter f = Filter::makeSharedFilter(new LSCBrightenRinmoorShadows(false));
    static_cast<GPUAutoSwitchFilter&>(*f->writeLock()).switchImplementation(true);
    f->writeLock()->setParameter(String("strength"), 0.7f);
    const ImagePtr result = f->readLock()->createResultImage(in.images());
    Flat<PfRGBA16F> got(1, 1);
    onWorker([&] { got = toFlat<PfRGBA16F>(computeImage(result)); });
    const std::vector<double> want = expected(in, 0.7);
    double worst = 0.0;
    // The GPU result has four samples per pixel and the reference three, hence the two strides;
    // the fourth sample is not compared.
    for (size_t p = 0; p < size_t(kW) * kH; ++p) {
        for (int k = 0; k < 3; ++k) {
            worst = std::max(
                worst, std::fabs(unitOf<PfRGBA16F>(got.samples[4 * p + k]) - want[3 * p + k]));
        }
    }
    EXPECT_LE(worst, 2e-3);
    std::printf("fill light: largest GPU difference %.6f\n", worst);
}

}  // namespace filllighttest
}  // namespace filtering
}  // namespace lumo
