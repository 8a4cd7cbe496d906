#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/vatra/src/common4allHosts/filters/LuminanceFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/VatraCPParameterSetupFilter.h"

namespace lumo {
namespace vatra {
namespace chaintest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = lumo::filtering::FilterData::String;

std::vector<double> luminanceOf(const Flat<PfRGBA16>& in) {
    std::vector<double> out;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const double Y = 0.299 * unitOf<PfRGBA16>(in.at(x, y, 0)) +
                             0.587 * unitOf<PfRGBA16>(in.at(x, y, 1)) +
                             0.114 * unitOf<PfRGBA16>(in.at(x, y, 2));
            out.push_back(std::floor(Y * 65535.0 + 0.5) / 65535.0);
        }
    }
    return out;
}

TEST(LuminanceFilterCPU, WeighsTheChannelsIntoSixteenBits) {
    // White, black and mid grey of 8-bit RGB.
    Flat<PfRGB8> greys(3, 1);
    for (int k = 0; k < 3; ++k) {
        greys.at(0, 0, k) = 255;
        greys.at(1, 0, k) = 0;
        greys.at(2, 0, k) = 128;
    }
    const SharedFilter f = Filter::makeSharedFilter(new LuminanceFilterCPU(false));
    const Flat<PfR16> out = toFlat<PfR16>(
        lumo::filtering::computeImage(f->readLock()->createResultImage({toImage(greys, 4)})));
    EXPECT_EQ(out.samples, (std::vector<uint16_t>{65535, 0, 32896}));

    // Every tiling and thread count, 16-bit RGBA whatever its alpha; single precision may round
    // a sum lying on a half step the other way.
    Flat<PfRGBA16> colours = randomFlat<PfRGBA16>(41, 27, 4);
    expectResultMatches<PfR16>(
        [](const Vec2i& tile) { return withTileSize<LuminanceFilterCPU>(tile, false); },
        {toImage(colours, 16)}, Vec2i(41, 27), luminanceOf(colours), {1.0 / 65535 + 1e-12});
}

class LuminanceGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(LuminanceGPUTest, TheShaderMatchesTheCPU) {
    lumo::testkit::usePool(2);
    const Flat<PfRGBA16> colours = randomFlat<PfRGBA16>(41, 27, 5);
    const SharedFilter f = Filter::makeSharedFilter(new LuminanceFilter(false));
    static_cast<GPUAutoSwitchFilter&>(*f->writeLock()).switchImplementation(true);
    const ImagePtr result = f->readLock()->createResultImage({toImage(colours, 16)});
    Flat<PfRGBA16F> got(1, 1);
    onWorker([&] { got = toFlat<PfRGBA16F>(lumo::filtering::computeImage(result)); });
    const std::vector<double> want = luminanceOf(colours);
    double worst = 0.0;
    for (size_t i = 0; i < want.size(); ++i) {
        worst = std::max(worst, std::fabs(unitOf<PfRGBA16F>(got.samples[4 * i]) - want[i]));
    }
    EXPECT_LE(worst, 2e-3);
}

// The parameter image of a set-up filter over a 40 x 30 RGB16 image of one colour per half.
struct SetupCase {
    SharedFilter filter = Filter::makeSharedFilter(new VatraCPParameterSetupFilter(false));
    Flat<PfRGB16> image{40, 30};

    SetupCase() {
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const double v[3] = {x < 20 ? 0.2 : 0.8, 0.5, 0.3};
                for (int k = 0; k < 3; ++k) {
                    image.at(x, y, k) = fromUnit<PfRGB16>(v[k]);
                }
            }
        }
    }
    int64_t add(float cx, float cy, float diameter, float structure, float brightness) {
        const auto f = filter->writeLock();
        const int64_t id = f->addHandle();
        f->setHandleParameter(id, String("center"), cx, cy);
        f->setHandleParameter(id, String("diameter"), diameter);
        f->setHandleParameter(id, String("structure"), structure);
        f->setHandleParameter(id, String("fine_structure"), structure);
        f->setHandleParameter(id, String("brightness"), brightness);
        return id;
    }
    Flat<PfRGBA32F> rows() const {
        return toFlat<PfRGBA32F>(lumo::filtering::computeImage(
            filter->readLock()->createResultImage({toImage(image, 16)})));
    }
};

TEST(VatraCPParameterSetupFilter, WritesOneRowPerPointAndClearsTheRest) {
    lumo::testkit::usePool(2);
    SetupCase c;
    EXPECT_EQ(VatraCPParameterSetupFilter::parameterImageSize(), Vec2i(8, 99));
    const int64_t first = c.add(0.25f, 0.5f, 0.96f, -0.9f, 0.1f);
    c.add(1.0f, 1.0f, 0.2f, 0.4f, 0.2f);
    c.add(0.75f, 0.1f, 0.5f, -1.0f, 0.3f);
    const Flat<PfRGBA32F> rows = c.rows();
    ASSERT_EQ(rows.width, 8);
    ASSERT_EQ(rows.height, 99);
    // Row 0: structure and fine structure damped when negative, the mean red under the centre,
    // the distance factor with the wide-diameter damping, the reach offset.
    EXPECT_FLOAT_EQ(rows.at(0, 0, 0), 0.1f);
    EXPECT_NEAR(rows.at(0, 0, 2), 0.2, 1e-4);
    EXPECT_FLOAT_EQ(rows.at(0, 0, 3), -0.9f * 0.333f);
    EXPECT_FLOAT_EQ(rows.at(1, 0, 2), -0.9f * 0.25f);
    EXPECT_FLOAT_EQ(rows.at(2, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(rows.at(3, 0, 0), 10.0f);
    EXPECT_FLOAT_EQ(rows.at(3, 0, 1), 15.0f);
    EXPECT_NEAR(rows.at(3, 0, 2), 78.125 / 0.97 * 0.5 / 35.0, 1e-4);
    EXPECT_NEAR(rows.at(3, 0, 3), 0.96 * 20 + 1, 1e-5);
    EXPECT_NEAR(rows.at(4, 0, 0), 1.4691 * 0.2 + 0.63115 * 0.5 + 0.3348 * 0.3, 1e-4);
    // Row 1: the centre at (1, 1) is written as (W, H) and samples the corner pixel.
    EXPECT_FLOAT_EQ(rows.at(3, 1, 0), 40.0f);
    EXPECT_FLOAT_EQ(rows.at(3, 1, 1), 30.0f);
    EXPECT_NEAR(rows.at(0, 1, 2), 0.8, 1e-4);
    EXPECT_FLOAT_EQ(rows.at(1, 2, 2), -0.25f);
    // Deleting the first point moves the others up, and the row it leaves is cleared.
    c.filter->writeLock()->removeHandle(first);
    const Flat<PfRGBA32F> after = c.rows();
    EXPECT_FLOAT_EQ(after.at(3, 0, 0), 40.0f);
    EXPECT_FLOAT_EQ(after.at(0, 1, 0), 0.3f);
    for (int x = 0; x < 8; ++x) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(after.at(x, 2, k), 0.0f);
            ASSERT_EQ(after.at(x, 98, k), 0.0f);
        }
    }
}

}  // namespace chaintest
}  // namespace vatra
}  // namespace lumo
