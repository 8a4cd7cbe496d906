/*
 * Paints and operates a check box and a stepped slider with fixed colours. A mouse press that
 * changes the state asks for a repaint and then emits a signal, while the setters emit nothing, so
 * code that sets a value does not hear its own change. The slider converts between positions and
 * pixels with xOf and moveTo, which must stay each other's inverse.
 */
#include "gui/mac/PanelControls.h"

#include <algorithm>
#include <cmath>

#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/mac/PanelWidgets.h"

namespace lumo::gui {

namespace {

using Rgba = math::GenColorRGBA<float>;

constexpr double kBox = 14;
constexpr double kThumb = 10;
const Rgba kInk(0.1f, 0.1f, 0.15f, 1.0f);
const Rgba kEdge(0.35f, 0.35f, 0.4f, 1.0f);
const Rgba kWhite(1.0f, 1.0f, 1.0f, 1.0f);

}  // namespace

PanelCheckBox::PanelCheckBox(const String& title) : Widget(false, true), _title(title) {}

void PanelCheckBox::setChecked(bool checked) {
    if (checked != _checked) {
        _checked = checked;
        repaint();
    }
}

void PanelCheckBox::paint(Canvas& canvas) {
    // A height of 20 puts the top of the box at 3. The inner square is inset by one pixel on each
    // side, which leaves the first fill showing as the border.
    const double top = std::floor((height() - kBox) / 2);
    fillPanelRect(canvas, Rect(2, top, kBox, kBox), kEdge);
    fillPanelRect(canvas, Rect(3, top + 1, kBox - 2, kBox - 2), _checked ? kInk : kWhite);
    if (_checked) {
        Pen mark;
        mark.color = kWhite;
        mark.width = 2;
        canvas.drawLine(mark, CanvasPoint(5, top + 7), CanvasPoint(7.5, top + 10));
        canvas.drawLine(mark, CanvasPoint(7.5, top + 10), CanvasPoint(12, top + 4));
    }
    TextStyle style;
    style.font = panelFont(12);
    style.color = kInk;
    style.flags = AlignLeft | AlignVCenter;
    if (style.font) {
        canvas.drawText(_title, style,
                        Rect(kBox + 8, 0, std::max(0.0, width() - kBox - 8), height()));
    }
}

bool PanelCheckBox::onMouseDown(const MouseButtonEvent&) {
    setChecked(!_checked);
    toggled.emit(_checked);
    return true;
}

// At least one position is needed: setValue clamps to 0 up to _count - 1, and that range must not
// be reversed.
PanelSlider::PanelSlider(int count) : Widget(false, true), _count(std::max(1, count)) {}

void PanelSlider::setValue(int value) {
    _value = std::clamp(value, 0, _count - 1);
    repaint();
}

// Gives the centre of the thumb. With a width of 110 and 5 positions the track is 100, so position
// 2 lies at 5 + 50 = 55.
double PanelSlider::xOf(int position) const {
    const double track = width() - kThumb;
    return kThumb / 2 + (_count > 1 ? track * position / (_count - 1) : 0.0);
}

// Rounds to the nearest position: in a slider 110 wide with 5 positions, x 70 is 0.65 of the track
// or 2.6 steps, so position 3. A drag that stays nearest to the same position emits nothing.
void PanelSlider::moveTo(double x) {
    const double track = width() - kThumb;
    const double t = track > 0 ? std::clamp((x - kThumb / 2) / track, 0.0, 1.0) : 0.0;
    const int position = int(std::lround(t * (_count - 1)));
    if (position != _value) {
        _value = position;
        repaint();
        changed.emit(_value);
    }
}

void PanelSlider::paint(Canvas& canvas) {
    const double middle = std::floor(height() / 2);
    fillPanelRect(canvas, Rect(kThumb / 2, middle - 1, width() - kThumb, 3), kEdge);
    for (int i = 0; i < _count; ++i) {
        fillPanelRect(canvas, Rect(std::floor(xOf(i)), middle + 4, 1, 4), kEdge);
    }
    const double x = std::floor(xOf(_value) - kThumb / 2);
    fillPanelRect(canvas, Rect(x, middle - 7, kThumb, 12), kEdge);
    fillPanelRect(canvas, Rect(x + 1, middle - 6, kThumb - 2, 10), Rgba(0.97f, 0.97f, 0.97f, 1.0f));
}

bool PanelSlider::onMouseDown(const MouseButtonEvent& event) {
    moveTo(event.position.x);
    return true;
}

bool PanelSlider::onDrag(const MouseEvent& event) {
    moveTo(event.position.x);
    return true;
}

}  // namespace lumo::gui
