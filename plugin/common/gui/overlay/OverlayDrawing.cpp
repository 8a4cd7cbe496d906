/*
 * Draws the marks of on-image controls and answers the geometric questions that go with them:
 * whether a point lies on an outline and whether an angle should snap. Knobs are handed to the
 * style as named parts, while lines, shapes and arcs are stroked directly on the canvas, dark
 * strokes first and the light one over them. Arrows reuse the halo line for their shaft and add a
 * turned head. Nothing is kept between calls, and the drawing functions report a null canvas and
 * return without drawing.
 */
#include "plugin/common/gui/overlay/OverlayDrawing.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;
using String = text::FastString<char>;
using Rect = math::GenRect<double>;

// Constants at namespace scope are local to their source file by default; the extern declarations
// in the header are what let other files link to these.
const String kLargeKnobPart("OnImageControlLargeKnob", text::MrmStatic);
const String kLargeArrowKnobPart("OnImageControlLargeArrowKnob", text::MrmStatic);
const String kCenterBlurKnobPart("OnImageControlCenterBlurKnob", text::MrmStatic);
const String kSmallKnobPart("OnImageControlSmallKnob", text::MrmStatic);
const String kSmallSquarePart("OnImageControlSmallSquare", text::MrmStatic);

namespace {

// Highlighting changes only the opacity: dark goes from 0.4 to 0.7, light from 0.5 to 0.7.
const gui::CanvasColor kDark(0.0f, 0.0f, 0.0f, 0.4f);
const gui::CanvasColor kDarkHighlighted(0.0f, 0.0f, 0.0f, 0.7f);
const gui::CanvasColor kLight(1.0f, 1.0f, 1.0f, 0.5f);
const gui::CanvasColor kLightHighlighted(1.0f, 1.0f, 1.0f, 0.7f);

gui::Pen pen(const gui::CanvasColor& color, double width, int32_t pattern, int32_t factor) {
    gui::Pen p;
    p.color = color;
    p.width = width;
    p.stipplePattern = pattern;
    p.stippleFactor = factor;
    return p;
}

// Negative amounts shrink the rectangle. Shrinking by more than half its size puts mins past maxs,
// so callers must cope with a negative width or height.
Rect grownBy(const Rect& r, double dx, double dy) {
    return Rect(Vec(r.mins.x - dx, r.mins.y - dy), Vec(r.maxs.x + dx, r.maxs.y + dy));
}

// Enough points that no chord is longer than about four pixels.
gui::CanvasPoints ellipseOutline(const Rect& r) {
    const Vec c = r.center();
    const Vec radii(r.width() / 2.0, r.height() / 2.0);
    // The larger radius stands for both, which overestimates the length of a flat ellipse. Radius
    // 100 gives ceil(628.3 / 4) = 158 points; tiny shapes still get 16, and from a radius of about
    // 458 the cap of 720 holds.
    const int n =
        std::clamp(static_cast<int>(std::ceil(kTwoPi * std::max(radii.x, radii.y) / 4.0)), 16, 720);
    gui::CanvasPoints points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        // The last point lies one step short of a full turn, so the first is not repeated.
        const double a = kTwoPi * i / n;
        points.push_back(Vec(c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)));
    }
    return points;
}

void outline(gui::Canvas* canvas, const Rect& r, bool ellipse, double corner, const gui::Pen& p) {
    if (ellipse) {
        canvas->drawPolygonOutline(ellipseOutline(r), p);
        return;
    }
    // A corner cannot be rounder than half the shorter side. A circle of radius 10 has corner 10,
    // but its inner dark outline is only 18 wide, so the corner drops to 9 there. The outer max
    // covers rectangles shrunk past zero.
    const double fit = std::max(0.0, std::min(r.width(), r.height()) / 2.0);
    canvas->drawRoundedRect(r, p, std::min(corner, fit));
}

