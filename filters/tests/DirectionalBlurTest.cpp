#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/DirectionalBlur.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace directionalblurtest {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
using lumo::imaging::ImagePyramid;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
namespace im = lumo::imaging;

struct BlurSetup {
    float radius = 10.0f;
    int tile = 32;
    // Levels of the image pyramid: 0 for the whole halving pyramid.
    int imageLevels = 0;
};

ImagePyramidPtr pyramidOf(const ImagePtr& image, int levels) {
    const ImagePyramidPtr full =
        lumo::filtering::createImagePyramid(image, lumo::filtering::Progress(), 1.0f, 1.0f);
    if (levels == 0) {
        return full;
    }
    std::vector<ImagePtr> kept;
    for (int i = 0; i < levels; ++i) {
        kept.push_back(full->level(i));
    }
    return ImagePyramid::create(kept);
}

// A direction image of constant stored components (x, y).
Flat<im::PfRGB32F> constantDirection(int w, int h, float x, float y) {
    Flat<im::PfRGB32F> d(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            d.at(i, j, 0) = x;
            d.at(i, j, 1) = y;
            d.at(i, j, 2) = 0.5f;
        }
    }
    return d;
}

template <RawPixelFormat PF>
Flat<PF> blur(const Flat<PF>& input, const Flat<im::PfRGB32F>& direction, const BlurSetup& setup) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::kit::WithTileSize<DirectionalBlurCPU>(
            Vec2i(setup.tile, setup.tile), false));
    filter->writeLock()->setParameter(Filter::String("radius"), setup.radius);
    const ImagePyramidPtr image = pyramidOf(toImage<PF>(input, 23), setup.imageLevels);
    const ImagePyramidPtr field = pyramidOf(toImage<im::PfRGB32F>(direction, 17), 0);
    std::vector<ImagePyramidPtr> sources(5, image);
    sources.insert(sources.end(), 5, field);
    const ImagePyramidPtr result = filter->writeLock()->createResultImagePyramid(sources);
    EXPECT_EQ(result->levelCount(), image->levelCount());
    return toFlat<PF>(lumo::filtering::computeImage(result->level(0)));
}

template <RawPixelFormat PF>
Flat<PF> pattern(int w, int h) {
    Flat<PF> image(w, h);
    using T = lumo::filtering::scalingtest::Sample<PF>;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < lumo::filtering::scalingtest::kChannels<PF>; ++c) {
                const double v = 0.5 + 0.45 * std::sin(0.37 * x + 0.21 * y * (c + 1) + c);
                if constexpr (std::is_same_v<T, float>) {
                    image.at(x, y, c) = float(v);
                } else if constexpr (std::is_same_v<T, im::half>) {
                    image.at(x, y, c) = im::floatToHalf(float(v));
                } else {
                    image.at(x, y, c) = T(v * double(T(~T(0))) + 0.5);
                }
            }
        }
    }
    return image;
}

// "same" or the first sample where the images differ.
template <RawPixelFormat PF>
std::string difference(const Flat<PF>& a, const Flat<PF>& b) {
    constexpr int n = lumo::filtering::scalingtest::kChannels<PF>;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        if (!(a.samples[i] == b.samples[i])) {
            const size_t pixel = i / n;
            return "pixel " + std::to_string(pixel % size_t(a.width)) + "," +
                   std::to_string(pixel / size_t(a.width)) + " sample " + std::to_string(i % n) +
                   ": " + std::to_string(double(a.samples[i])) + " against " +
                   std::to_string(double(b.samples[i]));
        }
    }
    return "same";
}

TEST(DirectionalBlurPlan, FollowsTheCascadeOfThreeTapPasses) {
    // The level is 1000 x 1 pixels, so the blur length is 0.6 x "radius".
    struct Case {
        float radius;
        int j;
        int64_t q, r;
        std::vector<int64_t> margins;
        int64_t g;
    };
    const Case cases[] = {
        {0.0f, 0, 0, 0, {}, 0},
        {1.0f, 0, 1, 1, {2}, 2},
        {3.0f, 0, 2, 4, {2, 3}, 5},
        {6.0f, 0, 4, 4, {2, 4}, 6},
        {21.0f, 0, 13, 13, {2, 4, 10}, 16},
        {100.0f, 0, 25, 40, {2, 3, 7, 18}, 30},
        {500.0f, 3, 25, 40, {2, 3, 7, 18}, 30},
    };
    for (const Case& c : cases) {
        const LevelPlan plan = computeLevelPlan(c.radius, 1000.0f, 1.0f, c.j, Recti(0, 0, 32, 32));
        EXPECT_EQ(plan.q, c.q) << c.radius;
        EXPECT_EQ(plan.r, c.r) << c.radius;
        EXPECT_EQ(plan.margins, c.margins) << c.radius;
        EXPECT_EQ(plan.g, c.g) << c.radius;
    }
    // Sub-level 4 is not capped: a length of 62.5 takes five passes.
    const LevelPlan coarse = computeLevelPlan(500.0f, 3333.0f, 1.0f, 4, Recti(0, 0, 32, 32));
    EXPECT_EQ(coarse.q, 63);
    EXPECT_EQ(coarse.margins, (std::vector<int64_t>{2, 3, 6, 16, 44}));
    EXPECT_EQ(coarse.g, 71);
    // Halving rounds the corners outwards, then the rectangle grows by two.
    const LevelPlan halved = computeLevelPlan(0.0f, 100.0f, 100.0f, 2, Recti(16, 8, 15, 13));
    EXPECT_EQ(halved.rect, Recti(Vec2i(2, 0), Vec2i(10, 8)));
}

