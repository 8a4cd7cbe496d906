/*
 * Draws one image centred on the tile's content area and clipped to it, with an optional frame and
 * style border on top. Setting an image subscribes to its change signals, which lead to repaints.
 * Its drawn tiles stay in a cache that setImage empties and each paint with an image trims
 * afterwards.
 */
#include "guiext/filmstrip/FilmstripTile.h"

#include <cmath>

#include "gui/Canvas.h"
#include "gui/Style.h"

namespace lumo::guiext {

namespace {

lumo::gui::LogicalImage::Context newCache() {
    return lumo::gui::LogicalImage::Context(new lumo::gui::TileRequestContext);
}

// The canvas clip of a rectangle in the widget's coordinates, in whole target pixels.
lumo::math::Recti pixelClip(lumo::gui::Canvas& canvas, const lumo::gui::Widget::Rect& rect) {
    // Adding 0.5 before the floor rounds to the nearest pixel and sends halves upwards for
    // negative values too: 10.5 becomes 11 and -0.5 becomes 0, where a plain cast would cut
    // towards zero.
    const lumo::gui::Widget::Rect r = lumo::gui::Widget::mapRectBounds(canvas.transform(), rect);
    return lumo::math::Recti(lumo::math::Vec2i(static_cast<int>(std::floor(r.mins.x + 0.5)),
                                               static_cast<int>(std::floor(r.mins.y + 0.5))),
                             lumo::math::Vec2i(static_cast<int>(std::floor(r.maxs.x + 0.5)),
                                               static_cast<int>(std::floor(r.maxs.y + 0.5))));
}

lumo::gui::CanvasColor canvasColor(const lumo::gui::Widget::Color& c) {
    return lumo::gui::CanvasColor(c.x, c.y, c.z, c.w);
}

}  // namespace

// Each tile has its own cache, so trimming it does not touch another tile's.
FilmstripTile::FilmstripTile() : Widget(false, true), _drawCache(newCache()) {}

FilmstripTile::~FilmstripTile() {
    // The handlers capture `this`, so they must be disconnected before the tile is gone.
    disconnectImage();
}

void FilmstripTile::disconnectImage() {
    for (auto it = _imageConnections.rbegin(); it != _imageConnections.rend(); ++it) {
        it->disconnect();
    }
    _imageConnections.clear();
}

void FilmstripTile::setImage(const lumo::util::SharedPtr<lumo::gui::LogicalImage>& image) {
    if (image == _image) {
        return;
    }
    // The old connections are cut while `_image` still holds the old image.
    disconnectImage();
    // The cache keys do not say which image a tile came from, so old entries could be taken for
    // the new image's.
    _drawCache->tiles.clear();
    _image = image;
    repaint();
    if (_image) {
        _imageConnections.push_back(_image->changed.connect([this] { repaintImage(); }));
        _imageConnections.push_back(
            _image->areaChanged.connect([this](const lumo::math::Recti&) { repaintImage(); }));
    }
}

void FilmstripTile::setBorderPart(const String& name) {
    _borderPart = name;
    repaint();
}

void FilmstripTile::setFrameColor(const Color& color) {
    _frameColor = color;
    repaint();
}

void FilmstripTile::setMargins(int left, int top, int right, int bottom) {
    _margins[0] = left;
    _margins[1] = top;
    _margins[2] = right;
    _margins[3] = bottom;
    repaint();
}

FilmstripTile::Rect FilmstripTile::contentRect() {
    // The right and bottom margins are measured from the far edges: a tile of 120 by 90 with
    // margins 5, 5, 5, 15 has its content from (5, 5) to (115, 75).
    return Rect(Vec(_margins[0], _margins[1]), Vec(width() - _margins[2], height() - _margins[3]));
}

// The image's own shape decides which side is matched: a portrait image takes the full width,
// others the full height, and the other side is centred. In a 100 by 100 area, a 300 by 200 image
// becomes 150 by 100 starting 25 to the left. An image without height counts as square, which
// avoids a division by zero.
FilmstripTile::Rect FilmstripTile::imageRect(const Vec& imageSize, const Rect& rect) {
    const double aspect = imageSize.y > 0 ? imageSize.x / imageSize.y : 1.0;
    if (aspect < 1) {
        const double h = rect.width() / aspect;
        const Vec at(rect.mins.x, rect.mins.y - (h - rect.height()) / 2);
        return Rect(at, at + Vec(rect.width(), h));
    }
    const double w = aspect * rect.height();
    const Vec at(rect.mins.x - (w - rect.width()) / 2, rect.mins.y);
    return Rect(at, at + Vec(w, rect.height()));
}

void FilmstripTile::pruneDrawCache() {
    auto& tiles = _drawCache->tiles;
    const Vec scale = globalTransform().scale();
    const Vec onScreen(width() * scale.x, height() * scale.y);
    for (auto it = tiles.begin(); it != tiles.end();) {
        const bool first = it->first == lumo::math::Vec2i(0, 0);
        // Only the entry at (0, 0) can stay, and only if it is within 2 of the tile's size on
        // screen: for a 100 wide tile at scale 1.5, that is 148 to 152. Null entries go as well.
        const bool fits = it->second && std::fabs(it->second->width() - onScreen.x) <= 2 &&
                          std::fabs(it->second->height() - onScreen.y) <= 2;
        // Erasing returns the next iterator, so the loop must not advance by itself.
        it = first && fits ? std::next(it) : tiles.erase(it);
    }
}

void FilmstripTile::paint(lumo::gui::Canvas& canvas) {
    const Rect content = contentRect();
    if (_image) {
        const lumo::math::Vec2i own = _image->optimalSize();
        const Rect placed = imageRect(Vec(own.x, own.y), content);
        // The placed image can be larger than the content area; without this clip it would cover
        // the margins.
        canvas.pushClip(pixelClip(canvas, content));
        const lumo::gui::CanvasColor white(1, 1, 1, 1);
        _image->drawRect(canvas, placed, lumo::gui::CornerColors{white, white, white, white}, 0,
                         _drawCache);
        canvas.popClip();
        // Trimmed only after drawing, so the draw can still use whatever was cached.
        pruneDrawCache();
    } else {
        const lumo::gui::CanvasColor red(1, 0, 0, 1);
        canvas.fillRectGradient(content, lumo::gui::CornerColors{red, red, red, red});
    }
    if (_frameColor != Color(0.0f, 0.0f, 0.0f, 0.0f)) {
        canvas.pushClip(pixelClip(canvas, Rect(size()).extendedBy(-1)));
        lumo::gui::Pen pen;
        pen.color = canvasColor(_frameColor);
        // The outline runs one unit outside the content, in the margins, so it does not cover the
        // image.
        canvas.drawRect(content.extendedBy(1), pen);
        canvas.popClip();
    }
    if (_borderPart.length() != 0 && style()) {
        // Drawn last, and 2.5 beyond each edge of the tile, so the border lies over both image and
        // frame.
        style()->drawPart(canvas, Rect(size()).extendedBy(2.5), _borderPart, String("normal"),
                          String());
    }
}

}  // namespace lumo::guiext
