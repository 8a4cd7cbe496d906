/*
 * Gives the small modal screens their life cycle. The constructor makes the window, if the factory
 * is not empty, and `prepare` declares the style fields and puts the screen under the viewport's
 * root widget. Once a style is there, `styleChanged` reads the values, has the subclass build the
 * content, sets up and centres the window and marks the screen initialized. `show` then blocks in
 * the window's modal loop until `close` ends it with 1.
 */
#include "plugin/common/gui/splashscreen/ModalScreen.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "eos/src/Mac/Screen.h"
#include "gui/GenericViewport.h"
#include "gui/Window.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/ScreenPlacement.h"
#include "plugin/common/gui/WindowViewport.h"

namespace lumo::plugin_common {

namespace {

constexpr int kWorksWhenModal = 0x100;

}  // namespace

int modalScreenWindowFlags() {
    const auto constants = PluginConstantsStore::Instance().lock();
    return !constants.isNull() && constants->isPhotoshop() ? kWorksWhenModal : 0;
}

math::GenVec<int, 2> centredWindowPosition(const math::GenRect<int>& screen,
                                           const math::GenVec<int, 2>& size) {
    // Works on one axis at a time, halving in whole numbers: 1280 to 2560 with an extent of 401
    // gives 1920 - 200 = 1720. For an extent larger than the screen `hi - extent` falls below
    // `lo`, so the upper limit becomes `lo` and the top or left edge stays visible.
    const auto axis = [](int lo, int hi, int extent) {
        const int centred = (lo + hi) / 2 - extent / 2;
        return std::min(std::max(centred, lo), std::max(lo, hi - extent));
    };
    return math::GenVec<int, 2>(axis(screen.mins.x, screen.maxs.x, size.x),
                                axis(screen.mins.y, screen.maxs.y, size.y));
}

void centreOnItsScreen(gui::Window& window) {
    eos::Screen screen = screenOfWindow(window);
    if (!screen.valid) {
        screen = eos::Screen::getPrimaryScreen();
    }
    if (screen.valid) {
        window.setPosition(centredWindowPosition(windowRectOf(screen), window.size()));
    }
}

ModalScreen::ModalScreen(const WindowFactory& windowFactory, const String& title,
                         const String& styleEntry)
    : FrameLayout(false, true), _title(title), _styleValues(styleEntry) {
    if (windowFactory) {
        _window.reset(windowFactory(modalScreenWindowFlags()));
    }
}

ModalScreen::~ModalScreen() {
    // The content and the screen leave the window's viewport before the window goes.
    removeAllChildren();
    _content.reset();
    if (parent()) {
        parent()->removeChild(this);
    }
}

void ModalScreen::prepare() {
    declareStyleFields(_styleValues);
    LUMO_ASSERT_MSG(_window, "\"A window must exist for the modal screen.\"");
    attachTo(windowViewport(_window.get()));
}

void ModalScreen::attachTo(gui::GenericViewport* viewport) {
    if (_window) {
        _window->setTitle(_title);
    }
    // Without a root widget no style arrives, so no content is built and `_initialized` stays
    // false.
    if (!viewport || !viewport->rootWidget()) {
        return;
    }
    viewport->rootWidget()->setStylePart(String("FullyTransparent"));
    viewport->rootWidget()->addChild(this);
}

void ModalScreen::styleChanged() {
    const util::SharedPtr<gui::Style> style =
        viewport() ? viewport()->style() : util::SharedPtr<gui::Style>();
    if (!style) {
        return;
    }
    _styleValues.readFromStyle(style.get());
    readStyleValues(_styleValues);
    gui::Widget* content = createContent(_styleValues);
    // The old content is detached before the reset below deletes it; the other way round the
    // layout would still hold a deleted child.
    removeAllChildren();
    _content.reset(content);
    setClientWidget(content, 0, 0, 0, 0, 0);
    if (_window) {
        setupWindow(*_window);
        // Centring comes after `setupWindow`, because the position depends on the size set there.
        centreOnItsScreen(*_window);
    }
    _initialized = true;
}

gui::Widget* ModalScreen::createContent(StyleWidget&) {
    return new gui::Widget(false, true);
}

int ModalScreen::show() {
    LUMO_ASSERT_MSG(_window, "\"A window must exist for the modal screen.\"");
    // A failed check is only reported; the window still runs.
    LUMO_ASSERT_MSG(_initialized,
                    "\"Modal screen must have a style to initialize the gui with \" \"before "
                    "show() is called!\"");
    return _window ? _window->runModal() : 0;
}

void ModalScreen::close() {
    LUMO_ASSERT_MSG(_window, "\"A window must exist for the modal screen.\"");
    if (_window) {
        _window->endModal(1);
        _window->hide(false);
    }
}

}  // namespace lumo::plugin_common
