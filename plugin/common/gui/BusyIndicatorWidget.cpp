/*
 * Places a wait icon and a label side by side in the middle of the widget, colours them to suit
 * the application's background and paints a box behind them on request. The constructor creates
 * both children, gives them size and text, and then follows the controller's background colour
 * through a connection the widget owns. Changes of text end in onResize, which works out the
 * positions from the children's current sizes.
 */
#include "plugin/common/gui/BusyIndicatorWidget.h"

#include <algorithm>
#include <cmath>

#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/WaitIcon.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

BusyIndicatorWidget::BusyIndicatorWidget(const String& text, double width, double height)
    : Widget(false, true) {
    _waitIcon.reset(new gui::WaitIcon(String("WaitIconDefaultBG"), 8, true, 0, 1.0));
    _waitIcon->resize(15, 15);
    _label.reset(new gui::Label(String("Default"), gui::Label::TextColor(0.81f, 0.81f, 0.81f, 1), 0,
                                false, false));
    addChild(_waitIcon.get());
    addChild(_label.get());
    resize(width, height);
    setText(text);
    // Starting look, which stays if there is no controller.
    applyBackgroundColor(0);
    if (const auto controller = ApplicationController::getInstance()) {
        _connections.push_back(scoped(controller->backgroundColor.valueChanged().connect(
            [this](ApplicationController::BackgroundColor c) { applyBackgroundColor(c); })));
        // The signal tells of changes, so the colour already in force is applied once by hand.
        applyBackgroundColor(controller->backgroundColor.get());
    }
}

BusyIndicatorWidget::~BusyIndicatorWidget() {
    // Disconnecting comes first, so no colour change can reach the widget during teardown. The
    // children then leave the widget before their owning pointers delete them.
    _connections.clear();
    removeAllChildren();
}

void BusyIndicatorWidget::applyBackgroundColor(int color) {
    if (color == 0 || color == 1) {
        setLabelPart(String("WaitIconLabelDark"));
        setIconPart(String("WaitIconDark"));
    } else if (color == 2) {
        setLabelPart(String("WaitIconLabelLight"));
        setIconPart(String("WaitIcon"));
    }
}

void BusyIndicatorWidget::setBoxed(bool boxed) {
    // Sets the look for the box directly, replacing the one chosen for the background; a later
    // background change replaces it in turn.
    applyBackgroundColor(boxed ? 2 : 0);
    const Vec p = preferredSize();
    // A preferred size of 80 x 20 is used as it is with the box and becomes 95 x 24 without it.
    resize(boxed ? p : Vec(p.x + 15, p.y + 4));
    _boxed = boxed;
    repaint();
}

void BusyIndicatorWidget::setIconPart(const String& part) {
    _waitIcon->setColorName(part);
}

void BusyIndicatorWidget::setLabelPart(const String& part) {
    _label->setStylePart(part);
}

void BusyIndicatorWidget::setText(const String& text) {
    _label->setCaption(text);
    _label->resizeToPreferredSize();
    onResize();
    repaint();
}

gui::Widget::Vec BusyIndicatorWidget::preferredSize() {
    // The label is created after the icon, so once it exists the icon does too.
    if (!_label) {
        return Vec(1, 1);
    }
    const Vec label = _label->preferredSize();
    return Vec(_waitIcon->width() + label.x + 6, std::max(_waitIcon->height(), label.y) + 5);
}

void BusyIndicatorWidget::onResize() {
    if (!_label || !_waitIcon) {
        return;
    }
    // Centres icon, a gap of 3 and label as one group: with width 100, label 50 and icon 15, ox is
    // 16 and the label starts at 34.
    const double ox = (width() - (_label->width() + _waitIcon->width() + 3)) / 2;
    const double oy = (height() - _waitIcon->height()) / 2;
    // The icon is rounded to whole units, 16.5 to 17, while the label keeps the fraction.
    _waitIcon->setTransform(
        gui::GuiTransform::fromTranslation(Vec(std::floor(ox + 0.5), std::floor(oy + 0.5))));
    _label->setTransform(gui::GuiTransform::fromTranslation(Vec(ox + _waitIcon->width() + 3, oy)));
}

void BusyIndicatorWidget::paint(gui::Canvas& canvas) {
    if (!viewport() || !viewport()->style() || !_boxed) {
        return;
    }
    canvas.fillRoundedRect(Rect(Vec(0, 0), Vec(width(), height())), gui::CanvasColor(0, 0, 0, 0.9f),
                           2);
    gui::Pen pen;
    pen.color = gui::CanvasColor(0.5f, 0.5f, 0.5f, 0.9f);
    pen.width = 2;
    canvas.drawRoundedRect(Rect(Vec(-1, -1), Vec(width() + 1, height() + 1)), pen, 1);
}

}  // namespace lumo::plugin_common
