#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/GradfixFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GradfixReference.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagingException.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace gradfixtest {

using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using scalingtest::Flat;
namespace im = lumo::imaging;
using String = FilterData::String;

struct Setting {
    const char* name;
    float value;
};
using Settings = std::vector<Setting>;

template <RawPixelFormat In, RawPixelFormat Processed>
ImagePtr run(int modifierMode, int channelMode, const Flat<In>& input,
             const Flat<Processed>& processed, const Settings& settings, Vec2i tile) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::kit::WithTileSize<GradfixFilterCPU>(
            tile, modifierMode, channelMode, false));
    {
        const auto locked = filter->writeLock();
        for (const Setting& s : settings) {
            locked->setParameter(String(s.name), s.value);
        }
    }
    const ImagePtr result = filter->readLock()->createResultImage(
        {scalingtest::toImage(input, 9), scalingtest::toImage(processed, 12)});
    return computeImage(result);
}

// Every modifier mode, in both channel modes, against the double reference: the whole image
// is one patch, so tiling plays no part.
TEST(GradfixFilterCPU, FollowsAThomasSolveInDouble) {
    lumo::testkit::usePool(2);
    const Scene scene(37, 29);
    const std::vector<double> g = luminanceOf(scene.input);
    const Flat<im::PfR16> processed16 = scene.processedLuminance();
    std::vector<double> u16;
    for (uint16_t v : processed16.samples) {
        u16.push_back(v / 65535.0);
    }
    struct Case {
        int mode;
        float deltaT;
        float steps;
    };
    const Case cases[] = {{0, 10, 2}, {1, 4, 3},  {2, 25, 2}, {3, 10, 2},
                          {3, 60, 5}, {7, 10, 2}, {-1, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " deltaT " << c.deltaT);
        const Settings s = {{"deltaT", c.deltaT},
                            {"numberOfTimesteps", c.steps},
                            {"originalWidth", 74},
                            {"strength", 0.8f}};
        // The level is half the full width: the step is a quarter of "deltaT".
        Reference ref{c.mode, c.deltaT / 4.0, int(c.steps)};
        if (c.mode == 3) {
            ref.d = 255 * 0.003921569;
            ref.b = 20 * 0.003921569;
        }

        const Flat<im::PfR16> single = scalingtest::toFlat<im::PfR16>(
            run(c.mode, 1, scene.input, processed16, s, Vec2i(64, 64)));
        const std::vector<double> u1 = ref.diffuse(scene.width, scene.height, g, u16);
        for (size_t i = 0; i < u1.size(); ++i) {
            ASSERT_NEAR(single.samples[i], u1[i] * 65535, 0.5 + 1e-5 * 65535) << i;
        }

        const Flat<im::PfRGBA32F> colour = scalingtest::toFlat<im::PfRGBA32F>(
            run(c.mode, 0, scene.input, scene.processed, s, Vec2i(64, 64)));
        const std::vector<double> expected = rebuildRef(
            scene.processed,
            ref.diffuse(scene.width, scene.height, g, luminanceOf(scene.processed)), 0.8);
        for (size_t i = 0; i < expected.size() / 3; ++i) {
            for (int k = 0; k < 3; ++k) {
                // The result is RGBA16f: the float values within half a step of a half.
                const double want = expected[3 * i + k];
                ASSERT_NEAR(colour.samples[4 * i + k], want, 1e-5 + std::fabs(want) / 2048) << i;
            }
            ASSERT_EQ(colour.samples[4 * i + 3], 1.0f);
        }
    }
    lumo::testkit::usePool(0);
}

// The unprocessed image's luminance is read alike from 8-bit RGB, 16-bit RGBA and any other
// format through float RGBA.
TEST(GradfixFilterCPU, ReadsTheInputInEveryFormat) {
    const Scene scene(23, 17);
    Flat<im::PfRGB8> in8(23, 17);
    Flat<im::PfRGBA16> in16(23, 17);
    Flat<im::PfRGB32F> inFloat(23, 17);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int v = (x * 37 + y * 11 + c * 50) % 256;
                in8.at(x, y, c) = uint8_t(v);
                in16.at(x, y, c) = uint16_t(v * 257);
                inFloat.at(x, y, c) = v / 255.0f;
            }
            in16.at(x, y, 3) = 65535;
        }
    }
    const Flat<im::PfR16> processed = scene.processedLuminance();
    const Settings s = {{"originalWidth", 23}};
    const auto a = scalingtest::toFlat<im::PfR16>(run(0, 1, in8, processed, s, Vec2i(64, 64)));
    const auto b = scalingtest::toFlat<im::PfR16>(run(0, 1, in16, processed, s, Vec2i(64, 64)));
    const auto c = scalingtest::toFlat<im::PfR16>(run(0, 1, inFloat, processed, s, Vec2i(64, 64)));
    ASSERT_NE(a.samples, processed.samples);
    // An unset "originalWidth" means the level is the full image.
    EXPECT_EQ(scalingtest::toFlat<im::PfR16>(run(0, 1, in8, processed, {}, Vec2i(64, 64))).samples,
              a.samples);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        EXPECT_NEAR(a.samples[i], b.samples[i], 1) << i;
        EXPECT_NEAR(a.samples[i], c.samples[i], 1) << i;
    }
}

