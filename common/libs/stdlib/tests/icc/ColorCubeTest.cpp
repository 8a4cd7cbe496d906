/*
 * Checks how ColorCube looks up a point of the unit cube in a lattice of Vec3f entries. Two
 * helpers fill lattices through entry(): one with distinct values, which exposes a wrong index,
 * and one that maps a point to itself, which exposes wrong weights. The lookup helper calls
 * interpolate, and the tests compare its result for grid points, points between them, and values
 * outside the range.
 */
#include "common/libs/stdlib/icc/ColorCube.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/libs/stdlib/util/Exception.h"

using lumo::icc::ColorCube;
using lumo::math::GenVec;
using lumo::math::Vec3f;

namespace {

// Every entry distinct, so that a wrong index shows.
ColorCube numbered(int a, int b, int c) {
    ColorCube cube(GenVec<int, 3>(a, b, c));
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            for (int k = 0; k < c; ++k) {
                // Entry (1, 2, 3) holds (10203, 2, -3). The first number is unique as long as j
                // and k stay below 100.
                cube.entry(i, j, k) = Vec3f(float(i * 10000 + j * 100 + k), float(j), float(-k));
            }
        }
    }
    return cube;
}

// Each entry holds its own position, scaled to 0 to 1: index 1 of 5 gives 0.25. Each size must be
// at least 2, or the division is by zero.
ColorCube identity(int a, int b, int c) {
    ColorCube cube(GenVec<int, 3>(a, b, c));
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            for (int k = 0; k < c; ++k) {
                cube.entry(i, j, k) = Vec3f(float(i) / float(a - 1), float(j) / float(b - 1),
                                            float(k) / float(c - 1));
            }
        }
    }
    return cube;
}

Vec3f lookup(const ColorCube& cube, Vec3f point) {
    // The start value occurs in no entry expected here, so a lookup that writes nothing is
    // noticed.
    Vec3f out(-7.0f, -7.0f, -7.0f);
    cube.interpolate(out, point);
    return out;
}

}  // namespace

TEST(ColorCubeTest, CornersAndGridPointsYieldTheirEntriesExactly) {
    const ColorCube cube = numbered(4, 3, 5);
    EXPECT_EQ(cube.entry(0, 0, 0), lookup(cube, Vec3f(0, 0, 0)));
    // The upper corner has no neighbour beyond it, so the lookup must not reach past the last
    // entry.
    EXPECT_EQ(cube.entry(3, 2, 4), lookup(cube, Vec3f(1, 1, 1)));
    // On 4 x 3 x 5 entries the indexes are 1/3 * 3 = 1, 1 * 2 = 2 and 0.75 * 4 = 3.
    EXPECT_EQ(cube.entry(1, 2, 3), lookup(cube, Vec3f(1.0f / 3.0f, 1.0f, 0.75f)));
    EXPECT_EQ(cube.entry(2, 1, 0), lookup(cube, Vec3f(2.0f / 3.0f, 0.5f, 0.0f)));
}

TEST(ColorCubeTest, CoordinatesOutsideTheUnitCubeAreClamped) {
    const ColorCube cube = numbered(4, 3, 5);
    EXPECT_EQ(lookup(cube, Vec3f(0, 1, 0)), lookup(cube, Vec3f(-0.5f, 2.0f, 0.0f)));
    // Clamping gives (1, 0, 1), which is entry (3, 0, 4).
    EXPECT_EQ(cube.entry(3, 0, 4), lookup(cube, Vec3f(7.0f, -1e30f, 1.5f)));
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(cube.entry(0, 2, 0), lookup(cube, Vec3f(-inf, inf, -inf)));
}

TEST(ColorCubeTest, ANotANumberStaysInsideTheLattice) {
    const ColorCube cube = numbered(2, 3, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails each ordered comparison, and turning it into an integer is undefined, so it has to
    // be caught before an index is made. It is taken as the upper end of each axis.
    EXPECT_EQ(cube.entry(1, 2, 1), lookup(cube, Vec3f(nan, nan, nan)));
}

TEST(ColorCubeTest, TheCentreOfATwoByTwoByTwoCubeIsTheMeanOfItsEntries) {
    const ColorCube cube = numbered(2, 2, 2);
    Vec3f sum;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i are the indexes: 5 gives entry (1, 0, 1).
        sum = sum + cube.entry(i >> 2, (i >> 1) & 1, i & 1);
    }
    const Vec3f centre = lookup(cube, Vec3f(0.5f, 0.5f, 0.5f));
    for (int c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(sum[c] / 8.0f, centre[c]);
    }
}

TEST(ColorCubeTest, TheIdentityLatticeMapsEveryPointToItself) {
    const int sizes[][3] = {{2, 2, 2}, {3, 5, 17}, {33, 2, 9}, {65, 65, 65}};
    for (const auto& size : sizes) {
        const ColorCube cube = identity(size[0], size[1], size[2]);
        for (int step = 0; step <= 40; ++step) {
            // 41 is prime, so over the 41 steps each coordinate takes all values from 0 to 40,
            // each in its own order. Step 6 gives 6, 42 % 41 = 1 and 78 % 41 = 37, all divided by
            // 40.
            const Vec3f point(step / 40.0f, (step * 7 % 41) / 40.0f, (step * 13 % 41) / 40.0f);
            const Vec3f out = lookup(cube, point);
            for (int c = 0; c < 3; ++c) {
                // Interpolating in float rounds, hence the small margin.
                EXPECT_NEAR(point[c], out[c], 1e-6f)
                    << size[0] << "x" << size[1] << "x" << size[2] << " step " << step;
            }
        }
    }
}

TEST(ColorCubeTest, LatticeSizesOutsideTwoTo256AreRefused) {
    // Each of the three axes gets a bad size once: 1, 257 and 0.
    EXPECT_THROW(ColorCube(GenVec<int, 3>(1, 2, 2)), lumo::Exception);
    EXPECT_THROW(ColorCube(GenVec<int, 3>(2, 257, 2)), lumo::Exception);
    EXPECT_THROW(ColorCube(GenVec<int, 3>(2, 2, 0)), lumo::Exception);
    EXPECT_NO_THROW(ColorCube(GenVec<int, 3>(256, 2, 2)));
}
