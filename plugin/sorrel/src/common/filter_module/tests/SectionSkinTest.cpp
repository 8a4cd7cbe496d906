#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/XmlStyle.h"
#include "gui/testing/FixedFontManager.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/testing/SkinComplaints.h"
#include "gui/widgets/Button.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/on_off_wrapper.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace film_module_test {

namespace {

// The viewport of the fixture, drawing with the film product's skin.
class SkinnedViewport : public gui_test_kit::Viewport {
public:
    lumo::util::SharedPtr<lumo::gui::Style> style() override { return skin; }
    lumo::util::SharedPtr<lumo::gui::Style> skin{
        new lumo::gui::XmlStyle(lumo::gui::XmlStyle::String(std::string(ORVANE_SORREL_SKIN)))};
};

// Opens every collapsed part of `root`, so that all of it is painted.
void openAll(lumo::gui::Widget* root) {
    for (auto* toggle : descendants<lumo::gui::ToggleButton>(root)) {
        if (!toggle->isChecked()) {
            toggle->setChecked(true);
        }
    }
}

}  // namespace

// Every part, icon and font the section of each registered film module asks for is in the
// product's skin, with the thumbnails the build made.
TEST_F(FilmModuleTest, EverySectionDrawsWithTheProductSkinAlone) {
    lumo::gui::testing::FixedFontManager fonts(true);
    viewport.reset(new SkinnedViewport);
    viewport->resize(lumo::gui::GenericViewport::Size(400, 1200));
    const auto registry = lumo::sorrel::OrlenFilterModuleManager::create();
    for (const lumo::filtermodule::String& id : registry->registeredIds()) {
        const std::string name = id.c_str();
        const Ptr created = registry->createModule(id);
        auto* wrapper = dynamic_cast<lumo::sorrel::OnOffWrapperModule*>(created.get());
        ASSERT_TRUE(wrapper) << name;
        auto* film = dynamic_cast<OrlenFilterModule*>(wrapper->WrappedModule().get());
        if (!film) {
            continue;  // the unprocessed image has no section of its own
        }
        OrlenFilterModule& module = *film;
        LogCapture log;
        std::unique_ptr<lumo::gui::Widget> panel(module.createUserInterface().panel);
        ASSERT_NE(panel, nullptr) << name;
        root()->addChild(panel.get());
        openAll(panel.get());
        panel->updateStyle();
        panel->setGeometry(0, 0, 300, std::max(panel->height(), 600.0));
        lumo::gui::testing::PaintRecordingCanvas canvas;
        canvas.setClipRect(
            lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(400, 1200)));
        panel->paintTree(canvas);
        EXPECT_FALSE(canvas.paints.empty()) << name;
        for (const std::string& line : lumo::gui::testing::skinComplaints(log)) {
            ADD_FAILURE() << name << ": " << line;
        }
        root()->removeChild(panel.get());
    }
}

}  // namespace film_module_test
