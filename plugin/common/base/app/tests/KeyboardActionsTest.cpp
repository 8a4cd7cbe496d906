/*
 * Checks which controller calls and flags each keyboard shortcut leads to. The tests emit the
 * signals of a KeyboardInteractionLayer by hand, connectKeyboardActions links them to a counting
 * controller, and the constants store tells it which host is running. The list of connections it
 * returns must be held for as long as the keys are to work.
 */
#include "plugin/common/base/app/KeyboardActions.h"

#include <gtest/gtest.h>

#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace keyboard_actions_test {

namespace pc = lumo::plugin_common;

// Replaces the actions with counters, so a test sees both that a key arrived and how often.
// Shortcuts that set a flag are read from the inherited properties instead.
class KeyController : public plugin_base_testing::TestController {
public:
    void cancel() override { ++cancels; }
    void onOk() override { ++oks; }
    void undo() override { ++undos; }
    void redo() override { ++redos; }
    void toggleSidePanels() override { ++panelToggles; }
    void cycleBackgroundColor() override { ++backgrounds; }
    int cancels = 0, oks = 0, undos = 0, redos = 0, panelToggles = 0, backgrounds = 0;
};

// Makes the host answers settable for each case. The Photoshop flag isn't declared here because it
// comes from the base class.
class HostConstants : public gui_test_kit::MarlowConstants {
public:
    bool isDezoraza() const override { return dezoraza; }
    bool isLightroom() const override { return lightroom; }
    bool isStandalone() const override { return standalone; }
    bool dezoraza = false, lightroom = false, standalone = false;
};

TEST(KeyboardActionsTest, TheCancelKeyDependsOnTheHost) {
    struct Case {
        const char* host;
        bool photoshop, dezoraza, lightroom, standalone;
        int cancelsOnQ, cancelsOnW;
    };
    // In the Photoshop and Dezoraza rows only W cancels; in the other rows only Q does. The last
    // row sets no host flag and behaves like the stand-alone one.
    const Case cases[] = {
        {"Photoshop", true, false, false, false, 0, 1},
        {"Dezoraza", false, true, false, false, 0, 1},
        {"Lightroom", false, false, true, false, 1, 0},
        {"stand-alone", false, false, false, true, 1, 0},
        {"unknown", false, false, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        // A new controller for each host starts the counts at zero.
        KeyController controller;
        HostConstants store;
        store.photoshop = c.photoshop;
        store.dezoraza = c.dezoraza;
        store.lightroom = c.lightroom;
        store.standalone = c.standalone;
        pc::KeyboardInteractionLayer layer(nullptr);
        const auto connections = pc::connectKeyboardActions(layer, controller, store, {});
        layer.commandQPressed.emit();
        EXPECT_EQ(controller.cancels, c.cancelsOnQ) << c.host;
        layer.commandWPressed.emit();
        // The count runs on from the Q check: Photoshop goes from 0 to 0 + 1 = 1, Lightroom stays
        // at 1 + 0 = 1.
        EXPECT_EQ(controller.cancels, c.cancelsOnQ + c.cancelsOnW) << c.host;
    }
}

TEST(KeyboardActionsTest, KeysReachTheControllerAndTheApplication) {
    KeyController controller;
    gui_test_kit::MarlowConstants store;
    pc::KeyboardInteractionLayer layer(nullptr);
    int escapes = 0, fullScreens = 0;
    {
        // The inner scope limits the life of the connections. The first handler answers Escape,
        // the second the F key.
        const auto connections = pc::connectKeyboardActions(
            layer, controller, store,
            {[&escapes] { ++escapes; }, [&fullScreens] { ++fullScreens; }});
        layer.tabPressed.emit();
        layer.returnPressed.emit();
        layer.commandZPressed.emit();
        layer.commandZPressed.emit();
        layer.commandYPressed.emit();
        layer.bPressed.emit();
        layer.escapePressed.emit();
        layer.fPressed.emit();
        EXPECT_EQ(controller.panelToggles, 1);
        EXPECT_EQ(controller.oks, 1);
        EXPECT_EQ(controller.undos, 2);
        EXPECT_EQ(controller.redos, 1);
        EXPECT_EQ(controller.backgrounds, 1);
        EXPECT_EQ(escapes, 1);
        EXPECT_EQ(fullScreens, 1);

        layer.shiftHPressed.emit();
        layer.shiftSPressed.emit();
        layer.shiftSPressed.emit();
        EXPECT_TRUE(controller.showClippedHighlights.get());
        EXPECT_FALSE(controller.showClippedShadows.get()) << "toggled twice";
        // Unlike the other keys, P reports both press and release through its bool, so the compare
        // flag follows the key instead of toggling.
        layer.pKeyChanged.emit(true);
        EXPECT_TRUE(controller.compareButtonPressed.get()) << "P held holds Compare";
        layer.pKeyChanged.emit(false);
        EXPECT_FALSE(controller.compareButtonPressed.get());
        // The same letter with and without Option sets two separate flags.
        layer.commandShiftAPressed.emit();
        layer.commandShiftOptionAPressed.emit();
        EXPECT_TRUE(controller.addControlPointActive.get());
        EXPECT_TRUE(controller.addControlPointActive2.get());
    }
    // The connections end with their objects.
    layer.returnPressed.emit();
    // Return was emitted again after the scope closed, yet the count keeps its earlier value of 1.
    EXPECT_EQ(controller.oks, 1);
}

}  // namespace keyboard_actions_test
