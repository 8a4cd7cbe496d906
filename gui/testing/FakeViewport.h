/*
 * Lets widget code run against a viewport with no window behind it. What widgets ask for ends up
 * in public lists and counters, and public fields decide much of what they are told. Time stands
 * still until the test moves it: startTimer queues a callable and advanceTime runs those that are
 * due. Cursors, drags and offscreen drawing get null, zero or false.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "gui/GenericViewport.h"
#include "gui/TimerHandleObj.h"
#include "gui/testing/FakeMenu.h"

namespace lumo::gui::testing {

// A viewport without a platform view that stands in for the viewport's own bookkeeping: it
// records the redraw rectangles, animation starts, hover updates and leaving widgets, and
// answers a style and a focus widget set by the test. It records the widget swaps, runs its
// timers on a clock of the test's (`advanceTime`) and makes fake native menus.
class FakeViewport : public GenericViewport {
public:
    // `due` is a point on the viewport's own clock, not a delay. The handle is shared with the
    // caller, so stopping the timer through it is seen here too.
    struct PendingTimer {
        util::Function0<void> callable;
        double due;
        util::SharedPtr<TimerHandleObj> handle;
    };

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
        // Keeps focusWidget from answering a widget that has left the viewport.
        if (focus == widget) {
            focus = nullptr;
        }
    }
    void updateMouseOver() override { ++hoverUpdates; }
    bool applyFocus(Widget* widget) override {
        // Runs before the change, so the callback still sees the old focus. A null widget clears
        // the focus and gives false.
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
    Menu* createMenu() override {
        menus.push_back(new FakeMenu);
        // Copied when the menu is made, so a callback set later does not reach menus that already
        // exist.
        menus.back()->onPopup = onMenuPopup;
        return menus.back();
    }
    void swapWidgets(Widget* a, Widget* b, WidgetAnimation* animation) override {
        swaps.emplace_back(a, b);
        GenericViewport::swapWidgets(a, b, animation);
    }
    util::SharedPtr<TimerHandleObj> startTimer(const util::Function0<void>& callable,
                                               double seconds) override {
        // The handle gets an empty function, as the callable to run is kept in the queue entry.
        // Ids start at 1.
        util::SharedPtr<TimerHandleObj> h(new TimerHandleObj(++timerIds, util::Function0<void>()));
        timers.push_back(PendingTimer{callable, now + seconds, h});
        return h;
    }
    bool isTimerActive(const util::SharedPtr<TimerHandleObj>& handle) override {
        return handle && handle->isActive();
    }
    void stopTimer(const util::SharedPtr<TimerHandleObj>& handle) override {
        if (handle) {
            // The entry stays in the queue, but advanceTime passes over inactive ones.
            handle->deactivate();
        }
    }
    // Moves the clock on and runs the timers that fell due, earliest first.
    void advanceTime(double seconds) {
        // The clock jumps to its end before anything runs. After advanceTime(3), a timer due at 1
        // that starts itself again for one second is next due at 4, so it runs once and not three
        // times.
        now += seconds;
        for (;;) {
            // The queue is searched afresh after each run, since a callback may start or stop
            // timers. The size stands for "none found".
            size_t next = timers.size();
            for (size_t i = 0; i < timers.size(); ++i) {
                // A timer due exactly now counts as due. The strict comparison lets the one
                // started first go first when two are due together.
                if (timers[i].handle->isActive() && timers[i].due <= now &&
                    (next == timers.size() || timers[i].due < timers[next].due)) {
                    next = i;
                }
            }
            if (next == timers.size()) {
                break;
            }
            // Copied, and the entry erased, before the call: the callback may start timers, which
            // can move the vector's storage and would leave a reference dangling. Inside the
            // callback its own timer already counts as inactive.
            const util::Function0<void> run = timers[next].callable;
            timers[next].handle->deactivate();
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(next));
            run();
        }
    }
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
    std::vector<std::pair<Widget*, Widget*>> swaps;
    double now = 0.0;
    int64_t timerIds = 0;
    std::vector<PendingTimer> timers;
    // Every menu made, in order; their owners delete them.
    std::vector<FakeMenu*> menus;
    std::function<void(FakeMenu&)> onMenuPopup;
};

}  // namespace lumo::gui::testing
