#pragma once

#include <string>

#include "plugin/common/gui/helpsystem/help_bubble.h"
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"
#include "plugin/common/gui/helpsystem/help_system_setup.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace help_test_kit {

using namespace gui_test_kit;

// A bubble dialog that records the steps it is asked to show.
class RecordingBubbles : public pc::HelpBubbleDialogInterface {
public:
    bool showBubble(const pc::HelpBubble& bubble, uint64_t index, uint64_t count) override {
        shown.push_back(str(bubble.widgetId) + " " + std::to_string(index) + "/" +
                        std::to_string(count));
        return !refuse;
    }
    void hideBubble() override { ++hidden; }
    void setAvailableSize(int, int) override {}
    void attachTo(gui::Widget*) override {}
    void styleChanged() override {}
    bool onKeyDown(const gui::KeyEvent&) override { return false; }
    bool onKeyUp(const gui::KeyEvent&) override { return false; }
    void updatePointer() override {}
    std::vector<std::string> shown;
    int hidden = 0;
    bool refuse = false;
};

// A help text of the default style; the caller owns it.
inline pc::InfoTextContainer* text(const char* t) {
    auto* c = new pc::InfoTextContainer;
    c->setText(String(t));
    return c;
}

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

    // A press and release of the left button at (x, y) of the viewport.
    void click(double x, double y) {
        gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(0, 0), 0, 1, 1);
        e.position = gui::MouseEvent::Vec(x, y);
        viewport->dispatchMouseDown(e);
        viewport->dispatchMouseUp(e);
    }

    pc::WidgetRegistryInterface* registry = nullptr;
    std::vector<std::unique_ptr<gui::Widget>> owned;
};

}  // namespace help_test_kit
