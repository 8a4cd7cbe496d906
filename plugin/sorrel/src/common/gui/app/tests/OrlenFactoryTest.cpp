/*
 * Checks which widgets and controllers the film product's factory supplies. The first test calls
 * the factory directly and drives the fixture's controller to see the widgets respond. The second
 * hands the factory to a complete application controller and inspects what that controller ends up
 * holding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/gui/panels/SpecialTabControlWithShadHighButtons.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/sorrel/src/common/gui/app/orlen_factory.h"
#include "plugin/sorrel/src/common/preset_browser/preset_data_controller.h"

namespace orlen_factory_test {

namespace pc = lumo::plugin_common;
using gui_test_kit::str;

// Walks the tree depth first. The root itself is not counted, and the search goes on below a
// match, so nested matches count as well.
template <class T>
int countBelow(lumo::gui::Widget* root) {
    int found = 0;
    for (lumo::gui::Widget* child : root->children()) {
        found += (dynamic_cast<T*>(child) ? 1 : 0) + countBelow<T>(child);
    }
    return found;
}

using OrlenFactoryTest = gui_test_kit::PanelTest;

TEST_F(OrlenFactoryTest, TheTabControlCarriesTheClippingTogglesAndNoPin) {
    lumo::sorrel::OrlenFactory factory;
    std::vector<std::unique_ptr<pc::SpecialTabControl>> made;
    made.emplace_back(factory.createTabControl());
    made.emplace_back(factory.createSideTabControl());
    for (const std::unique_ptr<pc::SpecialTabControl>& tabs : made) {
        auto* clipping = dynamic_cast<pc::SpecialTabControlWithShadHighButtons*>(tabs.get());
        // Fatal, because the lines below dereference the cast result.
        ASSERT_NE(clipping, nullptr);
        EXPECT_EQ(str(clipping->shadowsButton().toolTip()), "Show clipped shadows");
        EXPECT_EQ(str(clipping->highlightsButton().toolTip()), "Show clipped highlights");
        EXPECT_EQ(countBelow<pc::PinToolButton>(tabs.get()), 0);
        // The toggles drive the controller's clipping values.
        controller->showClippedHighlights.set(true);
        EXPECT_TRUE(clipping->highlightsButton().isChecked());
        EXPECT_FALSE(clipping->shadowsButton().isChecked());
        // Reset so that the second tab control also sees a change from false to true.
        controller->showClippedHighlights.set(false);
    }
    // The loupe section's header is the framework's.
    std::unique_ptr<pc::PluginTwirlerButton> header(factory.createLoupeHistogramTwirler());
    EXPECT_EQ(str(header->title()), "LOUPE & HISTOGRAM");
    EXPECT_EQ(str(header->stylePart()), "TwirlerButtonBackground");
}

TEST_F(OrlenFactoryTest, TheControllerGetsTheFilmProductsPresetStore) {
    // Declared first and therefore destroyed last: the controller below still has the temporary
    // home while it shuts down.
    TempSettingsHome home;
    app_controller_testing::RecordingApplication application;
    pc::BaseApplicationController run(
        application, lumo::util::SharedPtr<pc::BaseFactory>(new lumo::sorrel::OrlenFactory));
    EXPECT_NE(dynamic_cast<lumo::sorrel::OrlenFactory*>(run.factory()), nullptr);
    // The cast succeeds only for the product's own class, so a plain framework preset controller
    // would fail here.
    EXPECT_NE(dynamic_cast<lumo::sorrel::PresetDataController*>(run.presetDataController.get()),
              nullptr);
    // The film product's preset lists take their entries from its factory.
    EXPECT_EQ(run.presetDataController->widgetFactory(),
              static_cast<pc::PresetWidgetFactory*>(run.factory()));
}

}  // namespace orlen_factory_test
