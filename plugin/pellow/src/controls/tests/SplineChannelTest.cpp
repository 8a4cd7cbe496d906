// The curve model of the spline control: fits, evaluation at and beyond the ends, editing
// of active and spare records, and degenerate point sets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/pellow/src/controls/SplineChannel.h"

namespace {

using Mode = SplineControlPoint::SplineControlPointFixMode;
// Exercises SplineChannelBase without a window: points go in, CalcCoefficients fits a cubic per
// interval, and CalcValue evaluates it. Results are compared with an independent natural spline,
// with closed-form numbers, and with straight segments where no fit exists. The channel keeps its
// records in one list, the active ones first and spares behind them, and many tests check that
// editing respects this border. Selection is an index, with -1 for none, and the editing calls act
// on the point it names.
constexpr Mode kFree = SplineControlPoint::FixModeFree;
// The point keeps its x and may change its y; it cannot be removed.
constexpr Mode kVertical = SplineControlPoint::FixModeVertical;
// The point can be neither moved nor removed.
constexpr Mode kLocked = SplineControlPoint::FixModeLocked;

struct SplinePoint {
    double x, y;
};

// The points may come in any order, because AddPoint is asked to sort each one in. Replacing of
// near neighbours is switched off, so close points all stay.
void AddSortedPoints(SplineChannelBase& channel, const std::vector<SplinePoint>& points,
                     Mode mode = kFree) {
    for (const SplinePoint& p : points) {
        channel.AddPoint(p.x, p.y, mode, true, false);
    }
    // Fits once after the last point; the additions alone do not give the caller a usable fit to
    // rely on.
    channel.CalcCoefficients();
}

// A natural cubic spline evaluated the textbook way: second derivatives from the full
// tridiagonal system, then the Hermite form on each interval.
double NaturalSpline(const std::vector<SplinePoint>& p, double x) {
    // Needs at least two points with strictly rising x, since it divides by the interval widths.
    // The second derivatives at both ends stay 0, which is what makes the spline natural.
    const size_t n = p.size();
    std::vector<double> m(n, 0.0), diag(n, 0.0), rhs(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i) {
        const double h0 = p[i].x - p[i - 1].x, h1 = p[i + 1].x - p[i].x;
        diag[i] = 2.0 * (h0 + h1);
        rhs[i] = 6.0 * ((p[i + 1].y - p[i].y) / h1 - (p[i].y - p[i - 1].y) / h0);
        // Forward elimination. The first inner row has nothing to its left, as the end derivative
        // is 0, so it starts with the second; the matrix is symmetric, so h0 is the entry on both
        // sides of the diagonal.
        if (i > 1) {
            const double f = h0 / diag[i - 1];
            diag[i] -= f * h0;
            rhs[i] -= f * rhs[i - 1];
        }
    }
    // Back substitution from the last inner point. It stops at 1, which also keeps the unsigned
    // index from running below 0; with two points the loop does not run at all.
    for (size_t i = n - 2; i >= 1; --i) {
        const double h1 = p[i + 1].x - p[i].x;
        m[i] = (rhs[i] - (i + 2 < n ? h1 * m[i + 1] : 0.0)) / diag[i];
    }
    // Finds the interval of x. The bound on k leaves the last interval in charge of an x at or
    // beyond the last point.
    size_t k = 0;
    while (k + 2 < n && x > p[k + 1].x) {
        ++k;
    }
    const double h = p[k + 1].x - p[k].x, t = x - p[k].x;
    const double b = (p[k + 1].y - p[k].y) / h - h * (2.0 * m[k] + m[k + 1]) / 6.0;
    return p[k].y + b * t + m[k] / 2.0 * t * t + (m[k + 1] - m[k]) / (6.0 * h) * t * t * t;
}

TEST(SplineChannel, FitsMatchANaturalSplineForEveryPointCount) {
    const std::vector<SplinePoint> all = {{0, 150}, {23, 90},  {51, 110}, {80, 40},
                                          {97, 70}, {121, 20}, {160, 5}};
    // Each prefix of the list is a spline of its own, because its last point becomes a natural
    // end.
    for (size_t n = 3; n <= all.size(); ++n) {
        SCOPED_TRACE(n);
        const std::vector<SplinePoint> points(all.begin(), all.begin() + n);
        // The pair -1, -1 means that values are not held to a range.
        SplineChannelBase channel(-1, -1);
        AddSortedPoints(channel, points);
        ASSERT_TRUE(channel.CoefficientsValid());
        for (double x = 0; x <= points.back().x; x += 3.5) {
            EXPECT_NEAR(channel.CalcValue(x), NaturalSpline(points, x), 1e-9) << x;
        }
        for (const SplinePoint& p : points) {
            // Exact equality on purpose: the curve must hit each point without rounding, including
            // the last, which closes an interval instead of opening one.
            EXPECT_EQ(channel.CalcValue(p.x), p.y);
        }
    }
}

TEST(SplineChannel, ThreePointsInClosedForm) {
    SplineChannelBase channel(0, 100);
    AddSortedPoints(channel, {{0, 0}, {50, 100}, {100, 0}});
    const std::vector<SplineParam>& params = channel.GetParams();
    ASSERT_EQ(params.size(), 2u);
    // Both intervals are 50 wide with slopes 2 and -2, so the middle second derivative is 6 * (-4)
    // / 200 = -0.12, and half of it is the quadratic term.
    EXPECT_DOUBLE_EQ(params[1].quadratic, -0.06);
    // 2 + 50 * 0.12 / 6 = 3, and the cubic term is -0.12 / (6 * 50) = -0.0004.
    EXPECT_DOUBLE_EQ(params[0].linear, 3.0);
    EXPECT_DOUBLE_EQ(params[0].cubic, -0.0004);
    // 3 * 25 - 0.0004 * 25^3 = 75 - 6.25.
    EXPECT_DOUBLE_EQ(channel.CalcValue(25), 68.75);
}

TEST(SplineChannel, EndsFollowTheTangentClampedOrStayFlat) {
    struct Case {
        double x;
        double tangent;
        double flat;
    };
    // The slope is -1, so the tangent would reach 110 at -10 and -50 at 150. Held to the range 0
    // to 100 these equal the end points' own values, which is why the two columns agree.
    const Case cases[] = {{-10, 100, 100}, {150, 0, 0}, {0, 100, 100}, {100, 0, 0}, {25, 75, 75}};
    SplineChannelBase channel(0, 100);
    AddSortedPoints(channel, {{0, 100}, {100, 0}});
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(channel.CalcValue(c.x), c.tangent) << c.x;
    }
    // Takes effect on the next evaluation, without fitting again.
    channel.SetFlatEnds(true);
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(channel.CalcValue(c.x), c.flat) << c.x;
    }
    // Without clamping the tangent goes on.
    SplineChannelBase open(-1, -1);
    AddSortedPoints(open, {{0, 100}, {100, 0}});
    EXPECT_DOUBLE_EQ(open.CalcValue(-10), 110);
    EXPECT_DOUBLE_EQ(open.CalcValue(150), -50);

    // One point gives a constant curve on both sides of it.
    SplineChannelBase single(0, 100);
    AddSortedPoints(single, {{40, 30}});
    for (double x : {-5.0, 40.0, 90.0}) {
        EXPECT_EQ(single.CalcValue(x), 30);
    }
    // Without points there is no valid fit, and evaluation falls back to 0.
    SplineChannelBase empty(0, 100);
    empty.CalcCoefficients();
    EXPECT_FALSE(empty.CoefficientsValid());
    EXPECT_EQ(empty.CalcValue(10), 0);
}

