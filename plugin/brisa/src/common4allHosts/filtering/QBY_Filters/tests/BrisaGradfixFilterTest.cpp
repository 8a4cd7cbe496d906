#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/GradfixFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GradfixReference.h"
#include "imaging/ImagingException.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaGradfixFilter.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::gradfixtest::Flat;
using lumo::filtering::gradfixtest::Reference;
using lumo::filtering::gradfixtest::Scene;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
namespace im = lumo::imaging;
namespace scalingtest = lumo::filtering::scalingtest;
using String = lumo::filtering::FilterData::String;

struct Setting {
    const char* name;
    float value;
};
using Settings = std::vector<Setting>;

template <class Kind, class... Args>
SharedFilter configured(const Vec2i& tile, const Settings& settings, Args... args) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::kit::WithTileSize<Kind>(tile, args...));
    const auto locked = filter->writeLock();
    for (const Setting& s : settings) {
        locked->setParameter(String(s.name), s.value);
    }
    return filter;
}

template <RawPixelFormat Out, RawPixelFormat In>
Flat<Out> fix(int rule, const Flat<In>& input, const Flat<im::PfRGBA32F>& processed,
              const Settings& settings, const Vec2i& tile) {
    const SharedFilter filter = configured<BrisaGradfixFilterCPU>(tile, settings, rule, 0, 0);
    const ImagePtr result = filter->readLock()->createResultImage(
        {scalingtest::toImage(input, 9), scalingtest::toImage(processed, 12)});
    EXPECT_EQ(result->pixelFormat(), Out);
    return scalingtest::toFlat<Out>(lumo::filtering::computeImage(result));
}

double brisaWeight(int k) {
    return k < 2 ? 1.0 : (k == 2 ? 0.25 : (k < 6 ? 0.0625 : 0.015625));
}

// Every rule against the double reference on one patch (tiles larger than the image): targets
// against the processed luminance, the half-step weights and, for rules 3 and 4, the
// comparison at the level's scale to the power 0.4. Images of one pixel and one row included.
TEST(BrisaGradfixFilterCPU, FollowsAThomasSolveInDouble) {
    lumo::testkit::usePool(2);
    struct Case {
        int rule;
        float deltaT;
        float steps;
    };
    const Case cases[] = {{0, 10, 2}, {1, 4, 3},  {2, 25, 2}, {3, 10, 2},
                          {4, 60, 5}, {5, 10, 4}, {9, 3, 1}};
    for (const Vec2i& size : {Vec2i(37, 29), Vec2i(1, 1), Vec2i(23, 1)}) {
        const Scene scene(size.x, size.y);
        const std::vector<double> g = lumo::filtering::gradfixtest::luminanceOf(scene.input);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "rule " << c.rule << " deltaT " << c.deltaT << " "
                                              << size.x << "x" << size.y);
            // The level is half the full width: the step is a quarter of "deltaT".
            const Settings s = {{"deltaT", c.deltaT},
                                {"numberOfTimesteps", c.steps},
                                {"originalWidth", float(2 * size.x)},
                                {"strength", 0.8f}};
            const bool bounded = c.rule == 3 || c.rule == 4;
            Reference ref{bounded ? 3 : (c.rule <= 2 ? c.rule : 7), c.deltaT / 4.0, int(c.steps)};
            ref.againstInitial = true;
            ref.halfStepWeight = brisaWeight;
            if (bounded) {
                ref.compensation = std::pow(0.5, double(0.4f));
                ref.d = 255 * 0.003921569;
                ref.b = 20 * 0.003921569;
            }
            const std::vector<double> expected = lumo::filtering::gradfixtest::rebuildRef(
                scene.processed,
                ref.diffuse(size.x, size.y, g,
                            lumo::filtering::gradfixtest::luminanceOf(scene.processed)),
                0.8);
            const Flat<im::PfRGB16> out =
                fix<im::PfRGB16>(c.rule, scene.input, scene.processed, s, Vec2i(64, 64));
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_NEAR(out.samples[i] / 65535.0, expected[i], 1e-5 + 0.5 / 65535) << i;
            }
        }
    }
    lumo::testkit::usePool(0);
}