void arrow(gui::Canvas* canvas, const Vec& from, const Vec& to, int32_t pattern, double headLength,
           double headWidth) {
    if (!canvas) {
        LUMO_FAIL("canvas");
        return;
    }
    const Vec u = normalized(to - from);
    // b is the middle of the head's base. The shaft ends there so that it does not show through
    // the half-transparent head. If both ends coincide, u stays zero and the head points along +x.
    const Vec b = to - u * headLength;
    drawHaloLine(canvas, from, b, pattern, false);
    gui::GuiTransform turn;
    // The head below is laid out pointing along +x from b. Moving b to the origin, turning and
    // moving back rotates it about b, so the base stays on the end of the shaft. The shaft is
    // drawn before the push because its points already have their final direction.
    turn.postTranslate(-b.x, -b.y);
    turn.postRotate(angleOf(to - from));
    turn.postTranslate(b.x, b.y);
    canvas->pushTransform(turn);
    // Rounding one half down and the other up keeps both offsets whole for an odd width: 15 would
    // split into 7 and 8.
    const double up = std::floor(headWidth / 2.0);
    const double down = std::ceil(headWidth / 2.0);
    const Vec top(b.x, b.y - up);
    const Vec bottom(b.x, b.y + down);
    const Vec tip(b.x + headLength, b.y);
    const gui::Pen edge = pen(kDark, 1.0, 0xffff, 1);
    canvas->drawLine(edge, top, bottom);
    canvas->drawLine(edge, bottom, tip);
    canvas->drawLine(edge, tip, top);
    // The fill is set in by one pixel at the base and the tip to leave the dark edge visible.
    canvas->fillPolygon(
        {Vec(b.x + 1, b.y - up + 1), Vec(b.x + 1, b.y + down - 1), Vec(b.x + headLength - 1, b.y)},
        kLight);
    // Must balance the push above, or later drawing on this canvas would be turned as well.
    canvas->popTransform();
}

}  // namespace

RoundedShape::RoundedShape(const Vec& centre, const Vec& r, double s)
    : center(centre), radii(r), shape(s) {
    // Written as a negated range test so that NaN is reported too. The value is stored as given,
    // not clamped.
    if (!(shape >= intern::kShapeMinValue && shape <= intern::kShapeMaxValue)) {
        LUMO_FAIL("shape >= intern::kShapeMinValue && shape <= intern::kShapeMaxValue");
    }
}

double shapeFromPercent(double percent) {
    if (!(percent >= 0.0 && percent <= 1.0)) {
        LUMO_FAIL("shape_percent >= 0.0 && shape_percent <= 1.0");
    }
    // A percentage of 0.25 gives shape 0.75, and 1.2 is reported and then gives 0. NaN passes both
    // comparisons and comes back as NaN.
    const double s = 1.0 - percent;
    return s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
}

// The smaller radius limits the corner: radii 40 and 20 with shape 0.5 give an 80 by 40 rectangle
// with corner 10. At shape 1 with unequal radii this is a bar with round ends, not an ellipse, so
// drawHaloRoundedShape treats that case apart.
RoundedRect roundedRectOf(const RoundedShape& s) {
    return RoundedRect{Rect(s.center - s.radii, s.center + s.radii),
                       s.shape * std::min(s.radii.x, s.radii.y)};
}

String knobStateName(const KnobDrawState& state) {
    std::string name = state.activated ? "activated" : "normal";
    if (state.hovered) {
        name += ".hover";
    }
    return String(name);
}

// h is half the side, so the large knobs passing 14 cover 28 by 28 units, the small knob 14 by 14
// and the small square 12 by 12. A null style or canvas is reported and nothing is drawn.
void drawKnob(double h, gui::Style* style, gui::Canvas* canvas, const String& part,
              const Vec& centre, const KnobDrawState& state) {
    if (!style) {
        LUMO_FAIL("Style is NULL!");
        return;
    }
    if (!canvas) {
        LUMO_FAIL("Canvas is NULL");
        return;
    }
    style->drawPart(*canvas, Rect(centre - Vec(h, h), centre + Vec(h, h)), part,
                    knobStateName(state), String());
}

