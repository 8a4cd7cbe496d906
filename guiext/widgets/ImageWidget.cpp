/*
 * Draws a logical image into the widget and turns the image's change signals into repaints of the
 * matching widget area. setImage swaps the image, its signal connections and the drawing context
 * together, so the three belong to one image. paint works out the destination, renews the context
 * if the visible part has moved, and hands both to the image. The signal handlers capture the
 * widget, so they have to be disconnected before it goes away.
 */
#include "guiext/widgets/ImageWidget.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"

namespace lumo::guiext {

ImageWidget::ImageWidget(bool focusOnClick, bool acceptsClicks, bool borderFlag)
    : Widget(focusOnClick, acceptsClicks), _borderFlag(borderFlag), _drawCache(newCache()) {}

ImageWidget::~ImageWidget() {
    // The image is shared and may outlive the widget; a handler left connected would then call
    // into a destroyed object.
    for (auto it = _connections.rbegin(); it != _connections.rend(); ++it) {
        it->disconnect();
    }
}

lumo::gui::LogicalImage::Context ImageWidget::newCache() {
    return lumo::gui::LogicalImage::Context(new lumo::gui::TileRequestContext);
}

void ImageWidget::setImage(const lumo::util::SharedPtr<lumo::gui::LogicalImage>& image) {
    // Cut the old handlers before _image changes, or the previous image could trigger repaints
    // computed from the new image's size.
    for (auto it = _connections.rbegin(); it != _connections.rend(); ++it) {
        it->disconnect();
    }
    _connections.clear();
    _image = image;
    _drawCache = newCache();
    if (_image) {
        _connections.push_back(_image->areaChanged.connect(
            [this](const lumo::math::Recti& region) { repaintImageRegion(region); }));
        _connections.push_back(_image->changed.connect([this] {
            if (!_image) {
                LUMO_FAIL("_image");
                return;
            }
            // This signal carries no region, so the whole image area is repainted.
            const lumo::math::Vec2i s = _image->optimalSize();
            repaintImageRegion(lumo::math::Recti(lumo::math::Vec2i(0, 0), s));
        }));
    }
    repaint();
}

void ImageWidget::setBlendMode(int32_t mode) {
    _blendMode = mode;
    repaint();
}

// Maps image pixels to widget pixels, rounding outwards so that partly covered pixels are
// repainted too. With a factor of 2.5, columns 3 to 5 become 7.5 to 12.5 and repaint 7 to 13.
void ImageWidget::repaintImageRegion(const lumo::math::Recti& region) {
    if (!_image) {
        return;
    }
    const lumo::math::Vec2i s = _image->optimalSize();
    const double fx = width() / std::max(1, s.x);
    const double fy = height() / std::max(1, s.y);
    repaint(Rect(Vec(std::floor(region.mins.x * fx), std::floor(region.mins.y * fy)),
                 Vec(std::ceil(region.maxs.x * fx), std::ceil(region.maxs.y * fy))));
}

void ImageWidget::onVisibilityChanged(bool visible) {
    if (!visible) {
        // A fresh context rather than none, so paint has one to pass on when the widget is shown
        // again.
        _drawCache = newCache();
    }
}

// Centres the scaled image. For a 200x100 image in a 100x100 widget, FitInside scales by 0.5 to
// 100x50 at (0, 25), while Cover keeps 200x100 at (-50, 0), overflowing the sides.
lumo::gui::Widget::Rect ImageWidget::destinationRect() const {
    const Vec W = size();
    const lumo::math::Vec2i own = _image ? _image->optimalSize() : lumo::math::Vec2i(1, 1);
    const Vec S(std::max(1, own.x), std::max(1, own.y));
    Vec T = W;
    // The height test comes first to avoid dividing by zero in a collapsed widget.
    const bool wider = W.y > 0 && S.x / S.y > W.x / W.y;
    const auto times = [&S](double k) { return Vec(S.x * k, S.y * k); };
    if (_scaleMode == Cover) {
        T = wider ? times(W.y / S.y) : times(W.x / S.x);
    } else if (_scaleMode == FitInside) {
        T = wider ? times(W.x / S.x) : times(W.y / S.y);
    }
    const Vec origin((W.x - T.x) / 2, (W.y - T.y) / 2);
    return Rect(origin, origin + T);
}

void ImageWidget::paint(lumo::gui::Canvas& canvas) {
    if (!_image) {
        return;
    }
    const Rect destination = destinationRect();
    const Rect visibleNow = visibleRect();
    lumo::gui::LogicalImage::Context previous;
    // Any difference, a NaN included, starts a new drawing state.
    if (!(visibleNow.mins.x == _visibleRect.mins.x && visibleNow.mins.y == _visibleRect.mins.y &&
          visibleNow.maxs.x == _visibleRect.maxs.x && visibleNow.maxs.y == _visibleRect.maxs.y)) {
        _visibleRect = visibleNow;
        // The local keeps the old context until paint returns, after the image has drawn with the
        // new one.
        previous = _drawCache;
        _drawCache = newCache();
    }
    const int32_t blend = canvas.blendMode();
    canvas.setBlendMode(_blendMode);
    if (_polygon.empty()) {
        const lumo::gui::CanvasColor white(1, 1, 1, 1);
        _image->drawRect(canvas, destination, lumo::gui::CornerColors{white, white, white, white},
                         _borderFlag ? 15 : 0, _drawCache);
    } else {
        const lumo::math::Vec2i own = _image->optimalSize();
        Vec m(std::max(1, own.x), std::max(1, own.y));
        for (const lumo::gui::CanvasPoint& p : _polygon) {
            m = Vec(std::min(m.x, p.x), std::min(m.y, p.y));
        }
        lumo::gui::GuiTransform t = lumo::gui::GuiTransform::fromTranslation(Vec(-m.x, -m.y));
        t.postScale(destination.width(), destination.height());
        _image->drawPolygon(canvas, _polygon, t, _borderFlag, _drawCache);
    }
    // The canvas is shared with other drawing, so its blend mode is put back.
    canvas.setBlendMode(blend);
}

}  // namespace lumo::guiext
