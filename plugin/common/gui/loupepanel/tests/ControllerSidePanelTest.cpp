/*
 * Checks that a side panel built under the fixture's controller contains the loupe section, with
 * the loupe and tab control classes that belong to this controller. The test registers the
 * widget's maker first and then inspects the finished panel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/loupe/AppControlledLoupe.h"
#include "plugin/common/gui/loupepanel/LoupeHistogramWidget.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/gui/panels/SpecialTabControlWithPinTool.h"

namespace controller_side_panel_test {

namespace pc = lumo::plugin_common;

using ControllerSidePanelTest = app_controller_testing::ControllerTest;

TEST_F(ControllerSidePanelTest, TheRealControllersSidePanelShowsTheLoupeSection) {
    // Must precede the panel: the maker set here is what lets the factory produce the
    // `LoupeHistogramWidget` looked for below.
    pc::registerLoupeHistogramWidget();
    auto panel = std::make_unique<pc::BaseSidePanel>();
    root()->addChild(panel.get());

    ASSERT_NE(panel->loupeTwirler(), nullptr);
    EXPECT_EQ(gui_test_kit::str(panel->loupeTwirler()->title()), "LOUPE & HISTOGRAM");
    auto* content = dynamic_cast<pc::LoupeHistogramWidget*>(panel->loupeContent());
    // Null means the section holds some other widget or none; the checks below dereference the
    // pointer, so the test stops here.
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(panel->loupeSection().header(), panel->loupeTwirler());
    EXPECT_EQ(panel->loupeSection().client(), content);
    // The section's own parts come from the controller's factory too.
    EXPECT_NE(dynamic_cast<pc::AppControlledLoupe*>(content->loupe()), nullptr);
    EXPECT_NE(dynamic_cast<pc::SpecialTabControlWithPinTool*>(content->tabControl()), nullptr);
    EXPECT_EQ(content->currentPage(), pc::LoupeHistogramWidget::LoupePage);
}

}  // namespace controller_side_panel_test