// Equal x in the point set (a zero interval, a zero pivot) is not an error: the channel is
// marked invalid and evaluates as straight segments, finite everywhere.
TEST(SplineChannel, DegeneratePointSetsGiveFiniteStraightSegments) {
    // The second set has no equal neighbours, but its x goes back: widths of 50 and -50 make the
    // pivot 2 * (50 - 50) = 0.
    const std::vector<std::vector<SplinePoint>> sets = {
        {{10, 10}, {10, 90}},
        {{0, 0}, {50, 50}, {0, 100}},
        {{0, 0}, {40, 30}, {40, 60}, {100, 100}},
        {{0, 0}, {20, 20}, {40, 40}, {40, 10}, {60, 60}, {100, 100}},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.size());
        SplineChannelBase channel(-1, -1);
        for (size_t i = 0; i < set.size(); ++i) {
            // Writes by index, since AddPoint could sort the points and so change the case.
            // Positions written this way wait as spares until the count below makes them active.
            channel.SetPointPosition(i, set[i].x, set[i].y);
        }
        channel.SetControlPointCount(set.size());
        channel.CalcCoefficients();
        EXPECT_FALSE(channel.CoefficientsValid());
        for (const SplineParam& p : channel.GetParams()) {
            EXPECT_EQ(p.cubic, 0.0);
            EXPECT_EQ(p.quadratic, 0.0);
            // The slope must stay finite even across an interval of width zero.
            EXPECT_TRUE(std::isfinite(p.linear));
        }
        for (double x = -20; x <= 120; x += 5) {
            EXPECT_TRUE(std::isfinite(channel.CalcValue(x))) << x;
        }
    }
    // The straight segments join the points.
    SplineChannelBase channel(-1, -1);
    const std::vector<SplinePoint> set = {{0, 0}, {40, 40}, {40, 10}, {60, 60}, {100, 100}};
    for (size_t i = 0; i < set.size(); ++i) {
        channel.SetPointPosition(i, set[i].x, set[i].y);
    }
    channel.SetControlPointCount(set.size());
    channel.CalcCoefficients();
    // Taken away from the doubled x of 40, where the first and the last segment each lie on y = x.
    EXPECT_DOUBLE_EQ(channel.CalcValue(20), 20);
    EXPECT_DOUBLE_EQ(channel.CalcValue(80), 80);
}

