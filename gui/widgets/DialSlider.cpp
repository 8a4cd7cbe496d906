/*
 * Draws a value as a ring segment as long as its signed distance from the default value, and turns
 * horizontal drags into new values. Painting takes the share from deviation() and tries the image
 * sector first, with the plain arc as the fallback. A drag keeps the value it started from, and
 * later moves are computed from that value and the total distance since the press, so rounding
 * does not pile up. Radii, colours and image names are read from the style in styleChanged().
 */
#include "gui/widgets/DialSlider.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Style.h"
#include "imaging/Image.h"

namespace lumo::gui {

namespace {

Widget::String name(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

constexpr int kCursorArrow = 0;
constexpr int kCursorHand = 6;
constexpr int kCursorVerticalLine = 13;

}  // namespace

DialSlider::DialSlider(bool focusOnClick, const String& backgroundPart,
                       const String& metricsElement)
    : SliderBase(focusOnClick, true),
      _backgroundPart(backgroundPart),
      _metricsElement(metricsElement) {}

// Reads the metrics at once instead of waiting for the next style change. An empty name leaves the
// present radii, colours and images in place.
void DialSlider::setMetricsElement(const String& element) {
    _metricsElement = element;
    styleChanged();
}

// The two sides of the default value are scaled by their own length. With a range of 0 to 100 and
// a default of 25, the value 50 gives 25 / 75 = 0.33 and the value 10 gives -15 / 25 = -0.6.
double DialSlider::deviation() const {
    const double x = value();
    const double u = defaultValue();
    double d = 0;
    if (x > u && u < maximum()) {
        d = (x - u) / (maximum() - u);
    } else if (x < u && u > minimum()) {
        d = (x - u) / (u - minimum());
    }
    // Infinite bounds or values give no usable share of the range.
    return std::isnan(d) ? 0.0 : std::max(-1.0, std::min(1.0, d));
}

double DialSlider::valueForDrag(double dx) const {
    double a = _dragDistance != 0 ? dx / _dragDistance : 0.0;
    if (_nonLinearDrag) {
        // The power makes short drags finer. With a distance of 300 and a range of 0 to 100, 75
        // pixels give 0.25, which becomes 0.125 and moves the value by 12.5 instead of 25; 300
        // pixels still cover the full range. The sign is handled apart because a negative base
        // with a fractional exponent yields NaN.
        a = (a > 0 ? 1.0 : -1.0) * std::pow(std::abs(a), 1.5);
    }
    if (mirroredX()) {
        a = -a;
    }
    return _dragStartValue + (maximum() - minimum()) * a;
}

Widget::Vec DialSlider::preferredSize() {
    // The outer diameter plus two pixels of room on either side: radius 7 and ring width 5 give 12
    // * 2 + 4 = 28.
    const double side = std::ceil((_innerRadius + _circleWidth) * 2 + 4);
    return Vec(side, side);
}

bool DialSlider::acceptsClicks(const Vec& p) {
    const double dx = p.x - width() / 2;
    const double dy = p.y - height() / 2;
    // Tests the full disc, so the hole inside the ring takes clicks as well, while the corners of
    // the widget do not.
    return std::sqrt(dx * dx + dy * dy) <= _innerRadius + _circleWidth;
}

bool DialSlider::mirroredX() const {
    return globalTransform()(0, 0) < 0;
}

void DialSlider::updateCursor(const Vec& p) {
    setCursorId(_dragging ? kCursorVerticalLine : (acceptsClicks(p) ? kCursorHand : kCursorArrow));
}

void DialSlider::paint(Canvas& canvas) {
    const double W = width();
    const double H = height();
    const Vec c(W / 2, H / 2);
    // Never shown mirrored: undo a negative scale of the global transform about the centre.
    const GuiTransform& g = globalTransform();
    GuiTransform unmirror;
    unmirror.postTranslate(-c.x, -c.y);
    unmirror.postScale(g(0, 0) < 0 ? -1 : 1, g(1, 1) < 0 ? -1 : 1);
    unmirror.postTranslate(c.x, c.y);
    canvas.pushTransform(unmirror);
    // The text is handed over with the background part, so a dial without such a part shows none.
    if (!_backgroundPart.empty() && style()) {
        style()->drawPart(canvas, Rect(Vec(0, 0), size()), _backgroundPart, styleState(), _text);
    }
    const double d = deviation();
    // A zero deviation skips the images but still reaches paintArc(), which may have the grey
    // outlines to draw.
    if (!(d != 0 && paintImageSector(canvas, d))) {
        paintArc(canvas, d);
    }
    canvas.popTransform();
}

void DialSlider::paintArc(Canvas& canvas, double d) {
    const Vec c(width() / 2, height() / 2);
    const CanvasColor color = value() > defaultValue() ? _green : _red;
    const double R = _circleWidth * 0.5 + _innerRadius;
    // Twice the arc length in pixels, used as the number of points, so they lie about half a pixel
    // apart. For R = 9.5 and d = 0.25 it is 29.8, giving 30 points; arcs below half a pixel are
    // left out.
    const double D = 4 * M_PI * R * std::abs(d);
    const Pen pen{color, _circleWidth, 0, 0};
    if (D > 1 && std::abs(d) > 0.99) {
        canvas.drawCircle(c, pen, R);
    } else if (D > 1) {
        const int n = std::max(4, std::min(80, static_cast<int>(std::ceil(D))));
        CanvasPoints points;
        for (int k = 0; k < n; ++k) {
            // 3 * pi / 2 is 12 o'clock because y points down. Growing angles then run clockwise,
            // and a negative d turns the sweep the other way.
            const double t = 3 * M_PI / 2 + k * d * 2 * M_PI / n;
            points.push_back(CanvasPoint(c.x + R * std::cos(t), c.y + R * std::sin(t)));
        }
        canvas.drawPolyline(points, pen);
    }
    if (_backgroundPart.empty()) {
        const Pen grey{CanvasColor(0.5f, 0.5f, 0.5f, 1.0f), 1.0, 0, 0};
        canvas.drawCircle(c, grey, _innerRadius + _circleWidth);
        canvas.drawCircle(c, grey, _innerRadius);
    }
}

// Cuts the sector out of an image as a row of polygons, at most a quarter turn apiece. Returns
// false before anything is drawn when a name, the style, the image or its area is missing, so that
// paint() can fall back to the arc.
bool DialSlider::paintImageSector(Canvas& canvas, double d) {
    if (_greenImage.empty() || _redImage.empty() || !style()) {
        return false;
    }
    const util::SharedPtr<imaging::Image> image =
        style()->iconImage(d > 0 ? _greenImage : _redImage);
    if (image.isNull()) {
        return false;
    }
    const math::Recti sub = image->subrect();
    const double hw = sub.width() / 2.0;
    const double hh = sub.height() / 2.0;
    if (!(hw > 0 && hh > 0)) {
        return false;
    }
    const Vec c(width() / 2, height() / 2);
    const double sign = d > 0 ? 1.0 : -1.0;
    // The point where the ray at angle t (clockwise from 12 o'clock, mirrored for a negative
    // deviation) leaves the image rectangle.
    const auto edge = [&](double t) {
        const double dx = sign * std::sin(t);
        const double dy = -std::cos(t);
        // The nearer of the two sides ends the ray. A direction component close to zero gets a
        // huge distance, which avoids the division and lets the other side win.
        const double tx = std::abs(dx) > 1e-12 ? hw / std::abs(dx) : 1e300;
        const double ty = std::abs(dy) > 1e-12 ? hh / std::abs(dy) : 1e300;
        const double s = std::min(tx, ty);
        return CanvasPoint(c.x + dx * s, c.y + dy * s);
    };
    const double cornerAngle = std::atan2(hw, hh);
    const double corners[4] = {cornerAngle, M_PI - cornerAngle, M_PI + cornerAngle,
                               2 * M_PI - cornerAngle};
    // Used up quarter by quarter: d = 0.3 is 108 degrees, so the first piece takes 90 and the
    // second the remaining 18.
    double remaining = std::min(1.0, std::abs(d)) * 2 * M_PI;
    const Rect imageRect(Vec(c.x - hw, c.y - hh), Vec(c.x + hw, c.y + hh));
    for (int q = 0; q < 4 && remaining > 0; ++q) {
        const double start = q * M_PI / 2;
        const double end = start + std::min(remaining, M_PI / 2);
        remaining -= end - start;
        CanvasPoints poly = {CanvasPoint(c.x, c.y), edge(start)};
        // Without this point the straight line between the two edge points would cut off the
        // image's corner.
        if (corners[q] > start && corners[q] < end) {
            poly.push_back(edge(corners[q]));
        }
        poly.push_back(edge(end));
        CanvasPoint lo = poly[0];
        for (const CanvasPoint& p : poly) {
            lo = CanvasPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        }
        GuiTransform toImage;
        toImage.postScale(2 * hw, 2 * hh);
        // The offset is taken from the piece's own upper left corner, so that neighbouring pieces
        // show matching parts of one image. In the second quarter that corner is the centre, and
        // the offset is -hw, -hh.
        toImage.postTranslate(imageRect.mins.x - lo.x, imageRect.mins.y - lo.y);
        canvas.drawImageInPolygon(poly, image, toImage, true,
                                  CanvasColors(poly.size(), CanvasColor(1, 1, 1, 1)), true);
    }
    return true;
}

bool DialSlider::onMouseMove(const MouseEvent& event) {
    updateCursor(event.position);
    return true;
}

bool DialSlider::onMouseDown(const MouseButtonEvent& event) {
    // A disabled dial still consumes the press, but neither its look nor its value changes.
    if (!isEnabledInHierarchy()) {
        return true;
    }
    setCursorId(kCursorVerticalLine);
    setStyleState(name("pressed"));
    repaint();
    if (focusOnClick()) {
        setFocus();
    }
    if (_resetOnDoubleClick && event.clickCount >= 2 && event.button == 1) {
        // Comes before the signals, so listeners to OnClick and OnPress run after the reset.
        setValueByUser(defaultValue());
    }
    OnClick.emit();
    OnPress.emit();
    return true;
}

bool DialSlider::onMouseUp(const MouseButtonEvent&) {
    setStyleState(name("normal"));
    repaint();
    OnRelease.emit();
    return true;
}

bool DialSlider::onDragStart(const MouseEvent& event) {
    // Must be set before updateCursor(), which reads it to keep the drag cursor even when the
    // pointer is off the ring.
    _dragging = true;
    _dragStartValue = value();
    updateCursor(event.position);
    OnDragStart.emit();
    return true;
}

bool DialSlider::onDrag(const MouseEvent& event) {
    const double v = valueForDrag(event.position.x - event.pressPosition.x);
    // An infinite range times no movement has no value: the drag start value stays.
    setValueByUser(std::isnan(v) ? _dragStartValue : v);
    return true;
}

bool DialSlider::onDragEnd(const MouseEvent& event) {
    _dragging = false;
    updateCursor(event.position);
    OnDragFinish.emit();
    return true;
}

void DialSlider::styleChanged() {
    if (!style() || _metricsElement.empty()) {
        return;
    }
    Style& s = *style();
    _innerRadius = s.metric(_metricsElement, name("InnerRadius"), _innerRadius);
    if (!(_innerRadius > 0)) {
        LUMO_FAIL("_circleInnerRadius > 0.");
    }
    _circleWidth = s.metric(_metricsElement, name("CircleWidth"), _circleWidth);
    if (!(_circleWidth > 0)) {
        LUMO_FAIL("_circleWidth > 0.");
    }
    _greenImage = s.stringMetric(_metricsElement, name("CircleImageGreen"));
    _redImage = s.stringMetric(_metricsElement, name("CircleImageRed"));
    // The metric holds the name of a colour, which the style then looks up.
    _green = s.color(s.stringMetric(_metricsElement, name("CircleColorGreen")));
    _red = s.color(s.stringMetric(_metricsElement, name("CircleColorRed")));
}

}  // namespace lumo::gui
