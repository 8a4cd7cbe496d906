/*
 * Paints a progress bar centred on a filled background and keeps a caption followed by one to
 * three dots above its line. The caption and the dots are child labels that layout() places, while
 * the bar and its line are worked out afresh from the widget's size, the width ratio and the
 * progress at every paint. Setters that change a label therefore lay out again, and those that
 * change only the bar just ask for a repaint. A flag set on gaining the focus makes the widget
 * take it back on losing it.
 */
#include "plugin/common/gui/ProgressBarWidget.h"

#include <cmath>

#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/WaitIcon.h"

namespace lumo::plugin_common {

namespace {

// Rounds halves upwards to keep positions on whole coordinates: 29.5 gives 30 and -2.5 gives -2.
double rounded(double x) {
    return std::floor(x + 0.5);
}

constexpr double kBarHeight = 41.0;

}  // namespace

ProgressBarWidget::ProgressBarWidget(double widthRatio)
    : gui::Widget(true, true),
      _widthRatio(widthRatio),
      _textLabel(makeLabel()),
      _dotLabel(makeLabel()),
      _waitIcon(new gui::WaitIcon(String("WaitIconDefaultBG"), 8, true, 0, 1.0)) {
    _waitIcon->resize(20, 20);
    _waitIcon->setOverlayStylePart(String("WaitIcon"));
    _waitIcon->hide();
    addChild(_textLabel.get());
    addChild(_dotLabel.get());
    addChild(_waitIcon.get());
}

// The labels and the icon belong to this class's members, which are destroyed before the base
// widget, so they are detached while they still exist.
ProgressBarWidget::~ProgressBarWidget() {
    removeAllChildren();
}

std::unique_ptr<gui::Label> ProgressBarWidget::makeLabel() {
    auto label = std::make_unique<gui::Label>();
    label->setFontName(String("Default"));
    label->setColor(gui::Label::TextColor(0.5f, 0.5f, 0.5f, 1.0f));
    return label;
}

void ProgressBarWidget::setText(const String& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    _textLabel->setCaption(text);
    _textLabel->resizeToPreferredSize();
    // A new text starts its dots again.
    setDotState(-1);
    // setDotState() lays out too, but it returns early once the progress has reached 1.0, and the
    // new caption has to be centred even then.
    layout();
}

void ProgressBarWidget::setDotState(int state) {
    // -1 never equals a held state, so it always renews the dots.
    if (static_cast<unsigned>(state) == _dotState || _progress >= 1.0) {
        return;
    }
    // The -1 from setText() converts to 4294967295, which is divisible by 3, so a new text starts
    // with one dot; states 0, 1, 2, 3 give one, two, three and again one.
    const unsigned next = static_cast<unsigned>(state) % 3u;
    _dotState = next;
    _dotText = String(next == 0 ? "." : (next == 1 ? ".." : "..."));
    _dotLabel->setCaption(_dotText);
    _dotLabel->resizeToPreferredSize();
    layout();
}

// The value is stored without limiting it. It must lie between 0 and 1, because filledWidth()
// scales it directly to the line's length.
void ProgressBarWidget::setProgress(double value) {
    if (value == _progress) {
        return;
    }
    _progress = value;
    repaint();
}

void ProgressBarWidget::reset() {
    _progress = 0.0;
    _text = String();
    _dotText = String();
    _dotState = 0;
    // The old labels leave the child list before the assignments below destroy them. The width
    // ratio survives a reset.
    removeChild(_textLabel.get());
    removeChild(_dotLabel.get());
    _textLabel = makeLabel();
    _dotLabel = makeLabel();
    addChild(_textLabel.get());
    addChild(_dotLabel.get());
    repaint();
}

// The labels are centred on the widget and not on the bar, so a new ratio needs no layout.
void ProgressBarWidget::setWidthRatio(double value) {
    _widthRatio = value;
    repaint();
}

double ProgressBarWidget::barWidth() const {
    return rounded(width() * _widthRatio);
}

double ProgressBarWidget::barTop() const {
    return rounded((height() - kBarHeight) * 0.5);
}

// With a widget of 400 by 100 and a ratio of 0.5 the bar is 200 wide and starts at y 30; the line
// is then 162 long and starts at (115, 54).
gui::Widget::Rect ProgressBarWidget::lineRect() const {
    const double lineWidth = barWidth() - 38.0;
    const double x = rounded((width() - lineWidth) * 0.5 - 4.0);
    const double y = barTop() + 24.0;
    return Rect(x, y, lineWidth, 3.0);
}

double ProgressBarWidget::filledWidth() const {
    return rounded(_progress * (barWidth() - 38.0));
}

void ProgressBarWidget::paint(gui::Canvas& canvas) {
    if (!style()) {
        return;
    }
    gui::Style& s = *style();
    const gui::CanvasColor back = s.color(String("SpecialMenuBackgroundColor"));
    canvas.fillRectGradient(Rect(0.0, 0.0, width(), height()), {back, back, back, back});
    const double w = barWidth();
    const double x = rounded((width() - w) * 0.5);
    const double y = barTop();
    s.drawPart(canvas, Rect(x, y, w, kBarHeight), String("ProgressBackground"), styleState(),
               String());
    const Rect line = lineRect();
    // Both parts of the line share this corner, so they meet without a gap or an overlap. For a
    // line from x 115 of length 162, a progress of 0.25 fills 41 and puts the border at 156.
    const Vec split(line.mins.x + filledWidth(), line.maxs.y);
    s.drawPart(canvas, Rect(line.mins, split), String("ProgressBarLine"), styleState(), String());
    s.drawPart(canvas, Rect(Vec(split.x, line.mins.y), line.maxs), String("CaSlider"), styleState(),
               String());
}

void ProgressBarWidget::onResize() {
    layout();
}

void ProgressBarWidget::layout() {
    const Vec label = _textLabel->preferredSize();
    // Puts the bottom of the text 9 below the widget's middle, just above the line: at height 100
    // a label 14 high starts at 38 and ends at 52, with the line at 54.
    const double y = rounded((height() - label.y) * 0.5 + 9.0 - label.y);
    _textLabel->setTransform(
        gui::GuiTransform::fromTranslation(Vec(rounded((width() - label.x) * 0.5), y)));
    // The dots start where the text ends and don't count in its centring, so the text stays still
    // while they run.
    _dotLabel->setTransform(
        gui::GuiTransform::fromTranslation(Vec(rounded((width() + label.x) * 0.5), y)));
}

void ProgressBarWidget::onFocusIn() {
    _keepFocus = true;
}

void ProgressBarWidget::onFocusOut() {
    if (_keepFocus && viewport()) {
        viewport()->setFocusWidget(this);
    }
}

void ProgressBarWidget::onVisibilityChanged(bool visible) {
    _keepFocus = !visible;
    // Only a bar that holds the focus hands it on when it goes; hiding a bar that never had
    // it must not move the focus of the window.
    if (!visible && hasFocus()) {
        onFocusOut();
    }
}

}  // namespace lumo::plugin_common
