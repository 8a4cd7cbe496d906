#pragma once
// A small developer view that plots up to eight sampled curves (camera responses, say) over
// a square grid, all on one common value scale.

#include <array>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Canvas.h"
#include "gui/Widget.h"

namespace lumo::kelda {

class CurvePlotterWidget : public gui::Widget {
public:
    static constexpr int32_t kMaxCurves = 8;
    // Grid levels, one bit each in the vertical and the horizontal flag set.
    enum GridLevel : uint16_t { Halves = 1, Quarters = 2, Eighths = 4, Sixteenths = 8 };

    CurvePlotterWidget();
    ~CurvePlotterWidget() override;

    void setPlotSize(double width, double height);
    // Each curve is sampled at equal steps from x = 0 to x = 1. An index outside the eight
    // curves is reported and ignored.
    void setCurve(int32_t curveIndex, const float* values, size_t count);
    void setCurve(int32_t curveIndex, const std::vector<float>& values);
    void setCurveColor(int32_t curveIndex, const gui::CanvasColor& color);

    // The curve at x in [0, 1], normalised to the range of all curves: 0 the smallest value,
    // 1 the largest; curves without spread sit at 0.5.
    float sampleCurve(int32_t curveIndex, float x) const;
    math::Vec2i toPixel(float x, float y) const;
    math::GenVec<float, 2> fromPixel(int32_t px, int32_t py) const;

    void paint(gui::Canvas& canvas) override;
    void styleChanged() override;

private:
    void updateRange();
    void drawGridLevel(gui::Canvas& canvas, uint16_t level, int32_t right, int32_t bottom);

    gui::CanvasColor _backgroundColor{0, 0, 0, 0};
    gui::CanvasColor _plotAreaColor{0, 0, 0, 0};
    gui::CanvasColor _gridColor{0, 0, 0, 0};
    Vec _plotSize;
    int32_t _marginX = 5;
    int32_t _marginY = 5;
    float _valueMin;
    float _valueMax;
    uint16_t _gridX = 0xF;
    uint16_t _gridY = 0xF;
    std::array<std::vector<float>, kMaxCurves> _curves;
    std::array<gui::CanvasColor, kMaxCurves> _curveColors;
    util::Connection _connection;
};

}  // namespace lumo::kelda