// Without a step the luminance is requantised and colours come back as they were; float
// colours outside 0 .. 1, whose luminance would make the rebuild divide by nearly zero, come
// back limited to 0 .. 1.
TEST(GradfixFilterCPU, ZeroStepKeepsTheProcessedImage) {
    const Scene scene(19, 13);
    const Flat<im::PfR16> processed = scene.processedLuminance();
    EXPECT_EQ(scalingtest::toFlat<im::PfR16>(
                  run(3, 1, scene.input, processed, {{"deltaT", 0}}, Vec2i(8, 8)))
                  .samples,
              processed.samples);

    Flat<im::PfRGBA32F> odd(3, 1);
    odd.samples = {1.2f, 1.0f, 0.9f, 1.0f, -0.3f, 0.2f, 0.1f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float strength : {1.0f, 0.5f}) {
        const Flat<im::PfRGBA32F> out = scalingtest::toFlat<im::PfRGBA32F>(
            run(0, 0, odd, odd, {{"deltaT", 0}, {"strength", strength}}, Vec2i(8, 8)));
        for (size_t i = 0; i < odd.samples.size(); ++i) {
            const float p = odd.samples[i];
            const float want =
                i % 4 == 3 ? 1.0f : std::clamp(p, 0.0f, 1.0f) * strength + p * (1 - strength);
            EXPECT_NEAR(out.samples[i], want, 1e-3) << i << " strength " << strength;
        }
    }
}

// Tiles are solved over patches that reach as far as the solve's influence: every tiling and
// thread count gives the whole-image result within one 16-bit step, also at the strongest
// settings, where the margin is limited by the largest patch.
TEST(GradfixFilterCPU, TilesAgreeWithTheWholeImage) {
    const Scene scene(83, 61);
    const Flat<im::PfR16> processed = scene.processedLuminance();
    for (const Settings& s :
         {Settings{{"originalWidth", 83}},
          Settings{{"originalWidth", 83}, {"deltaT", 100}, {"numberOfTimesteps", 10}}}) {
        lumo::testkit::usePool(1);
        const Flat<im::PfR16> whole =
            scalingtest::toFlat<im::PfR16>(run(3, 1, scene.input, processed, s, Vec2i(128, 128)));
        lumo::filtering::kit::forEveryPathTilingAndThreadCount([&](Vec2i tile) {
            const Flat<im::PfR16> tiled =
                scalingtest::toFlat<im::PfR16>(run(3, 1, scene.input, processed, s, tile));
            int worst = 0;
            for (size_t i = 0; i < whole.samples.size(); ++i) {
                worst = std::max(worst, std::abs(int(tiled.samples[i]) - int(whole.samples[i])));
            }
            EXPECT_LE(worst, 1);
        });
    }
}

// The margin follows the level's step, at least 5 pixels, and never makes a patch larger
// than the largest one.
TEST(GradfixFilterCPU, MarginFollowsTheStepWithinTheLargestPatch) {
    EXPECT_EQ(gradfixMargin(0.0f, 2, 256), 5);
    EXPECT_EQ(gradfixMargin(0.01f, 1, 256), 5);
    const int preview = gradfixMargin(2.5f, 2, 256);
    const int full = gradfixMargin(10.0f, 2, 256);
    EXPECT_GT(full, preview);
    EXPECT_GT(gradfixMargin(10.0f, 4, 256), full);
    EXPECT_LE(256 + 2 * gradfixMargin(100.0f, 10, 256), kGradfixMaxPatch);
    EXPECT_EQ(gradfixMargin(100.0f, 10, 4000), 5);
}

// Only channel modes 0 and 1 have an output; the modifier bounds exist only in mode 3.
TEST(GradfixFilterCPU, RefusesUnknownChannelModes) {
    EXPECT_THROW(GradfixFilterCPU(0, 2, false), im::ImagingException);
    EXPECT_THROW(GradfixFilterCPU(0, -1, false), im::ImagingException);
    EXPECT_EQ(GradfixFilterCPU(3, 1, false).parameterCount(), 12);
    EXPECT_EQ(GradfixFilterCPU(0, 0, false).parameterCount(), 8);
}

// Both images are read through one layout: a processed image of another size is refused.
TEST(GradfixFilterCPU, RefusesImagesOfDifferentSizes) {
    LogCapture log;
    const Scene big(20, 10);
    const Scene small(12, 10);
    const SharedFilter filter = GradfixFilterCPU::create(3, 1, false);
    EXPECT_FALSE(filter->readLock()->createResultImage(
        {scalingtest::toImage(big.input, 8), scalingtest::toImage(small.processedLuminance(), 8)}));
    EXPECT_TRUE(log.contains("size()"));
}

}  // namespace gradfixtest
}  // namespace filtering
}  // namespace lumo
