/*
 * Checks the CPU crop and rotate filter and the functions that validate, widen and size its
 * rectangle. Rectangles are given in pixels from the image centre. cropped builds the filter and
 * its result image, and readAll fetches that image as one block of pixels. The results are
 * compared with exact copies of the input, with a bilinear model in double precision, or with
 * single values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "filtering/ComputeImage.h"
#include "filters/CropAndRotateFilter.h"
#include "filters/testing/Samples.h"

namespace croprotatetest {

using lumo::filtering::CropAndRotateError;
using lumo::filtering::CropRect;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::randomFlat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::math::Vec2i;
namespace im = lumo::imaging;
using Vec2d = lumo::math::GenVec<double, 2>;

CropRect rect(double x0, double y0, double x1, double y1) {
    return CropRect(Vec2d(x0, y0), Vec2d(x1, y1));
}

// Every pixel of an image (a sub-image too) in the format PF.
template <im::RawPixelFormat PF>
Flat<PF> readAll(const lumo::util::SharedPtr<im::Image>& image) {
    Flat<PF> flat(image->size().x, image->size().y);
    // One tile is requested for the full size of the image, so the loops can index it from 0, 0
    // whatever tiles the image itself has. PF must be the format the image stores.
    const auto tile =
        image->createTileFromRegion(lumo::math::Recti(image->size()), false, im::HandleCallback());
    const auto data = tile->template getStorage<im::RawImageStorage>()->template getData<PF>();
    for (int y = 0; y < flat.height; ++y) {
        for (int x = 0; x < flat.width; ++x) {
            for (int k = 0; k < lumo::filtering::kit::kChannels<PF>; ++k) {
                flat.at(x, y, k) = data->pixel(x, y)[k];
            }
        }
    }
    return flat;
}

// The CPU half's result.
template <im::RawPixelFormat PF>
Flat<PF> cropped(const Flat<PF>& input, const CropRect& r, double angle, int tile,
                 bool fastCrop = false) {
    const auto filter = lumo::filtering::Filter::makeSharedFilter(
        new lumo::filtering::CropAndRotateFilterCPU(r, true, fastCrop, angle));
    return readAll<PF>(filter->unsafeGet()->createResultImage({toImage(input, tile)}));
}

// The sampling in double precision: bilinear weights over taps mirrored into the image.
double referenceAt(const Flat<im::PfR32F>& in, double angle, const CropRect& r, int i, int j) {
    // The output pixel's offset from the centre is rotated and then moved by half the input size.
    // At angle 0 in a 40-pixel-wide image, an offset of -20 is exactly column 0.
    const double c = std::cos(angle), s = std::sin(angle);
    const double u = r.mins.x + i, v = r.mins.y + j;
    const double x = c * u + s * v + in.width / 2.0;
    const double y = -s * u + c * v + in.height / 2.0;
    auto fold = [](int64_t p, int64_t n) {
        // Mirrors with a period of 2 * n and repeats the edge pixel. For n = 4, -1 becomes 0 and 5
        // becomes 2. Adding 2 * n is needed because % gives a negative remainder for a negative p.
        int64_t m = ((p % (2 * n)) + 2 * n) % (2 * n);
        return m < n ? m : 2 * n - 1 - m;
    };
    const double X = std::floor(x), Y = std::floor(y);
    const double fx = x - X, fy = y - Y;
    auto at = [&](double px, double py) {
        return double(
            in.at(int(fold(int64_t(px), in.width)), int(fold(int64_t(py), in.height)), 0));
    };
    // The four weights add up to 1. On a whole pixel fx and fy are 0 and only the first tap
    // counts.
    return (1 - fx) * (1 - fy) * at(X, Y) + fx * (1 - fy) * at(X + 1, Y) +
           (1 - fx) * fy * at(X, Y + 1) + fx * fy * at(X + 1, Y + 1);
}

}  // namespace croprotatetest

using namespace croprotatetest;

TEST(CropAndRotateTest, ValidityAndWideningOfTheRectangle) {
    const Vec2i size(100, 80);
    // Corner pixel centres up to 1.1 pixels outside the source's are accepted.
    EXPECT_TRUE(lumo::filtering::validateCropAndRotate(size, rect(-51.05, -40, 50, 40), 0));
    // The source's left edge is at -50, so -51.2 lies 1.2 pixels outside, while -51.05 above is
    // still within the limit. The lines below refuse empty, reversed, vanishingly thin and NaN
    // widths.
    EXPECT_FALSE(lumo::filtering::validateCropAndRotate(size, rect(-51.2, -40, 50, 40), 0));
    EXPECT_FALSE(lumo::filtering::validateCropAndRotate(size, rect(5, 0, 5, 10), 0));
    EXPECT_FALSE(lumo::filtering::validateCropAndRotate(size, rect(5, 0, 4, 10), 0));
    EXPECT_FALSE(lumo::filtering::validateCropAndRotate(size, rect(0, 0, 1e-17, 10), 0));
    EXPECT_FALSE(lumo::filtering::validateCropAndRotate(size, rect(0, 0, NAN, 10), 0));

    // A width of 0.4 is widened to one pixel by moving the left side. The next rectangle already
    // starts at the image's left edge, so its right side moves instead, to -49.
    const CropRect left = lumo::filtering::ensureMinimumCropSize(size, rect(0, 0, 0.4, 5), 0);
    EXPECT_DOUBLE_EQ(left.mins.x, -0.6);
    EXPECT_DOUBLE_EQ(left.maxs.x, 0.4);
    const CropRect right = lumo::filtering::ensureMinimumCropSize(size, rect(-50, 0, -49.6, 5), 0);
    EXPECT_DOUBLE_EQ(right.mins.x, -50);
    EXPECT_DOUBLE_EQ(right.maxs.x, -49.0);
    EXPECT_EQ(lumo::filtering::cropOutputSize(rect(0, 0, 0.4, 0.2)), Vec2i(1, 1));
    EXPECT_TRUE(lumo::filtering::isValidRelativeCrop(size, rect(0.1, 0.1, 0.9, 0.9), 0.05));

    struct Case {
        Vec2i image;
        int tile;
    };
    // At 256 pixels the first two images need 10 * 10 = 100 and 10 * 12 = 120 tiles and keep that
    // size. 2816 pixels need 11 * 11 = 121, and the tile side doubles. An empty image keeps the
    // starting size.
    const Case tiles[] = {{{2560, 2560}, 256},
                          {{2560, 3072}, 256},
                          {{2816, 2816}, 512},
                          {{4000, 4000}, 512},
                          {{0, 100}, 256}};
    for (const Case& c : tiles) {
        EXPECT_EQ(lumo::filtering::adaptiveTileSize(c.image, Vec2i(256, 256), 100, 20),
                  Vec2i(c.tile, c.tile));
    }
}

TEST(CropAndRotateTest, AWholeImageAtAngleZeroIsTheInputItself) {
    const auto input = toImage(randomFlat<im::PfRGB8>(40, 30, 1), 16);
    // The sides of 40.5 and 30.9 count as 40 and 30 whole pixels, the size of the input. The
    // rectangle's offset from the centre plays no part here.
    const auto filter = lumo::filtering::Filter::makeSharedFilter(
        new lumo::filtering::CropAndRotateFilterCPU(rect(3, 7, 43.5, 37.9), true, false, 0));
    // The pointers are compared, so a copy with equal pixels would fail.
    EXPECT_EQ(filter->unsafeGet()->createResultImage({input}).get(), input.get());
}

namespace {

template <im::RawPixelFormat PF>
void expectWholePixelCrop() {
    const Flat<PF> input = randomFlat<PF>(120, 90, 3);
    for (bool fast : {false, true}) {
        // The centre is at 60, 45, so the crop starts at pixel 10, 20 and covers 100 by 50. Every
        // sample falls on a whole pixel, so the normal and the fast path must both copy it
        // unchanged.
        const Flat<PF> out =
            cropped(input, rect(-60 + 10, -45 + 20, -60 + 110, -45 + 70), 0, 32, fast);
        ASSERT_EQ(out.width, 100);
        ASSERT_EQ(out.height, 50);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 100; ++x) {
                for (int k = 0; k < lumo::filtering::kit::kChannels<PF>; ++k) {
                    // Comparing bytes is stricter than == for the float formats, where 0 equals
                    // -0, and it lets a NaN match itself.
                    ASSERT_EQ(std::memcmp(&out.at(x, y, k), &input.at(x + 10, y + 20, k),
                                          sizeof(out.at(x, y, k))),
                              0)
                        << std::hex << PF << std::dec << " at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace

TEST(CropAndRotateTest, WholePixelPositionsCopyEveryFormatExactly) {
    expectWholePixelCrop<im::PfR8>();
    expectWholePixelCrop<im::PfR16>();
    expectWholePixelCrop<im::PfR16F>();
    expectWholePixelCrop<im::PfR32F>();
    expectWholePixelCrop<im::PfRGB8>();
    expectWholePixelCrop<im::PfRGB16>();
    expectWholePixelCrop<im::PfRGB16F>();
    expectWholePixelCrop<im::PfRGB32F>();
    expectWholePixelCrop<im::PfRGBA8>();
    expectWholePixelCrop<im::PfRGBA16>();
    expectWholePixelCrop<im::PfRGBA16F>();
    expectWholePixelCrop<im::PfRGBA32F>();
    expectWholePixelCrop<im::PfBGRA8>();
}

TEST(CropAndRotateTest, RotatedCropsFollowTheReferenceWhateverTheTiling) {
    Flat<im::PfR32F> input(97, 73);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            // The term 0.01 * x adds a slope to the waves, so columns one period apart still
            // differ.
            input.at(x, y, 0) = float(std::sin(0.21 * x) * std::cos(0.13 * y) + 0.01 * x);
        }
    }
    struct Case {
        double angle;
        CropRect r;
    };
    // The last case reaches a pixel past the left and top edges, where taps mirror.
    const Case cases[] = {{0.3, rect(-30, -20, 31.5, 22.25)},
                          {-1.2, rect(-25, -25, 25, 25)},
                          {M_PI / 2, rect(-30, -40, 30, 40)},
                          {0.0, rect(-49.5, -37.5, 40, 30)}};
    for (const Case& c : cases) {
        const Flat<im::PfR32F> a = cropped(input, c.r, c.angle, 16);
        const Flat<im::PfR32F> b = cropped(input, c.r, c.angle, 64);
        // The tile size of the input must not change even the last bit, so the two results are
        // compared for equality. Only the comparison with the double precision model gets a
        // tolerance.
        EXPECT_EQ(a.samples, b.samples) << c.angle;
        for (int j = 0; j < a.height; ++j) {
            for (int i = 0; i < a.width; ++i) {
                ASSERT_NEAR(a.at(i, j, 0), referenceAt(input, c.angle, c.r, i, j), 2e-5)
                    << "angle " << c.angle << " at " << i << "," << j;
            }
        }
    }
}

TEST(CropAndRotateTest, SamplesAreRoundedAndClampedPerFormat) {
    Flat<im::PfR8> input(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            input.at(x, y, 0) = uint8_t(x == 0 ? 0 : 255);
        }
    }
    // Half-way between columns 0 and 1: 127.5 rounds half up.
    const Flat<im::PfR8> out = cropped(input, rect(-1.5, -2, 0.5, 0), 0, 4);
    EXPECT_EQ(out.at(0, 0, 0), 128);
    EXPECT_EQ(out.at(1, 0, 0), 255);
}

TEST(CropAndRotateTest, InvalidRectanglesAreRefusedWhenTheImageIsMade) {
    const auto input = toImage(randomFlat<im::PfRGB16>(50, 40, 2), 16);
    // The first rectangle runs past the right edge at 25, the second has its sides swapped, and
    // the third is wider than an int can count.
    for (const CropRect& bad : {rect(-25, -20, 40, 20), rect(10, 0, 5, 10), rect(-1e12, 0, 0, 5)}) {
        // Creating the filter with a bad rectangle must not throw, so it stays outside the
        // EXPECT_THROW. The refusal comes with createResultImage.
        const auto filter = lumo::filtering::createCropAndRotateFilter(bad, true, false, 0.1);
        EXPECT_THROW(filter->unsafeGet()->createResultImage({input}), CropAndRotateError)
            << bad.mins.x << "," << bad.maxs.x;
    }
}

TEST(CropAndRotateTest, FastCropTakesTheRoundedWholePixels) {
    const Flat<im::PfRGB8> input = randomFlat<im::PfRGB8>(40, 30, 5);
    // The crop starts at column 3.4 and row 2, and the fast path rounds this to 3, 2. The width of
    // 10.6 gives 10 pixels, so the last one is input pixel 12, 11. Bilinear sampling would have
    // mixed columns 3 and 4.
    const Flat<im::PfRGB8> out =
        cropped(input, rect(-20 + 3.4, -15 + 2, -20 + 14, -15 + 12), 0, 8, true);
    ASSERT_EQ(out.width, 10);
    ASSERT_EQ(out.height, 10);
    EXPECT_EQ(out.at(0, 0, 1), input.at(3, 2, 1));
    EXPECT_EQ(out.at(9, 9, 2), input.at(12, 11, 2));
}
