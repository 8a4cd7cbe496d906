/*
 * Checks the GPU gradfix filter: its rectangles and refusals without a renderer, then its pixels
 * against the CPU filter on a headless OpenGL context. Scene supplies a matching pair of source
 * images and configured() a filter with named parameters. render() sets up the result image on the
 * test's thread but reads its pixels on a worker, while the test's thread runs the OpenGL jobs
 * those tiles queue. Tests that render call usePool() first, because onWorker() then registers the
 * OpenGL thread with the dispatcher the new pool brings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/GradfixFilter.h"
#include "filters/GradfixFilterGPU.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagingException.h"

namespace gradfixgputest {

using lumo::filtering::Filter;
using lumo::filtering::GradfixFilterGPU;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
using lumo::math::Recti;
using lumo::math::Vec2i;
namespace im = lumo::imaging;
using String = lumo::filtering::FilterData::String;

// The name is only pointed to, so it has to outlive the list; the tests pass string literals.
struct Setting {
    const char* name;
    float value;
};
using Settings = std::vector<Setting>;

SharedFilter configured(Filter* filter, const Settings& settings) {
    const SharedFilter shared = Filter::makeSharedFilter(filter);
    // One write lock covers all the settings and ends with the function, so the caller can lock
    // the filter at once.
    const auto locked = shared->writeLock();
    for (const Setting& s : settings) {
        locked->setParameter(String(s.name), s.value);
    }
    return shared;
}

// An unprocessed image and a processed one whose contrast was flattened unevenly.
struct Scene {
    Flat<im::PfRGB16> input;
    Flat<im::PfRGB16> processed;
    Flat<im::PfR16> processedLuminance;

    Scene(int w, int h) : input(w, h), processed(w, h), processedLuminance(w, h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double lum = 0;
                for (int c = 0; c < 3; ++c) {
                    // Stays within 0.15 .. 0.85, so the input never clips; the phase of 0.9 * c
                    // makes the three channels differ.
                    const double v = 0.5 + 0.35 * std::sin(0.31 * x + 0.17 * y + 0.9 * c) *
                                               std::cos(0.11 * x - 0.23 * y);
                    // The contrast factor climbs from 0.3 at x % 7 == 0 to about 0.64 at x % 7 ==
                    // 6 and then drops back, which leaves a false edge every seven columns. For v
                    // = 0.85 that is 0.605 against about 0.725, before a ripple of at most 0.02.
                    const double p = std::clamp(0.5 + (v - 0.5) * (0.3 + 0.4 * (x % 7) / 7.0) +
                                                    0.02 * std::sin(12.9898 * x + 78.233 * y + c),
                                                0.0, 1.0);
                    input.at(x, y, c) = uint16_t(std::lround(v * 65535));
                    processed.at(x, y, c) = uint16_t(std::lround(p * 65535));
                    // The weights add up to 1, so the sum stays within 0 .. 1 and fits 16 bits.
                    lum += (c == 0 ? 0.299 : c == 1 ? 0.587 : 0.114) * p;
                }
                processedLuminance.at(x, y, 0) = uint16_t(std::lround(lum * 65535));
            }
        }
    }
};

// The largest difference between two results of one size, channel by channel, as 0 .. 1.
template <im::RawPixelFormat A, im::RawPixelFormat B>
double largestDifference(const Flat<A>& a, const Flat<B>& b, int channels, double scaleB) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    double worst = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // Only b is scaled, so a has to be in 0 .. 1 already: a 16-bit 32768 in b with
                // scaleB 1/65535 counts as about 0.500008.
                worst = std::max(worst, std::fabs(double(a.at(x, y, c)) - b.at(x, y, c) * scaleB));
            }
        }
    }
    return worst;
}

// The rectangles: the margin on every side that is not on the image border, both sources alike;
// no third source.
TEST(GradfixFilterGPU, GrowsAndShrinksRectanglesByTheMarginWithinTheImage) {
    const Scene scene(300, 200);
    const SharedFilter filter = configured(new GradfixFilterGPU(0, 1, false),
                                           {{"deltaT", 0.0f}, {"originalWidth", 300.0f}});
    const auto image = filter->readLock()->createResultImage(
        {toImage(scene.input, 64), toImage(scene.processedLuminance, 64)});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelFormat(), im::PfR16F);
    // The rectangle functions belong to the image's source, not to the filter, and take the
    // parameters as a snapshot.
    auto* source = dynamic_cast<GradfixFilterGPU::ImageSource*>(image->source().get());
    ASSERT_TRUE(source);
    const std::vector<Vec2i> sizes{Vec2i(300, 200), Vec2i(300, 200)};
    const lumo::filtering::FilterDataPtr data = filter->readLock()->dataSnapshot();
    struct Case {
        // Two corners, the second exclusive: (100, 90) and (120, 110) span 20 x 20 pixels.
        Recti out, in;
    };
    // No step: the least margin, 5.
    const Case cases[] = {
        {Recti(Vec2i(0, 0), Vec2i(50, 40)), Recti(Vec2i(0, 0), Vec2i(55, 45))},
        {Recti(Vec2i(100, 90), Vec2i(120, 110)), Recti(Vec2i(95, 85), Vec2i(125, 115))},
        {Recti(Vec2i(250, 150), Vec2i(300, 200)), Recti(Vec2i(245, 145), Vec2i(300, 200))},
    };
    for (uint32_t index : {0u, 1u}) {
        for (const Case& c : cases) {
            const Recti needed = source->sourceRect(data, sizes, index, c.out);
            EXPECT_EQ(needed, c.in);
            // The way back has to be exact: 95 .. 125 shrinks to 100 .. 120, while a side on the
            // image border, which did not grow, must not move inward either.
            EXPECT_EQ(source->computableRect(data, sizes, index, needed), c.out);
        }
    }
    ::LogCapture capture;
    // The capture starts after the valid calls, so the count of 2 covers just these two.
    EXPECT_TRUE(source->sourceRect(data, sizes, 2, cases[1].out).empty());
    EXPECT_TRUE(source->computableRect(data, sizes, 2, cases[1].in).empty());
    EXPECT_EQ(capture.count("false"), 2);

    // A step whose reach exceeds what a 1024-pixel patch leaves is held to 510.
    filter->writeLock()->setParameter(String("deltaT"), 100.0f);
    filter->writeLock()->setParameter(String("numberOfTimesteps"), 10.0f);
    const lumo::filtering::FilterDataPtr wide = filter->readLock()->dataSnapshot();
    // The 4-pixel output leaves (1024 - 4) / 2 = 510 on each side: 1000 - 510 = 490 and 1004 + 510
    // = 1514. The image is large enough that no border cuts the margin short.
    EXPECT_EQ(source->sourceRect(wide, {Vec2i(3000, 3000)}, 0,
                                 Recti(Vec2i(1000, 1000), Vec2i(1004, 1004))),
              Recti(Vec2i(490, 490), Vec2i(1514, 1514)));
}

// A bad channel mode throws at construction, whereas mismatched sources only yield an empty image
// pointer. The scenes differ in width alone, so one unequal dimension is enough.
TEST(GradfixFilterGPU, RefusesUnknownChannelModesAndImagesOfDifferentSizes) {
    EXPECT_THROW(GradfixFilterGPU(0, 2, false), im::ImagingException);
    const Scene big(20, 20);
    const Scene small(10, 20);
    const SharedFilter filter = Filter::makeSharedFilter(new GradfixFilterGPU(0, 1, false));
    EXPECT_FALSE(filter->readLock()->createResultImage(
        {toImage(big.input, 8), toImage(small.processedLuminance, 8)}));
}

// The switch keeps to the CPU while the diffusion reaches further than a GPU patch allows; the
// front is built without a renderer, so it runs on the CPU here whatever the margin.
TEST(GradfixFilter, UsesTheGPUOnlyForMarginsThatFitAPatch) {
    const SharedFilter front =
        Filter::makeSharedFilter(new lumo::filtering::GradfixFilter(3, 1, false));
    struct Case {
        float deltaT;
        float steps;
        bool fits;
    };
    // Reaches of 76, 472, 590 and 1180 pixels.
    const Case cases[] = {{10, 2, true}, {100, 4, true}, {100, 5, false}, {100, 10, false}};
    // The second and third cases differ by a single step and bracket the limit: a reach of 472
    // fits, 590 does not.
    for (const Case& c : cases) {
        const auto locked = front->writeLock();
        locked->setParameter(String("deltaT"), c.deltaT);
        locked->setParameter(String("numberOfTimesteps"), c.steps);
        EXPECT_EQ(lumo::filtering::gradfixFitsGPU(*locked), c.fits) << c.deltaT << " " << c.steps;
        EXPECT_FALSE(
            static_cast<lumo::filtering::GradfixFilter*>(locked.get())->usesGPUImplementation());
    }
}

class GradfixGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {
protected:
    template <im::RawPixelFormat Out, im::RawPixelFormat Processed>
    Flat<Out> render(const SharedFilter& filter, const Flat<im::PfRGB16>& input,
                     const Flat<Processed>& processed) {
        const auto image =
            filter->readLock()->createResultImage({toImage(input, 29), toImage(processed, 23)});
        // Written by the worker and read only after onWorker() has joined it, so it needs no lock;
        // if the worker throws, onWorker() rethrows and nothing is returned.
        Flat<Out> out(0, 0);
        onWorker([&] { out = toFlat<Out>(image); });
        return out;
    }
};

// Every modifier mode in both channel modes, over tile sizes that give many patches and one,
// against the CPU filter. The work tiles carry 16-bit floats between passes, which bounds the
// agreement.
TEST_F(GradfixGPUTest, MatchesTheCPUFilterWithinTheWorkTilePrecision) {
    lumo::testkit::usePool(2);
    const Scene scene(97, 71);
    struct Case {
        int mode;
        float deltaT;
        float steps;
    };
    const Case cases[] = {{0, 10, 2}, {1, 4, 3}, {2, 25, 2}, {3, 10, 2}, {3, 0, 1}, {7, 10, 1}};
    // Half floats lie 1/2048 apart between 0.5 and 1, so this allows about four such steps, or 131
    // steps of the 16-bit CPU result.
    constexpr double kTolerance = 2e-3;
    double worst = 0;
    for (const Case& c : cases) {
        // An "originalWidth" of 194 is twice the scene's 97, so the level counts as half size and
        // the diffusion step is a quarter of "deltaT": 10 becomes 2.5.
        const Settings s = {{"deltaT", c.deltaT},
                            {"numberOfTimesteps", c.steps},
                            {"originalWidth", 194},
                            {"strength", 0.8f}};
        // The CPU results serve both GPU tile sizes, so they are computed once per case; they need
        // no OpenGL jobs and can run from this thread.
        const SharedFilter cpuSingle =
            configured(new lumo::filtering::GradfixFilterCPU(c.mode, 1, false), s);
        const auto cpuSingleImage = cpuSingle->readLock()->createResultImage(
            {toImage(scene.input, 29), toImage(scene.processedLuminance, 23)});
        const Flat<im::PfR16> single =
            toFlat<im::PfR16>(lumo::filtering::computeImage(cpuSingleImage));
        const SharedFilter cpuColour =
            configured(new lumo::filtering::GradfixFilterCPU(c.mode, 0, false), s);
        const auto cpuColourImage = cpuColour->readLock()->createResultImage(
            {toImage(scene.input, 29), toImage(scene.processed, 23)});
        const Flat<im::PfRGBA32F> colour =
            toFlat<im::PfRGBA32F>(lumo::filtering::computeImage(cpuColourImage));
        // 40 splits 97 x 71 into 3 x 2 tiles, 128 covers it with one. A failure at 40 alone
        // therefore points to margins or tile offsets rather than to the solve.
        for (int tile : {40, 128}) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << c.mode << " deltaT " << c.deltaT << " tile " << tile);
            const Flat<im::PfR32F> gpuSingle = render<im::PfR32F>(
                configured(new lumo::filtering::kit::WithTileSize<GradfixFilterGPU>(
                               Vec2i(tile, tile), c.mode, 1, false),
                           s),
                scene.input, scene.processedLuminance);
            const double d1 = largestDifference(gpuSingle, single, 1, 1.0 / 65535);
            EXPECT_LE(d1, kTolerance);
            const Flat<im::PfRGBA32F> gpuColour = render<im::PfRGBA32F>(
                configured(new lumo::filtering::kit::WithTileSize<GradfixFilterGPU>(
                               Vec2i(tile, tile), c.mode, 0, false),
                           s),
                scene.input, scene.processed);
            // Both sides are float RGBA here, hence the scale of 1; the fourth channel includes
            // alpha in the check.
            const double d0 = largestDifference(gpuColour, colour, 4, 1.0);
            EXPECT_LE(d0, kTolerance);
            worst = std::max({worst, d0, d1});
        }
    }
    std::printf("largest GPU/CPU difference: %.6f\n", worst);
}

// Lines of one and two pixels take a single step pass; odd and even step counts swap the work
// tiles differently.
TEST_F(GradfixGPUTest, ThinImagesMatchTheCPUFilter) {
    lumo::testkit::usePool(2);
    const Settings s = {{"deltaT", 10}, {"originalWidth", 0}};
    // Two sizes are thin across x, two across y and the last in both directions, so each
    // direction's short lines are met alone and together. All fit one tile.
    for (const Vec2i size : {Vec2i(1, 9), Vec2i(2, 5), Vec2i(9, 1), Vec2i(5, 2), Vec2i(1, 1)}) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        const Scene scene(size.x, size.y);
        const SharedFilter cpu = configured(new lumo::filtering::GradfixFilterCPU(1, 1, false), s);
        const auto cpuImage = cpu->readLock()->createResultImage(
            {toImage(scene.input, 29), toImage(scene.processedLuminance, 23)});
        const Flat<im::PfR16> expected = toFlat<im::PfR16>(lumo::filtering::computeImage(cpuImage));
        const Flat<im::PfR32F> gpu =
            render<im::PfR32F>(configured(new lumo::filtering::kit::WithTileSize<GradfixFilterGPU>(
                                              Vec2i(64, 64), 1, 1, false),
                                          s),
                               scene.input, scene.processedLuminance);
        EXPECT_LE(largestDifference(gpu, expected, 1, 1.0 / 65535), 2e-3);
    }
}

// Invalidation off the OpenGL thread only empties the slots; the next tiles build the programs
// there again and render as before.
TEST_F(GradfixGPUTest, InvalidationOffTheOpenGLThreadLeavesTheBuildToTheTasks) {
    lumo::testkit::usePool(2);
    const Scene scene(50, 40);
    const SharedFilter filter = configured(
        new lumo::filtering::kit::WithTileSize<GradfixFilterGPU>(Vec2i(64, 64), 0, 1, false), {});
    const auto first = render<im::PfR32F>(filter, scene.input, scene.processedLuminance);
    ::LogCapture capture;
    // Joined at once, so the invalidation is complete before the next render starts. A new thread
    // has no current OpenGL context, so no program could be built on it.
    std::thread([&] { filter->writeLock()->invalidate(); }).join();
    const auto again = render<im::PfR32F>(filter, scene.input, scene.processedLuminance);
    EXPECT_TRUE(capture.texts(lumo::debug::ERROR).empty());
    // The same filter, sources and parameters have to give identical samples, so there is no
    // tolerance.
    EXPECT_EQ(again.samples, first.samples);
}

TEST_F(GradfixGPUTest, AProgramThatDoesNotBuildFailsTheTile) {
    lumo::testkit::usePool(2);
    // The fixture looks here before the shader folder, so this entry replaces the real text. It
    // has to be set before the first tile, which is what builds the program.
    shaders->programs["filters/gradfix.glsl"] = "this is no program\n";
    const Scene scene(30, 20);
    const SharedFilter filter = configured(
        new lumo::filtering::kit::WithTileSize<GradfixFilterGPU>(Vec2i(64, 64), 0, 1, false), {});
    const auto image = filter->readLock()->createResultImage(
        {toImage(scene.input, 32), toImage(scene.processedLuminance, 32)});
    try {
        // The 30 x 20 image is the single tile (0, 0). Its exception is caught on the worker and
        // rethrown by onWorker(), so the handler below runs on the test's thread.
        onWorker([&] { image->getTile(0, 0, false); });
        ADD_FAILURE() << "the tile was delivered";
    } catch (const im::ImagingException& e) {
        EXPECT_EQ(e.kind(), im::ImagingException::GpuError);
        EXPECT_NE(std::string(e.what()).find(
                      "Could not compile & link shader for: filters/gradfix with 3 sources"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace gradfixgputest
