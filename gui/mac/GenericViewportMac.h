#pragma once

#include <memory>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/GenericViewport.h"
#include "gui/mac/ViewInputTarget.h"

namespace lumo::gui {

class MenuBar;
class MenuMac;
class OpenGLViewMac;

// The viewport of one desktop window: its tree is drawn in the window's OpenGL view, and the
// window's input bridge feeds its dispatch. Drags out of the window are not available here:
// `startDrag` answers false.
class GenericViewportMac : public GenericViewport {
public:
    explicit GenericViewportMac(Window* window);
    ~GenericViewportMac() override;

    bool canRenderOffscreen() const override { return true; }
    bool isVisibleOnScreen() const override { return _visibleOnScreen; }
    Cursor* createCursor() override;
    Menu* createMenu() override;
    void stopComposing() override;
    // The first tip comes after the pointer rested 1.5 s, a tip asked for while one is shown
    // at once (the view then moves it after 0.25 s); hiding waits 0.3 s, so a tip asked for
    // meanwhile keeps the window up.
    void showToolTip(const String& text) override;
    void hideToolTip() override;
    void startAnimation() override;
    void requestRepaint() override;
    int startDrag(const DragData& data) override;
    bool backBufferRegion(const math::GenRect<int>& tile, math::GenRect<int>& region,
                          bool& overwritten) override;
    Size maxRenderTileSize() const override;
    void createView() override;

    // Shows the application's menu bar across the top of the window, over the other widgets
    // (`MenuBar::kHeight` pixels), and answers the key equivalents of its items before the
    // widgets get the keys; null takes it away. The menu stays the caller's and must outlive
    // its use here.
    void setMenuBar(MenuMac* menu);
    MenuBar* menuBar() const { return _menuBar.get(); }
    // Shown (true) or covered: a covered window stops rendering.
    void setVisibleOnScreen(bool visible);
    OpenGLViewMac* view() const { return _view.get(); }
    // What the window's input bridge dispatches to.
    ViewInputTarget& inputTarget();

private:
    class Input;

    void cancelToolTipRequests();

    std::unique_ptr<OpenGLViewMac> _view;
    util::SharedPtr<TimerHandleObj> _showToolTip;
    util::SharedPtr<TimerHandleObj> _closeToolTip;
    std::unique_ptr<Input> _input;
    std::unique_ptr<MenuBar> _menuBar;
    util::Connection _menuBarWidth;
    bool _visibleOnScreen = false;
};

}  // namespace lumo::gui