TEST(SplineChannel, ClosestPointAndNewPointChecks) {
    SplineChannelBase channel(-1, -1);
    AddSortedPoints(channel, {{10, 10}, {30, 10}});
    // Arguments are x, y, radius and whether to leave out the selected point. Both points are 10
    // away here.
    EXPECT_EQ(channel.FindClosestPoint(20, 10, 10, false), 0) << "a tie goes to the lower index";
    EXPECT_EQ(channel.FindClosestPoint(40, 10, 10, false), 1) << "the radius itself counts";
    EXPECT_EQ(channel.FindClosestPoint(41, 10, 10, false), -1);
    channel.SelectPoint(0);
    // With point 0 left out, the same spot finds its rival.
    EXPECT_EQ(channel.FindClosestPoint(20, 10, 10, true), 1);
    EXPECT_EQ(SplineChannelBase(0, 1).FindClosestPoint(0, 0, 100, false), -1);

    // Only the same x is refused; half a unit beside it is accepted, so this is no test for a
    // comfortable distance.
    EXPECT_FALSE(channel.NewPointCanBeAddedAt(10));
    EXPECT_TRUE(channel.NewPointCanBeAddedAt(10.5));
    channel.SetControlPointCount(1);
    EXPECT_TRUE(channel.NewPointCanBeAddedAt(30)) << "a spare record does not block";
}

TEST(SplineChannel, AddingKeepsOrderAndReplacesNearPoints) {
    SplineChannelBase channel(-1, -1);
    // Given out of order, so the indexes below prove the sorting.
    AddSortedPoints(channel, {{50, 0}, {10, 0}, {90, 0}});
    EXPECT_EQ(channel.GetControlPoint(0)->x, 10);
    EXPECT_EQ(channel.GetControlPoint(2)->x, 90);
    // The last argument turns on replacing: the near point gives way, and so the count stays at 3.
    EXPECT_EQ(channel.AddPoint(53, 5, kFree, true, true), 1u) << "50 lies within 3";
    EXPECT_EQ(channel.GetControlPointCount(false), 3u);
    EXPECT_EQ(channel.AddPoint(86, 5, kFree, true, true), 2u) << "90 lies 4 away";
    EXPECT_EQ(channel.GetControlPointCount(false), 4u);
    EXPECT_EQ(channel.GetLastControlPoint()->x, 90);
    // The smallest x of all, yet index 4: without sorting the order of the points is the caller's
    // concern.
    EXPECT_EQ(channel.AddPoint(5, 5, kFree, false, false), 4u) << "unsorted goes last";
}

