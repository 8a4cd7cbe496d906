// Shows the image area in the window form, a marked image over its inverted twin, in each
// preview mode at fit and zoomed in with the navigator, then the framework's whole form with
// its bars and side panel for two images, in a window of the desktop back end with the plug-in
// skin, and writes what the X server shows as PNG files for a person to look at:
// orvane-image-area-gallery [FOLDER]. It needs a display (scripts/with-xvfb.sh gives one).
#include <chrono>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "plugin/common/gui/base/tests/window/ImageAreaScene.h"

namespace {

using namespace image_area_scene;

// The form with the top and bottom bars, the side panel and the counter at "1 of 2 images".
bool snapshotBars(const std::string& folder) {
    const std::unique_ptr<gui::WindowMac> window =
        gui::testing::galleryWindow("image area gallery", kWidth, kHeight);
    bool ok = true;
    {
        ImageAreaScene scene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR, true);
        window->show(false);
        gui::testing::settle(300);
        scene.controller->imageCount.set(2);
        scene.load();
        gui::testing::settle(1500);
        ok = gui::testing::writeWindowPng(*window, folder + "/window-bars.png");
        window->hide(false);
    }
    return ok;
}

bool snapshotModes(const std::string& folder) {
    const std::unique_ptr<gui::WindowMac> window =
        gui::testing::galleryWindow("image area gallery", kWidth, kHeight);
    bool ok = true;
    {
        ImageAreaScene scene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR);
        window->show(false);
        gui::testing::settle(300);
        scene.load();
        const struct {
            int kind;
            const char* name;
        } modes[] = {{pc::PreviewMode::Single, "single"},
                     {pc::PreviewMode::HorizontalDivide, "divided-horizontal"},
                     {pc::PreviewMode::VerticalDivide, "divided-vertical"},
                     {pc::PreviewMode::HorizontalSideBySide, "side-by-side"},
                     {pc::PreviewMode::VerticalSideBySide, "side-by-side-vertical"}};
        for (const auto& mode : modes) {
            scene.setMode(mode.kind);
            for (const double zoom : {0.0, 0.5}) {
                scene.controller->zoomFactor.set(zoom);
                gui::testing::settle(1500);
                const std::string name = std::string("image-area-") + mode.name +
                                         (zoom == 0.0 ? "-fit" : "-50") + ".png";
                ok = gui::testing::writeWindowPng(*window, folder + "/" + name) && ok;
            }
            scene.controller->zoomFactor.set(0.0);
        }
        window->hide(false);
    }
    return snapshotBars(folder) && ok;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, "image-area-gallery", ORVANE_PLUGIN_SKIN,
                                           snapshotModes);
}
