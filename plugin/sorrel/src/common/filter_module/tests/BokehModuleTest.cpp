/*
 * Checks the bokeh module through its real panel, its model and the overlay manager of the shared
 * fixture. Changes are made from both sides, by clicking widgets and by setting model values, and
 * the tests then look at the opposite side. The overlay tests compare list ids to tell a reused
 * list from a new one. The module has to be destroyed before the fixture is torn down, because its
 * destruction removes lists from the fixture's overlay manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "plugin/sorrel/src/common/filter_module/bokeh_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/gui/spinbox.h"

namespace film_module_test {

using lumo::sorrel::BokehModule;

namespace {

// A bokeh module with its panel, the panel's style buttons, spin box and shape sliders.
struct BokehPanel {
    // The interface hands over a raw panel pointer, which the unique_ptr takes at once. front()
    // needs the panel to hold at least one button group and one spin box; the sliders are matched
    // by parameter name and stay null when not found.
    explicit BokehPanel(BokehModule& module) {
        ui = module.createUserInterface();
        panel.reset(ui.panel);
        style = descendants<lumo::gui::MultiToggleButtonGroup>(panel.get()).front();
        spinbox = descendants<lumo::sorrel::OrlenSpinbox>(panel.get()).front();
        for (auto* s : descendants<lumo::filtermodule::detail::LabeledSlider>(panel.get())) {
            const std::string name = str(s->parameter()->name());
            if (name == "dezorazaRotation") {
                rotation = s;
            } else if (name == "dezorazaParameter") {
                variation = s;
            }
        }
    }
    OrlenFilterModule::UserInterface ui;
    // Owns the widget tree; the widget pointers below point into it and are valid only as long as
    // it lives.
    std::unique_ptr<lumo::gui::Widget> panel;
    lumo::gui::MultiToggleButtonGroup* style = nullptr;
    lumo::sorrel::OrlenSpinbox* spinbox = nullptr;
    lumo::gui::Widget* rotation = nullptr;
    lumo::gui::Widget* variation = nullptr;
};

}  // namespace

class BokehModuleTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        created = lumo::sorrel::createBokehModule(L("OrlenBokehEllipse"));
        module = static_cast<BokehModule*>(created.get());
    }
    // Releases the module while the fixture's services still exist; the raw `module` pointer
    // dangles from here on.
    void TearDown() override {
        created = {};
        FilmModuleTest::TearDown();
    }
    int type() { return module->model()->getValue<int>(L("dezorazaType"))->get(); }
    void setType(int t) { module->model()->setValue<int>(L("dezorazaType"), t); }
    void setStyle(int s) { module->model()->setValue<int>(L("radius_mode"), s); }

    Ptr created;
    BokehModule* module = nullptr;
};

// Style 0 is the ellipse and style 1 the other control. Follows the front overlay list through a
// click, a model change and a foreign list in front.
TEST_F(BokehModuleTest, TheStyleButtonsSwapTheControlOnTheImageAndReuseEachList) {
    BokehPanel p(*module);
    ASSERT_EQ(p.ui.controls.size(), 1u);
    lumo::plugin_common::OICInterface* ellipse = p.ui.controls.front();
    module->showStandardOnImageControls();
    const auto ellipseList = films->overlayManager->frontOverlayListId();
    ASSERT_NE(ellipseList, 0u);

    p.style->button(1)->setChecked(true);
    EXPECT_EQ(module->model()->getValue<int>(L("radius_mode"))->get(), 1);
    const auto tiltList = films->overlayManager->frontOverlayListId();
    EXPECT_NE(tiltList, ellipseList);
    // Built while style 1 is set, so its single control must differ from the ellipse control of
    // the first panel.
    BokehPanel second(*module);
    ASSERT_EQ(second.ui.controls.size(), 1u);
    EXPECT_NE(second.ui.controls.front(), ellipse);

    // Undo of the style elsewhere brings the first list back, no new one; the latest panel's
    // buttons follow.
    setStyle(0);
    EXPECT_EQ(films->overlayManager->frontOverlayListId(), ellipseList);
    EXPECT_TRUE(second.style->isButtonChecked(0));
    EXPECT_FALSE(second.style->isButtonChecked(1));

    // While another filter's controls are in front, a style change leaves them there.
    const auto other = films->overlayManager->pushOverlayList({});
    // The style really changes from 0 to 1 here, so the module has a reason to swap lists and must
    // still hold back.
    setStyle(1);
    EXPECT_EQ(films->overlayManager->frontOverlayListId(), other);
    films->overlayManager->removeOverlayList(other);
}

TEST_F(BokehModuleTest, StoredValuesOutsideTheirRangesAreKeptInsideIt) {
    // Only 0 and 1 have buttons; a stored 5 has to count as style 1.
    setStyle(5);
    BokehPanel p(*module);
    EXPECT_FALSE(module->isEllipseStyle());
    EXPECT_TRUE(p.style->isButtonChecked(1));
    EXPECT_FALSE(p.style->isButtonChecked(0));

    // Shapes run from 0 to 10 and stepping wraps round. A stored value is first brought into that
    // range: 12 counts as 10, so next gives 0 and previous gives 9; -3 counts as 0, so next gives
    // 1 and previous gives 10.
    const struct {
        int stored;
        int next;
        int previous;
    } cases[] = {{10, 0, 9}, {0, 1, 10}, {12, 0, 9}, {-3, 1, 10}, {5, 6, 4}};
    for (const auto& c : cases) {
        setType(c.stored);
        p.spinbox->nextClicked.emit();
        EXPECT_EQ(type(), c.next) << c.stored;
        // The click on next has already changed the type, so the start value is stored again.
        setType(c.stored);
        p.spinbox->previousClicked.emit();
        EXPECT_EQ(type(), c.previous) << c.stored;
    }
}

TEST_F(BokehModuleTest, TheShapeDecidesWhichShapeSlidersWorkAndVary) {
    BokehPanel p(*module);
    ASSERT_TRUE(p.rotation && p.variation);
    // Shape 0 uses neither slider, shape 10 only the rotation, shape 3 both.
    const struct {
        int type;
        bool rotation;
        bool variation;
    } cases[] = {{0, false, false}, {10, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        setType(c.type);
        EXPECT_EQ(p.rotation->isEnabled(), c.rotation) << c.type;
        EXPECT_EQ(p.variation->isEnabled(), c.variation) << c.type;
        const float rotation = value(*module, "dezorazaRotation");
        const float variation = value(*module, "dezorazaParameter");
        // With false the shape itself must stay. A slider's value has to move exactly when that
        // slider is enabled, so the comparison covers both directions.
        module->randomize(false, 0.2f);
        EXPECT_EQ(type(), c.type);
        EXPECT_EQ(value(*module, "dezorazaRotation") != rotation, c.rotation) << c.type;
        EXPECT_EQ(value(*module, "dezorazaParameter") != variation, c.variation) << c.type;
    }
    // Each change of shape gives the preview a new picture.
    const auto before = p.spinbox->image();
    // The loop ended on shape 3, so this is a real change and must yield a different image object.
    setType(4);
    EXPECT_NE(p.spinbox->image(), before);
    ASSERT_TRUE(p.spinbox->image());
    EXPECT_EQ(p.spinbox->image()->size(), lumo::math::Vec2i(51, 51));
}

TEST_F(BokehModuleTest, DestroyingTheModuleRemovesTheListsItShowed) {
    module->showStandardOnImageControls();
    const auto shown = films->overlayManager->frontOverlayListId();
    // A second list stays behind after the module is gone, which shows that only the module's own
    // lists are removed.
    const auto other = films->overlayManager->pushOverlayList({});
    created = {};
    films->overlayManager->pushOverlayListToFront(other);
    EXPECT_EQ(films->overlayManager->frontOverlayListId(), other);
    // Capturing starts after the valid call, so the one message counted belongs to the removed id.
    LogCapture log;
    films->overlayManager->pushOverlayListToFront(shown);
    EXPECT_EQ(log.count("id does not exist"), 1);
}

}  // namespace film_module_test