void drawLargeKnob(gui::Style* style, gui::Canvas* canvas, const Vec& centre, bool hovered,
                   bool activated) {
    drawKnob(14, style, canvas, kLargeKnobPart, centre, KnobDrawState{hovered, activated});
}

void drawLargeArrowKnob(gui::Style* style, gui::Canvas* canvas, const Vec& centre, bool hovered,
                        bool activated) {
    drawKnob(14, style, canvas, kLargeArrowKnobPart, centre, KnobDrawState{hovered, activated});
}

void drawCenterBlurKnob(gui::Style* style, gui::Canvas* canvas, const Vec& centre, bool hovered,
                        bool activated) {
    drawKnob(14, style, canvas, kCenterBlurKnobPart, centre, KnobDrawState{hovered, activated});
}

void drawSmallKnob(gui::Style* style, gui::Canvas* canvas, const Vec& centre, bool hovered,
                   bool activated) {
    drawKnob(7, style, canvas, kSmallKnobPart, centre, KnobDrawState{hovered, activated});
}

void drawSmallSquare(gui::Style* style, gui::Canvas* canvas, const Vec& centre, bool hovered,
                     bool activated) {
    drawKnob(6, style, canvas, kSmallSquarePart, centre, KnobDrawState{hovered, activated});
}

void drawHaloLine(gui::Canvas* canvas, const Vec& p0, const Vec& p1, int32_t stipplePattern,
                  bool highlighted) {
    if (!canvas) {
        LUMO_FAIL("canvas");
        return;
    }
    // The unit normal of the line: from (0, 0) to (10, 0) it is (0, 1), so the dark strokes run
    // one unit to either side. For a line of no length it is zero and the three strokes coincide.
    const Vec n = normalized(Vec(p0.y - p1.y, p1.x - p0.x));
    const gui::Pen dark = pen(highlighted ? kDarkHighlighted : kDark, 1.0, stipplePattern, 1);
    canvas->drawLine(dark, p0 + n, p1 + n);
    canvas->drawLine(dark, p0 - n, p1 - n);
    // Drawn last: this stroke is 2 wide and covers the inner halves of the dark ones, leaving a
    // thin dark rim.
    canvas->drawLine(pen(highlighted ? kLightHighlighted : kLight, 2.0, stipplePattern, 1), p0, p1);
}

void drawHaloRoundedShape(gui::Canvas* canvas, const RoundedShape& shape, bool highlighted) {
    if (!canvas) {
        LUMO_FAIL("canvas");
        return;
    }
    const RoundedRect r = roundedRectOf(shape);
    // Only a fully rounded shape with unequal radii needs the polygon. With equal radii the corner
    // radius equals the radius, so the rounded rectangle is already a circle.
    const bool ellipse = shape.radii.x != shape.radii.y && shape.shape == 1.0;
    const gui::Pen dark = pen(highlighted ? kDarkHighlighted : kDark, 1.0, 0, 0);
    outline(canvas, grownBy(r.rect, -1, -1), ellipse, r.cornerRadius, dark);
    outline(canvas, grownBy(r.rect, 1, 1), ellipse, r.cornerRadius, dark);
    outline(canvas, r.rect, ellipse, r.cornerRadius,
            pen(highlighted ? kLightHighlighted : kLight, 2.0, 0, 0));
}

