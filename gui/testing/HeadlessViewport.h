/*
 * Viewport behaviour can be tested without a window: calls that would reach the platform end in
 * public counters, lists and settings. A test sets the answers first, drives the viewport, then
 * reads what was recorded. Cursors made here write into the viewport's own list when applied, so
 * one list shows the order across several cursors.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/Cursor.h"
#include "gui/DragData.h"
#include "gui/GenericViewport.h"

namespace lumo::gui::testing {

// A cursor that remembers how it was made and where it was shown.
class RecordingCursor : public Cursor {
public:
    // The log is borrowed and may be null, in which case applying the cursor leaves no trace. When
    // set, it must outlive the cursor.
    explicit RecordingCursor(std::vector<std::string>* log) : _log(log) {}

    bool createFromImage(const util::SharedPtr<imaging::Image>&, const HotSpot& at) override {
        _hotSpot = at;
        made = "image";
        return true;
    }
    // The path and hot spot are stored even when the load is set to fail, so a test can still see
    // what was attempted.
    bool loadFromFile(const String& path, const HotSpot& at) override {
        _hotSpot = at;
        made = path.c_str();
        return loadSucceeds;
    }
    void applyTo(GenericViewport*) override {
        if (_log) {
            _log->push_back(made);
        }
    }
    HotSpot currentHotSpot() const override { return _hotSpot; }

    std::string made;
    bool loadSucceeds = true;

private:
    std::vector<std::string>* _log;
    HotSpot _hotSpot{0, 0};
};

// The real viewport over a platform view that only records: repaint requests, cursors shown,
// tool tips, drags and focus changes. Offscreen rendering is answered by the test's settings.
class HeadlessViewport : public GenericViewport {
public:
    explicit HeadlessViewport(std::shared_ptr<TimerClock> clock = nullptr)
        : GenericViewport(nullptr, std::move(clock)) {}

    bool canRenderOffscreen() const override { return offscreen; }
    // The caller receives a raw pointer and the viewport keeps none. The cursor points into this
    // viewport's list, so it must not be applied after the viewport is gone.
    Cursor* createCursor() override {
        ++cursorsMade;
        return new RecordingCursor(&cursorsShown);
    }
    Menu* createMenu() override { return nullptr; }
    void requestRepaint() override { ++repaintRequests; }
    // The drag finishes within this call, with no event loop. The source is kept afterwards, so a
    // test can check it once the call has returned.
    int startDrag(const DragData& data) override {
        dragSourceDuringDrag = data.source;
        return dragResult;
    }
    // The region handed back is the requested tile itself, filled in even when the result is
    // false.
    bool backBufferRegion(const math::GenRect<int>& tile, math::GenRect<int>& region,
                          bool& overwritten) override {
        region = tile;
        overwritten = backBufferOverwritten;
        return backBufferFound;
    }
    Size maxRenderTileSize() const override { return maxTile; }
    void createView() override {}
    void stopComposing() override { ++compositionsStopped; }
    void showToolTip(const String& text) override { toolTips.push_back(text.c_str()); }
    // Hiding goes into the same list as the texts, so the order of showing and hiding can be
    // checked.
    void hideToolTip() override { toolTips.push_back("<hidden>"); }
    void focusChanged(Widget* widget) override { focusChanges.push_back(widget); }

    bool offscreen = true;
    Size maxTile{1024, 1024};
    bool backBufferFound = true;
    bool backBufferOverwritten = false;
    int repaintRequests = 0;
    int cursorsMade = 0;
    int compositionsStopped = 0;
    int dragResult = DoCopy;
    Widget* dragSourceDuringDrag = nullptr;
    std::vector<std::string> cursorsShown;
    std::vector<std::string> toolTips;
    std::vector<Widget*> focusChanges;
};

}  // namespace lumo::gui::testing
