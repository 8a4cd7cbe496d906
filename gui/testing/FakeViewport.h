#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "gui/GenericViewport.h"
#include "gui/TimerHandleObj.h"
#include "gui/Widget.h"
#include "gui/testing/FakeMenu.h"

namespace lumo::gui::testing {

// A viewport without a platform view: it records the redraw rectangles, animation starts,
// hover updates and leaving widgets, and answers a style and a focus widget set by the test.
// Its timers run on a clock of the test's (`advanceTime`); its menus are fake ones.
class FakeViewport : public GenericViewport {
public:
    struct PendingTimer {
        util::Function0<void> callable;
        double due;
        util::SharedPtr<TimerHandleObj> handle;
    };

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
    Widget* overlayWidget() override {
        if (!overlay) {
            overlay.reset(new Widget(false, false));
            rootWidget ? rootWidget->addChild(overlay.get()) : overlay->setViewport(this);
        }
        if (rootWidget) {
            overlay->resize(rootWidget->size());
            overlay->bringToFront();
        }
        return overlay.get();
    }
    void swapWidgets(Widget* a, Widget* b, WidgetAnimation* animation) override {
        swaps.emplace_back(a, b);
        delete animation;
        Widget* shown = a->targetState().visible ? b : a;
        (shown == a ? b : a)->hide();
        shown->show();
    }
    util::SharedPtr<TimerHandleObj> startTimer(const util::Function0<void>& callable,
                                               double seconds) override {
        util::SharedPtr<TimerHandleObj> h(new TimerHandleObj(++timerIds, util::Function0<void>()));
        timers.push_back(PendingTimer{callable, now + seconds, h});
        return h;
    }
    void stopTimer(const util::SharedPtr<TimerHandleObj>& handle) override {
        if (handle) {
            handle->deactivate();
        }
    }
    // Moves the clock on and runs the timers that fell due, earliest first.
    void advanceTime(double seconds) {
        now += seconds;
        for (;;) {
            size_t next = timers.size();
            for (size_t i = 0; i < timers.size(); ++i) {
                if (timers[i].handle->isActive() && timers[i].due <= now &&
                    (next == timers.size() || timers[i].due < timers[next].due)) {
                    next = i;
                }
            }
            if (next == timers.size()) {
                break;
            }
            const util::Function0<void> run = timers[next].callable;
            timers[next].handle->deactivate();
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(next));
            run();
        }
    }
    Menu* createMenu() override {
        menus.push_back(new FakeMenu);
        menus.back()->onPopup = onMenuPopup;
        return menus.back();
    }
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
    Widget* rootWidget = nullptr;
    std::unique_ptr<Widget> overlay;
    std::vector<std::pair<Widget*, Widget*>> swaps;
    double now = 0.0;
    int64_t timerIds = 0;
    std::vector<PendingTimer> timers;
    // Every menu made, in order; their owners delete them.
    std::vector<FakeMenu*> menus;
    std::function<void(FakeMenu&)> onMenuPopup;
};

}  // namespace lumo::gui::testing