TEST(DirectionalBlurPlan, AsksForTheSameRectangleOfImageAndDirection) {
    const SharedFilter filter = Filter::makeSharedFilter(new DirectionalBlurCPU(false));
    LogCapture log;
    std::vector<ImagePyramidPtr> nine(
        9, pyramidOf(toImage<im::PfRGB8>(pattern<im::PfRGB8>(8, 8), 8), 0));
    EXPECT_FALSE(filter->writeLock()->createResultImagePyramid(nine));
    EXPECT_GE(log.count("sources.size() == 2 * multiScaleLevels"), 1);
}

// Without motion, or without a radius, every pixel comes back as it was, the fourth sample
// included; one-channel images touch only their own sample.
template <RawPixelFormat PF>
void expectIdentity(float stored, float radius) {
    const Flat<PF> input = pattern<PF>(45, 37);
    BlurSetup setup;
    setup.radius = radius;
    const Flat<PF> output = blur<PF>(input, constantDirection(45, 37, stored, stored), setup);
    for (size_t i = 0; i < input.samples.size(); ++i) {
        ASSERT_EQ(output.samples[i], input.samples[i]) << std::hex << PF << std::dec << " " << i;
    }
}

TEST(DirectionalBlur, LeavesStillPixelsAsTheyWere) {
    for (const auto& [stored, radius] :
         {std::pair<float, float>{0.49803922f, 300.0f}, {1.0f, 0.0f}}) {
        expectIdentity<im::PfRGB8>(stored, radius);
        expectIdentity<im::PfRGB16>(stored, radius);
        expectIdentity<im::PfRGBA8>(stored, radius);
        expectIdentity<im::PfRGBA16>(stored, radius);
        expectIdentity<im::PfBGRA8>(stored, radius);
        expectIdentity<im::PfR8>(stored, radius);
        expectIdentity<im::PfR16>(stored, radius);
    }
}

// The sub-level 0 cascade in double: every pass averages the pixel and its two bilinear taps
// at plus and minus the pass's step, over an image padded with its edge pixels.
std::vector<double> referenceCascade(const Flat<im::PfRGB16>& input, int c, double cx, double cy,
                                     const LevelPlan& plan) {
    const int pad = 40;
    const int w = input.width + 2 * pad;
    const int h = input.height + 2 * pad;
    std::vector<double> a(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - pad, 0, input.width - 1);
            const int sy = std::clamp(y - pad, 0, input.height - 1);
            const double u = input.at(sx, sy, c) / 65535.0;
            a[size_t(y) * w + x] = u * u;
        }
    }
    const auto at = [&](const std::vector<double>& img, double u, double v) {
        const double iu = std::floor(u - 0.5);
        const double iv = std::floor(v - 0.5);
        const double fu = u - 0.5 - iu;
        const double fv = v - 0.5 - iv;
        const auto p = [&](double x, double y) { return img[size_t(y) * w + size_t(x)]; };
        return (1 - fv) * ((1 - fu) * p(iu, iv) + fu * p(iu + 1, iv)) +
               fv * ((1 - fu) * p(iu, iv + 1) + fu * p(iu + 1, iv + 1));
    };
    double power = 1;
    for (int k = 0; k < plan.s; ++k) {
        const double sx = cx * power / double(plan.r);
        const double sy = cy * power / double(plan.r);
        std::vector<double> b = a;
        for (int y = 8; y < h - 8; ++y) {
            for (int x = 8; x < w - 8; ++x) {
                const double X = x + 0.5;
                const double Y = y + 0.5;
                b[size_t(y) * w + x] =
                    (at(a, X, Y) + at(a, X + sx, Y + sy) + at(a, X - sx, Y - sy)) / 3;
            }
        }
        a.swap(b);
        power *= 3;
    }
    std::vector<double> result(size_t(input.width) * input.height);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            result[size_t(y) * input.width + x] =
                std::sqrt(std::clamp(a[size_t(y + pad) * w + x + pad], 0.0, 1.0));
        }
    }
    return result;
}

