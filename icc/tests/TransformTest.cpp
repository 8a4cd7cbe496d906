/*
 * Tests Transform::apply(), which runs the pixels of a rectangle through a ColorCube, against a
 * plain per-pixel lookup written here. checkFormat() fills images with repeatable random samples,
 * converts them and hands both to expectConverted(), which recomputes each pixel with
 * cube.interpolate() and the toUnit() and fromUnit() scalings. Two further tests use fixed values:
 * a constant cube for rounding and fourth-sample bits, and bad rectangles for the error path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>

#include "common/libs/stdlib/util/Exception.h"
#include "icc/CreateColorCube.h"
#include "icc/Transform.h"

namespace lumo {
namespace icc {
namespace {

using Vec3f = math::Vec3f;
using Vec3i = math::GenVec<int, 3>;
using math::Recti;
using math::Vec2i;

// Built on the first call and then shared; the static keeps the returned reference valid for later
// tests.
const ColorCube& testCube() {
    static const std::unique_ptr<ColorCube> cube =
        createColorCube(ColorProfile::standard(kSRGB),
                        ColorProfile::standard(kProPhotoRGBCompatible), Vec3i(17, 17, 17));
    return *cube;
}

template <typename T>
float toUnit(T v) {
    if constexpr (std::is_floating_point<T>::value) {
        return v;
    } else {
        return float(v) / float(std::numeric_limits<T>::max());
    }
}

// Integers are rounded by adding 0.5 before the truncating cast: 0.5 becomes 0.5 * 255 + 0.5 = 128
// for 8 bits. For integer types the input must lie in 0..1, as nothing is clamped here; floats
// pass unchanged.
template <typename T>
T fromUnit(float v) {
    if constexpr (std::is_floating_point<T>::value) {
        return v;
    } else {
        return T(v * float(std::numeric_limits<T>::max()) + 0.5f);
    }
}

template <typename T, int N>
typename Transform::Image<T, N> randomImage(int width, int height, std::mt19937& random) {
    auto image = imaging::ImageData<T, N>::create(width, height);
    for (int y = 0; y < height; ++y) {
        T* row = image->line(y);
        for (int x = 0; x < width * N; ++x) {
            if constexpr (std::is_floating_point<T>::value) {
                // The cast to int comes before the subtraction because the generator's result is
                // unsigned, and 100 - 200 would wrap instead of giving -0.1.
                row[x] = T(int(random() % 1400) - 200) / T(1000);  // -0.2 .. 1.2
            } else {
                row[x] = T(random());
            }
        }
    }
    return image;
}

// The scalar rule: look every pixel up, round integers, copy the fourth sample's bits.
template <typename T, int N>
void expectConverted(const ColorCube& cube, const Transform::Image<T, N>& in, const Recti& inRect,
                     const Transform::Image<T, N>& out, const Recti& outRect) {
    for (int y = 0; y < inRect.height(); ++y) {
        const T* src = in->line(inRect.mins.y + y) + inRect.mins.x * N;
        const T* dst = out->line(outRect.mins.y + y) + outRect.mins.x * N;
        for (int x = 0; x < inRect.width(); ++x, src += N, dst += N) {
            Vec3f v;
            cube.interpolate(v, Vec3f(toUnit(src[0]), toUnit(src[1]), toUnit(src[2])));
            for (int c = 0; c < 3; ++c) {
                // Exact equality, with no tolerance even for floats. A failed ASSERT leaves only
                // this helper, so checkFormat() goes on to its next case.
                ASSERT_EQ(dst[c], fromUnit<T>(v[c])) << "pixel " << x << ", " << y;
            }
            if (N == 4) {
                ASSERT_EQ(std::memcmp(&dst[3], &src[3], sizeof(T)), 0);
            }
        }
    }
}

template <typename T, int N>
void checkFormat() {
    std::mt19937 random(11 * sizeof(T) + N);
    struct Case {
        Vec2i size;
        Recti in;
        Vec2i outOffset;
    };
    // One pixel, a whole image, a single row of 33 pixels (x from 3 to 36) written 3 to the left
    // and 4 down, and a rectangle of zero width.
    const Case cases[] = {
        {Vec2i(1, 1), Recti(Vec2i(0, 0), Vec2i(1, 1)), Vec2i(0, 0)},
        {Vec2i(37, 5), Recti(Vec2i(0, 0), Vec2i(37, 5)), Vec2i(0, 0)},
        {Vec2i(40, 9), Recti(Vec2i(3, 2), Vec2i(36, 3)), Vec2i(-3, 4)},
        {Vec2i(20, 20), Recti(Vec2i(5, 5), Vec2i(5, 20)), Vec2i(0, 0)},
    };
    for (const Case& c : cases) {
        const auto in = randomImage<T, N>(c.size.x, c.size.y, random);
        // Random output content makes a pixel that apply() skips show up as a mismatch.
        const auto out = randomImage<T, N>(c.size.x, c.size.y, random);
        const Recti outRect = c.in + c.outOffset;
        Transform::apply(testCube(), c.in, in, outRect, out);
        expectConverted<T, N>(testCube(), in, c.in, out, outRect);
    }
}

TEST(Transform, EveryFormatMatchesTheScalarLookup) {
    checkFormat<uint8_t, 3>();
    checkFormat<uint8_t, 4>();
    checkFormat<uint16_t, 3>();
    checkFormat<uint16_t, 4>();
    checkFormat<float, 3>();
    checkFormat<float, 4>();
}

TEST(Transform, WritesRoundedSamplesAndKeepsAlphaBits) {
    ColorCube cube(Vec3i(2, 2, 2));
    for (int n = 0; n < 8; ++n) {
        // All eight corners hold the same colour, so any position inside the cube interpolates to
        // (1, 0.5, 0) and the expected samples do not depend on the source colour.
        cube.entry(n >> 2, (n >> 1) & 1, n & 1) = Vec3f(1.0f, 0.5f, 0.0f);
    }
    const Recti one(Vec2i(1, 1));
    auto in8 = imaging::ImageData<uint8_t, 4>::create(1, 1);
    auto out8 = imaging::ImageData<uint8_t, 4>::create(1, 1);
    std::memset(in8->line(0), 77, 4);
    Transform::apply(cube, one, in8, one, out8);
    EXPECT_EQ(out8->line(0)[0], 255);
    EXPECT_EQ(out8->line(0)[1], 128);
    EXPECT_EQ(out8->line(0)[2], 0);
    EXPECT_EQ(out8->line(0)[3], 77);
    auto in16 = imaging::ImageData<uint16_t, 3>::create(1, 1);
    auto out16 = imaging::ImageData<uint16_t, 3>::create(1, 1);
    Transform::apply(cube, one, in16, one, out16);
    EXPECT_EQ(out16->line(0)[0], 65535);
    EXPECT_EQ(out16->line(0)[1], 32768);
    auto inF = imaging::ImageData<float, 4>::create(1, 1);
    auto outF = imaging::ImageData<float, 4>::create(1, 1);
    const uint32_t payload = 0x7FC01234;  // a NaN with a payload
    std::memcpy(&inF->line(0)[3], &payload, 4);
    // A NaN colour must still give a valid lookup: if it reached the interpolation weights the
    // result would be NaN, which never equals 1.0.
    inF->line(0)[0] = std::numeric_limits<float>::quiet_NaN();
    Transform::apply(cube, one, inF, one, outF);
    EXPECT_EQ(std::memcmp(&outF->line(0)[3], &payload, 4), 0);
    EXPECT_EQ(outF->line(0)[0], 1.0f);
}

TEST(Transform, MismatchedOrOutsideRectanglesThrowAndWriteNothing) {
    auto in = imaging::ImageData<uint8_t, 3>::create(16, 16);
    auto out = imaging::ImageData<uint8_t, 3>::create(16, 16);
    std::memset(out->line(0), 9, out->stride() * 16);
    struct Case {
        Recti in;
        Recti out;
        const char* printed;
    };
    // Each case breaks one condition: heights 10 and 11, widths 10 and 11, an input reaching x = 8
    // + 10 = 18 in a 16 wide image, and an output starting at y = -1.
    const Case cases[] = {
        {Recti(0, 0, 10, 10), Recti(0, 0, 10, 11),
         "Check failed: input_rect.height() == output_rect.height() "},
        {Recti(0, 0, 10, 10), Recti(0, 0, 11, 10),
         "Check failed: input_rect.width() == output_rect.width() "},
        {Recti(8, 0, 10, 10), Recti(0, 0, 10, 10), "Check failed: math::Recti"},
        {Recti(0, 0, 10, 10), Recti(0, -1, 10, 10), "Check failed: math::Recti"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        EXPECT_THROW(Transform::apply(testCube(), c.in, in, c.out, out), Exception);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }
    EXPECT_EQ(out->line(0)[0], 9);
    // Empty rectangles of equal size are valid input, not an error.
    EXPECT_NO_THROW(Transform::apply(testCube(), Recti(), in, Recti(), out));
}

}  // namespace
}  // namespace icc
}  // namespace lumo
