/*
 * Turns a value within a range into a bar width and a percentage text, and paints both over a
 * background from the current style. fraction() is the common source of the two, so bar and text
 * agree. styleChanged loads margins, height and the least bar width, which barWidth and paint then
 * read.
 */
#include "gui/widgets/ProgressBar.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

Widget::String joined(const Widget::String& prefix, const char* suffix) {
    Widget::String s = prefix;
    s += Widget::String(suffix, text::MrmStatic);
    return s;
}

// Truncated toward zero; NaN and values beyond int give the nearest int (0 for NaN).
int32_t truncated(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // Limiting comes before the cast because converting a double outside the int range is
    // undefined behaviour. A double holds both limits exactly.
    const double lo = std::numeric_limits<int32_t>::min();
    const double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

}  // namespace

ProgressBar::ProgressBar(const String& partPrefix, const String& metricsElement)
    : _partPrefix(partPrefix), _metricsElement(metricsElement) {
    setAutoResize(true);
}

void ProgressBar::setMinimum(double minimum) {
    if (minimum > _maximum) {
        LUMO_FAIL("minimum <= _maximum");
    }
    _minimum = minimum;
}

void ProgressBar::setMaximum(double maximum) {
    if (maximum < _minimum) {
        LUMO_FAIL("maximum >= _minimum");
    }
    _maximum = maximum;
}

void ProgressBar::setValue(double value) {
    // The negated form reports NaN too. An unchanged value returns before the repaint.
    if (!(value >= _minimum && value <= _maximum)) {
        LUMO_FAIL("value >= _minimum && value <= _maximum");
    }
    if (value == _value) {
        return;
    }
    _value = value;
    repaint();
}

double ProgressBar::fraction() const {
    const double range = _maximum - _minimum;
    return range != 0 ? (_value - _minimum) / range : 0.0;
}

// With a width of 200, side margins of 5 and a fraction of 0.5 the bar is 95 wide. The least width
// also applies at a fraction of 0, so a style that sets one shows a stub of bar even then.
int ProgressBar::barWidth() const {
    const int32_t w = truncated((width() - _leftMargin - _rightMargin) * fraction());
    return w < _minBarWidth ? _minBarWidth : w;
}

// Cut, not rounded: a fraction of 0.999 reads "99%".
Widget::String ProgressBar::percentageText() const {
    return String(std::to_string(truncated(fraction() * 100)) + "%");
}

void ProgressBar::paint(Canvas& canvas) {
    if (!style()) {
        return;
    }
    Style& s = *style();
    s.drawPart(canvas, Rect(Vec(0, 0), size()), joined(_partPrefix, "Background"), styleState(),
               String());
    const Vec origin(_leftMargin, _topMargin);
    const Vec barSize(barWidth(), height() - _topMargin - _bottomMargin);
    s.drawPart(canvas, Rect(origin, origin + barSize), joined(_partPrefix, "Bar"), styleState(),
               String());
    if (_showPercentage) {
        TextStyle ts;
        ts.font = s.font(String("Bold", text::MrmStatic));
        ts.color = s.color(joined(_partPrefix, "Percentage"));
        ts.flags = 15;
        if (!ts.font.isNull()) {
            // Centred on the whole widget rather than on the bar, so the text stays put as the bar
            // grows; drawn last to lie on top.
            canvas.drawText(percentageText(), ts, Rect(Vec(0, 0), size()));
        }
    }
}

void ProgressBar::styleChanged() {
    if (!style()) {
        return;
    }
    Style& s = *style();
    const auto metric = [&](const char* n) {
        return truncated(s.metric(_metricsElement, String(n, text::MrmStatic), 0.0));
    };
    _minBarWidth = metric("MinThumbWidth");
    _leftMargin = metric("LeftMargin");
    _topMargin = metric("TopMargin");
    _rightMargin = metric("RightMargin");
    _bottomMargin = metric("BottomMargin");
    _height = metric("Height");
    // preferredSize() returns the height just read, so the automatic size has to be worked out
    // again.
    updateAutoSize();
}

}  // namespace lumo::gui
