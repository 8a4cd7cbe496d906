#include "plugin/common/gui/leftpanel/FilterNamePanel.h"

#include <memory>
#include <stdexcept>

#include "gui/Application.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/base/app/SplashScreenDialog.h"
#include "plugin/common/gui/Clickable.h"

namespace lumo::plugin_common {

namespace {

// The system's pointing hand.
constexpr unsigned kPointingHandCursor = 6;

// An invisible area that opens the splash screen when clicked.
class SplashOpener : public gui::Widget, Clickable {
public:
    SplashOpener() : gui::Widget(false, true) {
        _connection = scoped(clicked.connect([] { openSplashScreen(); }));
    }

    bool onMouseDown(const gui::MouseButtonEvent& event) override { return handleMouseDown(event); }
    bool onMouseUp(const gui::MouseButtonEvent& event) override { return handleMouseUp(event); }
    void viewportChanged(gui::GenericViewport* viewport) override {
        if (viewport) {
            setCursorId(kPointingHandCursor);
        }
    }
    math::GenRect<double> clickableArea() const override {
        return math::GenRect<double>(0, 0, width(), height());
    }

private:
    static void openSplashScreen() {
        const util::SharedPtr<ApplicationController> controller =
            ApplicationController::getInstance();
        if (!controller) {
            return;
        }
        gui::Window* parent = controller->mainWindow();
        const WindowFactory windowFactory(
            [parent](int style) { return gui::application()->createWindow(style, parent); });
        try {
            std::unique_ptr<SplashScreenDialog> dialog(new SplashScreenDialog(windowFactory));
            dialog->show();
        } catch (const std::runtime_error&) {
            // The about box is a courtesy: a failure to show it ends the click silently.
        }
    }

    ScopedConnection _connection;
};

}  // namespace

FilterNamePanel::FilterNamePanel() : gui::Widget(false, true), _opener(new SplashOpener) {
    setStylePart(String("FilternamePanel", text::MrmStatic));
    addChild(_opener.get());
    setAutoResize(true);
}

FilterNamePanel::~FilterNamePanel() {
    removeAllChildren();
}

void FilterNamePanel::onResize() {
    _opener->setGeometry(0, 0, width(), height());
}

void registerFilterNamePanel() {
    BaseFactory::setFilterNamePanelMaker([]() -> gui::Widget* { return new FilterNamePanel; });
}

}  // namespace lumo::plugin_common
