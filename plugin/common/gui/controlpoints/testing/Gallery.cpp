// Shows each on-image control of the library's filters over the textured 3000 x 2000 image in
// the edit pane, with its filter's finished preview, in a window of the desktop back end with
// the plug-in skin, and writes what the X server shows as PNG files for a person to look at:
// orvane-controls-gallery [FOLDER]. It needs a display (scripts/with-xvfb.sh gives one).
#include <chrono>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "plugin/common/gui/controlpoints/tests/window/ControlScene.h"
#include "plugin/common/gui/overlay/OICInterface.h"

namespace {

using namespace control_scene;

// Serves the run loop until the preview has computed what it asked for, a minute at most.
void waitForPreview(ControlScene& scene) {
    gui::testing::settle(300);
    bool idle = false;
    scene.controller->imageHandler.get()->screenScaledImage()->runWhenIdle(
        [&idle] { idle = true; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!idle && std::chrono::steady_clock::now() < until) {
        gui::testing::settle(50);
    }
    gui::testing::settle(400);
}

bool snapshotControls(const std::string& folder) {
    const std::unique_ptr<gui::WindowMac> window =
        gui::testing::galleryWindow("controls gallery", kWidth, kHeight);
    bool ok = true;
    {
        ControlScene scene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR);
        window->show(false);
        gui::testing::settle(300);
        for (const Case& c : allCases()) {
            scene.load(c);
            // No pointer comes near the image here: the control stays shown.
            auto& module = static_cast<pc::PluginFilterModule&>(*scene.module);
            for (const auto& id : module.registeredIds()) {
                module.onImageControl(id)->setAutoHide(false);
                module.onImageControl(id)->setVisible(true);
            }
            waitForPreview(scene);
            ok = gui::testing::writeWindowPng(*window, folder + "/controls-" + c.name + ".png") &&
                 ok;
        }
        window->hide(false);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, "controls-gallery", ORVANE_PLUGIN_SKIN,
                                           snapshotControls);
}
