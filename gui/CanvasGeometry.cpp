/*
 * Turns shapes into point lists and point lists into triangles, using plain functions that keep no
 * state between calls. The ellipse and rounded-rectangle builders choose their number of points
 * from size and `detail`, and both walk the outline in one direction without repeating the first
 * point. Merging thins out points too close to tell apart on the device, and triangulation cuts a
 * simple polygon into index triples, with a grid over the points to keep its inside tests short.
 */
#include "gui/CanvasGeometry.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "common/libs/stdlib/math/ConvexPolygon.h"

namespace lumo::gui::geometry {

namespace {

constexpr int kGridCells = 20;

// The polygon's points bucketed by a 20 x 20 grid over their bounding box.
class PointGrid {
public:
    // Keeps a reference to `points`, so the list must outlive the grid and stay unchanged while it
    // is in use.
    explicit PointGrid(const Points& points) : _points(points), _cells(kGridCells * kGridCells) {
        _min = minimumCorner(points);
        Point max(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max());
        for (const Point& p : points) {
            max = Point(std::max(max.x, p.x), std::max(max.y, p.y));
        }
        // The tiny floor avoids a division by zero when all points share an x or y; they then all
        // fall into cell 0 of that axis. For x from 0 to 100 a cell is 5 wide, and x = 100 gives
        // 20, which `clampCell` brings back to 19.
        _cell = Point(std::max((max.x - _min.x) / kGridCells, 1e-300),
                      std::max((max.y - _min.y) / kGridCells, 1e-300));
        for (uint32_t i = 0; i < points.size(); ++i) {
            _cells[cellY(points[i].y) * kGridCells + cellX(points[i].x)].push_back(i);
        }
    }

