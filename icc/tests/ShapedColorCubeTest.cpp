/*
 * Measures colour cubes against lcms2's own transform of the same profiles. A shaped cube is used
 * in three steps: shapeInput on each channel, interpolation in the cube, then unshapeOutput on
 * each channel. The first test bounds the error of that path and compares it with a plain cube of
 * equal size; the second covers profiles that are not shaped, refused destinations and
 * out-of-range values.
 */
#include "icc/ShapedColorCube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "icc/CreateColorCube.h"
#include "icc/tests/LcmsProfiles.h"

namespace lumo {
namespace icc {
namespace shapedcubetest {

using Vec3f = math::Vec3f;

ColorProfile::Ptr profileOf(const testing::Bytes& bytes) {
    // The data is passed as a pointer and a size, and a profile that cannot be read shows up later
    // as a failed assertion on the cube.
    return ColorProfile::fromMemory(bytes.data(), bytes.size());
}

// The largest difference from lcms2's transform over `colours`, in 1/255, against the device
// values the output can hold.
template <class Convert>
double largestError(const std::vector<float>& colours, const std::vector<float>& expected,
                    Convert convert) {
    double worst = 0.0;
    for (size_t p = 0; p < colours.size() / 3; ++p) {
        const Vec3f out = convert(Vec3f(colours[3 * p], colours[3 * p + 1], colours[3 * p + 2]));
        for (int c = 0; c < 3; ++c) {
            const double device = std::clamp(double(expected[3 * p + c]), 0.0, 1.0);
            worst = std::max(worst, std::fabs(double(out[c]) - device));
        }
    }
    return worst * 255.0;
}

TEST(ShapedColorCube, FollowsPureGammaCurvesIntoTheDarks) {
    const testing::Bytes srgb = testing::lcmsSrgb(4.3);
    const testing::Bytes adobe = testing::lcmsAdobeLike(4.3);
    std::vector<float> colours = testing::rgbLattice(9);
    // The main lattice has steps of 1/8, far coarser than the 1/32 between cube nodes. These extra
    // colours step by about 0.017, so some fall between black and the first node, where a gamma
    // curve bends most.
    const std::vector<float> darks = testing::rgbLattice(7, 0.0f, 0.1f);
    colours.insert(colours.end(), darks.begin(), darks.end());
    struct Case {
        const char* name;
        const testing::Bytes& from;
        const testing::Bytes& to;
        bool pureGammaOutput;
    };
    // Into the narrower gamut many lattice points lie outside it, near black as well.
    const Case cases[] = {{"sRGB to a gamma-2.2 wide gamut", srgb, adobe, true},
                          {"a gamma-2.2 wide gamut to sRGB", adobe, srgb, false},
                          {"a gamma-2.2 wide gamut to itself", adobe, adobe, true}};
    for (const Case& c : cases) {
        const std::vector<float> expected = testing::lcmsTransform(c.from, c.to, colours);
        const auto shaped = createShapedColorCube(profileOf(c.from), profileOf(c.to), 33);
        ASSERT_TRUE(shaped) << c.name;
        EXPECT_TRUE(shaped->shapesInput() && shaped->shapesOutput()) << c.name;
        const double shapedError = largestError(colours, expected, [&](const Vec3f& in) {
            Vec3f v;
            shaped->cube().interpolate(
                v, Vec3f(shaped->shapeInput(0, in[0]), shaped->shapeInput(1, in[1]),
                         shaped->shapeInput(2, in[2])));
            return Vec3f(shaped->unshapeOutput(0, v[0]), shaped->unshapeOutput(1, v[1]),
                         shaped->unshapeOutput(2, v[2]));
        });
        // The error is in 1/255, so this allows less than one 8-bit step on the worst channel of
        // the worst colour.
        EXPECT_LT(shapedError, 1.0) << c.name;

        // The sRGB curve has a straight segment near black, so the comparison with a plain cube is
        // made only for pure gamma outputs.
        if (!c.pureGammaOutput) {
            continue;
        }
        // The same lattice without the curves cannot follow a pure gamma curve at black.
        const auto plain = createColorCube(profileOf(c.from), profileOf(c.to), {33, 33, 33});
        ASSERT_TRUE(plain) << c.name;
        const double plainError = largestError(colours, expected, [&](const Vec3f& in) {
            Vec3f v;
            plain->interpolate(v, in);
            return v;
        });
        EXPECT_GT(plainError, 5.0) << c.name;
    }
}

TEST(ShapedColorCube, OnlyMatrixProfilesAreShaped) {
    const ColorProfile::Ptr lut = profileOf(testing::lcmsLutProfile(4.0));
    const ColorProfile::Ptr srgb = ColorProfile::standard(kSRGB);
    const auto fromLut = createShapedColorCube(lut, srgb, 17);
    ASSERT_TRUE(fromLut);
    EXPECT_FALSE(fromLut->shapesInput());
    EXPECT_TRUE(fromLut->shapesOutput());
    // An unshaped side returns its value unchanged, so callers can run the same three steps for
    // either kind of profile.
    EXPECT_EQ(fromLut->shapeInput(1, 0.3f), 0.3f);

    const ColorProfile::Ptr gray = profileOf(testing::lcmsGray());
    EXPECT_FALSE(createShapedColorCube(srgb, gray, 17));
    EXPECT_FALSE(createShapedColorCube(srgb, ColorProfile::Ptr(), 17));
    // Values outside the cube and NaN land inside the tables.
    const auto shaped = createShapedColorCube(srgb, srgb, 17);
    ASSERT_TRUE(shaped);
    for (const float v : {-1.0f, 2.0f, std::nanf("")}) {
        EXPECT_GE(shaped->shapeInput(0, v), 0.0f);
        // Comparisons with NaN are false, so these checks also fail if a NaN input comes back as
        // NaN.
        EXPECT_LE(shaped->unshapeOutput(2, v), 1.0f);
    }
}

}  // namespace shapedcubetest
}  // namespace icc
}  // namespace lumo
