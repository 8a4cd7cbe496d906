/*
 * Checks inverse, determinant and minor extraction for row-major matrices, with sizes 2 to 4 and
 * both float and double element types. Inverses are verified by multiplying them with the original
 * from either side, so no precomputed answers are needed. Near-singular input must be refused with
 * false and an untouched output, and the threshold for that depends on the element type.
 */
#include "common/libs/stdlib/math/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// Wraps the array so that a matrix can be returned by value; element (i, j) sits at i * N + j.
template <class T, size_t N>
struct Square {
    T m[N * N];
};

template <class T, size_t N>
Square<T, N> diagonal(const T (&d)[N]) {
    // The empty braces zero every element, so only the diagonal remains to be written.
    Square<T, N> s{};
    for (size_t i = 0; i < N; ++i) {
        s.m[i * N + i] = d[i];
    }
    return s;
}

// A well-conditioned matrix with no zero element: diagonal dominance keeps it invertible.
template <class T, size_t N>
Square<T, N> sample() {
    Square<T, N> s{};
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = 0; j < N; ++j) {
            // Off-diagonal values run from 0.25 to 1.25; (0, 1) gives 0.25 * (1 + 7 % 5) = 0.75.
            // For N up to 4 a row holds at most three of them, summing to no more than 3.75, below
            // the smallest diagonal value 5. A larger N would need this bound checked again.
            s.m[i * N + j] = (i == j) ? T(5 + i) : T(0.25) * T(1 + (i * 3 + j * 7) % 5);
        }
    }
    return s;
}

template <class T, size_t N>
void expectProductIsIdentity(const T (&a)[N * N], const T (&b)[N * N], T tolerance) {
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = 0; j < N; ++j) {
            T sum = 0;
            for (size_t k = 0; k < N; ++k) {
                sum += a[i * N + k] * b[k * N + j];
            }
            EXPECT_NEAR(i == j ? 1 : 0, sum, tolerance) << "element " << i << "," << j;
        }
    }
}

template <class T>
class MatrixTest : public testing::Test {};
using ElementTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(MatrixTest, ElementTypes);

// A failing ASSERT here only leaves this helper, so the caller still goes on to the next size.
template <class T, size_t N>
void checkIdentityAndSample() {
    T ones[N];
    std::fill(ones, ones + N, T(1));
    const Square<T, N> identity = diagonal<T, N>(ones);
    Square<T, N> out{};
    ASSERT_TRUE(lumo::math::inverse(identity.m, out.m));
    for (size_t i = 0; i < N * N; ++i) {
        // The identity must invert exactly; a negative zero would also pass, as it compares equal
        // to zero.
        EXPECT_EQ(identity.m[i], out.m[i]);
    }

    const Square<T, N> a = sample<T, N>();
    ASSERT_TRUE(lumo::math::inverse(a.m, out.m));
    // About 7.6e-6 for float and 1.4e-14 for double, applied as an absolute bound to each element.
    const T tolerance = std::numeric_limits<T>::epsilon() * 64;
    expectProductIsIdentity<T, N>(a.m, out.m, tolerance);
    expectProductIsIdentity<T, N>(out.m, a.m, tolerance);
}

}  // namespace

TYPED_TEST(MatrixTest, InverseOfIdentityAndProductWithInverse) {
    checkIdentityAndSample<TypeParam, 2>();
    checkIdentityAndSample<TypeParam, 3>();
    checkIdentityAndSample<TypeParam, 4>();
}

TYPED_TEST(MatrixTest, DeterminantsOfKnownMatrices) {
    using T = TypeParam;
    // 3 * 6 - 8 * 4 = -14; such small integers are exact in both types, which is why plain
    // equality works.
    const T m2[4] = {3, 8, 4, 6};
    EXPECT_EQ(T(-14), lumo::math::determinant(m2));
    const T m3[9] = {6, 1, 1, 4, -2, 5, 2, 8, 7};
    EXPECT_EQ(T(-306), lumo::math::determinant(m3));
    const T d4[4] = {2, -3, 0.5, 7};
    EXPECT_EQ(T(-21), lumo::math::determinant(diagonal<T, 4>(d4).m));
    // Swapping two rows changes the sign; a transposed matrix keeps the determinant.
    const T m4[16] = {1, 2, 0, 3, 4, 1, 2, 0, 0, 3, 1, 5, 2, 0, 4, 1};
    const T swapped[16] = {4, 1, 2, 0, 1, 2, 0, 3, 0, 3, 1, 5, 2, 0, 4, 1};
    T transposed[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            transposed[j * 4 + i] = m4[i * 4 + j];
        }
    }
    EXPECT_EQ(-lumo::math::determinant(m4), lumo::math::determinant(swapped));
    EXPECT_EQ(lumo::math::determinant(m4), lumo::math::determinant(transposed));
}

TEST(MatrixTest, TheSingularityThresholdIsTheEpsilonOfTheElementType) {
    // The determinant is 1e-4 * 1e-4 = 1e-8, below the float epsilon of about 1.2e-7 but far above
    // the double one of about 2.2e-16. The same values are therefore refused as float and inverted
    // as double.
    const float small2f[4] = {1e-4f, 0, 0, 1e-4f};
    const float small3f[9] = {1e-4f, 0, 0, 0, 1e-4f, 0, 0, 0, 1};
    const float small4f[16] = {1e-4f, 0, 0, 0, 0, 1e-4f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The sevens are markers that show whether a refused inverse wrote anything.
    float out2f[4] = {7, 7, 7, 7};
    float out3f[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    float out4f[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(lumo::math::inverse(small2f, out2f));
    EXPECT_FALSE(lumo::math::inverse(small3f, out3f));
    EXPECT_FALSE(lumo::math::inverse(small4f, out4f));
    for (float v : out4f) {
        EXPECT_EQ(7.0f, v);
    }
    EXPECT_EQ(7.0f, out2f[0]);
    EXPECT_EQ(7.0f, out3f[8]);

    const double small2d[4] = {1e-4, 0, 0, 1e-4};
    const double small4d[16] = {1e-4, 0, 0, 0, 0, 1e-4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double out2d[4];
    double out4d[16];
    ASSERT_TRUE(lumo::math::inverse(small2d, out2d));
    ASSERT_TRUE(lumo::math::inverse(small4d, out4d));
    EXPECT_NEAR(1e4, out2d[0], 1e-8);
    EXPECT_NEAR(1e4, out4d[5], 1e-8);
    EXPECT_EQ(0.0, out4d[1]);
}

TEST(MatrixTest, Minor3DropsOneRowAndOneColumn) {
    double m[16];
    for (int i = 0; i < 16; ++i) {
        // Each element holds its own index, so the expected list reads as the positions kept: row
        // 1 (4 to 7) and column 2 (2, 6, 10, 14) are gone. Swapping the two arguments would give a
        // different list.
        m[i] = i;
    }
    double out[9];
    lumo::math::minor3(m, 1, 2, out);
    const double expected[9] = {0, 1, 3, 8, 9, 11, 12, 13, 15};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(expected[i], out[i]);
    }
}
