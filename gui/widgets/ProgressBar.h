#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Control.h"

namespace lumo::gui {

// A value between a minimum and a maximum shown as a bar growing from the left inside a
// background, with an optional centred percentage. Out-of-range values are reported and kept.
class ProgressBar : public Control {
public:
    ProgressBar(const String& partPrefix, const String& metricsElement);

    util::Signal0 OnMouseLeave;

    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setValue(double value);
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    double value() const { return _value; }
    void setShowPercentage(bool on) { _showPercentage = on; }
    // The share of the range the value covers; 0 for an empty range.
    double fraction() const;
    // The bar's width in a widget of the current size.
    int barWidth() const;
    // The percentage text, "0%" for an empty range.
    String percentageText() const;

    Vec preferredSize() override { return Vec(200, _height); }
    void paint(Canvas& canvas) override;
    void onMouseLeave() override { OnMouseLeave.emit(); }
    void styleChanged() override;

private:
    double _value = 0;
    double _minimum = 0;
    double _maximum = 1.0;
    int32_t _minBarWidth = 0;
    int32_t _height = 0;
    int32_t _leftMargin = 0;
    int32_t _rightMargin = 0;
    int32_t _topMargin = 0;
    int32_t _bottomMargin = 0;
    bool _showPercentage = true;
    String _partPrefix;
    String _metricsElement;
};

}  // namespace lumo::gui
