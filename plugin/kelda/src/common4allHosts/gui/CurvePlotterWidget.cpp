/*
 * Plots several sampled curves over a grid, on one common vertical scale. setCurve copies the
 * values, recomputes the range over the stored curves and asks for a repaint. paint then fills the
 * background, draws grid and border, and walks the plot column by column, with sampleCurve giving
 * a height from 0 to 1 and toPixel turning it into a position. The plot size and margins link
 * drawing, pixel conversion and the widget's size limits.
 */
#include "plugin/kelda/src/common4allHosts/gui/CurvePlotterWidget.h"

#include <algorithm>
#include <limits>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::kelda {

using gui::CanvasColor;
using gui::CanvasPoint;

namespace {

// Starting colours, copied into the widget by the constructor; setCurveColor replaces the copy and
// leaves this table as it is.
const CanvasColor kDefaultCurveColors[CurvePlotterWidget::kMaxCurves] = {
    {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1},
    {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};

bool validIndex(int32_t curveIndex) {
    return curveIndex >= 0 && curveIndex < CurvePlotterWidget::kMaxCurves;
}

}  // namespace

CurvePlotterWidget::CurvePlotterWidget()
    : Widget(false, true),
      _valueMin(std::numeric_limits<float>::max()),
      _valueMax(-std::numeric_limits<float>::max()) {
    for (int32_t i = 0; i < kMaxCurves; ++i) {
        _curveColors[size_t(i)] = kDefaultCurveColors[i];
    }
    resize(180, 180);
    // Read after resize, because the plot size and the minimum size, which adds a margin on each
    // side, are both built on the new size.
    _plotSize = size();
    setMinimumSize(_plotSize + Vec(2 * _marginX, 2 * _marginY));
    setMaximumSize(Vec(200, 200));
}

CurvePlotterWidget::~CurvePlotterWidget() {
    if (_connection.connected()) {
        _connection.disconnect();
    }
}

// The size given is that of the plot area; the margins are added on top. Equal minimum and maximum
// sizes pin the widget to the sum.
void CurvePlotterWidget::setPlotSize(double width, double height) {
    _plotSize = Vec(width, height);
    const Vec fixed = _plotSize + Vec(2 * _marginX, 2 * _marginY);
    setMinimumSize(fixed);
    setMaximumSize(fixed);
}

// The values are copied, so the caller's buffer may go away after the call. A count of 0 empties
// the curve, and paint then skips it. An index out of range is reported and changes nothing.
void CurvePlotterWidget::setCurve(int32_t curveIndex, const float* values, size_t count) {
    if (!validIndex(curveIndex)) {
        LUMO_FAIL("curveIndex >= 0 && curveIndex < kMaxCurves");
        return;
    }
    _curves[size_t(curveIndex)].assign(values, values + count);
    updateRange();
    repaint();
}

void CurvePlotterWidget::setCurve(int32_t curveIndex, const std::vector<float>& values) {
    setCurve(curveIndex, values.data(), values.size());
}

void CurvePlotterWidget::setCurveColor(int32_t curveIndex, const CanvasColor& color) {
    if (!validIndex(curveIndex)) {
        LUMO_FAIL("curveIndex >= 0 && curveIndex < kMaxCurves");
        return;
    }
    _curveColors[size_t(curveIndex)] = color;
}

// Starts over from an inverted range, because a replaced curve may have held the old extreme. The
// range is shared: beside a curve from 0 to 4, one from 0 to 1 fills just a quarter of the height.
void CurvePlotterWidget::updateRange() {
    _valueMin = std::numeric_limits<float>::max();
    _valueMax = -std::numeric_limits<float>::max();
    for (const std::vector<float>& curve : _curves) {
        for (const float v : curve) {
            _valueMin = std::min(_valueMin, v);
            _valueMax = std::max(_valueMax, v);
        }
    }
}

// Interpolates linearly between neighbouring values, then scales by the common range. For {0, 10,
// 20} and x = 0.75, t is 1.5 and the value 15; with a range of 0 to 20 the result is 0.75.
float CurvePlotterWidget::sampleCurve(int32_t curveIndex, float x) const {
    if (!validIndex(curveIndex) || _curves[size_t(curveIndex)].empty()) {
        LUMO_FAIL("!_curves[curveIndex].empty()");
        return 0.0f;
    }
    LUMO_ASSERT(x >= 0.0f && x <= 1.0f);
    const std::vector<float>& curve = _curves[size_t(curveIndex)];
    const size_t n = curve.size();
    const float t = x * float(n - 1);
    float value;
    // Both ends are handled apart so that curve[i + 1] stays inside the array. A curve of one
    // value has t = 0 and ends here.
    if (t <= 0.0f) {
        value = curve.front();
    } else if (t >= float(n - 1)) {
        value = curve.back();
    } else {
        const auto i = size_t(t);
        const float f = t - float(i);
        value = curve[i] + f * (curve[i + 1] - curve[i]);
    }
    const float range = _valueMax - _valueMin;
    // If the stored values are all equal there is nothing to divide by, and the curve runs at half
    // height.
    return range > 0.0f ? (value - _valueMin) / range : 0.5f;
}

// Pixel rows grow downwards while y grows upwards, so y is subtracted from the bottom edge: y = 0
// lands on _plotSize.y + _marginY.
math::Vec2i CurvePlotterWidget::toPixel(float x, float y) const {
    const auto w = float(_plotSize.x), h = float(_plotSize.y);
    return math::Vec2i(int32_t(x * w + 0.5f) + _marginX,
                       int32_t(_plotSize.y) + _marginY + int32_t(0.5f - y * h));
}

// Reverses toPixel up to the rounding to whole pixels. Nothing is clamped, so a position in the
// margins gives values below 0 or above 1.
math::GenVec<float, 2> CurvePlotterWidget::fromPixel(int32_t px, int32_t py) const {
    return math::GenVec<float, 2>(float(px - _marginX) / float(_plotSize.x),
                                  1.0f - float(py - _marginY) / float(_plotSize.y));
}

void CurvePlotterWidget::styleChanged() {
    _backgroundColor = CanvasColor(0.16f, 0.16f, 0.16f, 1.0f);
    _plotAreaColor = CanvasColor(0.1f, 0.1f, 0.1f, 1.0f);
    _gridColor = CanvasColor(0.2f, 0.2f, 0.2f, 1.0f);
}

void CurvePlotterWidget::drawGridLevel(gui::Canvas& canvas, uint16_t level, int32_t right,
                                       int32_t bottom) {
    const gui::Pen pen{_gridColor, 1.0};
    const double w = right - _marginX, h = bottom - _marginY;
    // The positions of one level along one axis, from the plot's start `origin`.
    const auto positions = [level](double origin, double extent, double plotExtent, double end) {
        std::vector<double> at;
        if (level == Sixteenths || level == Eighths) {
            const double first = extent / (level == Sixteenths ? 16 : 8);
            const double step = extent / (level == Sixteenths ? 8 : 4);
            for (double p = origin + first; p < end; p += step) {
                at.push_back(p);
                // A step that is not positive would never bring p to the end, so the loop stops
                // after one line.
                if (step <= 0) {
                    break;
                }
            }
        } else if (level == Quarters) {
            at = {origin + extent / 4, origin + 3 * extent / 4};
        } else {
            at = {origin + plotExtent * 0.5};
        }
        return at;
    };
    // The levels are bits, so each axis can show its own combination of them.
    if (_gridX & level) {
        for (const double x : positions(_marginX, w, _plotSize.x, right)) {
            canvas.drawLine(pen, CanvasPoint(x, _marginY), CanvasPoint(x, bottom));
        }
    }
    if (_gridY & level) {
        for (const double y : positions(_marginY, h, _plotSize.y, bottom)) {
            canvas.drawLine(pen, CanvasPoint(_marginX, y), CanvasPoint(right, y));
        }
    }
}

void CurvePlotterWidget::paint(gui::Canvas& canvas) {
    const auto right = int32_t(_plotSize.x + _marginX);
    const auto bottom = int32_t(_plotSize.y + _marginY);
    const int32_t w = right - _marginX;
    // Four equal corner colours turn the gradient into a plain fill. What is drawn later covers
    // what came before, so the curves come last.
    canvas.fillRectGradient(Rect(Vec(0, 0), size()), {_backgroundColor, _backgroundColor,
                                                      _backgroundColor, _backgroundColor});
    canvas.fillRectGradient(Rect(Vec(_marginX, _marginY), Vec(right, bottom)),
                            {_plotAreaColor, _plotAreaColor, _plotAreaColor, _plotAreaColor});
    for (const uint16_t level : {Sixteenths, Eighths, Quarters, Halves}) {
        drawGridLevel(canvas, level, right, bottom);
    }
    const gui::Pen border{_gridColor, 1.0};
    const CanvasPoint topLeft(_marginX, _marginY), topRight(right, _marginY),
        bottomRight(right, bottom), bottomLeft(_marginX, bottom);
    canvas.drawLine(border, topLeft, topRight);
    canvas.drawLine(border, topRight, bottomRight);
    canvas.drawLine(border, bottomRight, bottomLeft);
    canvas.drawLine(border, bottomLeft, topLeft);

    for (int32_t c = 0; c < kMaxCurves; ++c) {
        // Empty curves are left out here because sampleCurve reports a failure for them.
        if (_curves[size_t(c)].empty() || w < 0) {
            continue;
        }
        const gui::Pen pen{_curveColors[size_t(c)], 1.0};
        gui::CanvasPoints points;
        // Takes one sample per pixel column with both edges included: a width of 180 gives 181
        // points and 180 segments. At width 0 the single point uses x = 0, which avoids the
        // division, and no segment is drawn.
        for (int32_t j = 0; j <= w; ++j) {
            const float x = w > 0 ? float(j) / float(w) : 0.0f;
            const math::Vec2i p = toPixel(x, sampleCurve(c, x));
            points.emplace_back(p.x, p.y);
        }
        for (size_t k = 1; k < points.size(); ++k) {
            canvas.drawLine(pen, points[k - 1], points[k]);
        }
    }
}

}  // namespace lumo::kelda
