#include <memory>
#include <string>

#include "gui/GenericViewport.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ComboBox.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/ZoomAndPan/tests/FakePane.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace zoom_buttons_test {

using namespace gui_test_kit;
using Buttons = pc::ZoomAndPanControlButtonsImpl;
using fake_pane::FakePane;

class ZoomButtonsTest : public PanelTest {
protected:
    void make(double fit) {
        pane.reset(new FakePane(*controller, fit));
        buttons.reset(new Buttons(pc::ZoomFactorList(true), *pane));
        root()->addChild(buttons.get());
    }
    void TearDown() override {
        if (buttons) {
            root()->removeChild(buttons.get());
        }
        buttons.reset();
        pane.reset();
        PanelTest::TearDown();
    }
    void key(int code, unsigned modifiers, bool repeat = false) {
        viewport->OnKeyDown.emit(gui::KeyEvent(code, modifiers, repeat));
    }
    double zoom() const { return controller->zoomFactor.get(); }
    std::string caption() const { return str(buttons->zoomToggle().caption()); }

    std::unique_ptr<FakePane> pane;
    std::unique_ptr<Buttons> buttons;
};

TEST_F(ZoomButtonsTest, KeyboardStepsStopAtFitAndAtTheEnds) {
    make(0.37);
    EXPECT_EQ(caption(), "Zoom (100 %)");
    EXPECT_EQ(buttons->zoomState(), -1);
    // From fit at 37 % in to 50 %, and back out to fit, which unchecks the toggle.
    key(Buttons::kKeyPlus, Buttons::kCommand);
    EXPECT_EQ(zoom(), 0.5);
    EXPECT_TRUE(buttons->zoomToggle().isChecked());
    EXPECT_EQ(caption(), "Zoom (50 %)");
    key(Buttons::kKeyMinus, Buttons::kCommand);
    EXPECT_EQ(zoom(), 0.0);
    EXPECT_FALSE(buttons->zoomToggle().isChecked());
    // "=" and Shift work as "+"; a held key zooms once.
    key(Buttons::kKeyEquals, Buttons::kCommand | Buttons::kShift);
    EXPECT_EQ(zoom(), 0.5);
    key(Buttons::kKeyPlus, Buttons::kCommand, true);
    EXPECT_EQ(zoom(), 0.5);
    // Up to 400 % and no further.
    for (int i = 0; i < 5; ++i) {
        key(Buttons::kKeyPlus, Buttons::kCommand);
    }
    EXPECT_EQ(zoom(), 4.0);
    EXPECT_EQ(caption(), "Zoom (400 %)");
    // Command-Option-0 is 100 %, Command-0 fit; other modifiers leave the zoom alone.
    key(Buttons::kKeypadZero, Buttons::kCommand | Buttons::kOption);
    EXPECT_EQ(zoom(), 1.0);
    EXPECT_EQ(caption(), "Zoom (100 %)");
    key(Buttons::kKeyZero, Buttons::kCommand | Buttons::kShift);
    EXPECT_EQ(zoom(), 1.0);
    key(Buttons::kKeyZero, Buttons::kCommand);
    EXPECT_EQ(zoom(), 0.0);
}

TEST_F(ZoomButtonsTest, ATinyImageStepsBetweenFitAndTheLargestStage) {
    make(5.0);
    // In from fit stays at fit: the fit factor itself is the largest stop.
    key(Buttons::kKeyPlus, Buttons::kCommand);
    EXPECT_TRUE(pane->isZoomedToFit());
    EXPECT_FALSE(buttons->zoomToggle().isChecked());
    key(Buttons::kKeyMinus, Buttons::kCommand);
    EXPECT_EQ(zoom(), 4.0);
    // At 6.25 % of a huge image's fit below it, out goes to fit.
    TearDown();
    SetUp();
    make(0.01);
    controller->zoomFactor.set(0.0625);
    key(Buttons::kKeyMinus, Buttons::kCommand);
    EXPECT_EQ(zoom(), 0.0);
}