// Short blurs come from the finest sub-level alone: the cascade of passes, edges included.
TEST(DirectionalBlur, ShortBlursFollowTheCascadeInDouble) {
    const Flat<im::PfRGB16> input = pattern<im::PfRGB16>(96, 28);  // a diagonal of 100
    for (const auto& [x, y] :
         {std::pair<float, float>{1.0f, 0.49803922f}, {0.2f, 0.9f}, {0.0f, 0.0f}}) {
        BlurSetup setup;
        setup.radius = 100.0f;
        const Flat<im::PfRGB16> output =
            blur<im::PfRGB16>(input, constantDirection(96, 28, x, y), setup);
        const LevelPlan plan = computeLevelPlan(100.0f, 96.0f, 28.0f, 0, Recti(0, 0, 96, 28));
        const double length = 6.0;
        const double dx =
            std::clamp((double(x) - 127.0 / 255) * 255.0 / 128, -25.0 / length, 25.0 / length) *
            length;
        const double dy =
            std::clamp((double(y) - 127.0 / 255) * 255.0 / 128, -25.0 / length, 25.0 / length) *
            length;
        for (int c = 0; c < 3; ++c) {
            const std::vector<double> want = referenceCascade(input, c, dx, dy, plan);
            for (int j = 0; j < 28; ++j) {
                for (int i = 0; i < 96; ++i) {
                    ASSERT_NEAR(output.at(i, j, c) / 65535.0, want[size_t(j) * 96 + i], 2.0 / 65535)
                        << i << "," << j << " channel " << c << " direction " << x << "," << y;
                }
            }
        }
    }
}

// Long blurs read every sub-level: results do not depend on the tile size (multiples of 16 or
// not), the thread count or the vector path, and a pyramid that stops early is continued by
// true halvings.
TEST(DirectionalBlur, GivesTheSameBitsOverTilesThreadsAndPaths) {
    const Flat<im::PfRGBA16> input = pattern<im::PfRGBA16>(160, 96);
    Flat<im::PfRGB32F> direction(160, 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            direction.at(x, y, 0) = float(x) / 159.0f;
            direction.at(x, y, 1) = 1.0f - float(y) / 95.0f * 0.7f;
            direction.at(x, y, 2) = 0.0f;
        }
    }
    BlurSetup setup;
    setup.radius = 450.0f;
    setup.tile = 64;
    const Flat<im::PfRGBA16> reference = blur<im::PfRGBA16>(input, direction, setup);
    for (int tile : {16, 24, 37, 200}) {
        setup.tile = tile;
        EXPECT_EQ(difference(blur<im::PfRGBA16>(input, direction, setup), reference), "same")
            << tile;
    }
    setup.tile = 64;
    lumo::testkit::usePool(1);
    EXPECT_EQ(difference(blur<im::PfRGBA16>(input, direction, setup), reference), "same");
    lumo::testkit::usePool(4);
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(0);
    EXPECT_EQ(difference(blur<im::PfRGBA16>(input, direction, setup), reference), "same");
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1);
    // A one-level pyramid gets its coarse sub-levels by halving, as the full pyramid has them.
    setup.imageLevels = 1;
    const Flat<im::PfRGBA16> single = blur<im::PfRGBA16>(input, direction, setup);
    for (size_t i = 0; i < single.samples.size(); ++i) {
        ASSERT_NEAR(single.samples[i], reference.samples[i], 2) << i;
    }
}

