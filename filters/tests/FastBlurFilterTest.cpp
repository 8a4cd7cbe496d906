/*
 * Tests a Gaussian blur that works on a coarser pyramid level when the sigma is large, on the CPU,
 * on the GPU and through the front filter that wraps them. The shared helpers paint a synthetic
 * scene, pass it through a filter as an image pyramid, and compare the computed pixels with a slow
 * double-precision Gaussian of the same scene. The first tests pin the arithmetic that picks
 * sigma, level and kernel, and the later expectations follow from those rules. Result pyramids are
 * live: several tests change parameters after creating one and compute it again, so the order of
 * parameter changes and computeImage calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/FastBlurFilter.h"
#include "filters/FastBlurFilterGPU.h"
#include "filters/FastBlurMath.h"
#include "filters/ScalingOps.h"
#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "imaging/KernelDispatch.h"
#include "imaging/tests/TileInvariance.h"

// The unity build joins test files: this one keeps its helpers in a namespace of its own.
namespace fast_blur_test {
namespace {

using lumo::filtering::computeBlurRadius;
using lumo::filtering::computeKernel;
using lumo::filtering::computeKernelRadius;
using lumo::filtering::computeLevelSigma;
using lumo::filtering::computeSamplingPoints;
using lumo::filtering::FastBlurFilter;
using lumo::filtering::FastBlurFilterCPU;
using lumo::filtering::Filter;
using lumo::filtering::FilterData;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::filtering::kit::unitOf;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
namespace im = lumo::imaging;
using String = FilterData::String;

// Passed as an aggregate, so trailing members left out of the braces keep these defaults: most
// tests rely on offset staying 2. Method 0 is nearest and 2 is bicubic.
struct Settings {
    float blurRadius = 0.0f;
    float absoluteRadius = 0.0f;
    Vec2i original;
    int method = 2;
    int offset = 2;
};

// Sends all six values as floats, including the integer ones, and overwrites whatever was set
// before. A filter held in a SharedFilter must be write-locked by the caller for the duration of
// the call; a plain local filter can be passed directly.
void apply(Filter& f, const Settings& s) {
    f.setParameter(String("blurRadius"), s.blurRadius);
    f.setParameter(String("absoluteRadius"), s.absoluteRadius);
    f.setParameter(String("originalWidth"), float(s.original.x));
    f.setParameter(String("originalHeight"), float(s.original.y));
    f.setParameter(String("interpolationMethod"), float(s.method));
    f.setParameter(String("inputLevelOffset"), float(s.offset));
}

// A tile width of 0 or less means the filter keeps its own tile size; a positive one forces that
// tiling, which the tiling test varies.
SharedFilter cpuBlur(const Vec2i& tile, RawPixelFormat format, const Settings& s) {
    const SharedFilter filter =
        tile.x > 0 ? lumo::filtering::kit::withTileSize<FastBlurFilterCPU>(tile, format, false)
                   : Filter::makeSharedFilter(new FastBlurFilterCPU(format, false));
    // The temporary lock lives until the end of this statement, so the filter is returned unlocked
    // and callers can lock it again.
    apply(*filter->writeLock(), s);
    return filter;
}

ImagePyramidPtr pyramidOf(const ImagePtr& image) {
    return lumo::filtering::createImagePyramid(image, lumo::filtering::Progress(), 1.0f, 1.0f);
}

// An image with edges at every scale: a bright square, a ramp and a fine checker.
template <RawPixelFormat PF>
Flat<PF> scene(int w, int h) {
    // Square and checker lie in separate columns (below w/2 and above 2w/3), so their increments
    // never add up. In a 192 x 128 scene, pixel (60, 40) is inside the square, and channel 0 gets
    // 0.1 + 0.3 * 60 / 192 + 0.5 = 0.69375.
    Flat<PF> flat(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool square = x > w / 4 && x < w / 2 && y > h / 5 && y < (3 * h) / 5;
            // Halving the coordinates first makes checker cells of 2 x 2 pixels.
            const bool checker = x > (2 * w) / 3 && y > h / 2 && ((x / 2 + y / 2) % 2 == 0);
            for (int c = 0; c < lumo::filtering::kit::kChannels<PF>; ++c) {
                double v = 0.1 + 0.3 * double(x) / w + (square ? 0.5 : 0.0) +
                           (checker ? 0.3 : 0.0) + 0.03 * c;
                flat.at(x, y, c) = lumo::filtering::kit::fromUnit<PF>(std::min(v, 1.0));
            }
        }
    }
    return flat;
}

// A Gaussian of `sigma` in double over the image mirrored at its edges (edge pixel repeated).
template <RawPixelFormat PF>
std::vector<double> gaussian(const Flat<PF>& in, double sigma) {
    // Runs as two one-dimensional passes, rows into tmp and then columns into out, which equals
    // the two-dimensional Gaussian at far lower cost. Sigma must be above 0: at 0 the first weight
    // would be 0 / 0. The result is interleaved like Flat's samples, because largestError compares
    // the two by plain index.
    constexpr int N = lumo::filtering::kit::kChannels<PF>;
    const int w = in.width;
    const int h = in.height;
    // Cutting at 5 sigma leaves out weights below exp(-12.5), about 4e-6 of the centre, far under
    // the error bounds used here.
    const int r = int(std::ceil(5.0 * sigma));
    std::vector<double> k(size_t(r) + 1);
    double sum = 0.0;
    for (int i = 0; i <= r; ++i) {
        k[size_t(i)] = std::exp(-0.5 * (i / sigma) * (i / sigma));
        // Only half of the symmetric kernel is stored, so each weight except the centre counts
        // twice in the sum.
        sum += i == 0 ? k[0] : 2.0 * k[size_t(i)];
    }
    const auto mirror = [](int v, int n) {
        // A loop, because one reflection may not be enough when the kernel is wider than the
        // image. With n = 200 and v = -1000 the index goes 999, -600, 599, -200, 199. The simple
        // cases are -1 to 0 and n to n - 1.
        while (v < 0 || v >= n) {
            v = v < 0 ? -v - 1 : 2 * n - v - 1;
        }
        return v;
    };
    std::vector<double> tmp(size_t(w) * h * N);
    std::vector<double> out(tmp.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < N; ++c) {
                double acc = 0.0;
                for (int i = -r; i <= r; ++i) {
                    acc += k[size_t(std::abs(i))] * unitOf<PF>(in.at(mirror(x + i, w), y, c));
                }
                // Dividing by the full kernel sum in each pass keeps a constant image constant.
                tmp[(size_t(y) * w + x) * N + c] = acc / sum;
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < N; ++c) {
                double acc = 0.0;
                for (int i = -r; i <= r; ++i) {
                    acc += k[size_t(std::abs(i))] * tmp[(size_t(mirror(y + i, h)) * w + x) * N + c];
                }
                out[(size_t(y) * w + x) * N + c] = acc / sum;
            }
        }
    }
    return out;
}

// Returns the largest absolute difference in unit range. The result needs at least as many samples
// as expected, in the same order, since the loop runs over the expected size.
template <RawPixelFormat PF>
double largestError(const Flat<PF>& result, const std::vector<double>& expected) {
    double worst = 0.0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const double e = std::fabs(unitOf<PF>(result.samples[i]) - expected[i]);
        // A NaN becomes a huge error because std::max(worst, NaN) would return worst and hide it.
        // Later samples cannot lower the 1e9 again.
        worst = std::isnan(e) ? 1e9 : std::max(worst, e);
    }
    return worst;
}

TEST(FastBlurMath, WorkedValuesOfTheSharedFunctions) {
    struct Scale {
        int src, dst, p;
    };
    // The scale is the ratio rounded up to a power of two: 1000 / 500 is exactly 2, 1000 / 499 is
    // just above 2 and gives 4, and 7 / 1 gives 8.
    for (const Scale& c : {Scale{1000, 1000, 1}, Scale{1000, 500, 2}, Scale{1000, 499, 4},
                           Scale{1, 1, 1}, Scale{7, 1, 8}}) {
        EXPECT_EQ(lumo::filtering::getPowerOfTwoScale(c.src, c.dst), c.p) << c.src << " " << c.dst;
    }
    struct Level {
        double sigma;
        int offset, d, r;
    };
    // d from the sigma and offset; r the kernel radius at the level read, sigma / 2^d.
    for (const Level& c : {Level{0.0, 2, 0, 0}, Level{0.3, 2, 0, 0}, Level{4.0, 2, 0, 12},
                           Level{4.01, 2, 1, 6}, Level{18.03, 2, 3, 6}, Level{3.0, 0, 2, 2},
                           Level{NAN, 2, 0, 0}, Level{INFINITY, 2, 0, 0}}) {
        // The rows fit the smallest d for which sigma / 2^d is at most 2^offset. For 18.03 and
        // offset 2, two halvings leave 4.51, still above 4, and three leave 2.25, so d is 3. The
        // radius is 3 sigma rounded down: 3 * 2.25 = 6.76 gives 6.
        const int d = lumo::filtering::fastBlurLevelOffset(c.sigma, c.offset);
        EXPECT_EQ(d, c.d) << c.sigma;
        // NaN and infinity are checked only for falling back to offset 0; they have no meaningful
        // kernel radius to expect.
        if (std::isfinite(c.sigma)) {
            EXPECT_EQ(computeKernelRadius(c.sigma / double(1 << d)), c.r) << c.sigma;
        }
    }
    std::vector<double> points;
    std::vector<double> kernel;
    // The arguments are sigma and step. The return value is the index of the last point, one less
    // than the number of points, and the points cover 0 to 3 sigma on one side only.
    EXPECT_EQ(computeSamplingPoints(points, 1.0, 1.0), 3);
    EXPECT_EQ(points, (std::vector<double>{0.0, 1.0, 2.0, 3.0}));
    computeKernel(kernel, points, 1.0);
    // Half a kernel, normalised as if mirrored: 0.39905 + 2 * (0.24204 + 0.05401 + 0.00443) is 1
    // within rounding.
    const double expected[] = {0.39905, 0.24204, 0.05401, 0.00443};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(kernel[i], expected[i], 1e-5);
    }
    // With sigma 8 and step 4 the range ends at 3 * 8 = 24, which is 6 steps.
    EXPECT_EQ(computeSamplingPoints(points, 8.0, 4.0), 6);
    EXPECT_EQ(points.back(), 24.0);
    // The vector still holds the previous points here, so this also checks that a NaN sigma clears
    // it.
    EXPECT_EQ(computeSamplingPoints(points, NAN, 1.0), 0);
    EXPECT_TRUE(points.empty());

    // The radius and the level sigma: 6000 x 4000 behind a 1500 x 1000 level 0.
    FastBlurFilterCPU blur(im::PfRGB16, false);
    // The relative radius is a fraction of the full-resolution diagonal: 0.01 * hypot(6000, 4000)
    // = 72.111. Level 0 is a quarter as wide, so its sigma is 72.111 / 4 = 18.028, and the next
    // level halves that to 9.014.
    apply(blur, Settings{0.01f, 0.0f, Vec2i(6000, 4000)});
    EXPECT_NEAR(computeBlurRadius(blur), 72.111, 1e-3);
    EXPECT_NEAR(computeLevelSigma(blur, Vec2i(1500, 1000), Vec2i(1500, 1000)), 18.028, 1e-3);
    EXPECT_NEAR(computeLevelSigma(blur, Vec2i(1500, 1000), Vec2i(750, 500)), 9.014, 1e-3);
    // The diagonal is 50000 here, so 0.01 gives 500.
    apply(blur, Settings{0.01f, 0.0f, Vec2i(40000, 30000)});
    EXPECT_NEAR(computeBlurRadius(blur), 500.0, 1e-3);
    // A set absolute radius takes precedence: the relative 0.5 would have given 25000.
    apply(blur, Settings{0.5f, 12.5f, Vec2i(40000, 30000)});
    EXPECT_EQ(computeBlurRadius(blur), 12.5);
    // Without the full-resolution width the level is unblurred instead of infinitely blurred.
    apply(blur, Settings{0.01f, 0.0f, Vec2i(0, 0)});
    EXPECT_EQ(computeLevelSigma(blur, Vec2i(1500, 1000), Vec2i(1500, 1000)), 0.0);
    // An absolute radius needs no diagonal, yet it is still in full-resolution pixels. With the
    // height missing it cannot be scaled to the level, so the sigma is 0 again.
    apply(blur, Settings{0.0f, 30.0f, Vec2i(700, 0)});
    EXPECT_EQ(computeLevelSigma(blur, Vec2i(1500, 1000), Vec2i(1500, 1000)), 0.0);
}

TEST(FastBlurMath, KernelRadiusIsClampedAtTheTiledFilterBorder) {
    LogCapture log;
    // 3 * 170 = 510 still fits under the limit of 511, so the value is kept and only the
    // performance warning appears.
    EXPECT_EQ(computeKernelRadius(170.0), 510);
    EXPECT_EQ(log.count("too large to achieve good performance"), 1);
    EXPECT_EQ(computeKernelRadius(1000.0), 511);
    EXPECT_EQ(log.count("too large for GenericTiledFilter"), 1);
    // Three times this sigma is far outside the range of int, so the limit has to hold for values
    // that no int conversion could carry.
    EXPECT_EQ(computeKernelRadius(1e300), 511);
}

// The blur against a Gaussian in double of the level it blurs, for the full-resolution render
// (level 0 is the full image) and the preview (level 0 half of it), every method.
TEST(FastBlurFilterCPU, FollowsAGaussianOfTheWholeImage) {
    constexpr RawPixelFormat PF = im::PfRGB16;
    const Flat<PF> input = scene<PF>(192, 128);
    const ImagePyramidPtr pyramid = pyramidOf(toImage<PF>(input, 64));
    const double diagonal = std::hypot(192.0, 128.0);
    double worstOverall = 0.0;
    for (int preview : {1, 2}) {
        for (float radius : {0.005f, 0.01f, 0.02f, 0.05f}) {
            for (int method : {0, 1, 2}) {
                // For preview 2 the stated original is twice the size of level 0. The radius in
                // full-resolution pixels doubles with the diagonal and is halved again on the way
                // to the level, so both cases expect the same sigma. For radius 0.05 that is 0.05
                // * 230.76 = 11.54, or 23.08 / 2.
                const Settings s{radius, 0.0f, Vec2i(192 * preview, 128 * preview), method};
                const SharedFilter blur = cpuBlur(Vec2i(0, 0), PF, s);
                // The write lock is released when this statement ends, before computeImage pulls
                // the pixels.
                const ImagePyramidPtr result =
                    blur->writeLock()->createResultImagePyramid({pyramid});
                const Flat<PF> out = toFlat<PF>(lumo::filtering::computeImage(result->level(0)));
                const double sigma = radius * diagonal;
                const double e = largestError(out, gaussian(input, sigma));
                // Nearest resampling shows the coarse level's blocks; the others follow closely.
                const double bound = method == 0 ? 0.05 : 0.005;
                EXPECT_LT(e, bound)
                    << "preview " << preview << " radius " << radius << " method " << method;
                // The printed figures are for reading only; the assertion above decides the test.
                if (method == 2) {
                    worstOverall = std::max(worstOverall, e);
                    std::printf("fast blur %s radius %.3f (sigma %.2f px): largest error %.5f\n",
                                preview == 1 ? "render " : "preview", radius, sigma, e);
                }
            }
        }
    }
    std::printf("fast blur, bicubic: largest error %.5f\n", worstOverall);
}

TEST(FastBlurFilterCPU, SameBitsForEveryTilingAndThreadCount) {
    constexpr RawPixelFormat PF = im::PfRGB16;
    const Flat<PF> input = scene<PF>(150, 97);
    const ImagePyramidPtr pyramid = pyramidOf(toImage<PF>(input, 23));
    for (int method : {0, 1, 2}) {
        const Settings s{0.04f, 0.0f, Vec2i(300, 194), method};
        // Declared inside the method loop, so each method has its own reference, with one entry
        // per level.
        std::vector<std::vector<uint16_t>> first;
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
            const SharedFilter blur = cpuBlur(tile, PF, s);
            const ImagePyramidPtr result = blur->writeLock()->createResultImagePyramid({pyramid});
            for (int level = 0; level < 2; ++level) {
                const auto samples =
                    toFlat<PF>(lumo::filtering::computeImage(result->level(level))).samples;
                // The first tiling stores its samples, level 0 and then level 1, and later runs
                // must match them bit for bit. The pushes rely on the levels being visited in
                // ascending order.
                if (first.size() <= size_t(level)) {
                    first.push_back(samples);
                } else {
                    EXPECT_TRUE(samples == first[size_t(level)]) << "level " << level;
                }
            }
        });
    }
}

// Without a radius every format is copied into the filter's format; a constant image stays
// constant however far it is blurred.
TEST(FastBlurFilterCPU, CopiesWithoutRadiusAndKeepsConstants) {
    // The tag object carries the pixel format in its type, which lets a generic lambda use it as a
    // compile-time constant.
    const auto check = [](auto tag, const char* name) {
        constexpr RawPixelFormat PF = decltype(tag)::value;
        SCOPED_TRACE(name);
        const Flat<PF> input = lumo::filtering::kit::pattern<PF>(37, 21);
        const ImagePtr image = toImage<PF>(input, 16);
        // Default settings have both radii at 0, so the filter only converts. The expected samples
        // come from converting the same image directly, and the match must be exact.
        const SharedFilter copy = cpuBlur(Vec2i(0, 0), im::PfRGB16, Settings{});
        const ImagePyramidPtr result =
            copy->writeLock()->createResultImagePyramid({pyramidOf(image)});
        EXPECT_EQ(result->level(0)->pixelFormat(), im::PfRGB16);
        const Flat<im::PfRGB16> out =
            toFlat<im::PfRGB16>(lumo::filtering::computeImage(result->level(0)));
        const Flat<im::PfRGB16> expected = toFlat<im::PfRGB16>(image);
        EXPECT_TRUE(out.samples == expected.samples);
    };
    check(im::KernelFormatTag<im::PfRGBA8>(), "RGBA8");
    check(im::KernelFormatTag<im::PfRGBA16F>(), "RGBA16F");
    check(im::KernelFormatTag<im::PfRGB32F>(), "RGB32F");
    check(im::KernelFormatTag<im::PfRGB16>(), "RGB16");

    for (RawPixelFormat format : {im::PfRGB8, im::PfRGB16}) {
        Flat<im::PfRGB16> flat(90, 70);
        for (size_t i = 0; i < flat.samples.size(); ++i) {
            // Samples are interleaved RGB, so i % 3 is the channel. The values are 8-bit ones
            // times 257 (0x8080 = 0x80 * 257), so they have exact counterparts in the 8-bit result
            // checked below.
            flat.samples[i] = uint16_t(i % 3 == 0 ? 0x8080 : (i % 3 == 1 ? 0x3333 : 0xFFFF));
        }
        const SharedFilter blur =
            cpuBlur(Vec2i(32, 32), format, Settings{0.03f, 0.0f, Vec2i(180, 140)});
        const ImagePyramidPtr result = blur->writeLock()->createResultImagePyramid(
            {pyramidOf(toImage<im::PfRGB16>(flat, 30))});
        const Flat<im::PfRGB16> out =
            toFlat<im::PfRGB16>(lumo::filtering::computeImage(result->level(0)));
        const Flat<im::PfRGB16> expected =
            toFlat<im::PfRGB16>(lumo::filtering::computeImage(toImage<im::PfRGB16>(flat, 30)));
        if (format == im::PfRGB16) {
            EXPECT_TRUE(out.samples == expected.samples);
        } else {
            EXPECT_EQ(result->level(0)->pixelFormat(), im::PfRGB8);
            const Flat<im::PfRGB8> eight =
                toFlat<im::PfRGB8>(lumo::filtering::computeImage(result->level(0)));
            // One pixel from the interior and two from opposite corners, where the kernel reaches
            // past the image, each in a different channel.
            EXPECT_EQ(eight.at(45, 35, 0), 0x80);
            EXPECT_EQ(eight.at(0, 69, 1), 0x33);
            EXPECT_EQ(eight.at(89, 0, 2), 0xFF);
        }
    }
}

// A result format the kernel does not write is reported once and the result declared as it is
// written, float RGB.
TEST(FastBlurFilterCPU, AnUnwrittenFormatIsDeclaredFloatRgb) {
    // Capturing must start before the filter is constructed, because the message is logged by
    // then. The second count, after the pixels are computed, shows that rendering does not repeat
    // it.
    LogCapture log;
    const Flat<im::PfRGB16> input = scene<im::PfRGB16>(20, 12);
    const ImagePtr image = toImage<im::PfRGB16>(input, 8);
    const SharedFilter blur = cpuBlur(Vec2i(0, 0), im::PfRGBA32, Settings{});
    EXPECT_EQ(log.count("Pixel format not handled"), 1);
    const ImagePyramidPtr result = blur->writeLock()->createResultImagePyramid({pyramidOf(image)});
    EXPECT_EQ(result->level(0)->pixelFormat(), im::PfRGB32F);
    const Flat<im::PfRGB32F> out =
        toFlat<im::PfRGB32F>(lumo::filtering::computeImage(result->level(0)));
    EXPECT_TRUE(out.samples == toFlat<im::PfRGB32F>(image).samples);
    EXPECT_EQ(log.count("Pixel format not handled"), 1);
}

// Models set the full-resolution size after they create the filter: the level read follows it.
TEST(FastBlurFilterCPU, FullResolutionSizeSetLaterMovesTheLevelRead) {
    constexpr RawPixelFormat PF = im::PfRGB16;
    const Flat<PF> input = scene<PF>(160, 120);
    const ImagePyramidPtr pyramid = pyramidOf(toImage<PF>(input, 40));
    const Settings s{0.05f, 0.0f, Vec2i(160, 120)};
    // With no full-resolution size the sigma is 0, so the first computation returns the input
    // unchanged despite the radius.
    const SharedFilter late = cpuBlur(Vec2i(0, 0), PF, Settings{0.05f, 0.0f, Vec2i(0, 0)});
    const ImagePyramidPtr lateResult = late->writeLock()->createResultImagePyramid({pyramid});
    EXPECT_TRUE(toFlat<PF>(lumo::filtering::computeImage(lateResult->level(0))).samples ==
                input.samples);
    // The late result pyramid is not created again. Only the parameters change, and computing the
    // same level must now give the blurred pixels. The sigma is 0.05 * 200 = 10, which the rule
    // for offset 2 takes two halvings down (10 / 4 = 2.5).
    apply(*late->writeLock(), s);
    const SharedFilter early = cpuBlur(Vec2i(0, 0), PF, s);
    const ImagePyramidPtr earlyResult = early->writeLock()->createResultImagePyramid({pyramid});
    const auto lateSamples =
        toFlat<PF>(lumo::filtering::computeImage(lateResult->level(0))).samples;
    EXPECT_TRUE(lateSamples ==
                toFlat<PF>(lumo::filtering::computeImage(earlyResult->level(0))).samples);
    // Without this check the comparison above would also pass if neither filter blurred.
    EXPECT_FALSE(lateSamples == input.samples);
}

// A single image is halved first: the result is the pyramid's level 0, and a radius far past
// the tiled filters' border still blurs as much as asked.
TEST(FastBlurFilterCPU, SingleImageIsBlurredThroughItsHalvings) {
    constexpr RawPixelFormat PF = im::PfRGB16;
    const Flat<PF> input = scene<PF>(200, 150);
    const ImagePtr image = toImage<PF>(input, 64);
    LogCapture log;
    // Original and image are the same size, so sigma is 200 pixels. Blurred directly, the kernel
    // radius would be 600 and be cut to 511; after halvings a small kernel is enough. The log
    // count below confirms that no cut took place.
    const Settings s{0.0f, 200.0f, Vec2i(200, 150)};
    const SharedFilter single = cpuBlur(Vec2i(0, 0), PF, s);
    const ImagePtr result = single->writeLock()->createResultImage({image});
    const Flat<PF> out = toFlat<PF>(lumo::filtering::computeImage(result));
    const SharedFilter levels = cpuBlur(Vec2i(0, 0), PF, s);
    const ImagePyramidPtr pyramid =
        levels->writeLock()->createResultImagePyramid({pyramidOf(image)});
    EXPECT_TRUE(out.samples ==
                toFlat<PF>(lumo::filtering::computeImage(pyramid->level(0))).samples);
    EXPECT_EQ(log.count("too large for GenericTiledFilter"), 0);
    EXPECT_LT(largestError(out, gaussian(input, 200.0)), 0.02);
}

TEST(FastBlurFilter, FrontDeclaresTheParametersAndPassesThroughWithoutRadius) {
    constexpr RawPixelFormat PF = im::PfRGB16;
    const SharedFilter front = lumo::filtering::createFastBlurFilter(false, PF);
    {
        const auto f = front->readLock();
        const char* names[] = {"blurRadius",     "absoluteRadius",   "originalWidth",
                               "originalHeight", "inputLevelOffset", "interpolationMethod"};
        // Fatal on a mismatch, since the loop below indexes both lists up to six.
        ASSERT_EQ(f->parameterCount(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(f->parameterName(i), String(names[i]));
        }
    }
    struct Case {
        float blurRadius, absoluteRadius;
        int reference;
    };
    // Index 0 means the front reports source 0 as its result, and -1 that it has to blur. The
    // first two rows bracket the threshold: 1e-7 counts as no radius, while the float epsilon
    // 1.1920929e-7 already counts as one. The last row sets both radii back to 0, which the
    // pass-through check below depends on.
    for (const Case& c : {Case{0.0f, 0.0000001f, 0}, Case{0.0f, 1.1920929e-7f, -1},
                          Case{0.01f, 0.0f, -1}, Case{0.0f, 0.0f, 0}}) {
        auto f = front->writeLock();
        f->setParameter(String("blurRadius"), c.blurRadius);
        f->setParameter(String("absoluteRadius"), c.absoluteRadius);
        EXPECT_EQ(static_cast<FastBlurFilter&>(*f).referenceSourceIndex(), c.reference)
            << c.blurRadius << " " << c.absoluteRadius;
    }
    const Flat<PF> input = scene<PF>(64, 48);
    const ImagePyramidPtr pyramid = pyramidOf(toImage<PF>(input, 32));
    const ImagePyramidPtr plain = front->writeLock()->createResultImagePyramid({pyramid});
    EXPECT_TRUE(toFlat<PF>(lumo::filtering::computeImage(plain->level(0))).samples ==
                input.samples);
    {
        auto f = front->writeLock();
        f->setParameter(String("originalWidth"), 64.0f);
        f->setParameter(String("originalHeight"), 48.0f);
        f->setParameter(String("blurRadius"), 0.05f);
    }
    // Computes the pyramid that was created while the radius was 0, so the front must switch from
    // passing through to blurring inside an existing result. The sigma is 0.05 * 80 = 4.
    const Flat<PF> blurred = toFlat<PF>(lumo::filtering::computeImage(plain->level(0)));
    EXPECT_LT(largestError(blurred, gaussian(input, 0.05 * std::hypot(64.0, 48.0))), 0.03);
}

// Adds nothing to the base fixture; it gives the GPU tests below their own suite name.
class FastBlurGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// The GPU side against the CPU side, each picked explicitly, on render (level 0 at full size)
// and the level below it, for the three resampling methods, a radius blurred on the level
// itself and one blurred two halvings down; both read the level the shared rule chooses.
TEST_F(FastBlurGPUTest, MatchesTheCpuSideForEveryMethodAndRadius) {
    using lumo::filtering::FastBlurFilterGPU;
    constexpr RawPixelFormat PF = im::PfRGBA16F;
    lumo::testkit::usePool(2);
    const Vec2i size(160, 112);
    const Flat<PF> input = scene<PF>(size.x, size.y);
    const ImagePyramidPtr pyramid = pyramidOf(toImage<PF>(input, 64));
    double worst = 0.0;
    for (const float radius : {0.01f, 0.05f}) {
        for (const int method : {0, 1, 2}) {
            const Settings s{radius, 0.0f, size, method, 2};
            const SharedFilter cpu = cpuBlur(Vec2i(0, 0), PF, s);
            const SharedFilter gpu = Filter::makeSharedFilter(new FastBlurFilterGPU(false, PF));
            apply(*gpu->writeLock(), s);
            const ImagePyramidPtr fromCpu = cpu->writeLock()->createResultImagePyramid({pyramid});
            const ImagePyramidPtr fromGpu = gpu->writeLock()->createResultImagePyramid({pyramid});
            for (int level = 0; level < 2; ++level) {
                SCOPED_TRACE(testing::Message()
                             << "radius " << radius << " method " << method << " level " << level);
                const int read =
                    static_cast<FastBlurFilterGPU*>(gpu->unsafeGet())->shownInputLevel(level);
                // The CPU side is asked through the shared function and the GPU side through its
                // own report, so a disagreement on the level shows up here and not just as a pixel
                // difference.
                EXPECT_EQ(read,
                          lumo::filtering::fastBlurInputLevel(*cpu->readLock(), *pyramid, level));
                // The diagonal is 195.3. Radius 0.05 gives sigma 9.77 on level 0, which needs two
                // halvings to get to 4 or less, and 4.88 on level 1, which needs one; both end at
                // level 2. Radius 0.01 gives at most 1.95, so each level reads itself.
                EXPECT_EQ(read, radius > 0.02f ? 2 : level);
                const Flat<PF> expected =
                    toFlat<PF>(lumo::filtering::computeImage(fromCpu->level(level)));
                Flat<PF> actual(1, 1);
                // The lambda writes to a local by reference and the next lines read it, so
                // onWorker has to finish the job before it returns. The 1 x 1 size is only a
                // placeholder.
                onWorker([&] {
                    actual = toFlat<PF>(lumo::filtering::computeImage(fromGpu->level(level)));
                });
                ASSERT_EQ(actual.samples.size(), expected.samples.size());
                double error = 0.0;
                for (size_t i = 0; i < expected.samples.size(); ++i) {
                    const double e =
                        std::fabs(unitOf<PF>(actual.samples[i]) - unitOf<PF>(expected.samples[i]));
                    error = std::isnan(e) ? 1e9 : std::max(error, e);
                }
                // Close agreement is asked for here, not the identical bits that the CPU side must
                // give across tilings.
                EXPECT_LT(error, 2e-3);
                worst = std::max(worst, error);
            }
        }
    }
    std::printf("largest GPU - CPU difference: %.3g\n", worst);
    lumo::testkit::usePool(0);
}

// A changed radius moves the level the live GPU result reads; without a full-resolution size
// nothing reaches the passes. The switch takes the GPU side where it can run.
TEST_F(FastBlurGPUTest, RechoosesTheLevelAndTheSwitchRunsOnTheGpu) {
    using lumo::filtering::FastBlurFilterGPU;
    constexpr RawPixelFormat PF = im::PfRGBA16F;
    lumo::testkit::usePool(2);
    const Vec2i size(128, 96);
    const Flat<PF> input = scene<PF>(size.x, size.y);
    const ImagePyramidPtr pyramid = pyramidOf(toImage<PF>(input, 64));
    const SharedFilter gpu = Filter::makeSharedFilter(new FastBlurFilterGPU(false, PF));
    // Only the radius is set. The full-resolution size is still missing, so the filter stays on
    // level 0 and the output must equal the input exactly.
    gpu->writeLock()->setParameter(String("blurRadius"), 0.05f);
    const ImagePyramidPtr result = gpu->writeLock()->createResultImagePyramid({pyramid});
    auto& blur = *static_cast<FastBlurFilterGPU*>(gpu->unsafeGet());
    EXPECT_EQ(blur.shownInputLevel(0), 0);
    Flat<PF> unblurred(1, 1);
    onWorker([&] { unblurred = toFlat<PF>(lumo::filtering::computeImage(result->level(0))); });
    std::vector<double> original;
    for (const auto& v : input.samples) {
        original.push_back(unitOf<PF>(v));
    }
    EXPECT_EQ(largestError(unblurred, original), 0.0);
    apply(*gpu->writeLock(), Settings{0.1f, 0.0f, size, 2, 2});
    const int far = blur.shownInputLevel(0);
    EXPECT_EQ(far, lumo::filtering::fastBlurInputLevel(*gpu->readLock(), *pyramid, 0));
    // Sigma is 0.1 * 160 = 16, and two halvings bring it to 4, right at the limit for offset 2.
    // Rounding may therefore push the choice from 2 to 3, and this check accepts either.
    EXPECT_GT(far, 1);
    // The size, method and offset from the call above stay in force. Sigma drops to 0.8, which
    // needs no halving, and the result pyramid from before must follow.
    gpu->writeLock()->setParameter(String("blurRadius"), 0.005f);
    EXPECT_LT(blur.shownInputLevel(0), far);
    Flat<PF> blurred(1, 1);
    onWorker([&] { blurred = toFlat<PF>(lumo::filtering::computeImage(result->level(0))); });
    EXPECT_LT(largestError(blurred, gaussian(input, 0.005 * std::hypot(128.0, 96.0))), 5e-3);

    const SharedFilter front = lumo::filtering::createFastBlurFilter(false, PF);
    // Unwraps the front to reach the filter that chooses between the two sides.
    auto& switching = *static_cast<lumo::filtering::GPUAutoSwitchFilter*>(
        static_cast<FastBlurFilter*>(front->unsafeGet())->resultFilter()->unsafeGet());
    // Stops here if the GPU side was not chosen; the error bound below could otherwise pass on CPU
    // pixels and prove nothing about the switch.
    ASSERT_TRUE(switching.usesGPUImplementation());
    // Parameters are set on the front alone, so the blurred output also shows that they reach the
    // wrapped filter.
    apply(*front->writeLock(), Settings{0.02f, 0.0f, size, 1, 2});
    const ImagePyramidPtr viaFront = front->writeLock()->createResultImagePyramid({pyramid});
    Flat<PF> fromFront(1, 1);
    onWorker([&] { fromFront = toFlat<PF>(lumo::filtering::computeImage(viaFront->level(0))); });
    EXPECT_LT(largestError(fromFront, gaussian(input, 0.02 * std::hypot(128.0, 96.0))), 5e-3);
    lumo::testkit::usePool(0);
}

}  // namespace
}  // namespace fast_blur_test
