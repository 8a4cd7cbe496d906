#pragma once

#include <functional>
#include <vector>

#include "gui/GenericViewport.h"

namespace lumo::gui::testing {

// A viewport without a platform view: it records the redraw rectangles, animation starts,
// hover updates and leaving widgets, and answers a style and a focus widget set by the test.
class FakeViewport : public GenericViewport {
public:
    util::SharedPtr<Style> style() const override { return currentStyle; }
    void addRedrawRect(const math::GenRect<int>& rect) override { redrawRects.push_back(rect); }
    bool acceptsRepaints() const override { return repaintsAccepted; }
    bool animationsRunning() const override { return animating; }
    void startAnimating() override { ++animationStarts; }
    void widgetLeaving(Widget* widget) override {
        leaving.push_back(widget);
        if (focus == widget) {
            focus = nullptr;
        }
    }
    void updateHover() override { ++hoverUpdates; }
    void setFocus(Widget* widget) override {
        if (OnFocusRequest) {
            OnFocusRequest(widget);
        }
        focus = widget;
    }
    Widget* focusWidget() const override { return focus; }
    bool isWindowActive() const override { return windowActive; }
    Cursor* cursorForId(unsigned) override { return nullptr; }
    void cursorChanged(Widget*) override {}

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
