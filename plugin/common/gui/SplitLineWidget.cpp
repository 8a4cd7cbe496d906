/*
 * Places, paints and drags a dividing line that lies across its parent. The widget's translation
 * is the only record of where the line stands: setPosition writes it from a centre, and
 * centreCoordinate reads it back. A drag passes through the button check made at the press, then
 * through setPosition, and ends with the moved signal. The orientation decides which axis all of
 * these use.
 */
#include "plugin/common/gui/SplitLineWidget.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/Event.h"
#include "plugin/common/gui/PaneAnimations.h"

namespace lumo::plugin_common {

namespace {

constexpr double kThickness = 5.0;
// Half of kThickness; the two must change together, or the centre read back no longer matches the
// middle of the strip.
constexpr double kHalf = 2.5;
constexpr unsigned kCursorHorizontalLine = 12;
constexpr unsigned kCursorVerticalLine = 13;

}  // namespace

SplitLineWidget::SplitLineWidget() : Widget(false, true) {}

double SplitLineWidget::centreCoordinate() const {
    const Vec t = transform().translation();
    return (_vertical ? t.x : t.y) + kHalf;
}

void SplitLineWidget::setPosition(bool animate, double centre) {
    if (std::floor(centre + 0.5) != centre) {
        LUMO_FAIL("vec == math::round(vec)");
    }
    // The other axis is set to 0, so the strip starts at its parent's edge. A centre of 100 gives
    // a translation of 97.5, and the line painted at 3 inside the strip then lies at 100.5 in the
    // parent.
    const Vec target = _vertical ? Vec(centre - kHalf, 0.0) : Vec(0.0, centre - kHalf);
    gui::GuiTransform placed = transform();
    placed.setTranslation(target.x, target.y);
    const Vec current = transform().translation();
    setTransform(placed, animate ? new SplitLineAnimation(current, target - current) : nullptr,
                 gui::WamMerge);
}

// Changes the size and cursor but not the translation, which still belongs to the old axis until
// the next setPosition.
void SplitLineWidget::setVertical(bool vertical) {
    _vertical = vertical;
    fitToParent();
    setCursorId(vertical ? kCursorVerticalLine : kCursorHorizontalLine);
}

void SplitLineWidget::fitToParent() {
    if (!parent()) {
        return;
    }
    resize(_vertical ? Vec(kThickness, parent()->height()) : Vec(parent()->width(), kThickness));
}

void SplitLineWidget::setStartOffset(int32_t offset) {
    _startOffset = offset;
}

void SplitLineWidget::paint(gui::Canvas& canvas) {
    gui::Pen pen;
    pen.color = gui::CanvasColor(1.0f, 0.0f, 0.0f, 1.0f);
    pen.width = 1.0;
    if (_vertical) {
        canvas.drawLine(pen, gui::CanvasPoint(3.0, _startOffset), gui::CanvasPoint(3.0, height()));
    } else {
        canvas.drawLine(pen, gui::CanvasPoint(_startOffset, 3.0), gui::CanvasPoint(width(), 3.0));
    }
}

bool SplitLineWidget::onMouseDown(const gui::MouseButtonEvent& event) {
    // A left click with Control arrives as button 2 and does not drag either.
    _ignoreDrag = event.button != 1;
    return false;
}

bool SplitLineWidget::onMouseUp(const gui::MouseButtonEvent&) {
    return false;
}

bool SplitLineWidget::onDrag(const gui::MouseEvent& event) {
    if (_ignoreDrag) {
        return false;
    }
    // The event position is relative to the strip, so adding the translation gives the parent's
    // coordinate: 97.5 plus 4.5 makes 102.
    const Vec t = transform().translation();
    // The pointer's coordinate in the parent along the moving axis.
    setPosition(false, _vertical ? t.x + event.position.x : t.y + event.position.y);
    // Emitted after the move, so a listener reads the new centre and can correct it with
    // setPosition.
    moved.emit();
    return false;
}

}  // namespace lumo::plugin_common
