// Shows the message dialog, a knob's parameter notification, instant help, the help menu, the
// instant-help panel before and after its body scrolled, and the three steps of a help tour in
// windows of the desktop back end with the plug-in skin, and writes what the X server shows as PNG
// files for a person to look at: orvane-help-gallery [FOLDER]. It needs a display
// (scripts/with-xvfb.sh gives one).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/helpsystem/tests/window/HelpScene.h"

namespace {

using namespace help_scene;
using Vec2i = lumo::math::Vec2i;

class Controller : public plugin_base_testing::TestController {
public:
    lumo::util::SharedPtr<pc::UiStateFlags> collectUiStateFlags() override {
        return lumo::util::SharedPtr<pc::UiStateFlags>(new pc::UiStateFlags);
    }
};

void settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
        lumo::thread::JobDispatcher::getDefault()->processGLJobs(5);
        lumo::eos::RunLoop::current().runOnce(0.02);
    }
}

bool write(gui::WindowMac& window, const std::string& path) {
    settle();
    return gui::testing::writeWindowPng(window, path);
}

bool snapshotHelp(const std::string& folder) {
    const lumo::util::SharedPtr<pc::ApplicationController> controller(new Controller);
    pc::ApplicationController::setInstance(controller);
    pc::installHelpSystem(*controller);
    bool ok = true;
    {
        std::unique_ptr<gui::WindowMac> window(
            static_cast<gui::WindowMac*>(gui::application()->createWindow(0x1F, nullptr)));
        window->setTitle(L("help gallery"));
        window->setPosition(Vec2i(100, 80));
        window->setSize(Vec2i(640, 480), true);
        window->viewport().rootWidget()->resize(640, 480);
        std::unique_ptr<HelpScene> owned(
            new HelpScene(window->viewport().rootWidget(), *controller));
        HelpScene& scene = *owned;
        window->show(false);
        settle();
        // Instant help for the OK button.
        controller->userInfoProvider->onWidgetEntered(scene.buttons[0].get());
        ok = write(*window, folder + "/help-instant.png") && ok;
        controller->userInfoProvider->onWidgetLeft(scene.buttons[0].get());
        // The help menu, opened by a click on HELP.
        gui::GenericViewport& viewport = window->viewport();
        gui::MouseButtonEvent press(lumo::math::GenVec<int, 2>(0, 0), 0, 1, 1);
        press.position = gui::MouseEvent::Vec(160, 433);
        viewport.dispatchMouseDown(press);
        viewport.dispatchMouseUp(press);
        ok = write(*window, folder + "/help-menu.png") && ok;
        scene.helpButton->menu()->close();
        // The instant-help panel with the link's long body, then after it scrolled to its end.
        controller->instantHelpOpen.set(true);
        controller->userInfoProvider->onWidgetEntered(&scene.link);
        ok = write(*window, folder + "/help-panel.png") && ok;
        const auto scrolled = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (std::chrono::steady_clock::now() < scrolled) {
            settle();
        }
        ok = write(*window, folder + "/help-panel-scrolled.png") && ok;
        controller->userInfoProvider->onWidgetLeft(&scene.link);
        controller->instantHelpOpen.set(false);
        // The knob in the middle of a drag.
        const auto knob = scene.overlay.control.knobCentre;
        knob->StartValueChange();
        knob->SetAbsoluteValue(lumo::math::GenVec<float, 2>(160, 130));
        ok = write(*window, folder + "/help-notification.png") && ok;
        knob->FinishValueChange();
        settle();
        // The tour's three steps.
        scene.tours->startTour(L("start"));
        for (int step = 1; step <= 3; ++step) {
            ok = write(*window, folder + "/help-tour-" + std::to_string(step) + ".png") && ok;
            scene.bubble.continueButton().OnClick.emit(1);
        }
        // A question with its "Do not show again" box, shown without its modal run.
        const pc::WindowFactory factory = [&window](int style) {
            return gui::application()->createWindow(style, window.get());
        };
        std::unique_ptr<pc::MessageDialog> dialog(pc::MessageDialog::create(
            factory, L("Question"), L("Do you really want to delete the selected control points?"),
            pc::MessageDialog::OkCancelNotAgain));
        auto* dialogWindow = static_cast<gui::WindowMac*>(dialog->window());
        dialogWindow->show(false);
        ok = write(*dialogWindow, folder + "/message-dialog.png") && ok;
        dialogWindow->hide(false);
        dialog.reset();
        window->hide(false);
        // The scene and the help system go before the window whose viewport they watch.
        owned.reset();
        controller->helpTourManager = lumo::util::SharedPtr<pc::HelpTourManager>();
        controller->userInfoProvider = lumo::util::SharedPtr<pc::UserInfoProvider>();
        controller->widgetRegistry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>();
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, "help-gallery", ORVANE_PLUGIN_SKIN,
                                           snapshotHelp);
}
