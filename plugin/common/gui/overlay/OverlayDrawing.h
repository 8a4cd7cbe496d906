#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"

namespace lumo::gui {
class Canvas;
class Style;
}  // namespace lumo::gui

namespace lumo::plugin_common {

namespace intern {
constexpr double kShapeMinValue = 0.0;
constexpr double kShapeMaxValue = 1.0;
}  // namespace intern

// An ellipse or rounded rectangle: 0 is a rectangle with sharp corners, 1 fully rounded.
struct RoundedShape {
    using Vec = math::GenVec<double, 2>;

    RoundedShape(const Vec& centre, const Vec& radii, double shape);

    Vec center;
    Vec radii;
    double shape;
};

struct RoundedRect {
    math::GenRect<double> rect;
    double cornerRadius;
};

struct Ellipse {
    math::GenVec<double, 2> center;
    math::GenVec<double, 2> radii;
};

struct KnobDrawState {
    bool hovered = false;
    bool activated = false;
};

extern const text::FastString<char> kLargeKnobPart;
extern const text::FastString<char> kLargeArrowKnobPart;
extern const text::FastString<char> kCenterBlurKnobPart;
extern const text::FastString<char> kSmallKnobPart;
extern const text::FastString<char> kSmallSquarePart;

// clamp(1 - p, 0, 1); a percentage outside [0, 1] is reported.
double shapeFromPercent(double percent);
RoundedRect roundedRectOf(const RoundedShape& shape);
// "activated" or "normal", with ".hover" when hovered.
text::FastString<char> knobStateName(const KnobDrawState& state);

// Knobs are style parts drawn in a square of half size h about the centre.
void drawKnob(double halfSize, gui::Style* style, gui::Canvas* canvas,
              const text::FastString<char>& part, const math::GenVec<double, 2>& centre,
              const KnobDrawState& state);
void drawLargeKnob(gui::Style* style, gui::Canvas* canvas, const math::GenVec<double, 2>& centre,
                   bool hovered, bool activated);
void drawLargeArrowKnob(gui::Style* style, gui::Canvas* canvas,
                        const math::GenVec<double, 2>& centre, bool hovered, bool activated);
void drawCenterBlurKnob(gui::Style* style, gui::Canvas* canvas,
                        const math::GenVec<double, 2>& centre, bool hovered, bool activated);
void drawSmallKnob(gui::Style* style, gui::Canvas* canvas, const math::GenVec<double, 2>& centre,
                   bool hovered, bool activated);
void drawSmallSquare(gui::Style* style, gui::Canvas* canvas, const math::GenVec<double, 2>& centre,
                     bool hovered, bool activated);

// Halo marks: a light stroke between two dark ones, visible on light and dark images alike.
void drawHaloLine(gui::Canvas* canvas, const math::GenVec<double, 2>& p0,
                  const math::GenVec<double, 2>& p1, int32_t stipplePattern, bool highlighted);
void drawHaloRoundedShape(gui::Canvas* canvas, const RoundedShape& shape, bool highlighted);
void drawHaloArc(gui::Canvas* canvas, double startAngle, double endAngle, double density,
                 const Ellipse& inner, const Ellipse& outer, bool highlighted);
std::vector<math::GenVec<double, 2>> arcPoints(double startAngle, double endAngle, double offset,
                                               const Ellipse& inner, const Ellipse& outer,
                                               int segments);
void drawArrow(gui::Canvas* canvas, const math::GenVec<double, 2>& from,
               const math::GenVec<double, 2>& to, int32_t stipplePattern);
void drawSmallArrow(gui::Canvas* canvas, const math::GenVec<double, 2>& from,
                    const math::GenVec<double, 2>& to, int32_t stipplePattern);

// Outline hit tests with a tolerance in pixels. An ellipse with a radius that is not positive
// has no outline to hit.
bool hitEllipseOutline(const math::GenVec<double, 2>& point, double tolerance,
                       const Ellipse& ellipse);
bool hitRoundedRectOutline(const math::GenVec<double, 2>& point, double tolerance,
                           const RoundedRect& rect);

// The candidate angle nearest to `angle` among those within `tolerance` radians of it whose
// point at the radius of `radius` lies closer than `maxDistance` to `radius`; `angle` itself
// when none is.
double snapAngle(double angle, double maxDistance, double tolerance,
                 const math::GenVec<double, 2>& radius, const std::vector<double>& candidates);

}  // namespace lumo::plugin_common