TEST(SplineChannel, SpareRecordsComeBackWithPositionsAndModes) {
    SplineChannelBase channel(-1, -1);
    AddSortedPoints(channel, {{0, 0}, {20, 2}, {40, 4}});
    channel.AddPoint(60, 6, kVertical, true, false);
    channel.AddPoint(80, 8, kLocked, true, false);
    // Lowering the count only moves the border: records 3 and 4 become spares and keep their
    // contents. The flag of GetControlPointCount tells whether spares are counted.
    channel.SetControlPointCount(3);
    EXPECT_EQ(channel.GetControlPointCount(false), 3u);
    EXPECT_EQ(channel.GetControlPointCount(true), 5u);
    EXPECT_EQ(channel.GetLastControlPoint()->x, 40);
    // Growing within the existing records brings the old points back.
    channel.SetControlPointCount(5);
    EXPECT_EQ(channel.GetControlPoint(3)->x, 60);
    EXPECT_EQ(channel.GetControlPoint(3)->fixMode, kVertical);
    EXPECT_EQ(channel.GetControlPoint(4)->fixMode, kLocked);
    // Null past the last record, so callers have to check the result.
    EXPECT_EQ(channel.GetControlPoint(5), nullptr);

    // Past the records the spares are reset to (0, 0), keeping their modes, then new ones follow.
    channel.SetControlPointCount(3);
    // Six exceeds the five records, so the old positions are given up, unlike growing back to
    // exactly five.
    channel.SetControlPointCount(6);
    EXPECT_EQ(channel.GetControlPoint(3)->x, 0);
    EXPECT_EQ(channel.GetControlPoint(4)->fixMode, kLocked);
    EXPECT_EQ(channel.GetControlPoint(5)->fixMode, kFree);
    EXPECT_EQ(channel.GetControlPointCount(true), 6u);

    // A position written past the records waits as a spare.
    channel.SetPointPosition(8, 150, 15);
    // Writing does not move the border; records 6 to 8 are made to reach the index, and
    // GetControlPoint sees spares too.
    EXPECT_EQ(channel.GetControlPointCount(false), 6u);
    EXPECT_EQ(channel.GetControlPointCount(true), 9u);
    EXPECT_EQ(channel.GetControlPoint(8)->y, 15);
}

TEST(SplineChannel, MovingRespectsModesAndNeighbours) {
    SplineChannelBase channel(-1, -1);
    channel.AddPoint(10, 10, kFree, true, false);
    channel.AddPoint(50, 50, kVertical, true, false);
    channel.AddPoint(90, 90, kLocked, true, false);

    channel.SelectPoint(1);
    // Strictly between the neighbours at 10 and 90: sharing an x with one of them is refused, as
    // it would give an interval of width zero.
    EXPECT_TRUE(channel.SelectedPointCanBeMoved(89));
    EXPECT_FALSE(channel.SelectedPointCanBeMoved(90));
    EXPECT_TRUE(channel.SelectedPointCanBeMoved(11));
    EXPECT_FALSE(channel.SelectedPointCanBeMoved(10));
    // True as soon as one coordinate changes; here y does, although x is held back by the mode.
    EXPECT_TRUE(channel.MoveSelectedPoint(70, 20));
    EXPECT_EQ(channel.GetControlPoint(1)->x, 50) << "a vertical point keeps its x";
    EXPECT_EQ(channel.GetControlPoint(1)->y, 20);
    EXPECT_FALSE(channel.MoveSelectedPoint(70, 20)) << "nothing changed";

    channel.SelectPoint(2);
    EXPECT_FALSE(channel.MoveSelectedPoint(95, 95));
    EXPECT_EQ(channel.GetControlPoint(2)->x, 90);
    // This check looks at neighbours and not at the mode: the locked point passes it, although
    // MoveSelectedPoint refuses to move it.
    EXPECT_TRUE(channel.SelectedPointCanBeMoved(500)) << "the last point may go right";

    channel.SelectPoint(0);
    EXPECT_TRUE(channel.SelectedPointCanBeMoved(-5)) << "the first point may go left";
    EXPECT_TRUE(channel.MoveSelectedPoint(5, 7));
    EXPECT_EQ(channel.GetControlPoint(0)->x, 5);

    // An index without a point can be selected, so the calls on the selection have to cope with it
    // themselves.
    channel.SelectPoint(7);
    EXPECT_FALSE(channel.MoveSelectedPoint(1, 1));
    EXPECT_EQ(channel.GetSelectedPointFixMode(), SplineControlPoint::FixModeNone);
    // -1 in the unsigned parameter stands for no selection.
    channel.SelectPoint(static_cast<unsigned long>(-1));
    EXPECT_FALSE(channel.SelectedPointCanBeMoved(1));
}

// The last point moved while spare records wait behind it stays itself, mode and all.
TEST(SplineChannel, AMovedLastPointKeepsItsModeBeforeSpares) {
    SplineChannelBase channel(-1, -1);
    channel.AddPoint(10, 10, kFree, true, false);
    channel.AddPoint(50, 50, kVertical, true, false);
    channel.AddPoint(90, 90, kFree, true, false);
    // The point at 50 is now the last active one without being the last record, so code that takes
    // one for the other would touch the spare.
    channel.SetControlPointCount(2);
    channel.SelectPoint(1);
    EXPECT_TRUE(channel.MoveSelectedPoint(50, 30));
    EXPECT_EQ(channel.GetControlPointCount(false), 2u);
    EXPECT_EQ(channel.GetControlPointCount(true), 3u);
    EXPECT_EQ(channel.GetControlPoint(1)->fixMode, kVertical);
    EXPECT_EQ(channel.GetControlPoint(1)->y, 30);
    EXPECT_EQ(channel.GetControlPoint(2)->x, 90) << "the spare is untouched";
}