// Tiles are solved over patches as far as the solve reaches: every tiling and thread count
// gives the whole-image result within one 16-bit step, also at the strongest settings.
TEST(BrisaGradfixFilterCPU, TilesAgreeWithTheWholeImage) {
    const Scene scene(83, 61);
    for (const Settings& s :
         {Settings{{"originalWidth", 83}},
          Settings{{"originalWidth", 83}, {"deltaT", 100}, {"numberOfTimesteps", 10}}}) {
        lumo::testkit::usePool(1);
        const Flat<im::PfRGB16> whole =
            fix<im::PfRGB16>(3, scene.input, scene.processed, s, Vec2i(128, 128));
        lumo::filtering::kit::forEveryPathTilingAndThreadCount([&](Vec2i tile) {
            const Flat<im::PfRGB16> tiled =
                fix<im::PfRGB16>(3, scene.input, scene.processed, s, tile);
            int worst = 0;
            for (size_t i = 0; i < whole.samples.size(); ++i) {
                worst = std::max(worst, std::abs(int(tiled.samples[i]) - int(whole.samples[i])));
            }
            EXPECT_LE(worst, 1);
        });
    }
}

// With one timestep both half-steps weigh 1, so where the target does not depend on the
// processed differences (rule 1) or is zero (rule 5) the fix is the framework's diffusion.
TEST(BrisaGradfixFilterCPU, AgreesWithTheFrameworkWhereTheRulesAgree) {
    const Scene scene(41, 33);
    const Settings s = {{"deltaT", 12}, {"numberOfTimesteps", 1}, {"strength", 0.9f}};
    for (int rule : {1, 5}) {
        SCOPED_TRACE(rule);
        const Flat<im::PfRGB16> ours =
            fix<im::PfRGB16>(rule, scene.input, scene.processed, s, Vec2i(64, 64));
        const SharedFilter framework =
            configured<lumo::filtering::GradfixFilterCPU>(Vec2i(64, 64), s, rule, 0, false);
        const Flat<im::PfRGBA32F> theirs = scalingtest::toFlat<im::PfRGBA32F>(
            lumo::filtering::computeImage(framework->readLock()->createResultImage(
                {scalingtest::toImage(scene.input, 9),
                 scalingtest::toImage(scene.processed, 12)})));
        for (size_t i = 0; i < ours.samples.size(); ++i) {
            const double want = theirs.samples[4 * (i / 3) + i % 3];
            // The framework's result is half float.
            ASSERT_NEAR(ours.samples[i] / 65535.0, want, 0.5 / 65535 + want / 2048) << i;
        }
    }
}

// Without a step the processed colours come back quantised; 8-bit input gives 8 bits; an
// unset "originalWidth" means the level is the full image.
TEST(BrisaGradfixFilterCPU, StepsFormatsAndScale) {
    const Scene scene(19, 13);
    const Flat<im::PfRGB16> kept =
        fix<im::PfRGB16>(3, scene.input, scene.processed, {{"deltaT", 0}}, Vec2i(8, 8));
    for (size_t i = 0; i < kept.samples.size(); ++i) {
        const double p = std::clamp(double(scene.processed.samples[4 * (i / 3) + i % 3]), 0.0, 1.0);
        ASSERT_NEAR(kept.samples[i], p * 65535, 0.51) << i;
    }
    Flat<im::PfRGB8> eight(19, 13);
    for (size_t i = 0; i < eight.samples.size(); ++i) {
        eight.samples[i] = uint8_t(std::lround(scene.input.samples[4 * (i / 3) + i % 3] * 255));
    }
    const Flat<im::PfRGB8> out = fix<im::PfRGB8>(3, eight, scene.processed, {}, Vec2i(8, 8));
    EXPECT_EQ(
        fix<im::PfRGB8>(3, eight, scene.processed, {{"originalWidth", 19}}, Vec2i(8, 8)).samples,
        out.samples);
}

// Only the plain variant computes; the bounds exist for rules 3 to 5; images of different
// sizes are refused.
TEST(BrisaGradfixFilterCPU, Construction) {
    EXPECT_THROW(BrisaGradfixFilterCPU(3, 1, 0), im::ImagingException);
    EXPECT_THROW(BrisaGradfixFilter(3, -1, 1), im::ImagingException);
    for (int rule : {3, 4, 5}) {
        EXPECT_EQ(BrisaGradfixFilterCPU(rule, 0, 0).parameterCount(), 12);
    }
    EXPECT_EQ(BrisaGradfixFilterCPU(2, 0, 0).parameterCount(), 8);
    const Scene big(20, 10);
    const Scene small(12, 10);
    const SharedFilter filter = Filter::makeSharedFilter(new BrisaGradfixFilter(3, 0, 1));
    EXPECT_FALSE(filter->readLock()->createResultImage(
        {scalingtest::toImage(big.input, 8), scalingtest::toImage(small.processed, 8)}));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
