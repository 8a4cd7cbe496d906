/*
 * Paints the decoration of several layouts: shadow strips over the children, and bands of
 * alternating colour or a two-line rule behind them. Both shadow classes share one path: the
 * overlay pass of WithShadows hands the widget to ShadowParts::paintOver, which draws through the
 * style of the widget's viewport. That style is looked up at each paint, so a widget outside a
 * viewport simply gets no strips. The band layout paints from its own colours, while the rule uses
 * its colours only when it has no style part.
 */
#include "plugin/common/gui/SpecialLayouts.h"

#include <cmath>

#include "gui/GenericViewport.h"
#include "gui/Style.h"

namespace lumo::plugin_common {

namespace {

constexpr double kShadowWidth = 8.0;

// Gives an empty pointer for a widget that is in no viewport, so callers test the result before
// drawing.
util::SharedPtr<gui::Style> styleOf(const gui::Widget& widget) {
    return widget.viewport() ? widget.viewport()->style() : util::SharedPtr<gui::Style>();
}

gui::CornerColors uniform(const gui::CanvasColor& color) {
    return {color, color, color, color};
}

}  // namespace

void ShadowParts::paintOver(gui::Widget& widget, gui::Canvas& canvas) const {
    const util::SharedPtr<gui::Style> style = styleOf(widget);
    if (!style) {
        return;
    }
    using Rect = gui::Widget::Rect;
    using Vec = gui::Widget::Vec;
    // The strips follow the visible rectangle rather than the widget's full size, so they sit at
    // the edges of the part that shows.
    const Rect v = widget.visibleRect();
    const double l = v.mins.x, t = v.mins.y, r = v.maxs.x, b = v.maxs.y;
    const String& state = widget.styleState();
    // The strips are drawn in a fixed order, so where two meet in a corner the left or right one
    // lies over the top or bottom one.
    if (sides & ShadowTop) {
        style->drawPart(canvas, Rect(Vec(l, t), Vec(r, t + kShadowWidth)), top, state, String());
    }
    if (sides & ShadowBottom) {
        style->drawPart(canvas, Rect(Vec(l, b - kShadowWidth), Vec(r, b)), bottom, state, String());
    }
    if (sides & ShadowLeft) {
        style->drawPart(canvas, Rect(Vec(l, t), Vec(l + kShadowWidth, b)), left, state, String());
    }
    if (sides & ShadowRight) {
        style->drawPart(canvas, Rect(Vec(r - kShadowWidth, t), Vec(r, b)), right, state, String());
    }
}

// The two flags reach FrameLayout as focusOnClick off and acceptsClicks on.
ShadowsFrameLayout::ShadowsFrameLayout(uint32_t sides, const String& top, const String& bottom,
                                       const String& left, const String& right)
    : WithShadows(ShadowParts{sides, top, bottom, left, right}, false, true) {}

ShadowsScrollArea::ShadowsScrollArea(bool focusOnClick, bool animatedScrolling,
                                     const String& scrollBarPart, const String& vButtonDownPart,
                                     const String& vButtonUpPart, const String& vBackPart,
                                     const String& vThumbPart, const String& vBackgroundPart,
                                     const String& hButtonRightPart, const String& hButtonLeftPart,
                                     const String& hBackPart, const String& hThumbPart,
                                     const String& hBackgroundPart, uint32_t sides,
                                     const String& top, const String& bottom, const String& left,
                                     const String& right)
    : WithShadows(ShadowParts{sides, top, bottom, left, right}, focusOnClick, animatedScrolling,
                  scrollBarPart, vButtonDownPart, vButtonUpPart, vBackPart, vThumbPart,
                  vBackgroundPart, hButtonRightPart, hButtonLeftPart, hBackPart, hThumbPart,
                  hBackgroundPart) {}

AlternatingFrameLayout::AlternatingFrameLayout(uint64_t rowHeight)
    : FrameLayout(false, true), _rowHeight(rowHeight) {}

void AlternatingFrameLayout::setRowColors(const gui::CanvasColor& even,
                                          const gui::CanvasColor& odd) {
    _even = even;
    _odd = odd;
    repaint();
}

// Shifts the bands only, not the children. With rows of 20 and an offset of -5 the first band runs
// from -5 to 15.
void AlternatingFrameLayout::setRowOffset(double offset) {
    _rowOffset = offset;
    repaint();
}

void AlternatingFrameLayout::paint(gui::Canvas& canvas) {
    // A row height of 0 would never reach the bottom.
    if (height() <= 0.0 || _rowHeight == 0) {
        return;
    }
    const double h = static_cast<double>(_rowHeight);
    // The colour follows the row's index, not its position, so a band keeps its colour when the
    // offset changes. With offset 0, rows of 20 and a height of 50, bands start at 0, 20 and 40,
    // and the loop ends after the third because 60 reaches past 50.
    for (uint64_t d = 0;; ++d) {
        const double top = _rowOffset + static_cast<double>(d) * h;
        canvas.fillRectGradient(Rect(Vec(0.0, top), Vec(width(), top + h)),
                                uniform(d % 2 == 0 ? _even : _odd));
        if (static_cast<double>(d + 1) * h >= height()) {
            break;
        }
    }
}

CenteredDoubleLinedFrameLayout::CenteredDoubleLinedFrameLayout(const gui::CanvasColor& upper,
                                                               const gui::CanvasColor& lower,
                                                               bool focusOnClick,
                                                               bool acceptsClicks)
    : FrameLayout(focusOnClick, acceptsClicks), _upper(upper), _lower(lower) {}

void CenteredDoubleLinedFrameLayout::setLineColors(const gui::CanvasColor& upper,
                                                   const gui::CanvasColor& lower) {
    _upper = upper;
    _lower = lower;
}

// A style part rules out the line colours altogether: if no style can be found, nothing is drawn
// instead of falling back to them.
void CenteredDoubleLinedFrameLayout::paint(gui::Canvas& canvas) {
    if (stylePart().length() > 0) {
        if (const util::SharedPtr<gui::Style> style = styleOf(*this)) {
            // Rounds the top of the 2-unit strip to a whole coordinate: a height of 25 gives 12,
            // so the strip covers 12 to 14.
            const double c = std::floor(height() * 0.5 - 1.0 + 0.5);
            style->drawPart(canvas, Rect(Vec(0.0, c), Vec(width(), c + 2.0)), stylePart(),
                            styleState(), String());
        }
        return;
    }
    // Rounds halves up for both lines alike, so they stay exactly one unit apart: a height of 25
    // puts the upper line at 12 and the lower at 13.
    const auto snapped = [](double x, double y) {
        return gui::CanvasPoint(std::floor(x + 0.5), std::floor(y + 0.5));
    };
    gui::Pen pen;
    pen.width = 1.0;
    pen.color = _upper;
    const double middle = height() / 2.0;
    canvas.drawLine(pen, snapped(0.0, middle - 1.0), snapped(width(), middle - 1.0));
    pen.color = _lower;
    canvas.drawLine(pen, snapped(0.0, middle), snapped(width(), middle));
}

}  // namespace lumo::plugin_common
