/*
 * Presses the lucky entry of a preset list twice under the product's own controller and checks the
 * filter stack and the undo history after each press. The path runs from the button's click signal
 * through the list's action to the controller, which records the changes, and each press must add
 * exactly one command to the history.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/widgets/Button.h"
#include "plugin/common/stylebrowser/PresetTag.h"
#include "plugin/sorrel/src/common/gui/window/tests/FilmWindowTestKit.h"
#include "plugin/sorrel/src/common/preset_browser/preset_list_browser.h"

namespace film_window_test {

class FeelingLuckyHistoryTest : public FilmWindowTest {
protected:
    // Serialized text makes two lists comparable, so a varied value shows without being named.
    std::string settingsOf(const ModuleList& modules) {
        return str(film->filterModuleSerializer->serializeModuleList(modules, true)->serialize());
    }
};

TEST_F(FeelingLuckyHistoryTest, EachPressVariesTheFirstRecipeAsOneHistoryStep) {
    // This tag is the test's own, so the list holds just these two presets, although addPreset
    // also files them under Other in the store.
    const pc::PresetTag::Ptr tag = pc::createPresetTag(L("Toy Camera"));
    // "A Toy" sorts first although it was added last.
    tag->addPreset(addPreset("Other", "Z Toy", camera({"OrlenLensVignette"})));
    const ModuleList first = camera({"OrlenGlobalAdjustments", "OrlenLensVignette"});
    tag->addPreset(addPreset("Other", "A Toy", first));
    const std::string firstSettings = settingsOf(first);
    lumo::sorrel::PresetListBrowser list(pc::PresetImageCalculator::Ptr(), true, false);
    list.showTag(tag);
    // Indexes 0 and 1 are the two presets, so the lucky entry is at 2.
    const auto lucky = list.listView().itemAt(2);
    ASSERT_TRUE(lucky);
    lumo::util::CommandManager& history = *film->commandManager.get();
    // Counted from here, so commands recorded during the setup do not matter.
    const size_t before = history.numCommands();

    std::vector<std::string> results;
    for (size_t press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // The mouse's way in: a click on the entry's button.
        auto* button = dynamic_cast<lumo::gui::Pusher*>(lucky->widget()->children().front());
        ASSERT_NE(button, nullptr);
        button->OnClick.emit(1);
        const ModuleList stack = film->filterModuleList.get();
        EXPECT_EQ(idsOf(stack),
                  (std::vector<std::string>{"OrlenGlobalAdjustments", "OrlenLensVignette"}));
        results.push_back(settingsOf(stack));
        EXPECT_NE(results.back(), firstSettings) << "the recipe is varied";
        ASSERT_EQ(history.numCommands(), before + press);
        // The command index is zero-based: the first press is at `before`, the second at `before +
        // 1`.
        EXPECT_EQ(str(history.commandAt(before + press - 1)->description()),
                  "TOY CAMERA\tI'm feeling lucky...");
        EXPECT_EQ(list.listView().selectedIndex(), -1);
    }
    EXPECT_NE(results[0], results[1]) << "two presses, two variations";
}

}  // namespace film_window_test
