/*
 * Gives panel tests a widget registry, installed in the controller after the base set-up and taken
 * out before the base tear-down.
 */
#pragma once

#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace panels_testing {

namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;

// The panel fixture with a widget registry in the controller.
class PanelsTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        registry = new pc::WidgetRegistry;
        controller->widgetRegistry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>(registry);
    }
    void TearDown() override {
        controller->widgetRegistry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>();
        PanelTest::TearDown();
    }

    // The controller's shared pointer holds the object; once a test replaces that pointer, this
    // one must not be used.
    pc::WidgetRegistry* registry = nullptr;
};

}  // namespace panels_testing
