#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Style.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::gui {
class Label;
class LogicalImage;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The floating panel over the image area while zoomed in beyond fit: a thumbnail of the whole
// image with a rectangle around the part the edit pane shows. Clicking the thumbnail centres
// the rectangle there, dragging the rectangle moves it; the panel itself can be dragged and
// snaps to the nearest corner when released. Rectangles are normalised: (0, 0) is the image's
// top-left corner, (1, 1) its bottom-right one.
class Navigator : public gui::FrameLayout {
public:
    class NavCanvas;

    // Bit 1: left edge, else right; bit 4: top edge, else bottom.
    static constexpr unsigned kLeft = 1;
    static constexpr unsigned kTop = 4;

    Navigator(const String& stylePart, const String& metricsPart);
    ~Navigator() override;

    // The visible rectangle changed, by the user or by the pane.
    util::Signal1<Rect> rectChanged;

    void setImage(const util::SharedPtr<gui::LogicalImage>& image);
    void setVisibleRect(const Rect& rect, bool animate);
    void fadeIn();
    void fadeOut();
    void placeInCorner(bool animate);
    // Shown, or being faded in.
    bool isShown() const;

    unsigned cornerFlags() const { return _cornerFlags; }
    NavCanvas& canvas() const { return *_canvas; }
    gui::Label& title() const { return *_title; }
    const gui::Margins& shadowSize() const { return _shadowSize; }

    bool acceptsClicks(const Vec& p) override;
    void onResize() override;
    bool onDragStart(const gui::MouseEvent& event) override;
    bool onDrag(const gui::MouseEvent& event) override;
    bool onDragEnd(const gui::MouseEvent& event) override;
    void styleChanged() override;

private:
    Vec inParent(const Vec& p) const;

    gui::Margins _shadowSize;
    String _metricsPart;
    std::unique_ptr<gui::Label> _title;
    std::unique_ptr<NavCanvas> _canvas;
    Vec _dragStart{0.0, 0.0};
    unsigned _cornerFlags = 6;
};

// The thumbnail and its rectangle; every mouse event on it is its own.
class Navigator::NavCanvas : public gui::Widget {
public:
    NavCanvas();
    ~NavCanvas() override;

    void setImage(const util::SharedPtr<gui::LogicalImage>& image);
    void setVisibleRect(const Rect& rect, bool animate);
    const Rect& visibleRect() const { return _rect; }
    const util::SharedPtr<gui::LogicalImage>& image() const { return _img; }
    gui::Widget& marker() const { return *_marker; }
    void setRectChangedCallback(const util::Function1<void, Rect>& callback) {
        _rectChanged = callback;
    }

    Vec preferredSize() override;
    void paint(gui::Canvas& canvas) override;
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent&) override { return true; }
    bool onDragStart(const gui::MouseEvent& event) override;
    bool onDrag(const gui::MouseEvent& event) override;

private:
    bool checkImage() const;
    Vec normalised(const Vec& p) const;
    bool insideInPixels(const Rect& rect, const Vec& p) const;

    bool _ignoreMouse = false;
    Rect _rect{Vec(0.0, 0.0), Vec(1.0, 1.0)};
    Rect _dragStartRect;
    Vec _grabOffset{0.0, 0.0};
    std::unique_ptr<gui::Widget> _marker;
    util::SharedPtr<gui::LogicalImage> _img;
    std::vector<ScopedConnection> _imageConnections;
    util::Function1<void, Rect> _rectChanged;
};

}  // namespace lumo::plugin_common
