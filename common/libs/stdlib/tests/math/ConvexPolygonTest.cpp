/*
 * Exercises the clipping of one convex polygon by another, first on bare vertices and then with a
 * colour attached to each vertex. The square inputs come from square(), which can list its corners
 * in either winding, so the same expectations can be run for both directions. A clip writes its
 * result into a polygon passed by reference, while the returned flag tells separately whether the
 * two really overlap. The colour tests use a large square whose left side is x = 5, so that it
 * acts as a single cutting line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/math/ConvexPolygon.h"
#include "common/libs/stdlib/testing/LogCapture.h"

namespace convex_polygon_test {

using Polygon = lumo::math::ConvexPolygon<double>;
using Color = lumo::math::GenColorRGBA<float>;
using Coloured = lumo::math::ConvexPolygonExt<double, Color, float>;
using V = Polygon::Vec;

// With x0 < x1 and y0 < y1 the corners run counter-clockwise with y pointing up; ccw = false hands
// over the same four corners in reverse.
Polygon square(double x0, double y0, double x1, double y1, bool ccw = true) {
    std::vector<V> v = {V(x0, y0), V(x1, y0), V(x1, y1), V(x0, y1)};
    if (!ccw) {
        v = {v[3], v[2], v[1], v[0]};
    }
    return Polygon(v);
}

TEST(ConvexPolygonTest, ClippingBySquares) {
    Polygon result;
    EXPECT_TRUE(square(0, 0, 10, 10).intersect(square(0, 0, 10, 10), result));
    EXPECT_EQ(result.size(), 4u) << "edge points on vertices are not repeated";

    struct Case {
        const char* name;
        Polygon clip;
        bool overlaps;
        size_t vertices;
    };
    // Flag and vertex count are separate results: touching along x = 10 leaves the two shared
    // corners in the output and still reports no overlap.
    const Case cases[] = {
        {"overlapping", square(5, 5, 15, 15), true, 4},
        {"overlapping, clockwise", square(5, 5, 15, 15, false), true, 4},
        {"touching along an edge", square(10, 0, 20, 10), false, 2},
        {"apart", square(20, 20, 30, 30), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon clipped;
        EXPECT_EQ(square(0, 0, 10, 10).intersect(c.clip, clipped), c.overlaps);
        EXPECT_EQ(clipped.size(), c.vertices);
        if (c.overlaps) {
            // Both overlapping cases share the region from (5, 5) to (10, 10), so no vertex may
            // fall below 5.
            for (const V& v : clipped.vertices()) {
                EXPECT_GE(v.x, 5);
                EXPECT_GE(v.y, 5);
            }
        }
    }
}

TEST(ConvexPolygonTest, ContainsOnlyStrictlyInteriorPoints) {
    for (bool ccw : {true, false}) {
        Polygon p = square(0, 0, 10, 10, ccw);
        EXPECT_EQ(p.isCounterClockwise(), ccw);
        EXPECT_TRUE(p.contains(V(5, 5)));
        EXPECT_FALSE(p.contains(V(0, 0)));
        EXPECT_FALSE(p.contains(V(5, 0)));
        EXPECT_FALSE(p.contains(V(11, 5)));
    }
    EXPECT_FALSE(Polygon().isCounterClockwise());
}

TEST(ConvexPolygonTest, AClipperWithTooFewVerticesEmptiesTheResult) {
    // The capture has to exist before the call, since the failed check is seen as a log line and
    // counted by the text of its condition.
    LogCapture log;
    Polygon result;
    EXPECT_FALSE(square(0, 0, 10, 10).intersect(Polygon({V(0, 0), V(1, 1)}), result));
    EXPECT_EQ(result.size(), 0u);
    EXPECT_EQ(log.count("second.size() >= 3"), 1);
}

TEST(ConvexPolygonTest, ColoursFollowTheClippedEdges) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    Coloured triangle({V(0, 0), V(10, 0), V(0, 10)}, {red, green, blue});
    Coloured result;
    // The half-plane x >= 5, as a large square.
    ASSERT_TRUE(triangle.intersectWithAttributes(square(5, -100, 100, 100), result));
    ASSERT_EQ(result.size(), 3u);
    // Colours are blended by position along the cut edge. The edge from red (0, 0) to green (10,
    // 0) meets x = 5 halfway, giving (0.5, 0.5, 0); the edge from green to blue (0, 10) meets it
    // at (5, 5), giving (0, 0.5, 0.5).
    std::vector<std::pair<V, Color>> expected = {
        {V(5, 0), Color(0.5f, 0.5f, 0, 1)}, {V(10, 0), green}, {V(5, 5), Color(0, 0.5f, 0.5f, 1)}};
    for (const auto& e : expected) {
        bool found = false;
        // Vertices are looked up by position, so the test does not depend on which corner the
        // result starts with.
        for (size_t i = 0; i < result.size(); ++i) {
            if (result.vertices()[i] == e.first) {
                found = true;
                EXPECT_EQ(result.data()[i], e.second) << e.first.x << "," << e.first.y;
            }
        }
        EXPECT_TRUE(found) << e.first.x << "," << e.first.y;
    }

    Coloured inside;
    // The clipper encloses the whole triangle, so vertices and colours must come back unchanged
    // and in the same order.
    ASSERT_TRUE(triangle.intersectWithAttributes(square(-1, -1, 20, 20), inside));
    EXPECT_EQ(inside.vertices(), triangle.vertices());
    EXPECT_EQ(inside.data(), triangle.data());

    // An empty colour list means no attributes; clipping must still work and must not invent any.
    Coloured plain({V(0, 0), V(10, 0), V(0, 10)}, {});
    Coloured plainResult;
    ASSERT_TRUE(plain.intersectWithAttributes(triangle, plainResult));
    EXPECT_TRUE(plainResult.data().empty());
}

TEST(ConvexPolygonTest, AVertexOnTheClippingLineKeepsItsColourOnce) {
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1), d(1, 1, 1, 1);
    // Both (5, 0) and (5, 10) lie exactly on x = 5, where the edges to (0, 0) leave the kept side.
    // A crossing computed on such an edge falls on the vertex itself, so it must neither add a
    // second corner nor replace b with a blend.
    Coloured quad({V(0, 0), V(5, 0), V(10, 5), V(5, 10)}, {a, b, c, d});
    Coloured result;
    ASSERT_TRUE(quad.intersectWithAttributes(square(5, -100, 100, 100), result));
    size_t onLine = 0;
    for (size_t i = 0; i < result.size(); ++i) {
        if (result.vertices()[i] == V(5, 0)) {
            ++onLine;
            EXPECT_EQ(result.data()[i], b);
        }
    }
    EXPECT_EQ(onLine, 1u);
    EXPECT_EQ(result.size(), 3u) << "(5, 0), (10, 5) and (5, 10), each once";
}

}  // namespace convex_polygon_test
