/*
 * Tests an edge-keeping smoothing filter in its CPU form, with a plain and a vector path, and in
 * its GPU form. The input is converted to luma and two chroma channels, then three passes average
 * each pixel with 16 scattered taps, where a tap counts less the more it differs from the centre.
 * The plain path is checked against a reference in double, and then serves as the yardstick for
 * the GPU. The remaining tests cover saturation, the rectangles each pass needs, and the behaviour
 * when shader programs are dropped or fail to build. The SIMD level and the thread pool are
 * global, so smooth sets the level back after each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/SSBFilterOptimized.h"
#include "filters/SSBFilterOptimizedGPU.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace ssbtest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
namespace im = lumo::imaging;

// Plain lowers the global SIMD level to 0, Vector leaves it at -1, and Forced also leaves it at -1
// but asks for the plain path through the filter's own parameter.
enum class Path { Plain, Vector, Forced };

// Gives luma, Cb and Cr as 16-bit samples, not RGB. The source is cut into tiles of 29, which do
// not line up with the filter's own tiles, so taps have to cross source tile borders.
template <RawPixelFormat PF>
Flat<im::PfRGB16> smooth(const Flat<PF>& input, Path path, int tile = 32) {
    const SharedFilter filter = Filter::makeSharedFilter(
        new lumo::filtering::kit::WithTileSize<lumo::filtering::SSBOptimizedFilterCPU>(
            Vec2i(tile, tile), false));
    if (path == Path::Forced) {
        filter->writeLock()->setParameter(Filter::String("forceNoSimd"), 1.0f);
    }
    // Has to be set before the pixels are computed and kept until toFlat is done, since the level
    // applies to the whole process and not to this filter.
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(path == Path::Plain ? 0 : -1);
    const auto image = filter->writeLock()->createResultImage({toImage<PF>(input, 29)});
    Flat<im::PfRGB16> out = toFlat<im::PfRGB16>(lumo::filtering::computeImage(image));
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1);
    return out;
}

template <RawPixelFormat PF>
Flat<PF> uniform(int w, int h, float r, float g, float b) {
    Flat<PF> image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float rgb[3] = {r, g, b};
            for (int c = 0; c < 3; ++c) {
                using T = lumo::filtering::scalingtest::Sample<PF>;
                if constexpr (std::is_same_v<T, float>) {
                    image.at(x, y, c) = rgb[c];
                } else {
                    // Scales to the largest value of the unsigned type and rounds: 0.5 becomes 128
                    // in 8 bits. The outer cast is needed because ~ promotes small types to int,
                    // where ~0 is -1.
                    image.at(x, y, c) = T(rgb[c] * double(T(~T(0))) + 0.5);
                }
            }
        }
    }
    return image;
}

// When all taps equal the centre, the average gives the centre back, so a uniform image leaves
// nothing but the colour conversion.
TEST(SSBOptimized, KeepsUniformColoursOnBothPaths) {
    struct Case {
        float r, g, b;
        uint16_t y, cb, cr;
    };
    // Red has luma 0.299 * 65535 = 19595 and Cb (0.5 - 0.169) * 65535 = 21692, while its Cr
    // reaches 1 and so 65535. Black and white have no colour, and both chroma channels sit at the
    // middle.
    const Case cases[] = {{1, 1, 1, 65535, 32768, 32768},
                          {0, 0, 0, 0, 32768, 32768},
                          {1, 0, 0, 19595, 21692, 65535},
                          {0, 0, 1, 7471, 65535, 27459}};
    for (const Case& c : cases) {
        for (Path path : {Path::Plain, Path::Vector}) {
            const Flat<im::PfRGB16> out = smooth(uniform<im::PfRGB16>(40, 30, c.r, c.g, c.b), path);
            const Flat<im::PfRGB16> eight =
                smooth(uniform<im::PfRGB8>(40, 30, c.r, c.g, c.b), path);
            for (int i = 0; i < 40 * 30; ++i) {
                ASSERT_EQ(out.samples[size_t(3 * i)], c.y) << c.r << c.g << c.b;
                // Neutral chroma is 0.5 * 65535 = 32767.5, which can round either way, so one step
                // is allowed here but none for luma.
                ASSERT_NEAR(out.samples[size_t(3 * i + 1)], c.cb, 1) << c.r << c.g << c.b;
                ASSERT_NEAR(out.samples[size_t(3 * i + 2)], c.cr, 1) << c.r << c.g << c.b;
                // 0 and 1 are exact in both 8 and 16 bits, so the depth of the source must not
                // change the luma.
                ASSERT_EQ(eight.samples[size_t(3 * i)], out.samples[size_t(3 * i)]);
            }
        }
    }
}

// Blocks of colour with noise on them: edges for the rule to keep, noise for it to smooth.
Flat<im::PfRGB16> blocks(int w, int h, double noiseRange = 0.06) {
    Flat<im::PfRGB16> image(w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                // A linear congruential generator that relies on unsigned arithmetic wrapping at
                // 2^32. The fixed seed gives the same image on each call, which the comparisons
                // between separate runs need.
                seed = seed * 1664525u + 1013904223u;
                // Blocks of 23 by 17 pixels take the levels 0.1, 0.45 and 0.8, and adding c gives
                // each channel a different one, so that neighbouring blocks differ in colour as
                // well.
                const double base = ((x / 23 + y / 17 + c) % 3) * 0.35 + 0.1;
                // The upper 24 bits give a fraction from 0 to below 1, so the noise reaches half
                // of noiseRange to each side, 0.03 by default.
                const double noise = (double(seed >> 8) / double(1 << 24) - 0.5) * noiseRange;
                image.at(x, y, c) = uint16_t(std::clamp(base + noise, 0.0, 1.0) * 65535 + 0.5);
            }
        }
    }
    return image;
}

// The three passes in double, taps clamped to the image in every pass.
std::vector<double> reference(const Flat<im::PfRGB16>& input) {
    const int w = input.width;
    const int h = input.height;
    std::vector<double> stage(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double r = input.at(x, y, 0) / 65535.0;
            const double g = input.at(x, y, 1) / 65535.0;
            const double b = input.at(x, y, 2) / 65535.0;
            // The chroma rows are shifted by 0.5 so that they fit into 0 to 1, with grey in the
            // middle.
            const double ycc[3] = {0.299 * r + 0.587 * g + 0.114 * b,
                                   -0.169 * r - 0.331 * g + 0.5 * b + 0.5,
                                   0.5 * r - 0.419 * g - 0.081 * b + 0.5};
            for (int c = 0; c < 3; ++c) {
                stage[(size_t(y) * w + x) * 3 + c] = std::clamp(ycc[c], 0.0, 1.0);
            }
        }
    }
    // Entry 0 is the centre, which the loop skips because the sum starts with it. No offset is
    // longer than 28 pixels, so three passes reach at most 3 * 28 = 84 pixels, the margin the GPU
    // rectangles use.
    const int tx[3][17] = {{0, -7, 27, -21, 5, -14, 10, 16, 15, 11, 7, 6, -20, -28, -15, -6, 2},
                           {0, -10, -3, -18, 28, 5, -13, -7, -11, -24, 0, -16, 7, 18, -5, -24, 22},
                           {0, -13, -26, -23, -7, 16, 20, 20, 20, -2, -7, 25, -17, 0, -3, 15, -22}};
    const int ty[3][17] = {{0, 4, -7, -4, -28, 1, 26, 10, 13, -7, 25, 28, 27, 24, -23, 27, 26},
                           {0, 28, -16, 2, -8, -7, -19, -6, -4, -21, -16, -5, 16, 24, -26, -9, -21},
                           {0, -11, 25, 8, 12, -15, -6, 28, -22, 15, -6, 11, 13, 23, 21, 5, -18}};
    for (int pass = 0; pass < 3; ++pass) {
        // A pass reads only the finished result of the pass before. Writing into stage directly
        // would mix smoothed and unsmoothed taps and make the outcome depend on the pixel order.
        std::vector<double> next(stage.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double* c = &stage[(size_t(y) * w + x) * 3];
                double acc[3] = {c[0], c[1], c[2]};
                for (int k = 1; k < 17; ++k) {
                    const int sx = std::clamp(x + tx[pass][k], 0, w - 1);
                    const int sy = std::clamp(y + ty[pass][k], 0, h - 1);
                    const double* s = &stage[(size_t(sy) * w + sx) * 3];
                    // The differences of the three channels are added up, and from a sum of about
                    // 0.12 the weight is 1. A single weight for all channels keeps the colour of a
                    // tap together.
                    const double weight =
                        std::min(8.33333 * (std::fabs(s[0] - c[0]) + std::fabs(s[1] - c[1]) +
                                            std::fabs(s[2] - c[2])),
                                 1.0);
                    for (int ch = 0; ch < 3; ++ch) {
                        // At weight 0 the tap counts in full, at 1 it is replaced by the centre,
                        // which keeps edges. With a difference of 0.06 in one channel the weight
                        // is 0.5, and the tap adds the centre plus 0.03. Since every tap adds
                        // something, the divisor is always 17.
                        acc[ch] += s[ch] - weight * (s[ch] - c[ch]);
                    }
                }
                for (int ch = 0; ch < 3; ++ch) {
                    next[(size_t(y) * w + x) * 3 + ch] = acc[ch] / 17;
                }
            }
        }
        stage.swap(next);
    }
    return stage;
}

// Both paths follow the rule in double to within a 16-bit step everywhere, edges included,
// and give the same bits whatever the tiles and threads.
TEST(SSBOptimized, FollowsTheTapRuleOnBothPathsUpToTheEdges) {
    const Flat<im::PfRGB16> input = blocks(101, 77);
    const std::vector<double> want = reference(input);
    for (Path path : {Path::Plain, Path::Vector}) {
        // This run with tiles of 32 is checked against the reference and is then the model for the
        // runs with other tiles and threads.
        const Flat<im::PfRGB16> out = smooth(input, path);
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_NEAR(double(out.samples[i]), want[i] * 65535, 1.0)
                << "sample " << i << (path == Path::Plain ? " plain" : " vector");
        }
        for (int tile : {16, 24, 100}) {
            EXPECT_EQ(smooth(input, path, tile).samples, out.samples) << tile;
        }
        // One thread against the usual number. The pool is set to 4 before the next path is tried,
        // and stays so after the test.
        lumo::testkit::usePool(1);
        EXPECT_EQ(smooth(input, path).samples, out.samples);
        lumo::testkit::usePool(4);
    }
    // "forceNoSimd" chooses the plain path.
    EXPECT_EQ(smooth(input, Path::Forced).samples, smooth(input, Path::Plain).samples);
    // An image smaller than the margins clamps every tap.
    const Flat<im::PfRGB16> small = blocks(10, 10);
    const std::vector<double> smallWant = reference(small);
    const Flat<im::PfRGB16> smallOut = smooth(small, Path::Vector);
    for (size_t i = 0; i < smallWant.size(); ++i) {
        ASSERT_NEAR(double(smallOut.samples[i]), smallWant[i] * 65535, 1.0) << i;
    }
}

// Float samples outside 0 .. 1 and NaN saturate instead of wrapping round to the other end.
TEST(SSBOptimized, SaturatesSamplesOutsideTheRange) {
    Flat<im::PfRGB32F> input = uniform<im::PfRGB32F>(30, 30, 1.0f, 1.0f, 1.0f);
    // Each odd value sits in one channel of its own pixel. By the conversion above, infinite red
    // drives luma and Cr to plus infinity and Cb to minus infinity, so both ends of the limit are
    // used.
    input.at(5, 5, 0) = std::numeric_limits<float>::quiet_NaN();
    input.at(6, 5, 1) = 1.5f;
    input.at(7, 5, 2) = -2.0f;
    input.at(20, 20, 0) = std::numeric_limits<float>::infinity();
    const Flat<im::PfRGB16> plain = smooth(input, Path::Plain);
    const Flat<im::PfRGB16> vector = smooth(input, Path::Vector);
    for (size_t i = 0; i < plain.samples.size(); ++i) {
        ASSERT_NEAR(plain.samples[i], vector.samples[i], 1) << i;
    }
    // Far from the odd pixels white stays white.
    EXPECT_EQ(plain.at(29, 0, 0), 65535);
    EXPECT_EQ(vector.at(29, 0, 0), 65535);
}

// The GPU side's rectangles: 84 pixels each way, except along the image border.
TEST(SSBOptimizedGPU, GrowsAndShrinksRectanglesByTheThreePassesWithinTheImage) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::SSBOptimizedFilterGPU(false, im::PfRGBA16F));
    const auto image = filter->readLock()->createResultImage({toImage(blocks(300, 200), 64)});
    // The rectangle methods belong to the filter's image source and not to the filter, so it is
    // taken out of the image and called directly. A failed cast gives null, and the assertion
    // stops the test before it is used.
    auto* source =
        dynamic_cast<lumo::filtering::SSBOptimizedFilterGPU::ImageSource*>(image->source().get());
    ASSERT_TRUE(source);
    const std::vector<Vec2i> sizes{Vec2i(300, 200)};
    const lumo::filtering::FilterDataPtr data = filter->readLock()->dataSnapshot();
    using lumo::math::Recti;
    struct Case {
        Recti in, source, computable;
    };
    // In the middle, 100 - 84 = 16 and 120 + 84 = 204. A side that would leave the image stops at
    // its border, so the first case grows only to the right and down, to 50 + 84 = 134 and 40 + 84
    // = 124.
    const Case cases[] = {
        {Recti(Vec2i(0, 0), Vec2i(50, 40)), Recti(Vec2i(0, 0), Vec2i(134, 124)),
         Recti(Vec2i(0, 0), Vec2i(50, 40))},
        {Recti(Vec2i(100, 90), Vec2i(120, 110)), Recti(Vec2i(16, 6), Vec2i(204, 194)),
         Recti(Vec2i(100, 90), Vec2i(120, 110))},
        {Recti(Vec2i(250, 150), Vec2i(300, 200)), Recti(Vec2i(166, 66), Vec2i(300, 200)),
         Recti(Vec2i(250, 150), Vec2i(300, 200))},
    };
    for (const Case& c : cases) {
        const Recti needed = source->sourceRect(data, sizes, 0, c.in);
        EXPECT_EQ(needed, c.source);
        // The way back takes 84 off the inner sides only. A side on the image border stays,
        // because taps beyond it are clamped and need no further pixels; taking the margin off
        // there would lose the edge pixels.
        EXPECT_EQ(source->computableRect(data, sizes, 0, needed), c.computable);
    }
    ::LogCapture capture;
    // There is one input, so index 1 does not exist. It gives an empty rectangle and exactly one
    // message.
    EXPECT_TRUE(source->sourceRect(data, sizes, 1, cases[1].in).empty());
    EXPECT_EQ(capture.count("false"), 1);
}

// Renders on the GPU through the fixture and compares with the plain CPU path, which has its own
// check against the reference.
class SSBOptimizedGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {
protected:
    Flat<im::PfRGBA32F> render(const SharedFilter& filter, const Flat<im::PfRGB16>& input) {
        const auto image = filter->readLock()->createResultImage({toImage(input, 29)});
        EXPECT_EQ(image->pixelFormat(), im::PfRGBA16F);
        Flat<im::PfRGBA32F> out(0, 0);
        // The pixels are read inside onWorker and not on the test's thread. The lambda writes to a
        // local by reference, so it has to be finished before onWorker returns.
        onWorker([&] { out = toFlat<im::PfRGBA32F>(image); });
        return out;
    }

    // Within 2e-3 of the plain path's 16-bit values at every pixel, edges included.
    static void expectPlainPath(const Flat<im::PfRGBA32F>& gpu, const Flat<im::PfRGB16>& input,
                                const std::string& label) {
        // An ASSERT in here leaves only this function, and the calling test goes on with its next
        // image.
        const Flat<im::PfRGB16> plain = smooth(input, Path::Plain);
        ASSERT_EQ(gpu.width, plain.width);
        ASSERT_EQ(gpu.height, plain.height);
        for (int y = 0; y < plain.height; ++y) {
            for (int x = 0; x < plain.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // 2e-3 is about 131 steps of 16 bits, well above the spacing of half floats
                    // below 1, which is at most 2^-11 or about 0.0005.
                    ASSERT_NEAR(gpu.at(x, y, c), plain.at(x, y, c) / 65535.0, 2e-3)
                        << label << " at " << x << ", " << y << " channel " << c;
                }
                // The plain path has no fourth channel to compare with, so alpha is held to
                // exactly 1.
                ASSERT_EQ(gpu.at(x, y, 3), 1.0f) << label;
            }
        }
    }
};

TEST_F(SSBOptimizedGPUTest, MatchesThePlainPathUpToTheEdges) {
    lumo::testkit::usePool(2);
    // Noise strong enough that taps spread over the whole blending ramp.
    const Flat<im::PfRGB16> input = blocks(101, 77, 0.2);
    // Many output tiles, each from several sub-tiles, and the whole image in one tile.
    for (int tile : {40, 128}) {
        // The tile size is given to the constructor, so each size needs a filter of its own.
        const SharedFilter filter = Filter::makeSharedFilter(
            new lumo::filtering::kit::WithTileSize<lumo::filtering::SSBOptimizedFilterGPU>(
                Vec2i(tile, tile), false, im::PfRGBA16F));
        expectPlainPath(render(filter, input), input, "tile " + std::to_string(tile));
    }
    // At 10 by 10 the longer taps leave the image from every pixel, so the clamping in the shader
    // is compared with that of the CPU.
    const Flat<im::PfRGB16> small = blocks(10, 10);
    expectPlainPath(
        render(Filter::makeSharedFilter(
                   new lumo::filtering::kit::WithTileSize<lumo::filtering::SSBOptimizedFilterGPU>(
                       Vec2i(64, 64), false, im::PfRGBA16F)),
               small),
        small, "small");
}

// Invalidation off the OpenGL thread only empties the slots; the next tiles build the programs
// there again and render as before.
TEST_F(SSBOptimizedGPUTest, InvalidationOffTheOpenGLThreadLeavesTheBuildToTheTasks) {
    lumo::testkit::usePool(2);
    const Flat<im::PfRGB16> input = blocks(70, 50);
    const SharedFilter filter = Filter::makeSharedFilter(
        new lumo::filtering::kit::WithTileSize<lumo::filtering::SSBOptimizedFilterGPU>(
            Vec2i(64, 64), false, im::PfRGBA16F));
    const Flat<im::PfRGBA32F> first = render(filter, input);
    ::LogCapture capture;
    // Joined at once, so the invalidation is complete before the next rendering starts and the two
    // cannot overlap.
    std::thread([&] { filter->writeLock()->invalidate(); }).join();
    const Flat<im::PfRGBA32F> again = render(filter, input);
    // The capture starts after the first rendering, so it covers the invalidation and the second
    // rendering only.
    EXPECT_TRUE(capture.texts(lumo::debug::ERROR).empty());
    EXPECT_EQ(again.samples, first.samples);
}

TEST_F(SSBOptimizedGPUTest, AProgramThatDoesNotBuildFailsTheTile) {
    lumo::testkit::usePool(2);
    // Replaced before the filter exists, so no earlier build of the program can be in use.
    shaders->programs["filters/blur_ssb_optimized.glsl"] = "this is no program\n";
    const SharedFilter filter = Filter::makeSharedFilter(
        new lumo::filtering::kit::WithTileSize<lumo::filtering::SSBOptimizedFilterGPU>(
            Vec2i(64, 64), false, im::PfRGBA16F));
    // Stands outside the try block: creating the image has to succeed, and the failure may appear
    // only when a tile is asked for.
    const auto image = filter->readLock()->createResultImage({toImage(blocks(30, 20), 32)});
    try {
        // The exception has to come through onWorker to this thread to be caught below. If the
        // tile is delivered instead, the next line reports the failure.
        onWorker([&] { image->getTile(0, 0, false); });
        ADD_FAILURE() << "the tile was delivered";
    } catch (const lumo::imaging::ImagingException& e) {
        EXPECT_EQ(e.kind(), lumo::imaging::ImagingException::GpuError);
        // The message has to name the program, so that a failed build can be traced to its shader
        // file.
        EXPECT_NE(std::string(e.what()).find("Could not compile & link shader for: "
                                             "filters/blur_ssb_optimized with 1 sources"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace ssbtest