    // Whether a point other than the triangle's corners lies strictly inside it.
    bool anyInside(const math::ConvexPolygon<double>& triangle) const {
        const Points& corners = triangle.vertices();
        const Point lo = minimumCorner(corners);
        Point hi = corners[0];
        for (const Point& c : corners) {
            hi = Point(std::max(hi.x, c.x), std::max(hi.y, c.y));
        }
        // A point inside the triangle also lies inside its bounding box, so only the cells that
        // box touches need a look.
        for (int y = cellY(lo.y); y <= cellY(hi.y); ++y) {
            for (int x = cellX(lo.x); x <= cellX(hi.x); ++x) {
                for (uint32_t i : _cells[y * kGridCells + x]) {
                    const Point& p = _points[i];
                    // Compares positions, not indices, so a duplicate point lying exactly on a
                    // corner does not block the ear either.
                    if (p == corners[0] || p == corners[1] || p == corners[2]) {
                        continue;
                    }
                    if (triangle.contains(p)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    int cellX(double x) const { return clampCell((x - _min.x) / _cell.x); }
    int cellY(double y) const { return clampCell((y - _min.y) / _cell.y); }
    static int clampCell(double v) {
        // Written as a negation so that NaN lands in cell 0 along with zero and negative values.
        // The range is tested before the cast, because converting an out-of-range double to int is
        // undefined.
        if (!(v > 0)) {
            return 0;
        }
        return v >= kGridCells ? kGridCells - 1 : static_cast<int>(v);
    }

    const Points& _points;
    std::vector<std::vector<uint32_t>> _cells;
    Point _min;
    Point _cell;
};

int clampInt(double v, int lo, int hi) {
    if (!(v > lo)) {
        return lo;
    }
    return v > hi ? hi : static_cast<int>(v);
}

}  // namespace

Point minimumCorner(const Points& points) {
    // Also the result for an empty list, since nothing then lowers it.
    Point m(4294967295.0, 4294967295.0);
    for (const Point& p : points) {
        m = Point(std::min(m.x, p.x), std::min(m.y, p.y));
    }
    return m;
}

Points ellipsePoints(const math::GuiRect& rect, double detail) {
    const double w = rect.width();
    const double h = rect.height();
    // The diagonal times pi is the circumference of the circle around the rectangle, which gives
    // about one point per unit at detail 1. A 3 by 4 rectangle has diagonal 5, so 15.7 rounds up
    // to 16 points; a 300 by 400 one is capped at 80.
    const int n = clampInt(std::ceil(std::sqrt(w * w + h * h) * M_PI * detail), 4, 80);
    const Point centre = rect.center();
    Points points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * M_PI * i / n;
        points.emplace_back(centre.x + w / 2 * std::cos(angle), centre.y + h / 2 * std::sin(angle));
    }
    return points;
}

Points roundedRectPoints(const math::GuiRect& rect, double radius, double detail) {
    const double x0 = rect.mins.x, y0 = rect.mins.y, x1 = rect.maxs.x, y1 = rect.maxs.y;
    if (std::fabs(radius) < std::ldexp(1.0, -52)) {
        return {Point(x0, y0), Point(x0, y1), Point(x1, y1), Point(x1, y0)};
    }
    // One point per unit of quarter-arc length at detail 1: radius 4 gives 6.28, so 7 points set
    // 15 degrees apart.
    const int m = clampInt(std::ceil(radius * M_PI * detail / 2), 1, 20);
    Points arc;
    // Stops one short of the end, whose exact position (0, radius) is added afterwards free of
    // cosine rounding. With m = 1 the loop does not run, so the division by m - 1 never sees zero.
    for (int j = 0; j + 1 < m; ++j) {
        const double angle = j * (M_PI / 2) / (m - 1);
        arc.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    arc.emplace_back(0.0, radius);
    // Each corner walks its arc from one edge to the next; (cx, cy) is the arc's centre and
    // the signs mirror the first-quadrant arc into the corner.
    struct Corner {
        double cx, cy;
        double sx, sy;
        bool swap;
    };
    const double r = radius;
    const Corner corners[4] = {
        {x0 + r, y0 + r, -1, -1, true},  // top edge to left edge
        {x0 + r, y1 - r, -1, 1, false},  // left edge to bottom edge
        {x1 - r, y1 - r, 1, 1, true},    // bottom edge to right edge
        {x1 - r, y0 + r, 1, -1, false},  // right edge to top edge
    };
    Points points;
    points.reserve(4 * m);
    for (const Corner& c : corners) {
        for (const Point& a : arc) {
            // Swapping the coordinates reverses the arc, which keeps all four corners going the
            // same way round. In the top-left one, (r, 0) becomes (x0 + r, y0) and (0, r) becomes
            // (x0, y0 + r).
            const double u = c.swap ? a.y : a.x;
            const double v = c.swap ? a.x : a.y;
            points.emplace_back(c.cx + c.sx * u, c.cy + c.sy * v);
        }
    }
    return points;
}

Points mergeClosePoints(const Points& points, const Point& scale) {
    Points merged;
    size_t i = 0;
    while (i < points.size()) {
        const Point& first = points[i];
        Point sum(0, 0);
        size_t n = 0;
        while (i < points.size()) {
            const double dx = (points[i].x - first.x) * scale.x;
            const double dy = (points[i].y - first.y) * scale.y;
            // 0.25 is half a pixel squared. Distance is taken from the run's first point, not the
            // previous one, so closely spaced points cannot collapse a long line: at scale 1, x =
            // 0, 0.4, 0.8 gives 0.2 and 0.8. The first point is at distance 0 from itself, so `n`
            // is at least 1.
            if (dx * dx + dy * dy > 0.25) {
                break;
            }
            sum = sum + points[i];
            ++n;
            ++i;
        }
        merged.emplace_back(sum.x / n, sum.y / n);
    }
    return merged;
}

std::vector<uint32_t> triangulate(const Points& points) {
    std::vector<uint32_t> triangles;
    if (points.size() < 3) {
        return triangles;
    }
    const PointGrid grid(points);
    std::deque<uint32_t> ring;
    for (uint32_t i = 0; i < points.size(); ++i) {
        ring.push_back(i);
    }
    // Tests the front three ring entries: the middle one is an ear when the corner turns
    // counter-clockwise and no other point of the polygon lies inside.
    auto isEar = [&] {
        const math::ConvexPolygon<double> triangle(
            Points{points[ring[0]], points[ring[1]], points[ring[2]]});
        return triangle.isCounterClockwise() && !grid.anyInside(triangle);
    };
    while (ring.size() >= 3) {
        if (ring.size() > 3) {
            // Rotates the ring until an ear is in front. After one full turn without success the
            // front triple is cut anyway, so the outer loop ends on degenerate input too.
            for (size_t tries = ring.size(); tries > 0 && !isEar(); --tries) {
                ring.push_back(ring.front());
                ring.pop_front();
            }
        }
        triangles.push_back(ring[0]);
        triangles.push_back(ring[1]);
        triangles.push_back(ring[2]);
        // Drops the ear's tip and keeps its neighbours. Each round removes one point, so n points
        // yield n - 2 triangles.
        ring.erase(ring.begin() + 1);
    }
    return triangles;
}

}  // namespace lumo::gui::geometry
