#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/LogicalImage.h"
#include "gui/Widget.h"

namespace lumo::guiext {

// One image of a film strip, fitted into the tile less its margins and drawn through the
// image's lazy drawing; red while it has no image. An optional 1-pixel frame and a style part
// around it.
class FilmstripTile : public lumo::gui::Widget {
public:
    FilmstripTile();
    ~FilmstripTile() override;

    void setImage(const lumo::util::SharedPtr<lumo::gui::LogicalImage>& image);
    const lumo::util::SharedPtr<lumo::gui::LogicalImage>& image() const { return _image; }
    void setBorderPart(const String& name);
    void setFrameColor(const Color& color);
    void setMargins(int left, int top, int right, int bottom);
    const lumo::gui::LogicalImage::Context& drawCache() const { return _drawCache; }

    void paint(lumo::gui::Canvas& canvas) override;
    // The tile less its margins.
    virtual Rect contentRect();
    // Where an image of that size is drawn in `rect`: filling its width when portrait, its
    // height otherwise, centred across.
    virtual Rect imageRect(const Vec& imageSize, const Rect& rect);
    virtual void repaintImage() { repaint(); }

private:
    void disconnectImage();
    // Keeps only the drawn level that matches the tile's size on the screen.
    void pruneDrawCache();

    int _margins[4] = {4, 4, 4, 4};
    String _borderPart;
    lumo::util::SharedPtr<lumo::gui::LogicalImage> _image;
    lumo::gui::LogicalImage::Context _drawCache;
    std::vector<lumo::util::Connection> _imageConnections;
    Color _frameColor{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lumo::guiext
