/*
 * Builds the outline of a lens shape by type and rasterises it into a small tile. renderDezoraza
 * asks createDezorazaOutline for a shape of about unit size around (0, 0), then wraps it in a
 * rotation, a scaling and a translation before handing it to rasterizeShape. The outline functions
 * share one convention: y grows downwards, so the top is (0, -1), and the vertices run clockwise
 * on screen. Bezier outlines pair controls[i] with the edge that leaves vertices[i], so both lists
 * must keep the same length and order.
 */
#include "filters/Dezoraza.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

namespace {

constexpr float kTurn = 6.2831855f;

using Controls = GeometricShapeBezierPolygon::Controls;

Vec2f operator*(float s, const Vec2f& v) {
    return Vec2f(s * v.x, s * v.y);
}

// The point at `angle` on the unit circle, 0 at the top and growing clockwise on screen.
Vec2f onCircle(float angle) {
    const double a = static_cast<double>(angle);
    return Vec2f(static_cast<float>(std::sin(a)), -static_cast<float>(std::cos(a)));
}

}  // namespace

GeometricShape::Ptr createCurvedBladeDezoraza(int corners, float parameter) {
    const float q = parameter * 0.1f;
    const float step = kTurn / static_cast<float>(corners);
    std::vector<Vec2f> vertices;
    std::vector<Controls> controls;
    Vec2f previous(0.0f, -1.0f);
    // The last round only closes the outline: its end point is the first corner again after a full
    // turn and is not stored, so vertices and controls both end up with `corners` entries.
    for (int i = 1; i <= corners; ++i) {
        const Vec2f current = onCircle(static_cast<float>(i) * step);
        const Vec2f d = current - previous;
        // As long as the chord and pointing out of the polygon.
        const Vec2f normal(d.y, -d.x);
        vertices.push_back(previous);
        // The control points sit a third and two thirds along the edge, lifted off it by a tenth
        // of its length at parameter 1. At parameter 0 they lie on the chord and the edge is
        // straight.
        controls.emplace_back(previous + 0.333f * d + q * normal,
                              previous + 0.667f * d + q * normal);
        previous = current;
    }
    return GeometricShape::Ptr(
        new GeometricShapeBezierPolygon(std::move(vertices), std::move(controls)));
}

GeometricShape::Ptr createStarDezoraza(int points, float parameter) {
    // Without the factor 0.75 a parameter of 1 would give an inner radius of 0.9 instead of 0.8;
    // negative values need no such limit and reach 0.1 at -1.
    const float p = parameter > 0.0f ? parameter * 0.75f : parameter;
    std::vector<Vec2f> vertices{Vec2f(0.0f, -1.0f)};
    // With fewer than two points only the top vertex remains, and the division by `points` is
    // never reached.
    if (points >= 2) {
        const double inner = static_cast<double>(p * 0.4f + 0.5f);
        const float step = kTurn / static_cast<float>(points);
        const auto innerPoint = [&](float angle) {
            const double a = static_cast<double>(angle);
            return Vec2f(static_cast<float>(std::sin(a) * inner),
                         static_cast<float>(-(std::cos(a) * inner)));
        };
        // Each round adds the inner corner before a point and then the point itself; the last one
        // also adds the inner corner that leads back to the top. Five points give 1 + 4 * 2 + 1 =
        // 10 vertices.
        for (int k = 2; k <= points; ++k) {
            const float j = static_cast<float>(k - 1);
            vertices.push_back(innerPoint((j - 0.5f) * step));
            vertices.push_back(onCircle(j * step));
            if (k == points) {
                vertices.push_back(innerPoint((j + 0.5f) * step));
            }
        }
    }
    return GeometricShape::Ptr(new GeometricShapePolygon(std::move(vertices)));
}

