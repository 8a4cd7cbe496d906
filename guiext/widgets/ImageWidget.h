#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/LogicalImage.h"
#include "gui/Widget.h"

namespace lumo::guiext {

// Shows a logical image scaled into the widget, drawn through the image's own lazy drawing;
// repaints the part of itself that a changed region of the image covers, and drops its
// drawing state when it is hidden or its visible part changes.
class ImageWidget : public lumo::gui::Widget {
public:
    enum ScaleMode : int32_t { Stretch = 0, FitInside = 1, Cover = 2 };

    ImageWidget(bool focusOnClick, bool acceptsClicks, bool borderFlag);
    ~ImageWidget() override;

    lumo::util::Signal0 geometryChanged;

    void setImage(const lumo::util::SharedPtr<lumo::gui::LogicalImage>& image);
    const lumo::util::SharedPtr<lumo::gui::LogicalImage>& image() const { return _image; }
    void setBlendMode(int32_t mode);
    void setScaleMode(int32_t mode) { _scaleMode = mode; }
    void setPolygon(const lumo::gui::CanvasPoints& polygon) { _polygon = polygon; }
    const lumo::gui::LogicalImage::Context& drawCache() const { return _drawCache; }
    // Where the image is drawn for the current size and scale mode.
    Rect destinationRect() const;

    void paint(lumo::gui::Canvas& canvas) override;
    void onResize() override { geometryChanged.emit(); }
    void onMove() override { geometryChanged.emit(); }
    void onVisibilityChanged(bool visible) override;

private:
    void repaintImageRegion(const lumo::math::Recti& region);
    static lumo::gui::LogicalImage::Context newCache();

    lumo::util::SharedPtr<lumo::gui::LogicalImage> _image;
    std::vector<lumo::util::Connection> _connections;
    int32_t _blendMode = 3;
    int32_t _scaleMode = Stretch;
    bool _borderFlag;
    lumo::gui::LogicalImage::Context _drawCache;
    Rect _visibleRect{Vec(0, 0), Vec(0, 0)};
    lumo::gui::CanvasPoints _polygon;
};

}  // namespace lumo::guiext
