// Shows the test product's window form, its left panel included, over the real controller with
// the marked image, and writes what the X server shows as PNG files for a person to look at:
// the preset library, then the history section after three edits and the undo of the last:
// orvane-testapp-gallery [FOLDER]. It needs a display (scripts/with-xvfb.sh gives one).
#include <memory>
#include <string>

#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "plugin/common/base/app/tests/window/ControllerScene.h"
#include "plugin/common/gui/leftpanel/FilterNamePanel.h"
#include "plugin/common/gui/leftpanel/LeftPanel.h"
#include "plugin/common/testing/TestAppWindowForm.h"

namespace {

using namespace controller_scene;

bool snapshots(const std::string& folder) {
    const std::unique_ptr<gui::WindowMac> window =
        gui::testing::galleryWindow("test product gallery", kWidth, kHeight);
    bool ok = true;
    const auto write = [&](const char* name) {
        gui::testing::settle(1500);
        ok = gui::testing::writeWindowPng(*window, folder + "/" + name + ".png") && ok;
    };
    pc::registerFilterNamePanel();
    {
        ControllerScene scene(*window, ORVANE_SHADER_DIR,
                              SharedPtr<pc::BaseWindowForm>(new lumo::testapp::TestAppWindowForm));
        window->show(false);
        gui::testing::settle(300);
        scene.open();
        write("testapp-left-panel-library");
        for (const float black : {0.2f, 0.35f, 0.5f}) {
            setBlackPoint(scene.levels(), black);
        }
        scene.controller->undo();
        auto* panel = dynamic_cast<pc::LeftPanel*>(scene.form->leftPanel().get());
        ok = panel != nullptr;
        if (panel) {
            panel->openSection(pc::LeftPanel::History);
            write("testapp-left-panel-history");
        }
        window->hide(false);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, "testapp-gallery", ORVANE_PLUGIN_SKIN,
                                           snapshots);
}
