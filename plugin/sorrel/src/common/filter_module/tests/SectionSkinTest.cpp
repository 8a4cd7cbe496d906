#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/FontManager.h"
#include "gui/XmlStyle.h"
#include "gui/testing/FixedWidthFont.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/widgets/Button.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleTable.h"

namespace film_module_test {

namespace {

// While it lives, every font family the skin names is a fixed-width stand-in.
class SkinFonts {
public:
    SkinFonts() {
        lumo::gui::releaseFontManager();
        lumo::gui::setFontManagerFactory(lumo::util::Function0<lumo::gui::FontManager*>(
            []() -> lumo::gui::FontManager* { return new Manager; }));
    }
    ~SkinFonts() {
        lumo::gui::releaseFontManager();
        lumo::gui::setFontManagerFactory(lumo::util::Function0<lumo::gui::FontManager*>());
    }

private:
    class Manager : public lumo::gui::FontManager {
        lumo::gui::Font::Ref createFont(const lumo::gui::FontDescriptor&) override {
            return lumo::gui::Font::Ref(new lumo::gui::testing::FixedWidthFont());
        }
    };
};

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

// Every part, icon and font a section asks for is in the product's skin: what it lacks is
// logged by the style and would paint the toolkit's red fallback.
TEST_F(FilmModuleTest, EverySectionDrawsWithTheProductSkinAlone) {
    SkinFonts fonts;
    viewport.reset(new SkinnedViewport);
    viewport->resize(lumo::gui::GenericViewport::Size(400, 1200));
    for (const FilmModuleEntry& s : kFilmModules) {
        LogCapture log;
        const Ptr created = s.create(L(s.id));
        auto& module = static_cast<OrlenFilterModule&>(*created);
        std::unique_ptr<lumo::gui::Widget> panel(module.createUserInterface().panel);
        ASSERT_NE(panel, nullptr) << s.id;
        root()->addChild(panel.get());
        openAll(panel.get());
        panel->updateStyle();
        panel->setGeometry(0, 0, 300, std::max(panel->height(), 600.0));
        lumo::gui::testing::PaintRecordingCanvas canvas;
        canvas.setClipRect(
            lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(400, 1200)));
        panel->paintTree(canvas);
        EXPECT_FALSE(canvas.paints.empty()) << s.id;
        std::set<std::string> missing;
        for (const LogCapture::Line& line : log.lines) {
            for (const char* what : {"Missing Stylepart", "Cannot draw style part", "Icon resource",
                                     "not found for part", "font"}) {
                if (line.text.find(what) != std::string::npos) {
                    missing.insert(line.text);
                }
            }
        }
        for (const std::string& line : missing) {
            ADD_FAILURE() << s.id << ": " << line;
        }
        root()->removeChild(panel.get());
    }
}

}  // namespace film_module_test
