/*
 * Tests whether points lie inside plane figures and rasterizes such figures into tiles with
 * partial coverage at the edges. The wrapper shapes undo their transform on the point and ask the
 * shape they hold, so wrappers can be nested. Both outline classes shoot axis rays from the point:
 * they find where an edge meets the ray and report it to a RayWalk, which settles hits on vertices
 * and keeps the parity. rasterizeShape relies on contains() alone and so works with any shape.
 */
#include "filters/GeometricShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/PolynomialRoots.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

namespace {

// Tolerance for both the edge parameter t and the distance along the ray; kBeforeEnd is 1 minus
// it.
constexpr float kNear = 1e-5f;
constexpr float kBeforeEnd = 0.99999f;

// The walk over the edges that both ray tests share: the crossing counter and the two flags
// that keep a crossing through a vertex from being counted twice.
class RayWalk {
public:
    RayWalk(const std::vector<Vec2f>& vertices, const Vec2f& p, bool horizontal)
        : _vertices(vertices), _p(p), _across(horizontal ? 1 : 0) {}

    // The edge from vertex i was crossed at its start vertex: counted when its neighbours lie
    // on either side of the ray.
    void atStart(size_t i) {
        // The flag is clear when the previous edge has already counted this shared vertex as its
        // end.
        if (!_checkStart) {
            return;
        }
        const size_t n = _vertices.size();
        // A negative product means the ray passes through the outline here; at a corner that
        // merely touches the ray both neighbours lie on one side and nothing is counted.
        if (side(_vertices[(i + n - 1) % n]) * side(_vertices[(i + 1) % n]) < 0.0f) {
            ++_count;
            if (i == 0) {
                // The last edge ends at vertex 0, so atEnd must know that this crossing is already
                // in the count.
                _firstCounted = true;
            }
        }
    }
    // The edge from vertex i was crossed at its end vertex.
    void atEnd(size_t i) {
        const size_t n = _vertices.size();
        if (i == n - 1 && _firstCounted) {
            return;
        }
        _checkStart = true;
        // The end of edge i is vertex i + 1, whose neighbours are i and i + 2. Counting it here
        // clears the flag, so that atStart of the next edge skips the same vertex.
        if (side(_vertices[i]) * side(_vertices[(i + 2) % n]) < 0.0f) {
            ++_count;
            _checkStart = false;
        }
    }
    // The edge did not meet the ray at its end, so the next edge may count its own start.
    void awayFromEnd() { _checkStart = true; }
    void add(int crossings) { _count += crossings; }
    bool odd() const { return (_count & 1) != 0; }

private:
    // Signed distance of a vertex from the ray's line; 0 for a vertex on the line, which makes the
    // products above 0 and so not a crossing.
    float side(const Vec2f& v) const { return v[_across] - _p[_across]; }

    // Held by reference: the walk must not outlive the shape's vertex list.
    const std::vector<Vec2f>& _vertices;
    Vec2f _p;
    int _across;
    int _count = 0;
    bool _checkStart = true;
    bool _firstCounted = false;
};

// Inside when one of the four axis rays, in a fixed order, crosses the outline an odd number of
// times.
template <class Shape>
bool anyOddRay(const Shape& shape, const Vec2f& p) {
    // The order is +x, -x, +y, -y, stopping at the first odd count; a point is outside when all
    // four counts are even.
    return shape.oddRayCrossings(p, true, true) || shape.oddRayCrossings(p, false, true) ||
           shape.oddRayCrossings(p, true, false) || shape.oddRayCrossings(p, false, false);
}

}  // namespace

// The comparison is strict and the radius slightly reduced, so a disc of radius 0 contains
// nothing, not even its centre.
bool GeometricShapeDisc::contains(const Vec2f& p) const {
    const float dx = _centre.x - p.x;
    const float dy = _centre.y - p.y;
    return _radius + -1e-5f > std::sqrt(dx * dx + dy * dy);
}

// The point moves back by the offset: with offset (10, 0), the point (12, 0) is looked up at (2,
// 0).
bool GeometricShapeTranslated::contains(const Vec2f& p) const {
    return _shape->contains(Vec2f(p.x - _offset.x, p.y - _offset.y));
}

