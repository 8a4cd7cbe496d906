/*
 * Checks the tone curve of LevelsAndCurvesData against closed formulas and a separately written
 * spline solver, then its node limits and change signals. The tests set up levels, gamma and
 * nodes, and read the curve back mostly through sampled, where entry i of n stands for x = i / (n
 * - 1). The low and high points are held apart from the nodes, so nodeCount does not include them.
 * Refused input is checked through both the return value and the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "filtering/LevelsAndCurvesData.h"

using lumo::filtering::LevelsAndCurvesData;
using Point = LevelsAndCurvesData::Point;

namespace {

// The natural cubic spline through the points, from the dense system of its second
// derivatives, evaluated in the two-sided cubic form.
double referenceSpline(const std::vector<Point>& p, double x) {
    // The points have to be in ascending order of x with no x repeated, since the widths h0, h1
    // and h are divided by. There are n segments between n + 1 points.
    const size_t n = p.size() - 1;
    // M holds the second derivatives. The first and last stay 0, which is what makes the spline a
    // natural one.
    std::vector<double> M(n + 1, 0.0);
    if (n > 1) {
        const size_t m = n - 1;
        // Row j belongs to the inner point j + 1, and the extra last column holds the right-hand
        // side.
        std::vector<std::vector<double>> A(m, std::vector<double>(m + 1, 0.0));
        for (size_t j = 0; j < m; ++j) {
            const double h0 = p[j + 1][0] - p[j][0];
            const double h1 = p[j + 2][0] - p[j + 1][0];
            if (j > 0) {
                A[j][j - 1] = h0;
            }
            A[j][j] = 2 * (h0 + h1);
            if (j + 1 < m) {
                A[j][j + 1] = h1;
            }
            // Makes the slopes of the two neighbouring segments agree. For (0, 0), (0.5, 0.75),
            // (1, 1) this gives 6 * (0.5 - 1.5) = -6 with a diagonal of 2, hence M1 = -3.
            A[j][m] = 6 * ((p[j + 2][1] - p[j + 1][1]) / h1 - (p[j + 1][1] - p[j][1]) / h0);
        }
        // Elimination without row exchanges is enough: the diagonal 2 * (h0 + h1) outweighs the
        // other entries of its row, so no pivot becomes 0.
        for (size_t c = 0; c < m; ++c) {
            for (size_t r = c + 1; r < m; ++r) {
                const double f = A[r][c] / A[c][c];
                for (size_t k = c; k <= m; ++k) {
                    A[r][k] -= f * A[c][k];
                }
            }
        }
        // Counts from m - 1 down to 0; testing before the decrement keeps the unsigned index from
        // wrapping round.
        for (size_t r = m; r-- > 0;) {
            double s = A[r][m];
            for (size_t k = r + 1; k < m; ++k) {
                s -= A[r][k] * M[k + 1];
            }
            M[r + 1] = s / A[r][r];
        }
    }
    size_t k = 0;
    // Stops at the last segment, so x = 1 is evaluated there and does not run past the points.
    while (k + 1 < n && x > p[k + 1][0]) {
        ++k;
    }
    const double x0 = p[k][0], x1 = p[k + 1][0], h = x1 - x0;
    return M[k] * std::pow(x1 - x, 3) / (6 * h) + M[k + 1] * std::pow(x - x0, 3) / (6 * h) +
           (p[k][1] / h - M[k] * h / 6) * (x1 - x) +
           (p[k + 1][1] / h - M[k + 1] * h / 6) * (x - x0);
}

std::vector<float> sampled(const LevelsAndCurvesData& data, uint64_t count) {
    std::vector<float> out(count);
    data.sample(out.data(), count);
    return out;
}

}  // namespace

TEST(LevelsAndCurvesData, DefaultIsTheIdentity) {
    const std::vector<float> table = sampled(LevelsAndCurvesData(), 256);
    for (int i = 0; i < 256; ++i) {
        EXPECT_NEAR(table[i], i / 255.0, 1e-6) << i;
    }
}

TEST(LevelsAndCurvesData, LevelsGammaAndOutputRangeShapeTheCurve) {
    struct Case {
        Point low, high;
        float gamma;
        double (*expected)(double);
    };
    // The expected exponent is 10 to the power of gamma / 2, so 0.5 gives about 1.78 and darkens,
    // while -0.5 gives about 0.56 and lightens. In the last case both points have the same x, and
    // the curve has to be a constant 0.5 instead of a division by the empty range.
    const Case cases[] = {
        {Point(0.2f, 0.0f), Point(0.8f, 1.0f), 0.0f,
         [](double x) { return std::clamp((x - 0.2) / 0.6, 0.0, 1.0); }},
        {Point(0.0f, 0.0f), Point(1.0f, 1.0f), 0.5f,
         [](double x) { return std::pow(x, std::pow(10.0, 0.25)); }},
        {Point(0.0f, 0.0f), Point(1.0f, 1.0f), -0.5f,
         [](double x) { return std::pow(x, std::pow(10.0, -0.25)); }},
        {Point(0.0f, 0.1f), Point(1.0f, 0.9f), 0.0f, [](double x) { return 0.1 + 0.8 * x; }},
        {Point(0.5f, 0.0f), Point(0.5f, 1.0f), 0.0f, [](double) { return 0.5; }},
    };
    for (const Case& c : cases) {
        const LevelsAndCurvesData data(c.low, c.high, nullptr, 0, c.gamma);
        // 101 entries put entry i exactly at x = i / 100.
        const std::vector<float> table = sampled(data, 101);
        for (int i = 0; i <= 100; ++i) {
            EXPECT_NEAR(table[i], c.expected(i / 100.0), 2e-6)
                << "gamma " << c.gamma << " x " << i / 100.0;
        }
    }
}

TEST(LevelsAndCurvesData, NodesFollowTheNaturalSpline) {
    // Through (0, 0), (0.5, 0.75), (1, 1): M1 = -3, so s(t) = -t^3 + 1.75 t on the first half.
    LevelsAndCurvesData one;
    ASSERT_TRUE(one.addNode(Point(0.5f, 0.75f)));
    // evaluate reads x from the first component and overwrites the second with the result, so the
    // zeros are placeholders.
    std::vector<Point> xy = {Point(0.25f, 0.0f), Point(0.5f, 0.0f), Point(0.75f, 0.0f)};
    one.evaluate(xy);
    EXPECT_NEAR(xy[0][1], -0.015625 + 0.4375, 1e-6);
    EXPECT_NEAR(xy[1][1], 0.75, 1e-6);
    EXPECT_NEAR(xy[2][1], 0.921875, 1e-6);

    // Nodes given out of order, with a swing above 1 that the clamp cuts off.
    const Point nodes[] = {Point(0.7f, 0.2f), Point(0.1f, 0.6f), Point(0.4f, 0.95f),
                           Point(0.85f, 0.5f)};
    const LevelsAndCurvesData four(Point(0.0f, 0.0f), Point(1.0f, 1.0f), nodes, 4, 0.0f);
    // The same nodes sorted by x, with the implicit end points added, as the reference solver
    // needs them.
    const std::vector<Point> controls = {Point(0.0f, 0.0f), nodes[1], nodes[2],
                                         nodes[0],          nodes[3], Point(1.0f, 1.0f)};
    const std::vector<float> table = sampled(four, 256);
    for (int i = 0; i < 256; ++i) {
        const double want = std::clamp(referenceSpline(controls, float(i) / 255.0f), 0.0, 1.0);
        EXPECT_NEAR(table[i], want, 1e-5) << i;
    }
    // A first node at 0 takes the place of the implicit start (0, 0).
    const Point atZero[] = {Point(0.0f, 0.3f)};
    // Only two points remain, (0, 0.3) and (1, 1), so the curve is a straight line with 0.65 in
    // the middle.
    const std::vector<float> lifted =
        sampled(LevelsAndCurvesData(Point(0, 0), Point(1, 1), atZero, 1, 0.0f), 3);
    EXPECT_NEAR(lifted[0], 0.3, 1e-6);
    EXPECT_NEAR(lifted[1], 0.65, 1e-6);
}

TEST(LevelsAndCurvesData, SampleCountsAtTheEdges) {
    const std::vector<float> two = sampled(LevelsAndCurvesData(), 2);
    EXPECT_EQ(two[0], 0.0f);
    EXPECT_EQ(two[1], 1.0f);
    // One sample leaves no step to divide by, as 1 / (n - 1) does not exist for n = 1. The single
    // entry still has to be the plain start value 0.
    const Point dip[] = {Point(0.3f, 0.0f)};
    const std::vector<float> one =
        sampled(LevelsAndCurvesData(Point(0, 0), Point(1, 1), dip, 1, 0.0f), 1);
    EXPECT_EQ(one[0], 0.0f);
    LevelsAndCurvesData none;
    // With a count of 0 nothing is written, so a null buffer is allowed.
    none.sample(nullptr, 0);
}

TEST(LevelsAndCurvesData, NodesThatWouldBreakTheSplineAreRefused) {
    LevelsAndCurvesData data;
    ASSERT_TRUE(data.addNode(Point(0.5f, 0.6f)));
    // 0.5 is taken by the node above, 0 and 1 by the end points. A repeated x would give the
    // spline a segment of width 0.
    for (float x : {0.5f, 0.0f, 1.0f}) {
        LogCapture capture;
        EXPECT_FALSE(data.addNode(Point(x, 0.1f))) << x;
        EXPECT_EQ(countReports(capture, "!doesXCoordinateExist(point.x, MAXIMAL_NODECOUNT)"), 1);
    }
    EXPECT_EQ(data.nodeCount(), 1u);
    // The refused nodes must have left no trace in the curve either; a segment of width 0 would
    // show up as NaN.
    for (float v : sampled(data, 256)) {
        ASSERT_FALSE(std::isnan(v));
    }
    // Adds x = 0.05 to 0.45, which together with the node at 0.5 makes ten, the limit.
    for (int i = 1; i < 10; ++i) {
        ASSERT_TRUE(data.addNode(Point(i / 20.0f, 0.5f)));
    }
    LogCapture capture;
    // A full list refuses without a report, unlike a repeated x.
    EXPECT_FALSE(data.addNode(Point(0.99f, 0.5f)));
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_EQ(data.nodeCount(), 10u);
}

TEST(LevelsAndCurvesData, NodeLookupsAndTheNodeLimitOfTheConstructorAreChecked) {
    Point many[12];
    for (int i = 0; i < 12; ++i) {
        // Dividing by 13 keeps all twelve x values strictly between 0 and 1, clear of the end
        // points.
        many[i] = Point((i + 1) / 13.0f, (i + 1) / 13.0f);
    }
    LogCapture capture;
    const LevelsAndCurvesData data(Point(0, 0), Point(1, 1), many, 12, 0.0f);
    EXPECT_EQ(countReports(capture, "nodeCount <= MAXIMAL_NODECOUNT"), 1);
    // The first ten nodes are kept and the rest dropped, with one report for the whole call.
    EXPECT_EQ(data.nodeCount(), 10u);
    EXPECT_TRUE(data.node(9) == many[9]);
    // An index past the last node yields (0, 0) and a report instead of a read beyond the nodes.
    EXPECT_TRUE(data.node(10) == Point(0, 0));
    EXPECT_EQ(countReports(capture, "index < _nrcps"), 1);
    // The second argument limits the search to that many nodes: index 3 is found among ten, but
    // not among the first three.
    EXPECT_TRUE(data.doesXCoordinateExist(many[3][0], 10));
    EXPECT_FALSE(data.doesXCoordinateExist(many[3][0], 3));
}

TEST(LevelsAndCurvesData, ChangesAreAnnouncedOncePerChange) {
    LevelsAndCurvesData data;
    int changes = 0;
    std::vector<LevelsAndCurvesData*> assigned;
    data.changed().connect(lumo::util::Function0<void>([&] { ++changes; }));
    data.assigned().connect(lumo::util::Function1<void, LevelsAndCurvesData*>(
        [&](LevelsAndCurvesData* d) { assigned.push_back(d); }));

    data.addNode(Point(0.5f, 0.6f));
    data.setGamma(0.3f);
    data.setGamma(0.3f);
    data.setLowNode(Point(0.1f, 0.0f));
    data.setHighNode(Point(1.0f, 1.0f));
    // The node, the first gamma and the low point count. The repeated gamma and the high point,
    // already (1, 1) by default, change nothing and stay silent.
    EXPECT_EQ(changes, 3);

    LevelsAndCurvesData copy(data);
    EXPECT_TRUE(copy == data);
    // A copy does not take over the connected slots, so changing it leaves the counter of the
    // original alone.
    copy.addNode(Point(0.7f, 0.7f));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(copy != data);

    // assign raises both signals, and assigned passes the object that was written to, not the one
    // copied from.
    data.assign(copy);
    EXPECT_EQ(changes, 4);
    ASSERT_EQ(assigned.size(), 1u);
    EXPECT_EQ(assigned[0], &data);
    EXPECT_TRUE(data == copy);

    data.reset();
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(data == LevelsAndCurvesData());
    // reset raises changed but not assigned.
    EXPECT_EQ(assigned.size(), 1u);
}
