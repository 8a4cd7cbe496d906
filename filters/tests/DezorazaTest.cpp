/*
 * Checks the outline classes and the masks drawn from them. The inside test of polygons and Bezier
 * outlines is compared at thousands of points with an independent even-odd test in double
 * precision, for which curves are first traced into fine polygons. The mask tests then look at
 * bytes: exact tiles at small radii, coverage for known sample counts, and chosen pixels that show
 * where corners, spikes and lobes point. The y axis runs downwards throughout, so the top of a
 * shape is at negative y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/Dezoraza.h"
#include "filters/GeometricShape.h"
#include "imaging/RawImageStorage.h"

namespace dezorazatest {

using lumo::filtering::GeometricShape;
using lumo::filtering::GeometricShapeBezierPolygon;
using lumo::filtering::GeometricShapePolygon;
using lumo::filtering::renderDezoraza;
using lumo::math::Vec2f;
namespace im = lumo::imaging;

using Tile = lumo::util::SharedPtr<im::ImageTile>;
using Point = std::pair<double, double>;

const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

// The tile's bytes read in `PF`, pixel after pixel.
template <im::RawPixelFormat PF>
std::vector<int> bytesOf(const Tile& tile) {
    constexpr int n = im::PixelFormatTraits<PF>::channels;
    const auto data = tile->getStorage<im::RawImageStorage>()->getData<PF>();
    std::vector<int> bytes;
    for (int y = 0; y < tile->height(); ++y) {
        // Rows are fetched one by one through line(y), so the result is tightly packed whatever
        // the spacing of rows in the tile.
        for (int x = 0; x < tile->width() * n; ++x) {
            bytes.push_back(data->line(y)[x]);
        }
    }
    return bytes;
}

std::vector<int> mask(int type, int radius, float rotation = 0.0f, float parameter = 0.0f) {
    return bytesOf<im::PfL8>(renderDezoraza(type, radius, 0, 1, kRed, rotation, parameter));
}

// Even-odd test of a closed polygon in double.
bool insideReference(const std::vector<Point>& poly, double x, double y) {
    bool inside = false;
    // j trails i by one and starts at the last vertex, which closes the polygon without repeating
    // its first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto [xi, yi] = poly[i];
        const auto [xj, yj] = poly[j];
        // An edge counts only if its ends lie on different sides of y, so a vertex exactly at y
        // isn't counted twice and yj - yi can't be zero. For the edge (1, 0) to (0, 1) and y = 0.5
        // the crossing is at x = 0.5: a point at 0.2 toggles, one at 0.7 does not.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// Takes the nearest point of each closed edge and keeps the smallest distance. len is the squared
// length, and t is the projection clamped to the edge. For the edge (0, 0) to (2, 0) and the point
// (3, 1), t is 6/4, clamped to 1, and the distance is that to the end point, about 1.41. An edge
// of no length is treated as a point.
double distanceToOutline(const std::vector<Point>& poly, double x, double y) {
    double best = 1e9;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto [ax, ay] = poly[i];
        const auto [bx, by] = poly[(i + 1) % poly.size()];
        const double dx = bx - ax;
        const double dy = by - ay;
        const double len = dx * dx + dy * dy;
        const double t =
            len > 0.0 ? std::min(1.0, std::max(0.0, ((x - ax) * dx + (y - ay) * dy) / len)) : 0.0;
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

// The Bezier outline traced densely into a polygon.
std::vector<Point> traceBezier(const std::vector<Vec2f>& vertices,
                               const std::vector<GeometricShapeBezierPolygon::Controls>& controls) {
    std::vector<Point> poly;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2f p0 = vertices[i];
        const Vec2f c1 = controls[i].first;
        const Vec2f c2 = controls[i].second;
        const Vec2f p3 = vertices[(i + 1) % vertices.size()];
        // t stops at 0.99 because the next segment begins with the shared end point. A
        // five-cornered outline becomes 500 points.
        for (int k = 0; k < 100; ++k) {
            const double t = k / 100.0;
            const double u = 1.0 - t;
            const auto at = [&](int c) {
                return u * u * u * p0[c] + 3 * u * u * t * c1[c] + 3 * u * t * t * c2[c] +
                       t * t * t * p3[c];
            };
            poly.emplace_back(at(0), at(1));
        }
    }
    return poly;
}

// The shape agrees with the reference outline at random points and on a grid, away from the
// outline itself and from the axis lines through its corners, where the ray tests' vertex
// rules work within a tolerance.
void expectSameInside(const GeometricShape& shape, const std::vector<Point>& reference,
                      const std::vector<Point>& corners, double margin) {
    // The fixed seed makes a failing point come up again on the next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coordinate(-1.2, 1.2);
    std::vector<Point> probes;
    for (int i = 0; i < 4000; ++i) {
        probes.emplace_back(coordinate(rng), coordinate(rng));
    }
    // The grid adds 49 by 49 points at round coordinates, which random numbers would hardly hit,
    // to the 4000 random ones.
    for (int i = -24; i <= 24; ++i) {
        for (int j = -24; j <= 24; ++j) {
            probes.emplace_back(i * 0.05, j * 0.05);
        }
    }
    int tested = 0;
    for (const auto& [x, y] : probes) {
        bool nearCornerLine = false;
        for (const auto& [cx, cy] : corners) {
            nearCornerLine = nearCornerLine || std::fabs(cx - x) < 1e-3 || std::fabs(cy - y) < 1e-3;
        }
        // Close to the outline the float shape and the double reference may rightly disagree, so
        // such points decide nothing.
        if (nearCornerLine || distanceToOutline(reference, x, y) < margin) {
            continue;
        }
        ++tested;
        ASSERT_EQ(shape.contains(Vec2f(float(x), float(y))), insideReference(reference, x, y))
            << x << "," << y;
    }
    // Of the 6401 probes enough must be left after skipping, or the test could pass without having
    // compared much.
    EXPECT_GT(tested, 2500);
}

TEST(GeometricShape, PolygonRayTestMatchesEvenOddRule) {
    // A concave arrow with vertices at equal heights, where rays graze vertices and edges.
    const std::vector<Vec2f> arrow{{0.0f, -1.0f}, {1.0f, 0.0f},  {0.4f, 0.0f}, {0.4f, 1.0f},
                                   {-0.4f, 1.0f}, {-0.4f, 0.0f}, {-1.0f, 0.0f}};
    std::vector<Point> reference;
    for (const Vec2f& v : arrow) {
        reference.emplace_back(v.x, v.y);
    }
    // With straight edges the reference vertices are also the corners, so the same list serves for
    // both.
    expectSameInside(GeometricShapePolygon(arrow), reference, reference, 1e-4);
    // The star outlines, thin spikes and nearly convex ones.
    for (int points : {5, 8}) {
        for (float p : {-1.0f, 0.0f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << points << " points, parameter " << p);
            const auto star = lumo::filtering::createStarDezoraza(points, p);
            // Radius of the notches between the tips: 0.1 at p = -1, 0.5 at 0 and 0.8 at 1.
            // Positive values are scaled by 0.75, so the notches stay well inside the unit circle.
            const double inner = (p > 0 ? p * 0.75 : p) * 0.4 + 0.5;
            std::vector<Point> ref;
            for (int k = 0; k < 2 * points; ++k) {
                // Tips and notches alternate, starting with a tip at the top (0, -1). Five points
                // give ten vertices, 36 degrees apart.
                const double a = k * M_PI / points;
                const double r = k % 2 ? inner : 1.0;
                ref.emplace_back(std::sin(a) * r, -std::cos(a) * r);
            }
            expectSameInside(*star, ref, ref, 1e-4);
        }
    }
}

TEST(GeometricShape, BezierRayTestMatchesTracedOutline) {
    for (int corners : {5, 9}) {
        for (float p : {-1.0f, 0.0f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << corners << " corners, parameter " << p);
            std::vector<Vec2f> vertices;
            std::vector<GeometricShapeBezierPolygon::Controls> controls;
            const double step = 2 * M_PI / corners;
            for (int i = 0; i < corners; ++i) {
                const Vec2f a(float(std::sin(i * step)), float(-std::cos(i * step)));
                const Vec2f b(float(std::sin((i + 1) * step)), float(-std::cos((i + 1) * step)));
                const Vec2f d = b - a;
                // The edge vector turned by 90 degrees, pointing outwards for positive p and
                // inwards for negative p. At p = 0 the control points lie on the chord and the
                // edge is straight. In the middle of an edge the curve leaves the chord by 3/4 of
                // this offset, 0.075 of the edge's length at p = 1.
                const Vec2f n(d.y * 0.1f * p, -d.x * 0.1f * p);
                vertices.push_back(a);
                controls.emplace_back(Vec2f(a.x + 0.333f * d.x + n.x, a.y + 0.333f * d.y + n.y),
                                      Vec2f(a.x + 0.667f * d.x + n.x, a.y + 0.667f * d.y + n.y));
            }
            const auto blade = lumo::filtering::createCurvedBladeDezoraza(corners, p);
            // Only the true corners go into this list. The traced points would each rule out a
            // band of probes and leave far fewer to test.
            std::vector<Point> ends;
            for (const Vec2f& v : vertices) {
                ends.emplace_back(v.x, v.y);
            }
            // The margin is wider than for polygons because the reference replaces the curve by
            // short chords.
            expectSameInside(*blade, traceBezier(vertices, controls), ends, 2e-3);
        }
    }
}

TEST(Dezoraza, DiscTilesAtSmallRadii) {
    EXPECT_EQ(mask(0, 1), std::vector<int>(9, 255));
    std::vector<int> five(25, 255);
    // Tiles are stored row by row, so these are the first and last pixels of the top and bottom
    // rows of the 5 by 5 tile.
    for (int corner : {0, 4, 20, 24}) {
        five[corner] = 0;
    }
    EXPECT_EQ(mask(0, 2), five);
    const float grey[4] = {1.0f, 1.0f, 1.0f, 0.41f};
    // An alpha of 0.41 times 255 is 104.55, stored as 105. Pixels outside the disc are zero in all
    // four channels, not just in alpha.
    const std::vector<int> rgba = bytesOf<im::PfRGBA8>(renderDezoraza(0, 2, 0, 1, grey, 0, 0));
    for (int i = 0; i < 25; ++i) {
        const std::vector<int> expected =
            five[i] ? std::vector<int>{255, 255, 255, 105} : std::vector<int>{0, 0, 0, 0};
        EXPECT_EQ(std::vector<int>(rgba.begin() + 4 * i, rgba.begin() + 4 * i + 4), expected) << i;
    }
}

TEST(Dezoraza, RadiusZeroIsOneFullPixelWhateverTheRest) {
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Even the unknown type 42 and a colour of zeros must give the full pixel, so radius zero has
    // to be settled before either is looked at.
    for (int type : {0, 3, 10, 42}) {
        const Tile tile = renderDezoraza(type, 0, 4, 0, none, 33.0f, -1.0f);
        ASSERT_EQ(tile->size(), lumo::math::Vec2i(1, 1));
        EXPECT_EQ(bytesOf<im::PfL8>(tile), std::vector<int>{255});
    }
}

TEST(Dezoraza, CoverageFollowsTheSampleCount) {
    // A half plane x < 1.5 over a 3 x 1 tile: two samples per axis cut the middle pixel in half.
    const GeometricShape::Ptr half(new GeometricShapePolygon(
        {{-10.0f, -10.0f}, {1.5f, -10.0f}, {1.5f, 10.0f}, {-10.0f, 10.0f}}));
    // Two of the four samples in the middle pixel are inside: half of 255 is 127.5, stored as 128.
    EXPECT_EQ(bytesOf<im::PfL8>(lumo::filtering::rasterizeShape(3, 1, half, 2, kRed)),
              (std::vector<int>{255, 128, 0}));
    // One and three of the four sub-samples of a pixel.
    const GeometricShape::Ptr threeQuarters(new GeometricShapePolygon({{-10.0f, -10.0f},
                                                                       {10.0f, -10.0f},
                                                                       {10.0f, 0.5f},
                                                                       {0.5f, 0.5f},
                                                                       {0.5f, 10.0f},
                                                                       {-10.0f, 10.0f}}));
    const GeometricShape::Ptr quarter(new GeometricShapePolygon(
        {{-10.0f, -10.0f}, {0.5f, -10.0f}, {0.5f, 0.5f}, {-10.0f, 0.5f}}));
    // Three of four samples give 191.25, stored as 191; the single one below gives 63.75, stored
    // as 64.
    EXPECT_EQ(bytesOf<im::PfL8>(lumo::filtering::rasterizeShape(1, 1, threeQuarters, 2, kRed)),
              std::vector<int>{191});
    EXPECT_EQ(bytesOf<im::PfL8>(lumo::filtering::rasterizeShape(1, 1, quarter, 2, kRed)),
              std::vector<int>{64});
    // No samples would divide nothing by nothing: counted as one; more than ten are reported
    // and counted as ten.
    EXPECT_EQ(bytesOf<im::PfL8>(lumo::filtering::rasterizeShape(3, 1, half, 0, kRed)),
              (std::vector<int>{255, 255, 0}));
    // Opened only now, so the count covers just the next two calls: 12 samples must be reported
    // once and 10 not at all.
    LogCapture log;
    EXPECT_EQ(bytesOf<im::PfL8>(lumo::filtering::rasterizeShape(3, 1, half, 12, kRed)),
              bytesOf<im::PfL8>(lumo::filtering::rasterizeShape(3, 1, half, 10, kRed)));
    EXPECT_EQ(log.count("sample < 11"), 1);
}

TEST(Dezoraza, OutlinesPointWhereTheyShould) {
    const int r = 20;
    const auto at = [&](const std::vector<int>& m, int dx, int dy) {
        // Offsets from the centre become an index into the 41 by 41 mask: (0, -20) is index 20 and
        // the centre (0, 0) is index 840.
        return m[size_t((dy + r) * (2 * r + 1) + dx + r)];
    };
    // Polygons have a corner at the top; a bowed blade covers more, a hollow one less.
    for (int type = 1; type <= 5; ++type) {
        const std::vector<int> flat = mask(type, r, 0.0f, 0.0f);
        const std::vector<int> out = mask(type, r, 0.0f, 1.0f);
        const std::vector<int> in = mask(type, r, 0.0f, -1.0f);
        EXPECT_EQ(at(flat, 0, -r), 255) << type;
        // Two pixels beside the tip the top line is already empty, which tells a corner from a
        // flat edge.
        EXPECT_EQ(at(flat, 2, -r), 0) << type;
        int more = 0;
        for (size_t i = 0; i < flat.size(); ++i) {
            // Coverage must grow with the parameter at every pixel, not just in sum, so a blade
            // that bulges in one place and shrinks in another fails.
            ASSERT_LE(in[i], flat[i]) << type;
            ASSERT_LE(flat[i], out[i]) << type;
            more += out[i] > in[i];
        }
        // The comparisons above also hold for three equal masks; this makes sure that the
        // parameter has a visible effect.
        EXPECT_GT(more, 20) << type;
    }
    // A star turned by 90 degrees has its first point on the left.
    const std::vector<int> star = mask(6, r, 90.0f, 0.0f);
    // The tip moves from the top to the left, so positive angles turn counter-clockwise on screen.
    // The top and right pixels must now be empty.
    EXPECT_EQ(at(star, -r, 0), 255);
    EXPECT_EQ(at(star, r, 0), 0);
    EXPECT_EQ(at(star, 0, -r), 0);
    // Thin spikes at -1: the point between two spikes, at half the radius, is open.
    const std::vector<int> spikes = mask(6, r, 0.0f, -1.0f);
    EXPECT_EQ(at(spikes, 0, -r / 2), 255);
    EXPECT_EQ(at(spikes, 6, -r / 2 - 3), 0);
    // The heart's point is at the top, its notch at the bottom between the lobes.
    const std::vector<int> heart = mask(10, r, 0.0f, 0.0f);
    // The tip starts one line inside the mask: at the centre column, line -19 is covered and line
    // -20 is empty.
    EXPECT_EQ(at(heart, 0, -r + 1), 255);
    EXPECT_EQ(at(heart, 0, -r), 0);
    EXPECT_EQ(at(heart, 0, r - 1), 0);
    // Both lobes are probed at mirrored offsets, so a tilted heart would fail on one side.
    EXPECT_EQ(at(heart, -9, r - 2), 255);
    EXPECT_EQ(at(heart, 9, r - 2), 255);
}

TEST(Dezoraza, UnknownTypeIsReportedAndDrawsNothing) {
    // The nearest values on either side of the known types 0 to 10. The tile still has its full
    // size, 11 by 11 for radius 5, and the capture is new for each type.
    for (int type : {-1, 11}) {
        LogCapture log;
        EXPECT_EQ(mask(type, 5), std::vector<int>(121, 0));
        EXPECT_EQ(log.count("\"false\""), 1);
    }
}

}  // namespace dezorazatest
