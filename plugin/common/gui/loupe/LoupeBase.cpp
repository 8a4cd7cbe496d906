/*
 * The view is held as one value, the image point in the loupe's middle, and a change of it makes
 * placeImage shift the image widget. Targets, drags, resizes and new images write that value
 * through clamp. Freezing holds back setTargetPosition alone; a drag still moves a frozen view.
 */
#include "plugin/common/gui/loupe/LoupeBase.h"

#include <algorithm>

#include "gui/GuiTransform.h"
#include "guiext/widgets/ImageWidget.h"

namespace lumo::plugin_common {

namespace {

// The cursors of the loupe's hand.
constexpr unsigned kOpenHand = 4;
constexpr unsigned kClosedHand = 5;

}  // namespace

LoupeBase::LoupeBase(bool focusOnClick, bool acceptsClicks)
    : Widget(focusOnClick, acceptsClicks),
      _imageWidget(new guiext::ImageWidget(false, false, false)) {
    _viewCentre.set(clamp(Vec(0.0, 0.0)));
    _viewCentreConnection = scoped(_viewCentre.changed().connect([this] { placeImage(); }));
    addChild(_imageWidget.get());
}

LoupeBase::~LoupeBase() {
    // Both handlers capture this and work on the image widget, so they are cut before it is
    // detached.
    _viewCentreConnection = ScopedConnection();
    _imageConnection = ScopedConnection();
    removeChild(_imageWidget.get());
}

gui::Widget& LoupeBase::imageWidget() {
    return *_imageWidget;
}

void LoupeBase::setImage(const util::SharedPtr<gui::LogicalImage>& image) {
    // The old image is let go first, else its later changes would refit a widget that shows
    // another image.
    _imageConnection = ScopedConnection();
    if (image) {
        _imageConnection = scoped(image->changed.connect([this] { fitImageWidget(); }));
    }
    _imageWidget->setImage(image);
    fitImageWidget();
    resetPosition();
}

const util::SharedPtr<gui::LogicalImage>& LoupeBase::image() const {
    return _imageWidget->image();
}

LoupeBase::Vec LoupeBase::imageSize() const {
    const auto& image = _imageWidget->image();
    if (!image) {
        return Vec(0.0, 0.0);
    }
    const math::Vec2i s = image->optimalSize();
    return Vec(s.x, s.y);
}

void LoupeBase::fitImageWidget() {
    _imageWidget->resize(imageSize());
    // A smaller image must not leave the centre beyond its new edges.
    _viewCentre.set(clamp(_viewCentre.get()));
}

// The centre stays half a loupe from each edge: at 150 by 150 over an image of 1000 by 800, (10,
// 790) becomes (75, 725).
LoupeBase::Vec LoupeBase::clamp(const Vec& point) const {
    const Vec s = imageSize();
    const double hx = width() / 2.0;
    const double hy = height() / 2.0;
    // The lower bound goes last: an image smaller than the loupe sits at its top-left corner.
    return Vec(std::max(std::min(point.x, s.x - hx), hx),
               std::max(std::min(point.y, s.y - hy), hy));
}

void LoupeBase::placeImage() {
    const Vec c = _viewCentre.get();
    // Brings image point c to the middle: for (500, 400) in a loupe of 150 the shift is (-425,
    // -325).
    _imageWidget->setTransform(
        gui::GuiTransform::fromTranslation(Vec(width() / 2.0 - c.x, height() / 2.0 - c.y)));
}

void LoupeBase::setTargetPosition(const Vec& point) {
    if (!_frozen) {
        _viewCentre.set(clamp(point));
    }
    _targetPosition.set(point);
}

void LoupeBase::applyPinToolState(int state) {
    if (state == 1) {
        _frozen = false;
        // This also drops whatever the user dragged meanwhile, as a drag does not touch the
        // target.
        _viewCentre.set(clamp(_targetPosition.get()));
    } else if (state == 0) {
        _frozen = true;
    }
}

void LoupeBase::resetPosition() {
    _viewCentre.set(clamp(Vec(0.0, 0.0)));
    _targetPosition.set(Vec(0.0, 0.0));
}

void LoupeBase::onResize() {
    _viewCentre.set(clamp(_viewCentre.get()));
    // The centre's image point may stay the same while the loupe's middle moved.
    placeImage();
}

bool LoupeBase::onMouseMove(const gui::MouseEvent&) {
    setCursorId(kOpenHand);
    return true;
}

bool LoupeBase::onMouseDown(const gui::MouseButtonEvent&) {
    return false;
}

bool LoupeBase::onDragStart(const gui::MouseEvent& event) {
    _lastDragPoint = event.position;
    _dragging = true;
    return true;
}

bool LoupeBase::onDrag(const gui::MouseEvent& event) {
    if (!_dragging) {
        return false;
    }
    setCursorId(kClosedHand);
    const Vec c = _viewCentre.get();
    // The centre moves against the hand: a drag from (70, 70) to (50, 100) takes it from (500,
    // 400) to (520, 370).
    _viewCentre.set(clamp(
        Vec(c.x + _lastDragPoint.x - event.position.x, c.y + _lastDragPoint.y - event.position.y)));
    // Stored even when the centre was clamped, so turning back at an edge moves the image at once.
    _lastDragPoint = event.position;
    return true;
}

bool LoupeBase::onDragEnd(const gui::MouseEvent&) {
    if (!_dragging) {
        return false;
    }
    setCursorId(kOpenHand);
    _dragging = false;
    return true;
}

}  // namespace lumo::plugin_common