// Returns n + 1 points of an arc whose radii go evenly from inner to outer, which makes a spiral
// when they differ. The curve is centred on inner.center; outer gives only its radii. Each point
// is shifted by offset along a normal taken from the step between it and the point before. Fewer
// than one segment gives an empty list.
std::vector<Vec> arcPoints(double start, double end, double offset, const Ellipse& inner,
                           const Ellipse& outer, int n) {
    std::vector<Vec> points;
    if (n < 1) {
        return points;
    }
    points.reserve(n + 1);
    // The first point has no predecessor, so the point across the centre stands in for it.
    Vec previous =
        inner.center - Vec(std::cos(start) * outer.radii.x, std::sin(start) * outer.radii.y);
    for (int i = 0; i <= n; ++i) {
        const double f = double(i) / n;
        const Vec radii = inner.radii + (outer.radii - inner.radii) * f;
        const double angle = start + i * (end - start) / n;
        const Vec base = inner.center + Vec(std::cos(angle) * radii.x, std::sin(angle) * radii.y);
        const Vec d = previous - base;
        Vec normal;
        // The normal is d turned by a quarter. When a component of d is below one, the normal is
        // set straight along an axis, so tiny steps do not make it jitter and a zero step still
        // has a direction.
        if (std::fabs(d.x) >= 1.0 && std::fabs(d.y) < 1.0) {
            normal = Vec(0.0, d.x < 0.0 ? -1.0 : 1.0);
        } else if (std::fabs(d.x) < 1.0) {
            normal = Vec(d.y < 0.0 ? 1.0 : -1.0, 0.0);
        } else {
            normal = normalized(Vec(-d.y, d.x));
        }
        // The shifted point is kept, so the next direction is measured from the curve as drawn.
        previous = base + normal * offset;
        points.push_back(previous);
    }
    return points;
}

void drawHaloArc(gui::Canvas* canvas, double start, double end, double k, const Ellipse& inner,
                 const Ellipse& outer, bool highlighted) {
    if (!canvas) {
        LUMO_FAIL("canvas");
        return;
    }
    const double sweep = std::fabs(end - start);
    const double r = std::max(outer.radii.x, outer.radii.y);
    const double d = std::max(outer.radii.x - inner.radii.x, outer.radii.y - inner.radii.y);
    const double turns = std::ceil(sweep / kTwoPi);
    // At least 20 segments for each started turn, before scaling by k.
    const double base = turns < 1.0 ? 20.0 : 20.0 * turns;
    const int low = static_cast<int>(std::ceil(base * k));
    const int high = static_cast<int>(std::ceil(200.0 * k));
    // Aims at one segment per five pixels of arc length or of radius growth, whichever is larger.
    // With k = 1, radius 100 and a half turn this is ceil(314.2 / 5) = 63, between the bounds 20
    // and 200.
    const double wantedValue = std::ceil(std::max(d, r * sweep) / 5.0);
    const int wanted =
        std::isfinite(wantedValue) ? static_cast<int>(std::min(wantedValue, 1e6)) : high;
    const int segments = wanted < low ? low : std::min(wanted, high);
    const gui::Pen dark = pen(highlighted ? kDarkHighlighted : kDark, 1.0, 0, 0);
    canvas->drawPolyline(arcPoints(start, end, 1.0, inner, outer, segments), dark);
    canvas->drawPolyline(arcPoints(start, end, -1.0, inner, outer, segments), dark);
    canvas->drawPolyline(arcPoints(start, end, 0.0, inner, outer, segments),
                         pen(highlighted ? kLightHighlighted : kLight, 2.0, 0, 0));
}

void drawArrow(gui::Canvas* canvas, const Vec& from, const Vec& to, int32_t stipplePattern) {
    arrow(canvas, from, to, stipplePattern, 15, 20);
}

void drawSmallArrow(gui::Canvas* canvas, const Vec& from, const Vec& to, int32_t stipplePattern) {
    arrow(canvas, from, to, stipplePattern, 12, 12);
}

bool hitEllipseOutline(const Vec& point, double tolerance, const Ellipse& e) {
    // Comes before the divisions below, and the negated form turns away NaN radii as well.
    if (!(e.radii.x > 0.0 && e.radii.y > 0.0)) {
        return false;
    }
    const Vec d = absolute(point - e.center);
    // v is 1 on the outline, less inside and more outside. It is a squared ratio: for a circle of
    // radius 100 and tolerance 5, t is 0.05 and distances from about 97.5 to 102.5 hit.
    const double v = (d.x / e.radii.x) * (d.x / e.radii.x) + (d.y / e.radii.y) * (d.y / e.radii.y);
    const double t = std::max(tolerance / std::max(e.radii.x, e.radii.y), 0.0001);
    return 1.0 - t <= v && v <= 1.0 + t;
}

