// Shows the section of each film module of the registry in the side panel of the test
// product's window, beside the textured 3000 x 2000 image with the module's preview and
// controls, in a window of the desktop back end with the product's skin, and writes what the X
// server shows of each section as a PNG file for a person to look at, and then the whole window
// after a multi-lens pan and an added blur vector, and with the camera of all twenty modules:
// orvane-film-sections-gallery [FOLDER]. It needs a display (scripts/with-xvfb.sh gives one).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "plugin/sorrel/src/common/filter_module/tests/window/FilmScene.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"
#include "plugin/sorrel/src/common/filtering/MultilensModel.h"

namespace {

using namespace film_scene;

// Serves the run loop until the preview has computed what it asked for, a minute at most.
void waitForPreview(FilmScene& scene) {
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

// The shown part of `section` from the window's pixels, as a PNG file at `path` (printed).
bool writeSectionPng(gui::WindowMac& window, const gui::Widget& section, const std::string& path) {
    const lumo::math::Vec2i size = window.viewport().view()->windowSize();
    const gui::testing::Screenshot shot =
        gui::testing::screenshotOf(window.glfwWindow(), size.x, size.y);
    const Vec at = section.viewportPosition();
    const int left = std::clamp(int(at.x), 0, shot.width);
    const int top = std::clamp(int(at.y), 0, shot.height);
    const int right = std::clamp(int(at.x + section.width()), left, shot.width);
    const int bottom = std::clamp(int(at.y + section.height()), top, shot.height);
    gui::testing::Screenshot part;
    part.width = right - left;
    part.height = bottom - top;
    for (int y = top; y < bottom; ++y) {
        part.rgb.insert(part.rgb.end(), shot.at(left, y), shot.at(left, y) + 3 * part.width);
    }
    if (part.width == 0 || part.height == 0) {
        std::fprintf(stderr, "%s: the section is not shown\n", path.c_str());
        return false;
    }
    try {
        orvane::imagefile::writeImageFile(gui::testing::toImageFile(part), path);
        std::printf("%s\n", path.c_str());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return false;
    }
}

// The whole window after the edits the window tests make with the pointer, made here through
// the modules' values: the two-by-two multi-lens with one sub-image enlarged and panned, and
// the motion blur with a second blur vector.
bool snapshotScenes(gui::WindowMac& window, FilmScene& scene, const std::string& folder) {
    scene.load("Multilens");
    fm::FilterModel& lens = *scene.film().model();
    lens.setValue<int>(String("type"), 4);
    lens.setValue<float>(lumo::sorrel::multilensKey("scaleFactor", 1, 4), 2.0f);
    lens.setValue<float>(lumo::sorrel::multilensKey("posX", 1, 4), 0.7f);
    lens.setValue<float>(lumo::sorrel::multilensKey("posY", 1, 4), 0.3f);
    waitForPreview(scene);
    bool ok = writeSectionPng(window, *window.viewport().rootWidget(),
                              folder + "/window-multilens-sub-image-panned.png");
    scene.load("MultiDirectionalBlur");
    scene.film().model()->setValue<int>(lumo::sorrel::multiDirectionalBlurKey("onoff", 1), 1);
    waitForPreview(scene);
    ok = writeSectionPng(window, *window.viewport().rootWidget(),
                         folder + "/window-blur-vector-added.png") &&
         ok;
    return ok;
}

bool snapshotSections(const std::string& folder) {
    const std::unique_ptr<gui::WindowMac> window =
        gui::testing::galleryWindow("film sections gallery", kWidth, kHeight);
    bool ok = true;
    {
        FilmScene scene(*window, *window->viewport().rootWidget(), ORVANE_SHADER_DIR,
                        fs::path(folder) / "textures");
        window->show(false);
        gui::testing::settle(300);
        for (const String& id : scene.registry->registeredIds()) {
            const std::string name = id.c_str();
            if (name == "OriginalImageFilter") {
                continue;  // the unprocessed image has no section
            }
            scene.load(name.c_str());
            waitForPreview(scene);
            gui::Widget* section = scene.section();
            ok = section &&
                 writeSectionPng(*window, *section, folder + "/section-" + name + ".png") && ok;
        }
        ok = snapshotScenes(*window, scene, folder) && ok;
        // The camera of all twenty, as the test product shows it.
        scene.loadTwentyModules();
        waitForPreview(scene);
        ok = writeSectionPng(*window, *window->viewport().rootWidget(),
                             folder + "/camera-of-twenty.png") &&
             ok;
        window->hide(false);
    }
    fs::remove_all(fs::path(folder) / "textures");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, "film-sections-gallery", ORVANE_SORREL_SKIN,
                                           snapshotSections);
}