// Stored values outside the parameters' and the directions' ranges act as the nearest value
// inside them; NaN samples count as 0.
TEST(DirectionalBlur, LimitsWhatItIsGivenToItsRanges) {
    const Flat<im::PfRGB16> input = pattern<im::PfRGB16>(70, 50);
    BlurSetup setup;
    setup.radius = 500.0f;
    const Flat<im::PfRGB16> limited =
        blur<im::PfRGB16>(input, constantDirection(70, 50, 1.0f, 0.0f), setup);
    setup.radius = 1.0e7f;
    EXPECT_EQ(blur<im::PfRGB16>(input, constantDirection(70, 50, 9.0f, -4.0f), setup).samples,
              limited.samples);
    EXPECT_EQ(
        blur<im::PfRGB16>(
            input, constantDirection(70, 50, 1.0f, std::numeric_limits<float>::quiet_NaN()), setup)
            .samples,
        limited.samples);

    Flat<im::PfRGB32F> floats = pattern<im::PfRGB32F>(20, 20);
    floats.at(3, 3, 0) = std::numeric_limits<float>::quiet_NaN();
    floats.at(4, 3, 1) = 3.0f;
    floats.at(5, 3, 2) = -0.25f;
    setup.radius = 0.0f;
    const Flat<im::PfRGB32F> still =
        blur<im::PfRGB32F>(floats, constantDirection(20, 20, 1.0f, 1.0f), setup);
    EXPECT_EQ(still.at(3, 3, 0), 0.0f);
    EXPECT_EQ(still.at(4, 3, 1), 1.0f);
    EXPECT_FLOAT_EQ(still.at(5, 3, 2), 0.25f);
    setup.radius = 200.0f;
    for (float v :
         blur<im::PfRGB32F>(floats, constantDirection(20, 20, 1.0f, 1.0f), setup).samples) {
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

// The largest "radius" whose blur length over a level of `size` is at most `length`.
float radiusForLength(float length, const Vec2i& size) {
    float radius = length / (0.0006f * std::hypot(float(size.x), float(size.y))) * 1.001f;
    while (directionalBlurLength(radius, float(size.x), float(size.y)) > length) {
        radius = std::nextafter(radius, 0.0f);
    }
    return radius;
}

// What a constant horizontal field blurs to: the mean of the squared samples over the 2L + 1
// pixels of the row centred on each pixel, edges repeated, square-rooted.
std::vector<double> boxOfSquares(const Flat<im::PfRGB16>& input, int c, int length) {
    cv::Mat squares(input.height, input.width, CV_64F);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            const double v = input.at(x, y, c) / 65535.0;
            squares.at<double>(y, x) = v * v;
        }
    }
    cv::Mat box;
    cv::blur(squares, box, cv::Size(2 * length + 1, 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    std::vector<double> out;
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            out.push_back(std::sqrt(box.at<double>(y, x)));
        }
    }
    return out;
}

struct BoxError {
    double mean = 0;
    double largest = 0;
};

// The blur of `input` along +x over `length` pixels against the box of squares, at the pixels
// at least `length` + 2 columns from the left and right edges.
BoxError horizontalBlurError(const Flat<im::PfRGB16>& input, int length) {
    const Vec2i size(input.width, input.height);
    BlurSetup setup;
    setup.radius = radiusForLength(float(length), size);
    setup.tile = 64;
    const Flat<im::PfRGB16> output =
        blur<im::PfRGB16>(input, constantDirection(size.x, size.y, 1.0f, 0.49803922f), setup);
    BoxError error;
    int64_t count = 0;
    for (int c = 0; c < 3; ++c) {
        const std::vector<double> want = boxOfSquares(input, c, length);
        for (int y = 0; y < size.y; ++y) {
            for (int x = length + 2; x < size.x - length - 2; ++x) {
                const double e =
                    std::fabs(output.at(x, y, c) / 65535.0 - want[size_t(y) * size.x + x]);
                error.mean += e;
                error.largest = std::max(error.largest, e);
                ++count;
            }
        }
    }
    error.mean /= double(count);
    return error;
}

// Rows of slow waves: detail several times coarser than the fine pattern's.
Flat<im::PfRGB16> slowWaves(int w, int h) {
    Flat<im::PfRGB16> image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double v = 0.5 + 0.4 * std::sin(0.045 * x * (c + 1) + 0.1 * y);
                image.at(x, y, c) = uint16_t(v * 65535 + 0.5);
            }
        }
    }
    return image;
}

// Lengths whose three-tap cascade steps by exactly one pixel (1 = 3 taps, 4 = 9 on the finest
// level) are a box of 2L + 1 pixels, read from the finest level alone up to a length of 10.
// Longer blurs blend coarser levels, halved before they are squared, so fine detail loses
// contrast there: their error against the box is measured and printed.
TEST(DirectionalBlurQuality, AWholePixelStepIsABoxOfSquares) {
    const Flat<im::PfRGB16> fine = pattern<im::PfRGB16>(400, 60);
    for (int length : {1, 4}) {
        const BoxError error = horizontalBlurError(fine, length);
        EXPECT_LE(error.largest, 1.0 / 255) << length;
    }
    const Flat<im::PfRGB16> slow = slowWaves(400, 60);
    for (const auto& [name, input] :
         {std::pair<const char*, const Flat<im::PfRGB16>*>{"fine pattern", &fine},
          {"slow waves", &slow}}) {
        for (int length : {1, 4, 13, 40, 100, 150}) {
            const BoxError error = horizontalBlurError(*input, length);
            std::printf(
                "directional blur of the %s over %d pixels against the box of squares: "
                "mean error %.5f (%.2f 8-bit steps), largest %.5f (%.2f 8-bit steps)\n",
                name, length, error.mean, error.mean * 255, error.largest, error.largest * 255);
        }
    }
}

}  // namespace directionalblurtest
