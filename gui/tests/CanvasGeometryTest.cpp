/*
 * Checks the geometry helpers behind canvas shapes: outlines of ellipses and rounded rectangles,
 * merging of close points, and triangulation. The tests are tables of inputs with expected counts
 * or points, backed by properties such as distance from the centre or total area. The helpers are
 * called directly with plain points, so no canvas or application is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/CanvasGeometry.h"

namespace canvas_geometry_test {

namespace geo = lumo::gui::geometry;
using Point = geo::Point;
using Rect = lumo::math::GuiRect;

// Shoelace formula: sums the cross products of neighbouring points, with the modulo closing the
// outline, and halves the result. The sign gives the winding: (0,0), (10,0), (10,10), (0,10)
// yields +100, and the reverse order yields -100.
double signedArea(const geo::Points& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& q = p[(i + 1) % p.size()];
        a += p[i].x * q.y - q.x * p[i].y;
    }
    return a / 2;
}

TEST(CanvasGeometryTest, EllipsePointCountFollowsTheDiagonalWithinFourToEighty) {
    const struct {
        double radius;
        double detail;
        size_t count;
    } cases[] = {
        {0, 1, 4},      // all four coincide
        {1, 1, 9},      // ceil(2 sqrt 2 pi)
        {1, 2, 18},     // detail doubles the points
        {1000, 1, 80},  // capped
    };
    // The expected count is the box diagonal times pi, rounded up and held between 4 and 80.
    // Radius 1 has the diagonal 2.83, and 2.83 x 3.14 = 8.89 gives 9; detail 2 doubles this before
    // rounding, so 17.77 gives 18.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        const geo::Points points = geo::ellipsePoints(
            Rect(Point(5 - c.radius, 7 - c.radius), Point(5 + c.radius, 7 + c.radius)), c.detail);
        ASSERT_EQ(points.size(), c.count);
        for (const Point& p : points) {
            EXPECT_NEAR(std::hypot(p.x - 5, p.y - 7), c.radius, 1e-9);
        }
    }
    // The first point lies at the right end of the ellipse, so callers can rely on where the
    // outline starts.
    EXPECT_DOUBLE_EQ(geo::ellipsePoints(Rect(Point(0, 0), Point(2, 2)), 1)[0].x, 2.0);
}

TEST(CanvasGeometryTest, RoundedRectanglesHaveFourArcsFromEdgeToEdge) {
    const Rect rect(Point(10, 20), Point(110, 70));
    const geo::Points square = geo::roundedRectPoints(rect, 0, 1);
    // Without a radius the result is just the four corners, starting at the top left and going
    // down the left edge first.
    EXPECT_EQ(square, (geo::Points{Point(10, 20), Point(10, 70), Point(110, 70), Point(110, 20)}));

    const struct {
        double radius;
        size_t perArc;
    } cases[] = {{0.3, 1}, {4, 7}, {25, 20}, {500, 20}};
    // The counts match a quarter arc's length, pi r / 2, rounded up and capped at 20: radius 4
    // gives 6.28 and so 7 points, while radius 25 gives 39.3 and so 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        const geo::Points points = geo::roundedRectPoints(rect, c.radius, 1);
        ASSERT_EQ(points.size(), 4 * c.perArc);
        // The radius is not limited to the rectangle: with 500 the first arc ends at y = 20 + 500
        // = 520, far below the bottom edge at 70.
        const double r = c.radius;
        // Each arc ends exactly on the next edge: left, bottom, right, top.
        const size_t m = c.perArc;
        EXPECT_EQ(points[m - 1], Point(10, 20 + r));
        EXPECT_EQ(points[2 * m - 1], Point(10 + r, 70));
        EXPECT_EQ(points[3 * m - 1], Point(110, 70 - r));
        EXPECT_EQ(points[4 * m - 1], Point(110 - r, 20));
        // An arc of a single point has just its end, so its start can be checked only for longer
        // arcs.
        if (m > 1) {
            EXPECT_NEAR(points[0].x, 10 + r, 1e-9);
            EXPECT_NEAR(points[0].y, 20, 1e-9);
        }
    }
}

TEST(CanvasGeometryTest, ClosePointsMergeIntoTheirMeanAtTheDeviceScale) {
    const geo::Points points{Point(0, 0),   Point(0.2, 0), Point(0.4, 0),
                             Point(0.6, 0), Point(5, 5),   Point(5, 5.1)};
    const struct {
        Point scale;
        geo::Points merged;
    } cases[] = {
        {Point(1, 1), {Point(0.2, 0), Point(0.6, 0), Point(5, 5.05)}},
        {Point(2, 1), {Point(0.1, 0), Point(0.5, 0), Point(5, 5.05)}},
        {Point(1, 10), {Point(0.2, 0), Point(0.6, 0), Point(5, 5), Point(5, 5.1)}},
    };
    // At scale 1 the points at 0, 0.2 and 0.4 become 0.2, but 0.6 starts a new group although its
    // neighbour is 0.2 away: the gap to the previous point is not what counts. A scale of 2 in x
    // splits the row into pairs, and 10 in y keeps 5 and 5.1 apart. Results stay in unscaled
    // coordinates.
    for (const auto& c : cases) {
        const geo::Points merged = geo::mergeClosePoints(points, c.scale);
        ASSERT_EQ(merged.size(), c.merged.size());
        for (size_t i = 0; i < merged.size(); ++i) {
            EXPECT_NEAR(merged[i].x, c.merged[i].x, 1e-12);
            EXPECT_NEAR(merged[i].y, c.merged[i].y, 1e-12);
        }
    }
    EXPECT_TRUE(geo::mergeClosePoints({}, Point(1, 1)).empty());
}

TEST(CanvasGeometryTest, TriangulationCoversCounterClockwisePolygonsAndFansClockwiseOnes) {
    const struct {
        const char* name;
        geo::Points points;
    } cases[] = {
        {"square", {Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10)}},
        {"L shape",
         {Point(0, 0), Point(20, 0), Point(20, 10), Point(10, 10), Point(10, 20), Point(0, 20)}},
        {"comb",
         {Point(0, 0), Point(30, 0), Point(30, 20), Point(25, 5), Point(20, 20), Point(15, 5),
          Point(10, 20), Point(5, 5), Point(0, 20)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> indices = geo::triangulate(c.points);
        // A simple polygon of n points splits into n - 2 triangles of three indices, so the
        // six-point L shape needs 12.
        ASSERT_EQ(indices.size(), 3 * (c.points.size() - 2));
        double area = 0;
        for (size_t i = 0; i < indices.size(); i += 3) {
            const double a = signedArea(
                {c.points[indices[i]], c.points[indices[i + 1]], c.points[indices[i + 2]]});
            // Zero is allowed, so a degenerate triangle passes. With no negative areas, a total
            // equal to the polygon's area rules out pieces that cancel each other.
            EXPECT_GE(a, 0) << "triangle " << i / 3 << " is turned over";
            area += a;
        }
        EXPECT_NEAR(area, signedArea(c.points), 1e-9);
    }
    // Given the other way round no ear is accepted: a fan of forced triangles.
    const geo::Points clockwise{Point(0, 0), Point(0, 10), Point(10, 10), Point(10, 0)};
    // Even on this path the index count stays at 3 x (4 - 2) = 6, so callers can size their
    // buffers the same way for both windings.
    EXPECT_EQ(geo::triangulate(clockwise).size(), 6u);
    EXPECT_TRUE(geo::triangulate({Point(0, 0), Point(1, 1)}).empty());
}

}  // namespace canvas_geometry_test
