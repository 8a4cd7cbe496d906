#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "common/libs/stdlib/util/Exception.h"
#include "icc/ColorCube.h"
#include "icc/TransformEngine.h"
#include "icc/tests/LcmsProfiles.h"

namespace lumo {
namespace icc {
namespace {

using Vec3f = ColorCube::Vec3f;
using Vec3i = ColorCube::Vec3i;

// The stored values are linear in the coordinates, so interpolation must return the input itself,
// apart from rounding. Every size has to be at least 2, or the division is 0 / 0. With 5 points, i
// = 1 holds 0.25.
ColorCube identityCube(const Vec3i& size) {
    ColorCube cube(size);
    for (int i = 0; i < size[0]; ++i) {
        for (int j = 0; j < size[1]; ++j) {
            for (int k = 0; k < size[2]; ++k) {
                cube.entry(i, j, k) =
                    Vec3f(float(i) / float(size[0] - 1), float(j) / float(size[1] - 1),
                          float(k) / float(size[2] - 1));
            }
        }
    }
    return cube;
}

// The action has to catch its own exceptions, as EXPECT_THROW does, because the capture ends only
// after it returns.
std::string printedBy(const std::function<void()>& action) {
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

TEST(ColorCube, LookupInterpolatesAndClamps) {
    // Three different sizes make a mix-up of axes show in the result.
    const ColorCube cube = identityCube(Vec3i(5, 3, 9));
    const Vec3f inside = cube.lookup(Vec3f(0.3f, 0.71f, 0.05f));
    EXPECT_NEAR(inside[0], 0.3f, 1e-6f);
    EXPECT_NEAR(inside[1], 0.71f, 1e-6f);
    EXPECT_NEAR(inside[2], 0.05f, 1e-6f);
    const Vec3f outside = cube.lookup(Vec3f(-0.5f, 2.0f, 1.0f));
    EXPECT_EQ(outside[0], 0.0f);
    EXPECT_EQ(outside[1], 1.0f);
    EXPECT_EQ(outside[2], 1.0f);
    // A NaN coordinate counts as 0 and leaves the other axes alone.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec3f fromNan = cube.lookup(Vec3f(nan, 0.5f, nan));
    EXPECT_EQ(fromNan[0], 0.0f);
    EXPECT_NEAR(fromNan[1], 0.5f, 1e-6f);
    EXPECT_EQ(fromNan[2], 0.0f);

    ColorCube two(Vec3i(2, 2, 2));
    float sum = 0;
    for (int n = 0; n < 8; ++n) {
        // The bits of n choose the corner, so the eight corners hold 0 to 7. At the centre each
        // weighs 1/8, which gives 28 / 8 = 3.5.
        two.entry(n >> 2, (n >> 1) & 1, n & 1) = Vec3f(float(n), 0.0f, 0.0f);
        sum += float(n);
    }
    EXPECT_FLOAT_EQ(two.lookup(Vec3f(0.5f, 0.5f, 0.5f))[0], sum / 8);
}

TEST(ColorCube, SizesOutsideTwoTo256Throw) {
    for (const Vec3i& size : {Vec3i(1, 2, 2), Vec3i(2, 0, 2), Vec3i(2, 2, 257)}) {
        // The braces matter: as a statement, ColorCube(size) would declare a new variable called
        // size instead of building a cube from it.
        const std::string printed = printedBy([&] { EXPECT_THROW(ColorCube{size}, Exception); });
        EXPECT_NE(printed.find("FATAL: Check failed: size[0]"), std::string::npos) << printed;
    }
}

TEST(ColorCube, CreatedCubeFollowsTheEngine) {
    const ColorProfile::Ptr srgb = ColorProfile::standard(kSRGB);
    const ColorProfile::Ptr prophoto = ColorProfile::standard(kProPhotoRGBCompatible);
    const std::unique_ptr<ColorCube> cube = createColorCube(srgb, prophoto, Vec3i(33, 33, 33));
    ASSERT_TRUE(cube);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> points(3 * 200);
    for (float& p : points) {
        p = unit(random);
    }
    // transformPixels overwrites both of its arrays, so it gets a copy and points keeps the inputs
    // for the lookups below.
    std::vector<float> source = points;
    std::vector<float> other(points.size());
    const float* exact = transformPixels(srgb->parsed(), prophoto->parsed(), source.data(),
                                         other.data(), points.size());
    ASSERT_TRUE(exact);
    float worst = 0;
    for (size_t n = 0; n < points.size(); n += 3) {
        const Vec3f looked = cube->lookup(Vec3f(points[n], points[n + 1], points[n + 2]));
        for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::fabs(looked[c] - exact[n + c]));
        }
    }
    // The tolerance leaves room for the interpolation error between lattice points, which lie 1/32
    // apart.
    EXPECT_LT(worst, 0.01f);
    // Lattice points are the engine's own results.
    const Vec3f corner = cube->entry(32, 0, 16);
    // An index divided by 32 gives the coordinate: 32, 0 and 16 become 1, 0 and 0.5, all exact in
    // a float, so the results can be compared for equality.
    float lattice[3] = {1.0f, 0.0f, 0.5f};
    float out[3];
    const float* at = transformPixels(srgb->parsed(), prophoto->parsed(), lattice, out, 3);
    EXPECT_EQ(corner[0], at[0]);
    EXPECT_EQ(corner[2], at[2]);
}

TEST(ColorCube, ConversionsTheEngineRefusesGiveNoCube) {
    const ColorProfile::Ptr srgb = ColorProfile::standard(kSRGB);
    const testing::Bytes grayBytes = testing::lcmsGray();
    const ColorProfile::Ptr gray = ColorProfile::fromMemory(grayBytes.data(), grayBytes.size());
    // The gray profile itself loads, so the missing cubes below come from the conversion and not
    // from a bad profile.
    ASSERT_TRUE(gray);
    EXPECT_FALSE(createColorCube(srgb, gray, Vec3i(9, 9, 9)));
    EXPECT_FALSE(createColorCube(gray, srgb, Vec3i(9, 9, 9)));
    EXPECT_FALSE(createColorCube(srgb, ColorProfile::Ptr(), Vec3i(9, 9, 9)));
    for (int axis = 0; axis < 3; ++axis) {
        Vec3i size(9, 9, 9);
        size[axis] = 1;
        // Unlike the ColorCube constructor, createColorCube answers a bad size with a null result,
        // and its message names the axis at fault.
        const std::string printed =
            printedBy([&] { EXPECT_FALSE(createColorCube(srgb, srgb, size)); });
        const std::string check = "Check failed: dimensions[" + std::to_string(axis) + "] > 1 ";
        EXPECT_NE(printed.find(check), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace icc
}  // namespace lumo
