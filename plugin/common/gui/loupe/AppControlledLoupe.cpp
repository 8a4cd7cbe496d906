/*
 * Keeps a loupe in step with the application controller: the open image becomes its picture, and
 * while the mouse is over an image view the mouse position becomes its target point. A change of
 * that target moves a mark laid over the picture, as does a resize of the loupe or of the mark.
 * The constructor connects the signals and then applies the current values where a signal would
 * report only later changes. The handlers use this object, so the destructor cuts the connections
 * before it releases the mark.
 */
#include "plugin/common/gui/loupe/AppControlledLoupe.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace lumo::plugin_common {

using Controller = ApplicationController;

// The mark of the asked-for point: the style's control-point cursor, or a small white cross
// without a style.
class CrossHair : public gui::Widget {
public:
    CrossHair() : Widget(false, false) { setAutoResize(true); }

    // The 6 by 6 without a style just holds the cross painted below, whose arms reach 3 to each
    // side of the middle.
    Vec preferredSize() override {
        if (!style()) {
            return Vec(6.0, 6.0);
        }
        const math::GenVec<int, 2> s = style()->iconSize(iconName());
        return Vec(s.x, s.y);
    }

    void paint(gui::Canvas& canvas) override {
        if (style()) {
            const math::GenVec<int, 2> s = style()->iconSize(iconName());
            // Rounds the icon's corner to a whole pixel so that it is not drawn blurred: with a
            // width of 20 and an icon of 15 the corner would be at 2.5 and goes to 3.
            const Vec at(std::floor(width() / 2 - s.x / 2.0 + 0.5),
                         std::floor(height() / 2 - s.y / 2.0 + 0.5));
            style()->drawIcon(canvas, Rect(at, Vec(at.x + s.x, at.y + s.y)), iconName());
            return;
        }
        gui::Pen pen;
        pen.color = gui::CanvasColor(1.0f, 1.0f, 1.0f, 0.9f);
        pen.width = 2.0;
        const Vec c(width() / 2.0, height() / 2.0);
        canvas.drawLine(pen, Vec(c.x - 3.0, c.y - 3.0), Vec(c.x + 3.0, c.y + 3.0));
        canvas.drawLine(pen, Vec(c.x - 3.0, c.y + 3.0), Vec(c.x + 3.0, c.y - 3.0));
    }

    // Another style can bring an icon of another size, so the widget's own size is worked out
    // again.
    void styleChanged() override {
        Widget::styleChanged();
        updateAutoSize();
    }

private:
    static String iconName() { return String("cursor-control-point", text::MrmStatic); }
};

// Without a controller the loupe stays unconnected, and the mark is not added to it.
AppControlledLoupe::AppControlledLoupe() : LoupeBase(false, true), _crossHair(new CrossHair) {
    const auto controller = Controller::getInstance();
    LUMO_ASSERT(controller);
    if (!controller) {
        return;
    }
    auto& marking = controller->controlPointActive;
    _connections.push_back(
        scoped(marking.valueChanged().connect([this](bool on) { _crossHair->setVisible(on); })));
    // The connection above reports later changes only, so the present value is applied here.
    _crossHair->setVisible(marking.get());
    _connections.push_back(scoped(marking.changed().connect([this] { repaint(); })));
    _connections.push_back(scoped(controller->imageHandler.valueChanged().connect(
        [this](const util::SharedPtr<BaseImageHandler>& handler) { showImageOf(handler); })));
    // A loupe made after the image was opened would otherwise stay empty until the next one.
    if (controller->imageHandler.get()) {
        showImageOf(controller->imageHandler.get());
    }
    _connections.push_back(scoped(controller->mouseOverState.valueChanged().connect(
        [this](Controller::MouseOverState state) { followMouse(state); })));
    _connections.push_back(scoped(controller->pinToolState.valueChanged().connect(
        [this](Controller::PinToolState state) { applyPinToolState(state); })));
    applyPinToolState(controller->pinToolState.get());
    _connections.push_back(
        scoped(targetPositionValue().changed().connect([this] { placeCrossHair(); })));
    addChild(_crossHair.get());
    // Possible only once both are children of the loupe. Under the image the mark would be hidden.
    _crossHair->stackAbove(&imageWidget());
}

AppControlledLoupe::~AppControlledLoupe() {
    _mousePositionConnection = ScopedConnection();
    _connections.clear();
    // The mark is owned here and not by the child list, so it is detached before it is deleted.
    removeChild(_crossHair.get());
    _crossHair.reset();
}

gui::Widget& AppControlledLoupe::crossHair() {
    return *_crossHair;
}

// Without a handler the loupe gets an empty image, which takes the previous one away when the
// image is closed.
void AppControlledLoupe::showImageOf(const util::SharedPtr<BaseImageHandler>& handler) {
    setImage(handler ? handler->screenScaledImage() : ScreenScaledImage::Ptr());
}

// Listens to the mouse position only while the mouse is over one of the two image views. Any other
// state drops the connection, and the last target then stays.
void AppControlledLoupe::followMouse(int mouseOverState) {
    if (mouseOverState != Controller::OverSecondImageView &&
        mouseOverState != Controller::OverFirstImageView) {
        _mousePositionConnection = ScopedConnection();
        return;
    }
    // Going straight from one view to the other keeps the connection, so a position is not handled
    // twice.
    if (_mousePositionConnection) {
        return;
    }
    const auto controller = Controller::getInstance();
    if (!controller) {
        return;
    }
    _mousePositionConnection = scoped(controller->mouseImagePosition.valueChanged().connect(
        [this](const Vec& point) { setTargetPosition(point); }));
}

// Centres the mark in the loupe and shifts it by the distance of the target from the view's
// centre. With a loupe 200 wide, a mark of 16, a target at 30 and a centre at 20, the left edge is
// 92 + 10 = 102, which puts the middle of the mark at 110.
void AppControlledLoupe::placeCrossHair() {
    if (!_crossHair) {
        return;
    }
    const Vec t = targetPosition();
    const Vec c = viewCentre();
    _crossHair->setTransform(gui::GuiTransform::fromTranslation(
        Vec((width() - _crossHair->width()) / 2.0 + t.x - c.x,
            (height() - _crossHair->height()) / 2.0 + t.y - c.y)));
}

void AppControlledLoupe::onResize() {
    LoupeBase::onResize();
    // The mark sits relative to the loupe's middle, which a resize moves.
    placeCrossHair();
}

// The mark is placed by its corner, so a new size moves its middle: growing from 6 to 16 in a
// loupe 200 wide takes the left edge from 97 to 92. Other children do not matter.
void AppControlledLoupe::childResized(gui::Widget* child) {
    if (child == _crossHair.get()) {
        placeCrossHair();
    }
}

}  // namespace lumo::plugin_common
