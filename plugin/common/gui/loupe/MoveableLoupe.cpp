/*
 * The position of the frame decides which image point the inner loupe shows. clampPosition holds
 * the inner loupe's centre inside the target, and updateLoupeView turns that centre into fractions
 * of the target's size and hands them to the inner loupe. The target and the frame may sit in
 * different places of the widget tree, so points pass between them through viewport coordinates.
 * In a drag, beginDragPreview sizes the red outline, onDrag moves frame and outline together, and
 * onDragEnd brings the view back. Without a target the view is not updated.
 */
#include "plugin/common/gui/loupe/MoveableLoupe.h"

#include <algorithm>

#include "gui/Canvas.h"
#include "gui/GuiTransform.h"
#include "gui/LinearFadeAnimation.h"

namespace lumo::plugin_common {

namespace {

constexpr double kFade = 0.3;
constexpr double kViewSize = 241;

// The red outline of the region a dragged loupe is going to show.
class DisplayRectWidget : public gui::Widget {
public:
    DisplayRectWidget() : Widget(false, true) {}

    void paint(gui::Canvas& canvas) override {
        gui::Pen pen;
        pen.color = gui::CanvasColor(1.0f, 0.0f, 0.0f, 1.0f);
        pen.width = 1.0;
        // Inset by half the pen's width, so that the whole line falls inside the widget.
        canvas.drawRect(Rect(Vec(0.5, 0.5), Vec(width() - 0.5, height() - 0.5)), pen);
    }
};

// The lower bound when it is above v, else the smaller of the upper bound and v.
double limit(double v, double lower, double upper) {
    // With crossed bounds the result depends on v: limit(5, 12, 8) is 12, but limit(50, 12, 8) is
    // 8.
    return lower > v ? lower : std::min(upper, v);
}

gui::SmoothFadeAnimation* fade() {
    return new gui::SmoothFadeAnimation(kFade);
}

}  // namespace

MoveableLoupe::MoveableLoupe(const util::SharedPtr<gui::Widget>& header, const String& stylePart,
                             const String& styleWidgetName)
    : FrameLayout(false, true),
      _styleWidgetName(styleWidgetName),
      _header(header),
      _background(new gui::Widget(false, true)),
      _displayRect(new DisplayRectWidget),
      _loupe(new Loupe(false, false)) {
    _background->setStylePart(stylePart);
    setStylePart(stylePart);
    // The order of adding is the stacking order: outline, inner loupe, background, header.
    // beginDragPreview later lifts the outline over the inner loupe, still below the background.
    addChild(_displayRect.get());
    // The view keeps its size; the frame grows around it by the content margins.
    _loupe->setAutoResize(false);
    _loupe->setMinimumSize(Vec(kViewSize, kViewSize));
    _loupe->setMaximumSize(Vec(kViewSize, kViewSize));
    _loupe->resize(kViewSize, kViewSize);
    setAutoResize(true);
    setClientWidget(_loupe.get(), 0, 0, 0, 0, 0);
    addChild(_background.get());
    if (_header) {
        insertChildAfter(_header.get(), _background.get());
    }
    updateAutoSize();
    hide();
}

MoveableLoupe::~MoveableLoupe() {
    // The header is the creator's too: it leaves with the loupe.
    if (_header && _header->parent() == this) {
        removeChild(_header.get());
    }
}

void MoveableLoupe::setImage(const util::SharedPtr<gui::LogicalImage>& image) {
    if (image == _image) {
        return;
    }
    _image = image;
    _loupe->setImage(image);
    // The inner loupe went back to its top-left corner with the new image, so it is centred again
    // from the frame's position.
    updateLoupeView();
}

void MoveableLoupe::updatePosition() {
    moveTo(clampPosition(position()));
    // Called outright as well as from onMove, so the view is right even when clamping leaves the
    // position as it was.
    updateLoupeView();
}

void MoveableLoupe::popUp() {
    updatePosition();
    bringToFront();
    if (!visible()) {
        hide();
        show(fade());
    }
}

MoveableLoupe::Rect MoveableLoupe::contentRect() const {
    return Rect(Vec(_shadowSize.left, _shadowSize.top),
                Vec(width() - _shadowSize.right, height() - _shadowSize.bottom));
}

bool MoveableLoupe::acceptsClicks(const Vec& p) {
    const Rect r = contentRect();
    // The left and top edges belong to the content, the right and bottom ones do not: with a width
    // of 261 and a shadow of 4, x runs from 4 to just below 257.
    return r.mins.x <= p.x && p.x < r.maxs.x && r.mins.y <= p.y && p.y < r.maxs.y;
}

void MoveableLoupe::paint(gui::Canvas& canvas) {
    if (stylePart().length() != 0 && style()) {
        style()->drawPart(canvas, Rect(size()), stylePart(), styleState(), String());
    }
}

void MoveableLoupe::moveTo(const Vec& p) {
    setTransform(gui::GuiTransform::fromTranslation(p));
}

MoveableLoupe::Vec MoveableLoupe::clampPosition(const Vec& p) const {
    if (!parent() || !_targetWidget) {
        return p;
    }
    // m leads from the frame's corner to the inner loupe's centre. It is added to clamp the centre
    // and taken off again to return a corner. Working from p rather than the current position lets
    // onDrag limit a move before making it.
    const Vec m = _loupe->position() + Vec(_loupe->width() / 2, _loupe->height() / 2);
    const Vec at = parent()->mapToViewport(p + m);
    const Vec lo = _targetWidget->mapToViewport(Vec(0.0, 0.0));
    const Vec hi = _targetWidget->mapToViewport(_targetWidget->size());
    const Vec clamped(limit(at.x, lo.x, hi.x), limit(at.y, lo.y, hi.y));
    return parent()->mapFromViewport(clamped) - m;
}

MoveableLoupe::Vec MoveableLoupe::loupeCentreInTarget() const {
    const Vec centre(_loupe->width() / 2, _loupe->height() / 2);
    return _targetWidget->mapFromViewport(_loupe->mapToViewport(centre));
}

void MoveableLoupe::updateLoupeView() {
    if (!_targetWidget) {
        return;
    }
    // With a target of 400 by 300, a centre at (200, 150) gives the fractions 0.5 and 0.5, which
    // is (2000, 1500) in an image of 4000 by 3000.
    const Vec c = loupeCentreInTarget();
    const Vec s = _targetWidget->size();
    const double x = limit(c.x, 0.0, s.x);
    const double y = limit(c.y, 0.0, s.y);
    // A target without an area shows the image's top-left corner.
    _loupe->setCenterNormalized(s.x > 0 ? x / s.x : 0.0, s.y > 0 ? y / s.y : 0.0);
}

void MoveableLoupe::beginDragPreview() {
    if (!_targetWidget) {
        _displayRect->hide();
        return;
    }
    if (!_image) {
        return;
    }
    const math::Vec2i imageSize = _image->optimalSize();
    const Vec s = _targetWidget->size();
    // Preview points per image pixel: 400 / 4000 is 0.1, so a view 241 wide gets an outline 24.1
    // wide. An image without an area gives an empty outline.
    const double fx = imageSize.x > 0 ? s.x / imageSize.x : 0.0;
    const double fy = imageSize.y > 0 ? s.y / imageSize.y : 0.0;
    _displayRect->resize(_loupe->width() * fx, _loupe->height() * fy);
    updateDisplayRect();
    _displayRect->stackAbove(_loupe.get());
    _displayRect->show();
}

void MoveableLoupe::updateDisplayRect() {
    if (!_targetWidget) {
        return;
    }
    const Vec h(_displayRect->width() / 2, _displayRect->height() / 2);
    const Vec c = loupeCentreInTarget();
    const Vec s = _targetWidget->size();
    // The outline stops half its own size inside the target, as the inner loupe's view stops at
    // the image's edge. With the centre at (400, 300) and an outline of 24.1, its middle is
    // (387.95, 287.95).
    const Vec inside(limit(c.x, h.x, s.x - h.x), limit(c.y, h.y, s.y - h.y));
    const Vec inLoupe = _loupe->mapFromViewport(_targetWidget->mapToViewport(inside));
    const Vec corner = inLoupe + _loupe->position() - h;
    // The outline is a child of the frame, so it is also held inside the content, one point clear
    // of the shadow.
    const double x = limit(corner.x, _shadowSize.left + 1,
                           width() - (_shadowSize.right + 1) - _displayRect->width());
    const double y = limit(corner.y, _shadowSize.top + 1,
                           height() - (_shadowSize.bottom + 1) - _displayRect->height());
    _displayRect->setTransform(gui::GuiTransform::fromTranslation(Vec(x, y)));
}

bool MoveableLoupe::onDragStart(const gui::MouseEvent&) {
    _dragStartPosition = position();
    beginDragPreview();
    _loupe->hide(fade());
    return true;
}

bool MoveableLoupe::onDrag(const gui::MouseEvent& event) {
    // The whole way from the press is added to the starting position, so steps cut short by
    // clamping do not build up an offset from the mouse.
    Vec p = clampPosition(_dragStartPosition + (event.position - event.pressPosition));
    if (parent()) {
        // Then the frame without its shadow is held inside the parent: for a parent 1000 wide, a
        // frame of 261 and a shadow of 4, x runs from -4 to 743. Coming last, this limit wins over
        // the target's.
        const Vec room = parent()->size() - size();
        p = Vec(limit(p.x, -_shadowSize.left, room.x + _shadowSize.right),
                limit(p.y, -_shadowSize.top, room.y + _shadowSize.bottom));
    }
    moveTo(p);
    updateDisplayRect();
    return true;
}

bool MoveableLoupe::onDragEnd(const gui::MouseEvent&) {
    _displayRect->hide(fade());
    _loupe->show(fade());
    dragFinished.emit();
    return true;
}

void MoveableLoupe::styleChanged() {
    FrameLayout::styleChanged();
    if (_styleWidgetName.length() == 0 || !style()) {
        return;
    }
    const gui::Margins content = style()->margins(_styleWidgetName, String("MarginContent"), {});
    const gui::Margins shadow = style()->margins(_styleWidgetName, String("ShadowSize"), {});
    // A style that names no shadow yields zeros, which leave the earlier shadow size in place.
    if (shadow.left != 0 || shadow.top != 0 || shadow.right != 0 || shadow.bottom != 0) {
        _shadowSize = shadow;
    }
    setMinimumSize(minimumSize());
    setMargins(content);
    // The header's place depends on the shadow, so it is laid out again even if the size has not
    // changed.
    onResize();
}

void MoveableLoupe::onResize() {
    if (_header) {
        _header->setTransform(gui::GuiTransform::fromTranslation(
            Vec((width() - _header->width()) * 0.5, _shadowSize.top)));
    }
    _background->resize(size());
    FrameLayout::onResize();
}

}  // namespace lumo::plugin_common