// Splits the shape into a cross of two strips, where the outline is straight, and four corner
// squares, where it is a quarter circle. For a 100 by 60 rectangle at the origin with corner 10
// and t = 3, (2, 30) lies in a strip but not in the inner area and hits; (50, 30) is inside and
// misses.
bool hitRoundedRectOutline(const Vec& p, double t, const RoundedRect& r) {
    const Rect& R = r.rect;
    const double c = r.cornerRadius;
    if (!grownBy(R, t, t).contains(p)) {
        return false;
    }
    // Keeps the band inside the edge at least one pixel deep, even with zero tolerance.
    const double in = std::max(t, 1.0);
    const bool inside = grownBy(R, -in, -in).contains(p);
    const bool vertical = grownBy(R, t, -c).contains(p);
    const bool horizontal = grownBy(R, -c, t).contains(p);
    if (vertical || horizontal) {
        return !inside;
    }
    const Rect corners[4] = {Rect(R.mins, R.mins + Vec(c, c)),
                             Rect(Vec(R.maxs.x - c, R.mins.y), Vec(R.maxs.x, R.mins.y + c)),
                             Rect(Vec(R.mins.x, R.maxs.y - c), Vec(R.mins.x + c, R.maxs.y)),
                             Rect(R.maxs - Vec(c, c), R.maxs)};
    // Same order as the squares above; each circle centre is the square's corner nearest the
    // middle of the shape.
    const Vec centres[4] = {R.mins + Vec(c, c), Vec(R.maxs.x - c, R.mins.y + c),
                            Vec(R.mins.x + c, R.maxs.y - c), R.maxs - Vec(c, c)};
    for (int i = 0; i < 4; ++i) {
        if (corners[i].contains(p) && hitEllipseOutline(p, t, Ellipse{centres[i], Vec(c, c)})) {
            return true;
        }
    }
    return false;
}

namespace {

// Unlike wrapAngle this keeps the sign: -pi/2 stays as it is instead of becoming 3 pi/2.
double intoTwoTurns(double a) {
    if (!std::isfinite(a)) {
        return a;
    }
    while (a < -kTwoPi) {
        a += kTwoPi;
    }
    while (a > kTwoPi) {
        a -= kTwoPi;
    }
    return a;
}

}  // namespace

double snapAngle(double angle, double maxDistance, double w, const Vec& v,
                 const std::vector<double>& candidates) {
    // No difference between neighbours should reach a whole turn, so this start value lets the
    // first fitting candidate win.
    double best = kTwoPi;
    double result = angle;
    const double a = intoTwoTurns(angle);
    for (const double s : candidates) {
        // The distance test makes snapping stricter far from the centre: 0.1 radians off is about
        // 5 pixels at radius 50 but 20 at radius 200.
        const Vec q = Vec(std::cos(s), std::sin(s)) * length(v);
        const double lo = intoTwoTurns(s - w);
        const double hi = intoTwoTurns(s + w);
        // Folding can put hi below lo. For s = 2 pi and w = 0.1, lo is about 6.18 and hi 0.1, so
        // an angle of 6.25 is inside because it is above lo.
        const bool wraps = lo + 2.0 * w > kTwoPi || hi - 2.0 * w < -kTwoPi;
        const bool inside = wraps ? (a > lo || a < hi) : (lo < a && a < hi);
        const double diff = std::fabs(intoTwoTurns(s) - a);
        if (inside && length(q - v) < maxDistance && diff < best) {
            best = diff;
            // The candidate is returned as given, not folded. On a tie the earlier one stays,
            // because the comparison is strict.
            result = s;
        }
    }
    return result;
}

}  // namespace lumo::plugin_common
