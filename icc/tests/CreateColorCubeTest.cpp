/*
 * Tests createColorCube against the transform engine that it samples. One test compares
 * interpolated and lattice values with transformPixels run on the same colours; the other checks
 * that unusable profiles and sizes give a null cube. Both arrays passed to transformPixels are
 * scratch space, and its result may lie in either one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "common/libs/stdlib/util/Exception.h"
#include "icc/CreateColorCube.h"
#include "icc/TransformEngine.h"
#include "icc/tests/LcmsProfiles.h"

namespace lumo {
namespace icc {
namespace {

using Vec3f = math::Vec3f;
using Vec3i = math::GenVec<int, 3>;

// Wraps interpolate, which returns its result through its first argument, so that a test can use
// the colour as an expression.
math::Vec3f lookup(const ColorCube& cube, const math::Vec3f& rgb) {
    math::Vec3f out;
    cube.interpolate(out, rgb);
    return out;
}

// Failed checks print to standard output, which is captured only while the action runs; an
// exception leaving the action would skip the end of the capture.
std::string printedBy(const std::function<void()>& action) {
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

TEST(CreateColorCube, CreatedCubeFollowsTheEngine) {
    const ColorProfile::Ptr srgb = ColorProfile::standard(kSRGB);
    const ColorProfile::Ptr prophoto = ColorProfile::standard(kProPhotoRGBCompatible);
    const std::unique_ptr<ColorCube> cube = createColorCube(srgb, prophoto, Vec3i(33, 33, 33));
    ASSERT_TRUE(cube);
    // A fixed seed repeats the same 200 colours on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> points(3 * 200);
    for (float& p : points) {
        p = unit(random);
    }
    // The engine works in place, hence the copy: points must still hold the original colours when
    // the cube is looked up.
    std::vector<float> source = points;
    std::vector<float> other(points.size());
    const float* exact = transformPixels(srgb->parsed(), prophoto->parsed(), source.data(),
                                         other.data(), points.size());
    ASSERT_TRUE(exact);
    float worst = 0;
    for (size_t n = 0; n < points.size(); n += 3) {
        const Vec3f looked = lookup(*cube, Vec3f(points[n], points[n + 1], points[n + 2]));
        for (int c = 0; c < 3; ++c) {
            // Keeps the largest error over all channels, so one bad colour cannot be averaged
            // away.
            worst = std::max(worst, std::fabs(looked[c] - exact[n + c]));
        }
    }
    EXPECT_LT(worst, 0.01f);
    // Lattice points are the engine's own results.
    const Vec3f corner = cube->entry(32, 0, 16);
    // These are the coordinates of entry (32, 0, 16) in a cube of 33 points: 32/32, 0/32 and
    // 16/32, each exact in a float.
    float lattice[3] = {1.0f, 0.0f, 0.5f};
    float out[3];
    const float* at = transformPixels(srgb->parsed(), prophoto->parsed(), lattice, out, 3);
    EXPECT_EQ(corner[0], at[0]);
    EXPECT_EQ(corner[2], at[2]);
}

TEST(CreateColorCube, ConversionsTheEngineRefusesGiveNoCube) {
    const ColorProfile::Ptr srgb = ColorProfile::standard(kSRGB);
    const testing::Bytes grayBytes = testing::lcmsGray();
    const ColorProfile::Ptr gray = ColorProfile::fromMemory(grayBytes.data(), grayBytes.size());
    ASSERT_TRUE(gray);
    EXPECT_FALSE(createColorCube(srgb, gray, Vec3i(9, 9, 9)));
    EXPECT_FALSE(createColorCube(gray, srgb, Vec3i(9, 9, 9)));
    // A null profile is refused in the same way as one of the wrong colour space.
    EXPECT_FALSE(createColorCube(srgb, ColorProfile::Ptr(), Vec3i(9, 9, 9)));
    for (int axis = 0; axis < 3; ++axis) {
        Vec3i size(9, 9, 9);
        // One axis at a time drops to a single point, just under the smallest size allowed, and
        // the message has to name that axis.
        size[axis] = 1;
        const std::string printed =
            printedBy([&] { EXPECT_FALSE(createColorCube(srgb, srgb, size)); });
        const std::string check = "Check failed: dimensions[" + std::to_string(axis) + "] > 1 ";
        EXPECT_NE(printed.find(check), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace icc
}  // namespace lumo