GeometricShape::Ptr createHeartDezoraza() {
    std::vector<Vec2f> vertices{{0.0f, -0.7f},    {0.46f, -0.94f}, {1.0f, -0.35f},
                                {0.425f, 0.458f}, {0.0f, 0.945f},  {-0.425f, 0.458f},
                                {-1.0f, -0.35f},  {-0.46f, -0.94f}};
    // The left half mirrors the right, so a change to one vertex or control needs the same change,
    // with x negated, to its twin.
    std::vector<Controls> controls{
        {{0.04f, -0.864f}, {0.31f, -0.964f}},  {{0.87f, -0.895f}, {1.0f, -0.624f}},
        {{0.945f, 0.09f}, {0.63f, 0.26f}},     {{0.213f, 0.653f}, {0.18f, 0.692f}},
        {{-0.18f, 0.692f}, {-0.213f, 0.653f}}, {{-0.63f, 0.26f}, {-0.945f, 0.09f}},
        {{-1.0f, -0.624f}, {-0.87f, -0.895f}}, {{-0.31f, -0.964f}, {-0.04f, -0.864f}},
    };
    const GeometricShape::Ptr lobes(
        new GeometricShapeBezierPolygon(std::move(vertices), std::move(controls)));
    // Drawn with its lobes up; turned half round, its point is at the top.
    return GeometricShape::Ptr(new GeometricShapeRotated(lobes, Vec2f(0.0f, 0.0f), 3.1415927f));
}

// The parameter shapes only types 1 to 9; the disc and the heart ignore it.
GeometricShape::Ptr createDezorazaOutline(int type, float parameter) {
    if (type == 0) {
        return GeometricShape::Ptr(new GeometricShapeDisc(Vec2f(0.0f, 0.0f), 1.0f));
    }
    if (type >= 1 && type <= 5) {
        return createCurvedBladeDezoraza(type + 4, parameter);
    }
    if (type >= 6 && type <= 9) {
        return createStarDezoraza(type - 1, parameter);
    }
    if (type == 10) {
        return createHeartDezoraza();
    }
    LUMO_FAIL("false");
    // An outline without vertices contains no point.
    return GeometricShape::Ptr(new GeometricShapePolygon({}));
}

lumo::util::SharedPtr<lumo::imaging::ImageTile> renderDezoraza(int type, int radius, int border,
                                                               int samples, const float colour[4],
                                                               float rotationDegrees,
                                                               float parameter) {
    // Tested before anything else, so type, border and colour have no say here: even an unknown
    // type gives the single full pixel.
    if (radius <= 0) {
        const auto tile = lumo::imaging::ImageTile::create(
            lumo::math::Vec2i(1, 1), lumo::imaging::PfL8, lumo::imaging::DrawParameters());
        tile->getTargetStorage<lumo::imaging::RawImageStorage>()
            ->getDataTarget<lumo::imaging::PfR8>()
            ->line(0)[0] = 255;
        return tile;
    }
    border = std::max(border, 0);
    // Turning and scaling are about the origin, so the shift to the tile centre has to come last.
    // The factor converts degrees to radians.
    const GeometricShape::Ptr turned(new GeometricShapeRotated(
        createDezorazaOutline(type, parameter), Vec2f(0.0f, 0.0f), rotationDegrees * 0.017453292f));
    // The extra half pixel takes the unit circle to the outer edge of the outermost pixels. Radius
    // 3 with border 1 scales by 3.5 around 4.5 in a tile of 9 pixels, so the disc spans 1 to 8 and
    // leaves one pixel free on either side.
    const GeometricShape::Ptr scaled(
        new GeometricShapeScaled(turned, Vec2f(0.0f, 0.0f), static_cast<float>(radius) + 0.5f));
    const float centre = static_cast<float>(radius + border) + 0.5f;
    const GeometricShape::Ptr placed(new GeometricShapeTranslated(scaled, Vec2f(centre, centre)));
    const int d = 2 * radius + 2 * border + 1;
    return rasterizeShape(d, d, placed, samples, colour);
}

}  // namespace filtering
}  // namespace lumo