TEST_F(ZoomButtonsTest, TheComboAndTheToggleChooseTheZoom) {
    make(0.37);
    // "25 %" while at fit checks the toggle and zooms there; while checked it zooms at once.
    buttons->stageCombo().select(4);
    EXPECT_EQ(zoom(), 0.25);
    EXPECT_TRUE(buttons->zoomToggle().isChecked());
    buttons->stageCombo().select(1);
    EXPECT_EQ(zoom(), 2.0);
    std::vector<unsigned> modes;
    buttons->zoomModeChanged.connect([&](unsigned m) { modes.push_back(m); });
    buttons->toggleZoom();
    EXPECT_EQ(zoom(), 0.0);
    buttons->toggleZoom();
    EXPECT_EQ(zoom(), 2.0);
    EXPECT_EQ(modes, (std::vector<unsigned>{0, 1}));
    // A state selects a stage without zooming; -1 goes to fit.
    buttons->setZoomState(3);
    EXPECT_EQ(zoom(), 2.0);
    EXPECT_EQ(buttons->selectedZoomFactor(), 0.5);
    EXPECT_EQ(caption(), "Zoom (50 %)");
    buttons->setZoomState(-1);
    EXPECT_EQ(zoom(), 0.0);
    EXPECT_EQ(buttons->zoomState(), -1);
    buttons->setZoomState(1);
    EXPECT_EQ(zoom(), 0.0);
    EXPECT_EQ(buttons->selectedStageIndex(), 1);
}

TEST_F(ZoomButtonsTest, AZoomBetweenStagesShowsTheNearestWithoutSnapping) {
    make(0.2);
    // A gesture's or a script's zoom: the nearest stage shows, the zoom stays.
    struct Case {
        double zoom;
        const char* shown;
    } cases[] = {
        {1.37, "Zoom (100 %)"}, {3.1, "Zoom (400 %)"}, {0.3, "Zoom (25 %)"}, {2.0, "Zoom (200 %)"}};
    for (const Case& c : cases) {
        controller->zoomFactor.set(c.zoom);
        EXPECT_EQ(zoom(), c.zoom);
        EXPECT_EQ(pane->currentZoom(), c.zoom);
        EXPECT_EQ(caption(), c.shown) << c.zoom;
        EXPECT_TRUE(buttons->zoomToggle().isChecked());
    }
    // Back at fit the toggle unchecks.
    controller->zoomFactor.set(0.0);
    EXPECT_FALSE(buttons->zoomToggle().isChecked());
}

TEST_F(ZoomButtonsTest, TheStageIsRememberedAndTheSettingChoosesTheStart) {
    struct Case {
        const char* setting;  // empty: not set
        int remembered;       // negative: not stored
        int selected;
    } cases[] = {{"Z_025", 1, 4},
                 {"LAST_SETTING", 4, 4},
                 {"", -1, 2},
                 {"Z_400", -1, 0},
                 {"no such choice", 5, 5}};
    for (const Case& c : cases) {
        configuration->clearAll();
        if (c.setting[0]) {
            const int g = configuration->addGroup(L("General Settings"));
            configuration->setProperty(unsigned(g), L("def_zoom_state"), L(c.setting));
        }
        if (c.remembered >= 0) {
            const int g = configuration->addGroup(L("Sticky UI States"));
            configuration->setProperty(unsigned(g), L("zoomFactor"), c.remembered);
        }
        make(0.37);
        buttons->loadStickyState();
        EXPECT_EQ(buttons->selectedStageIndex(), c.selected) << c.setting;
        // The window still opens at fit; the first toggle goes to the stage.
        EXPECT_EQ(zoom(), 0.0) << c.setting;
        root()->removeChild(buttons.get());
        buttons.reset();
    }
    make(0.37);
    buttons->setZoomState(5);
    buttons->saveStickyState();
    EXPECT_EQ(configuration->getPropertyAsInt(L("Sticky UI States"), L("zoomFactor"), -1), 5);
    pc::UiStateFlags flags;
    buttons->fillUiState(flags);
    EXPECT_EQ(flags.zoomFactor, 5);
    flags.zoomFactor = 6;
    buttons->applyUiState(flags);
    EXPECT_EQ(str(buttons->stageCombo().currentText()), "6.25 %");
}

}  // namespace zoom_buttons_test