TEST(SplineChannel, RemovingOnlyFreePointsAndMovingTheSelection) {
    struct Case {
        long selected;
        bool neighbour;
        long after;
        unsigned long count;
    };
    // The first case keeps index 0, now the point that was at 10; the second removes the last
    // point and falls back to 1. Without the neighbour flag the selection is cleared, and an index
    // without a point changes nothing.
    const Case cases[] = {{0, true, 0, 2}, {2, true, 1, 2}, {1, false, -1, 2}, {5, true, 5, 3}};
    for (const Case& c : cases) {
        SplineChannelBase channel(-1, -1);
        AddSortedPoints(channel, {{0, 0}, {10, 0}, {20, 0}});
        channel.SelectPoint(static_cast<unsigned long>(c.selected));
        channel.RemoveSelectedPoint(c.neighbour);
        EXPECT_EQ(channel.GetSelectedPoint(), c.after) << c.selected;
        EXPECT_EQ(channel.GetControlPointCount(false), c.count) << c.selected;
    }
    SplineChannelBase only(-1, -1);
    AddSortedPoints(only, {{0, 0}});
    only.SelectPoint(0);
    only.RemoveSelectedPoint(true);
    // Asking for a neighbour is of no use when none is left.
    EXPECT_EQ(only.GetSelectedPoint(), -1);

    SplineChannelBase fixed(-1, -1);
    fixed.AddPoint(0, 0, kVertical, true, false);
    fixed.AddPoint(10, 0, kLocked, true, false);
    for (unsigned long i : {0ul, 1ul}) {
        // Neither mode allows removal, so both points are still counted below.
        fixed.SelectPoint(i);
        fixed.RemoveSelectedPoint(true);
    }
    EXPECT_EQ(fixed.GetControlPointCount(false), 2u);

    SplineChannelBase band(-1, -1);
    AddSortedPoints(band, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    // Turns the point at 30 into a spare, so the range below covers one active and one spare
    // point.
    band.SetControlPointCount(3);
    // The arguments are a centre and a distance, so the range is 20 to 30. Of the three active
    // points one goes, which leaves the 2 checked next.
    EXPECT_EQ(band.DeleteValues(25, 5), 2) << "active and spare, both ends included";
    EXPECT_EQ(band.GetControlPointCount(false), 2u);
    // The argument is an index, not an x: there is no record 10, so nothing is removed although a
    // point lies at x 10.
    band.RemovePoint(10);
    EXPECT_EQ(band.GetControlPointCount(true), 2u);
}

TEST(SplineChannel, ValueListsAndLookUpTables) {
    SplineChannelBase channel(0, 160);
    AddSortedPoints(channel, {{0, 160}, {160, 0}});
    double values[5];
    double low = -1, high = -1;
    // Samples x in equal steps from 0 to 160 and turns y over, as 1 - y / 160. At x 40 the curve
    // gives 120, which becomes 0.25.
    channel.FillValueList(5, values, &low, &high, 160, 160);
    const double expected[5] = {0, 0.25, 0.5, 0.75, 1};
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(values[k], expected[k]);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);

    double lut[4] = {-1, -1, -1, -1};
    // With no points the list may be null, and the table is filled with 1.
    SplineChannelBase::SetupLUT(0, nullptr, 4, lut);
    for (double v : lut) {
        EXPECT_EQ(v, 1.0);
    }
    // Flat ends and no clamping: the ends hold the first and the last point.
    const double points[] = {40, 120, 120, 40};
    // The list holds x and y in turn, so the points are (40, 120) and (120, 40). Entry 0 at x 0
    // takes the first height: 1 - 120 / 160 = 0.25; entry 4 takes the last: 1 - 40 / 160 = 0.75.
    SplineChannelBase::SetupLUT(2, points, 5, values);
    EXPECT_DOUBLE_EQ(values[0], 0.25);
    EXPECT_DOUBLE_EQ(values[2], 0.5);
    EXPECT_DOUBLE_EQ(values[4], 0.75);
    double one = -1;
    // A single entry has no step to a next one; it takes the value at the left end.
    SplineChannelBase::SetupLUT(2, points, 1, &one);
    EXPECT_DOUBLE_EQ(one, 0.25);
}

}  // namespace
