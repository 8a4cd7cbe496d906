/*
 * Checks the numeric curve routines against references worked out separately: a dense elimination,
 * closed formulas and averages done by hand. The routines write through raw pointers and return 0
 * when they accept the input or 513 when they refuse it. Several cases therefore preset the output
 * and look at it again after a refusal. Random input comes from fixed seeds, so the system solved
 * or curve limited is the same on repeated runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/CurveSolvers.h"

using namespace lumo::kelda;

namespace {

// Gaussian elimination with partial pivoting of the dense form of the tridiagonal system.
std::vector<double> denseSolve(const std::vector<double>& a, const std::vector<double>& b,
                               const std::vector<double>& c, const std::vector<double>& d) {
    // Column n of the augmented matrix holds the right-hand side. a[0] and c[n - 1] lie outside
    // the matrix and are not read, so the solver under test must ignore them too.
    const size_t n = b.size();
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
    for (size_t k = 0; k < n; ++k) {
        m[k][k] = b[k];
        if (k > 0) {
            m[k][k - 1] = a[k];
        }
        if (k + 1 < n) {
            m[k][k + 1] = c[k];
        }
        m[k][n] = d[k];
    }
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r) {
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) {
                pivot = r;
            }
        }
        // Swapping whole rows moves the right-hand side along, so the unknowns keep their order
        // and no permutation has to be undone.
        std::swap(m[col], m[pivot]);
        for (size_t r = col + 1; r < n; ++r) {
            const double f = m[r][col] / m[col][col];
            for (size_t k = col; k <= n; ++k) {
                m[r][k] -= f * m[col][k];
            }
        }
    }
    std::vector<double> x(n);
    // Back substitution from the last row up; testing before the decrement lets the unsigned index
    // reach 0 and stop there.
    for (size_t r = n; r-- > 0;) {
        double s = m[r][n];
        for (size_t k = r + 1; k < n; ++k) {
            s -= m[r][k] * x[k];
        }
        x[r] = s / m[r][r];
    }
    return x;
}

TEST(CurveSolvers, TridiagonalAgreesWithADenseSolveAndRefusesItsLimits) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n : {1, 2, 3, 17, 200}) {
        std::vector<double> a(n), b(n), c(n), d(n), x(n);
        for (int k = 0; k < n; ++k) {
            a[k] = u(rng);
            c[k] = u(rng);
            // The diagonal lies between 2 and 4 while the neighbours are at most 1 in size, so
            // elimination without row swaps meets no pivot near zero.
            b[k] = 3.0 + u(rng);
            d[k] = 10.0 * u(rng);
        }
        ASSERT_EQ(solveTridiagonal<double>(n, a.data(), b.data(), c.data(), d.data(), x.data()), 0);
        const std::vector<double> ref = denseSolve(a, b, c, d);
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(x[k], ref[k], 1e-12) << n << " " << k;
        }
        // The single-precision run is compared with the double reference, so its wider tolerance
        // covers both the rounding of the inputs and that of the solve.
        std::vector<float> af(a.begin(), a.end()), bf(b.begin(), b.end()), cf(c.begin(), c.end()),
            df(d.begin(), d.end()), xf(n);
        ASSERT_EQ(solveTridiagonal<float>(n, af.data(), bf.data(), cf.data(), df.data(), xf.data()),
                  0);
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(xf[k], ref[k], 1e-4) << n << " " << k;
        }
    }
    double one = 4.0, rhs = 2.0, out = 99.0;
    // With one unknown only b counts: 2 / 4 = 0.5, whatever a and c point to.
    ASSERT_EQ(solveTridiagonal<double>(1, &one, &one, &one, &rhs, &out), 0);
    EXPECT_EQ(out, 0.5);

    // A zero pivot (b[0] = 0, or one formed on the way) and n = 0: refused, x untouched.
    const double za[] = {0, 1, 1}, zb[] = {0, 1, 1}, zc[] = {1, 1, 0}, zd[] = {1, 2, 3};
    double zx[] = {7, 7, 7};
    EXPECT_EQ(solveTridiagonal<double>(3, za, zb, zc, zd, zx), 513);
    const double pb[] = {1, 1, 1};
    // With all ones the first pivot is fine, but the second is 1 - 1 * 1 / 1 = 0.
    EXPECT_EQ(solveTridiagonal<double>(3, pb, pb, pb, zd, zx), 513);
    EXPECT_EQ(solveTridiagonal<double>(0, pb, pb, pb, zd, zx), 513);
    EXPECT_EQ(zx[0], 7.0);
    EXPECT_EQ(zx[2], 7.0);
}

TEST(CurveSolvers, SmoothCurveKeepsEndsAndSolvesTheSmallSystem) {
    std::vector<float> v = {1.0f, 5.0f, 2.0f, 8.0f, 3.0f};
    const std::vector<float> before = v;
    // Strength 0 makes the system the identity, so the samples must come back bit for bit.
    ASSERT_EQ(smoothCurve(v.data(), 5, 0.0), 0);
    EXPECT_EQ(v, before);

    // Only the middle sample is unknown: (1 + 2 * lambda) * x = 10 + lambda * (2 + 4). With lambda
    // 2.25 that is 23.5 / 5.5, about 4.27.
    const double s = 1.5, lambda = s * s;
    double three[] = {2.0, 10.0, 4.0};
    ASSERT_EQ(smoothCurve(three, 3, s), 0);
    EXPECT_NEAR(three[1], (10.0 + lambda * (2.0 + 4.0)) / (1.0 + 2.0 * lambda), 1e-14);
    EXPECT_EQ(three[0], 2.0);
    EXPECT_EQ(three[2], 4.0);

    ASSERT_EQ(smoothCurve(v.data(), 5, 2.0), 0);
    EXPECT_EQ(v.front(), 1.0f);
    EXPECT_EQ(v.back(), 3.0f);
    // Smoothing lowers the sum of squared steps.
    auto roughness = [](const std::vector<float>& c) {
        double r = 0;
        for (size_t i = 1; i < c.size(); ++i) {
            r += (c[i] - c[i - 1]) * (c[i] - c[i - 1]);
        }
        return r;
    };
    // The input steps 4, -3, 6 and -5 give 16 + 9 + 36 + 25 = 86, which the smoothed curve must
    // stay below.
    EXPECT_LT(roughness(v), roughness(before));

    float two[] = {1.0f, 2.0f};
    EXPECT_EQ(smoothCurve(two, 2, 1.0), 513);
    EXPECT_EQ(smoothCurve(v.data(), 5, NAN), 513);
    EXPECT_EQ(two[1], 2.0f);
}

TEST(CurveSolvers, LimitStepsBetweenThePercentileSteps) {
    // 256 samples with steps 0 .. 254 in a shuffled order and one huge step.
    std::vector<double> steps(255);
    for (int i = 0; i < 255; ++i) {
        steps[i] = i;
    }
    std::mt19937 rng(3);
    std::shuffle(steps.begin(), steps.end(), rng);
    // This overwrites whichever value the shuffle put here, and larger values then move down one
    // rank. The limits are therefore read from a sorted copy below.
    steps[100] = 100000.0;
    std::vector<double> v(256, 0.0);
    for (int i = 1; i < 256; ++i) {
        v[i] = v[i - 1] + steps[i - 1];
    }
    // The last two arguments scale the low and the high limit. The upper limit is thus at least 6
    // * 192 = 1152, so only the huge step is cut, while small steps are raised to the lower limit.
    ASSERT_EQ(limitCurveSteps(v.data(), 256, 15, 75, 1, 6), 0);
    // Rank 38 of the steps (0..254 less one, plus the huge one): step 38; rank 192: step 192.
    std::vector<double> sorted(steps);
    std::sort(sorted.begin(), sorted.end());
    const double low = sorted[38], high = 6.0 * sorted[192];
    EXPECT_EQ(v[0], 0.0);
    for (int i = 1; i < 256; ++i) {
        const double expected = std::min(high, std::max(low, steps[i - 1]));
        // Steps are compared rather than samples, because changing one step shifts all samples
        // after it.
        ASSERT_DOUBLE_EQ(v[i] - v[i - 1], expected) << i;
    }
    double shortCurve[] = {0, 1, 2};
    EXPECT_EQ(limitCurveSteps(shortCurve, 3, 15, 90, 1, 6), 513);  // rank 3 of 2 steps
    EXPECT_EQ(limitCurveSteps(shortCurve, 1, 15, 75, 1, 6), 513);
    EXPECT_EQ(limitCurveSteps(shortCurve, 3, -50, 50, 1, 6), 513);
    EXPECT_EQ(shortCurve[2], 2.0);
}

TEST(CurveSolvers, MovingAveragesAndTheirLimits) {
    float v[] = {1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(movingAverage7(v, 7), 0);
    // Near the ends the window shrinks to the samples that exist: the first value is (1 + 2 + 3 +
    // 4) / 4 = 2.5, the middle one 28 / 7 = 4.
    const float expected[] = {2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(v[i], expected[i]) << i;
    }
    EXPECT_EQ(movingAverage7(v, 6), 513);

    // Width 4: h 2, samples 2 .. n - 3 average inputs i - 2 .. i + 1 over 4.
    double b[] = {0, 4, 8, 12, 16, 20, 24};
    ASSERT_EQ(boxAverage(4, b, 7), 0);
    // Sample 3 is (4 + 8 + 12 + 16) / 4 = 10. Reading the already written 6 in place of 8 would
    // give 9.5, so the in-place average must work from the original inputs.
    const double be[] = {0, 4, 6, 10, 14, 20, 24};
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(b[i], be[i]) << i;
    }
    // Width 3: h 1, two inputs over 3.
    double odd[] = {3, 3, 3, 3};
    ASSERT_EQ(boxAverage(3, odd, 4), 0);
    // The divisor stays the full width: (3 + 3) / 3 = 2, while the end sample keeps its 3.
    EXPECT_DOUBLE_EQ(odd[1], 2.0);
    EXPECT_DOUBLE_EQ(odd[0], 3.0);
    EXPECT_EQ(boxAverage(0, odd, 4), 513);
}

}  // namespace
