// Shows the product window's form over the real controller with the marked image and the dark
// one: an edit and its undo, the side panel's loupe at 100 % following the pointer and pinned,
// the histogram page of each image, and the about box, in windows of the desktop back end, and
// writes what the X server shows as PNG files for a person to look at:
// orvane-controller-gallery [FOLDER]. It needs a display (scripts/with-xvfb.sh gives one).
#include <chrono>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "plugin/common/base/app/SplashScreenDialog.h"
#include "plugin/common/base/app/tests/window/ControllerScene.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/gui/splashscreen/SplashScreenDialogView.h"

namespace {

using namespace controller_scene;
using Controller = pc::ApplicationController;

// The pointer over an image point of the filtered image, as the pane reports it.
void pointAt(ControllerScene& scene, const Vec& p) {
    scene.controller->mouseOverState.set(Controller::OverSecondImageView);
    scene.controller->mouseImagePosition.set(p);
}

bool snapshotWindow(const std::string& folder) {
    const std::unique_ptr<gui::WindowMac> window =
        gui::testing::galleryWindow("controller gallery", kWidth, kHeight);
    bool ok = true;
    const auto write = [&](const char* name) {
        gui::testing::settle(1500);
        ok = gui::testing::writeWindowPng(*window, folder + "/" + name + ".png") && ok;
    };
    {
        ControllerScene scene(*window, ORVANE_SHADER_DIR);
        window->show(false);
        gui::testing::settle(300);
        scene.open();
        setBlackPoint(scene.levels(), 0.5f);
        write("controller-marked-edited");
        scene.controller->undo();
        scene.controller->undo();
        write("controller-marked-undone");
        scene.controller->redo();
        scene.controller->redo();

        if (pc::PluginTwirlerButton* header = scene.sidePanel->loupeTwirler()) {
            header->setCollapsed(false);
            scene.sidePanel->loupeSection().setCollapsed(false, true);
        }
        scene.controller->zoomFactor.set(1.0);
        scene.controller->zoomCenter.set(Vec(1500, 1000));
        pointAt(scene, Vec(1500, 1000));
        write("controller-loupe-following");
        scene.controller->pinToolState.set(Controller::Pinned);
        pointAt(scene, Vec(1200, 800));
        write("controller-loupe-pinned");
        scene.controller->pinToolState.set(Controller::FollowMouse);

        scene.controller->zoomFactor.set(0.0);
        if (pc::LoupeHistogramWidget* panel = scene.loupePanel()) {
            panel->showPage(pc::LoupeHistogramWidget::HistogramPage);
        }
        write("controller-histogram-marked");
        scene.controller->currentImageIndex.set(1);
        write("controller-histogram-night");
        window->hide(false);
    }
    return ok;
}

// The about box in its own window, before the click that closes it.
bool snapshotSplash(const std::string& folder) {
    const std::unique_ptr<gui::WindowMac> window =
        gui::testing::galleryWindow("controller gallery", kWidth, kHeight);
    bool ok = true;
    {
        ControllerScene scene(*window, ORVANE_SHADER_DIR);
        pc::SplashScreenDialog splash(
            [](int flags) { return gui::application()->createWindow(flags, nullptr); });
        auto* shown =
            splash.view() ? dynamic_cast<gui::WindowMac*>(splash.view()->window()) : nullptr;
        ok = shown != nullptr;
        if (shown) {
            shown->show(false);
            gui::testing::settle(800);
            ok = gui::testing::writeWindowPng(*shown, folder + "/splash.png");
            shown->hide(false);
        }
    }
    return ok;
}

bool snapshots(const std::string& folder) {
    const bool window = snapshotWindow(folder);
    return snapshotSplash(folder) && window;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, "controller-gallery", ORVANE_CONTROLLER_SKIN,
                                           snapshots);
}
