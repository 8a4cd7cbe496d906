/*
 * Checks the linear, quadratic and cubic root solvers against hand-picked answers and against
 * polynomials built from known roots. fromRoots multiplies the roots out into coefficients, solve
 * hands these to the solver for their degree, and refined finds where the roots of the rounded
 * coefficients really lie. That middle step matters because rounding to double already moves the
 * roots, so comparing with the roots first chosen would blame the solver for it. Coefficients run
 * from the highest power down throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "filters/PolynomialRoots.h"

namespace lumo {
namespace filtering {
namespace {

namespace polynomialrootstest {

// One polynomial and the roots expected for it, in the order the solver reports them, which is not
// sorted for cubics.
struct Case {
    std::vector<double> coefficients;
    std::vector<double> roots;
};

// The degree follows from the number of coefficients: 2 is linear, 3 quadratic, and other sizes go
// to the cubic solver, which needs 4. The slots start as NaN, so a solver that counts a root it
// never wrote hands back NaN and fails the comparisons instead of passing with a stale number.
std::vector<double> solve(const std::vector<double>& coefficients) {
    double roots[3] = {NAN, NAN, NAN};
    int n = 0;
    if (coefficients.size() == 2) {
        n = solveLinear(coefficients.data(), roots);
    } else if (coefficients.size() == 3) {
        n = solveQuadratic(coefficients.data(), roots);
    } else {
        n = solveCubic(coefficients.data(), roots);
    }
    return std::vector<double>(roots, roots + n);
}

// Horner's scheme from the highest power down. For {1, -3, 2} at x = 3 the value goes 1, 0, 2.
long double evaluate(const std::vector<double>& coefficients, long double x) {
    long double v = 0.0L;
    for (double k : coefficients) {
        v = v * x + k;
    }
    return v;
}

// Horner's scheme on the derivative: each coefficient is multiplied by its power and the constant
// is left out. For {1, -3, 2} that is 2x - 3, so 3 at x = 3.
long double derivative(const std::vector<double>& coefficients, long double x) {
    long double v = 0.0L;
    const int degree = int(coefficients.size()) - 1;
    for (int i = 0; i < degree; ++i) {
        v = v * x + (degree - i) * (long double)coefficients[i];
    }
    return v;
}

// The root of the double coefficients near `guess`, by Newton steps in long double.
long double refined(const std::vector<double>& coefficients, long double guess) {
    long double x = guess;
    for (int i = 0; i < 60; ++i) {
        const long double slope = derivative(coefficients, x);
        // A flat spot would divide by zero. The guess reached so far is returned then, so this
        // suits simple roots and not double ones, where the slope vanishes at the root itself.
        if (slope == 0.0L) {
            break;
        }
        x -= evaluate(coefficients, x) / slope;
    }
    return x;
}

// Multiplies scale by (x - r) for each root, in long double, and rounds to double once at the end.
// With scale 1 and roots 2 and 1 the list goes {1}, {1, -2}, {1, -3, 2}.
std::vector<double> fromRoots(double scale, const std::vector<double>& roots) {
    std::vector<long double> c{scale};
    for (double r : roots) {
        std::vector<long double> next(c.size() + 1, 0.0L);
        for (size_t i = 0; i < c.size(); ++i) {
            // Multiplying by x keeps a coefficient at its index in the longer list, and
            // multiplying by -r adds to the next lower power.
            next[i] += c[i];
            next[i + 1] -= c[i] * r;
        }
        c = next;
    }
    return std::vector<double>(c.begin(), c.end());
}

TEST(PolynomialRoots, GivenCasesInOrder) {
    // Leading coefficients of 5e-8 and 1e-8 count as zero, so the equation drops a degree: {1e-8,
    // 1, -3, 2} gives the quadratic's 2 and 1. A repeated root is listed once, and an equation
    // left with only a constant has no roots.
    const Case cases[] = {
        {{2, -4}, {2}},
        {{5e-8, 1}, {}},
        {{1, -3, 2}, {2, 1}},
        {{1, 2, 1}, {-1}},
        {{1, 0, 1}, {}},
        {{0, 2, -4}, {2}},
        {{0, 0, 5}, {}},
        {{1, -6, 11, -6}, {3, 1, 2}},
        {{2, -6, 6, -2}, {1}},
        {{1, 0, 0, -8}, {2}},
        {{1e-8, 1, -3, 2}, {2, 1}},
        {{1e-8, 0, 0, 5}, {}},
        // A leading coefficient of exactly 1e-7 is not zero.
        {{1e-7, 2e-7}, {-2}},
        {{1e-7, -3e-7, 2e-7}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "degree " << c.coefficients.size() - 1 << ", "
                                          << c.coefficients[0] << " " << c.coefficients[1]);
        const std::vector<double> roots = solve(c.coefficients);
        // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(roots.size(), c.roots.size());
        for (size_t i = 0; i < roots.size(); ++i) {
            EXPECT_NEAR(roots[i], c.roots[i], 1e-9) << "root " << i;
        }
    }
}

// Well separated roots of any size. With |h| large the textbook form loses the small root to
// cancellation; each root must match the long double root of the same coefficients to nearly full
// precision.
TEST(PolynomialRoots, QuadraticRootsKeepTheirPrecision) {
    const std::vector<std::vector<double>> pairs = {
        {1e8, 1e-8}, {-1e8, -1e-8}, {-3e9, 2e-7}, {7.5, -0.25}, {2.5e4, -4e-4}};
    for (const std::vector<double>& pair : pairs) {
        for (double scale : {1.0, -3.0, 1e-5}) {
            SCOPED_TRACE(::testing::Message() << pair[0] << ", " << pair[1] << " x " << scale);
            const std::vector<double> coefficients = fromRoots(scale, pair);
            const std::vector<double> roots = solve(coefficients);
            ASSERT_EQ(roots.size(), 2u);
            // The larger root comes first even when the leading coefficient is negative, as with
            // scale -3.
            EXPECT_GE(roots[0], roots[1]);
            const double high = std::max(pair[0], pair[1]);
            const double low = std::min(pair[0], pair[1]);
            const long double exactHigh = refined(coefficients, high);
            const long double exactLow = refined(coefficients, low);
            // The bound is relative to the root, so for a root of 1e-8 the error allowed is about
            // 1e-22. An absolute bound would let the small root be entirely wrong.
            EXPECT_LE(std::fabs((long double)roots[0] - exactHigh), 1e-14L * std::fabs(exactHigh));
            EXPECT_LE(std::fabs((long double)roots[1] - exactLow), 1e-14L * std::fabs(exactLow));
        }
    }
}

// Cubics built from their roots, simple and double, at several leading factors: every root
// reported is finite and close to a true root, simple roots are always found, and a double
// root whenever three roots are reported.
TEST(PolynomialRoots, CubicRootsAgainstLongDoubleRoots) {
    std::vector<std::vector<double>> rootSets = {
        {1, 2, 3}, {-4.5, 0.25, 7}, {-1e-3, 2e-3, 5}, {0.1, 0.2, 0.3}, {100, -50, 3}};
    for (int i = -12; i <= 12; ++i) {
        for (int j = -12; j <= 12; ++j) {
            // Nearly triple roots are left out: no double solver separates them.
            if (std::fabs(i * 0.3 + 0.05 - j * 0.41) > 0.05) {
                // The first two entries are equal, which marks the set as having a double root.
                // The test below recognises it by comparing exactly these two.
                rootSets.push_back({i * 0.3 + 0.05, i * 0.3 + 0.05, j * 0.41});
            }
        }
    }
    for (const std::vector<double>& set : rootSets) {
        for (double scale : {1.0, -2.5, 0.01}) {
            SCOPED_TRACE(::testing::Message()
                         << set[0] << ", " << set[1] << ", " << set[2] << " x " << scale);
            const std::vector<double> coefficients = fromRoots(scale, set);
            const std::vector<double> roots = solve(coefficients);
            // Rounded coefficients can split a double root into two close ones or lift the curve
            // off the axis there, so three roots and one are both accepted, but not two.
            ASSERT_TRUE(roots.size() == 1 || roots.size() == 3);
            const bool doubleRoot = set[0] == set[1];
            const auto tolerance = [&](double r) {
                // An error e in the coefficients moves a double root by about the square root of
                // e, so 1e-16 becomes about 1e-8, hence the wider 1e-6. Above 1 in size the bound
                // grows with the root: a simple root of 100 may be off by 1e-7.
                return (doubleRoot && r == set[0] ? 1e-6 : 1e-9) * std::max(1.0, std::fabs(r));
            };
            for (double root : roots) {
                ASSERT_TRUE(std::isfinite(root));
                double nearest = set[0];
                for (double r : set) {
                    if (std::fabs(root - r) < std::fabs(root - nearest)) {
                        nearest = r;
                    }
                }
                // Newton's slope vanishes at a double root, so there the root the cubic was built
                // from serves as the exact one.
                const long double exact =
                    doubleRoot && nearest == set[0] ? nearest : refined(coefficients, nearest);
                EXPECT_LE(std::fabs((long double)root - exact), tolerance(nearest));
            }
            // The loop above shows that what was reported is true; this one shows that no root was
            // missed.
            for (double r : set) {
                if (doubleRoot && r == set[0] && roots.size() == 1) {
                    continue;
                }
                const bool found = std::any_of(roots.begin(), roots.end(), [&](double root) {
                    return std::fabs(root - r) <= tolerance(r);
                });
                EXPECT_TRUE(found) << "root " << r << " missing";
            }
        }
    }
}

}  // namespace polynomialrootstest
}  // namespace
}  // namespace filtering
}  // namespace lumo