bool GeometricShapeScaled::contains(const Vec2f& p) const {
    // The point is scaled by the inverse about the centre: with scale 2 about the origin, (4, 0)
    // is looked up at (2, 0). The scale has to be non-zero.
    const float inverse = 1.0f / _scale;
    return _shape->contains(
        Vec2f((p.x - _centre.x) * inverse + _centre.x, (p.y - _centre.y) * inverse + _centre.y));
}

GeometricShapeRotated::GeometricShapeRotated(const Ptr& shape, const Vec2f& centre, float radians)
    : _shape(shape),
      _centre(centre),
      _cosAngle(static_cast<float>(std::cos(static_cast<double>(radians)))),
      _sinAngle(static_cast<float>(std::sin(static_cast<double>(radians)))) {}

// With a quarter turn about the origin, the point (1, 0) is looked up at (0, 1). Sine and cosine
// come from the constructor, so a test costs no trigonometry.
bool GeometricShapeRotated::contains(const Vec2f& p) const {
    const float dx = p.x - _centre.x;
    const float dy = p.y - _centre.y;
    return _shape->contains(Vec2f(dx * _cosAngle - dy * _sinAngle + _centre.x,
                                  dx * _sinAngle + dy * _cosAngle + _centre.y));
}

bool GeometricShapePolygon::contains(const Vec2f& p) const {
    return anyOddRay(*this, p);
}

bool GeometricShapePolygon::oddRayCrossings(const Vec2f& p, bool positive, bool horizontal) const {
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    const size_t n = _vertices.size();
    RayWalk walk(_vertices, p, horizontal);
    for (size_t i = 0; i < n; ++i) {
        const Vec2f& a = _vertices[i];
        const Vec2f& b = _vertices[(i + 1) % n];
        // An edge parallel to the ray has no single crossing, and t would divide by zero.
        if (a[across] == b[across]) {
            continue;
        }
        // t is the position on the edge where it meets the ray's line, u the distance from p to
        // that spot in the ray's direction. For p = (1, 1) and the edge (4, 0) to (4, 4), the +x
        // ray gives t = 0.25 and u = 3, a crossing; the -x ray gives u = -3, behind the point.
        const float t = (p[across] - a[across]) / (b[across] - a[across]);
        const float run = b[along] - a[along];
        const float u =
            positive ? run * t + (a[along] - p[along]) : (p[along] - a[along]) - run * t;
        if (u < -kNear) {
            continue;
        }
        // The start is handled before the end because atStart reads the flag left by the previous
        // edge, while the end calls set it for the next one.
        if (std::fabs(t) < kNear) {
            walk.atStart(i);
        } else if (kNear < t && t < kBeforeEnd) {
            walk.add(1);
        }
        if (std::fabs(1.0f - t) >= kNear) {
            walk.awayFromEnd();
        } else {
            walk.atEnd(i);
        }
    }
    return walk.odd();
}

GeometricShapeBezierPolygon::GeometricShapeBezierPolygon(std::vector<Vec2f> vertices,
                                                         std::vector<Controls> controls)
    : _vertices(std::move(vertices)), _controls(std::move(controls)) {
    // A short control list is filled up with (0, 0) pairs and a long one cut, so that the loop
    // below can index one pair per vertex.
    if (_controls.size() != _vertices.size()) {
        LUMO_FAIL("vertices.size() == controls.size()");
        _controls.resize(_vertices.size(), Controls(Vec2f(0.0f, 0.0f), Vec2f(0.0f, 0.0f)));
    }
    const size_t n = _vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2f& p0 = _vertices[i];
        const Vec2f& c1 = _controls[i].first;
        const Vec2f& c2 = _controls[i].second;
        // The modulo closes the outline: the last edge returns to vertex 0.
        const Vec2f& p3 = _vertices[(i + 1) % n];
        Vec2d cubic;
        Vec2d quadratic;
        Vec2d linear;
        Vec2d constant;
        for (int k = 0; k < 2; ++k) {
            // The Bezier form expanded into powers of t. At t = 0 the constant p0 remains, and at
            // t = 1 the four coefficients add up to p3.
            cubic[k] = -p0[k] + 3.0f * c1[k] - 3.0f * c2[k] + p3[k];
            quadratic[k] = 3.0f * p0[k] - 6.0f * c1[k] + 3.0f * c2[k];
            linear[k] = -3.0f * p0[k] + 3.0f * c1[k];
            constant[k] = p0[k];
        }
        _cubic.push_back(cubic);
        _quadratic.push_back(quadratic);
        _linear.push_back(linear);
        _constant.push_back(constant);
    }
}

