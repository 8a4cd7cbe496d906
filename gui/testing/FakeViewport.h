#pragma once

#include <functional>
#include <vector>

#include "gui/GenericViewport.h"

namespace lumo::gui::testing {

// A viewport without a platform view that stands in for the viewport's own bookkeeping: it
// records the redraw rectangles, animation starts, hover updates and leaving widgets, and
// answers a style and a focus widget set by the test.
class FakeViewport : public GenericViewport {
public:
    FakeViewport() : GenericViewport(nullptr) {}

    util::SharedPtr<Style> style() override { return currentStyle; }
    void repaint(const math::GenRect<double>& rect) override {
        redrawRects.push_back(math::GenRect<int>(rect));
    }
    bool acceptsRepaints() const override { return repaintsAccepted; }
    bool animationsEnabled() const override { return animating; }
    void startAnimation() override { ++animationStarts; }
    void widgetDetached(Widget* widget) override {
        leaving.push_back(widget);
        if (focus == widget) {
            focus = nullptr;
        }
    }
    void updateMouseOver() override { ++hoverUpdates; }
    bool applyFocus(Widget* widget) override {
        if (OnFocusRequest) {
            OnFocusRequest(widget);
        }
        focus = widget;
        return widget != nullptr;
    }
    Widget* focusWidget() const override { return focus; }
    bool isActive() const override { return windowActive; }
    Cursor* standardCursor(int) override { return nullptr; }
    void updateCursor(Widget*) override {}

    bool canRenderOffscreen() const override { return false; }
    Cursor* createCursor() override { return nullptr; }
    IMenu* createMenu() override { return nullptr; }
    void requestRepaint() override {}
    int startDrag(const DragData&) override { return 0; }
    bool backBufferRegion(const math::GenRect<int>&, math::GenRect<int>&, bool&) override {
        return false;
    }
    Size maxRenderTileSize() const override { return Size(0, 0); }
    void createView() override {}
    void stopComposing() override {}

    util::SharedPtr<Style> currentStyle;
    bool repaintsAccepted = true;
    bool animating = true;
    std::vector<math::GenRect<int>> redrawRects;
    std::vector<Widget*> leaving;
    int animationStarts = 0;
    int hoverUpdates = 0;
    Widget* focus = nullptr;
    bool windowActive = true;
    std::function<void(Widget*)> OnFocusRequest;
};

}  // namespace lumo::gui::testing
