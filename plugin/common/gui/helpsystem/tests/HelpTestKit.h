#pragma once

#include "plugin/common/gui/helpsystem/help_system_setup.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace help_test_kit {

using namespace gui_test_kit;

// The panel fixture with the controller's help system installed.
class HelpTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        pc::installHelpSystem(*controller);
        registry = controller->widgetRegistry.get();
    }
    void TearDown() override {
        owned.clear();
        if (!controllerRef) {
            PanelTest::TearDown();
            return;
        }
        controller->helpTourManager = lumo::util::SharedPtr<pc::HelpTourManager>();
        controller->userInfoProvider = lumo::util::SharedPtr<pc::UserInfoProvider>();
        controller->widgetRegistry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>();
        PanelTest::TearDown();
    }
    // A plain widget of the given size at (x, y) in `parent`.
    gui::Widget* place(gui::Widget* parent, double x, double y, double w, double h) {
        auto* widget = new gui::Widget(false, true);
        widget->resize(w, h);
        widget->setTransform(gui::GuiTransform::fromTranslation(gui::Widget::Vec(x, y)));
        parent->addChild(widget);
        owned.emplace_back(widget);
        return widget;
    }

    pc::WidgetRegistryInterface* registry = nullptr;
    std::vector<std::unique_ptr<gui::Widget>> owned;
};

}  // namespace help_test_kit