bool GeometricShapeBezierPolygon::contains(const Vec2f& p) const {
    return anyOddRay(*this, p);
}

bool GeometricShapeBezierPolygon::oddRayCrossings(const Vec2f& p, bool positive,
                                                  bool horizontal) const {
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    const double nearTo = static_cast<double>(kNear);
    const double beforeEnd = static_cast<double>(kBeforeEnd);
    RayWalk walk(_vertices, p, horizontal);
    for (size_t i = 0; i < _vertices.size(); ++i) {
        // With the point's coordinate subtracted from the constant term, the roots are the t at
        // which the curve meets the ray's line.
        const double coefficients[4] = {_cubic[i][across], _quadratic[i][across],
                                        _linear[i][across],
                                        _constant[i][across] - static_cast<double>(p[across])};
        double roots[3];
        const int count = solveCubic(coefficients, roots);
        if (count == 0) {
            walk.awayFromEnd();
            continue;
        }
        int start = 0;
        int interior = 0;
        int end = 0;
        for (int r = 0; r < count; ++r) {
            const double t = roots[r];
            // The same polynomial along the ray, evaluated by Horner's rule, gives the distance
            // from p to the crossing.
            double u = ((_cubic[i][along] * t + _quadratic[i][along]) * t + _linear[i][along]) * t +
                       (_constant[i][along] - static_cast<double>(p[along]));
            if (!positive) {
                u = -u;
            }
            if (u < -nearTo) {
                continue;
            }
            // An edge can meet the ray up to three times. Interior hits are all added, but several
            // roots close to one end still stand for a single vertex hit.
            start += std::fabs(t) < nearTo ? 1 : 0;
            interior += nearTo < t && t < beforeEnd ? 1 : 0;
            end += std::fabs(1.0 - t) < nearTo ? 1 : 0;
        }
        if (start > 0) {
            walk.atStart(i);
        }
        walk.add(interior);
        if (end > 0) {
            walk.atEnd(i);
        } else {
            walk.awayFromEnd();
        }
    }
    return walk.odd();
}

namespace {

uint8_t colourByte(float v) {
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(v >= 0.0f)) {
        return 0;
    }
    return v > 1.0f ? 255 : static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

lumo::util::SharedPtr<lumo::imaging::ImageTile> rasterizeShape(int width, int height,
                                                               const GeometricShape::Ptr& shape,
                                                               int samples, const float colour[4]) {
    if (samples > 10) {
        LUMO_FAIL("sample < 11");
    }
    // No samples would divide no hits by none; more than ten per axis add nothing visible.
    const int n = std::min(std::max(samples, 1), 10);
    const auto tile =
        lumo::imaging::ImageTile::create(lumo::math::Vec2i(std::max(width, 1), std::max(height, 1)),
                                         lumo::imaging::PfL8, lumo::imaging::DrawParameters());
    const auto pixels = tile->getTargetStorage<lumo::imaging::RawImageStorage>()
                            ->getDataTarget<lumo::imaging::PfRGBA8>();
    const float s = 1.0f / static_cast<float>(n);
    // Half a step puts the samples at the centres of their cells: for n = 2 they lie at 0.25 and
    // 0.75 of the pixel.
    const float h = 0.5f * s;
    for (int y = 0; y < tile->height(); ++y) {
        uint8_t* line = pixels->line(y);
        for (int x = 0; x < tile->width(); ++x) {
            int hits = 0;
            for (int k = 0; k < n; ++k) {
                for (int l = 0; l < n; ++l) {
                    const Vec2f point(static_cast<float>(x) + static_cast<float>(l) * s + h,
                                      static_cast<float>(y) + static_cast<float>(k) * s + h);
                    // A null shape gives no hits, so the tile becomes all zero.
                    hits += shape && shape->contains(point) ? 1 : 0;
                }
            }
            // With n = 2 and 3 hits the coverage is 0.75, and a colour component of 1 is stored as
            // 191. The fourth component is scaled like the others.
            const float coverage = static_cast<float>(hits) / static_cast<float>(n * n);
            for (int c = 0; c < 4; ++c) {
                line[4 * x + c] = colourByte(colour[c] * coverage);
            }
        }
    }
    return tile;
}

}  // namespace filtering
}  // namespace lumo
