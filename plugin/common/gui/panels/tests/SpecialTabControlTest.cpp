/*
 * Tests three tab controls through one templated fixture: a plain one, one with clipping buttons
 * in the corners and one with a pin button. The fixture gives each control the same two pages and
 * fixed tab sizes, so expected positions can be worked out by hand. The tests drive the control
 * through clicks, hover calls, emitted signals and controller properties, then read back the
 * current page, the checked tabs, visibility, registry and controller values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/panels/SpecialTabControl.h"
#include "plugin/common/gui/panels/SpecialTabControlWithPinTool.h"
#include "plugin/common/gui/panels/SpecialTabControlWithShadHighButtons.h"
#include "plugin/common/gui/panels/tests/PanelsTestKit.h"

namespace special_tab_control_test {

using namespace panels_testing;
namespace gui = lumo::gui;
using Vec = gui::Widget::Vec;

// A control 300 wide holding the loupe and histogram pages, with tabs 60 by 20.
template <class Control>
class TabsTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        control.reset(new Control);
        root()->addChild(control.get());
        control->resize(300, 200);
        control->addPage(&loupe, L("Loupe"));
        control->addPage(&histogram, L("Histogram"));
        // The tabs exist once their pages are added. Auto resize goes off before the fixed size is
        // set, and the control lays the tabs out again because their widths have changed.
        for (const auto& tab : control->tabs()) {
            tab->setAutoResize(false);
            tab->resize(60, 20);
        }
        control->layoutTabs();
    }
    // The control goes first, while the root that holds it as a child is still there.
    void TearDown() override {
        control.reset();
        PanelsTest::TearDown();
    }
    std::vector<bool> checked() const {
        std::vector<bool> states;
        for (const auto& tab : control->tabs()) {
            states.push_back(tab->isChecked());
        }
        return states;
    }
    pc::SpecialTabControlButton& tab(size_t i) { return *control->tabs()[i]; }
    // Reads the target state, which the hover calls have set by the time they return, as the
    // checks right after them need.
    bool shown(gui::Widget& w) const { return w.targetState().visible; }
    // A click as the mouse gives it: the toggle flips and reports the change.
    void click(pc::SpecialTabControlButton& t) {
        const gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(5, 5), 0, gui::MbLeft, 1);
        t.onMouseDown(e);
        t.onMouseUp(e);
    }

    // The pages are declared before the control and so outlive it: members are destroyed in
    // reverse order.
    gui::Widget loupe{false, true};
    gui::Widget histogram{false, true};
    std::unique_ptr<Control> control;
};

using TabControl = TabsTest<pc::SpecialTabControl>;
using ClippingTabControl = TabsTest<pc::SpecialTabControlWithShadHighButtons>;
using PinTabControl = TabsTest<pc::SpecialTabControlWithPinTool>;

// The page added first becomes current without a call to showPage. The second tab sits at x = 60,
// the width of the first, and the overlay spans the control's width of 300 at the tab height of
// 20.
TEST_F(TabControl, TheFirstPageShowsAndTheStripWaitsForThePointer) {
    EXPECT_EQ(control->pages().currentWidget(), &loupe);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(shown(tab(0)));
    EXPECT_FALSE(shown(tab(1)));
    EXPECT_FALSE(shown(control->overlay()));
    EXPECT_EQ(registry->getWidget(L("CommonLoupeButton")), &tab(0));
    EXPECT_EQ(registry->getWidget(L("CommonHistogramButton")), &tab(1));
    EXPECT_EQ(tab(1).position(), Vec(60, 0));
    EXPECT_EQ(control->overlay().size(), Vec(300, 20));

    control->onHoverEnter();
    EXPECT_TRUE(shown(tab(0)) && shown(tab(1)) && shown(control->overlay()));
    control->onHoverLeave();
    EXPECT_FALSE(shown(tab(0)) || shown(tab(1)) || shown(control->overlay()));
}

TEST_F(TabControl, ClicksAndNumbersKeepExactlyOneTabChecked) {
    click(tab(1));
    EXPECT_EQ(control->pages().currentWidget(), &histogram);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true}));
    // This click flips the toggle of the checked tab off; the control has to check it again, or no
    // tab would be checked.
    click(tab(1));
    EXPECT_EQ(control->pages().currentWidget(), &histogram);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true}));

    control->showPage(size_t{0});
    EXPECT_EQ(control->pages().currentWidget(), &loupe);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false}));
    control->showPage(size_t{1});
    EXPECT_EQ(checked(), (std::vector<bool>{false, true}));
    // The pages have the indices 0 and 1, so 2 must change neither page nor tabs.
    control->showPage(size_t{2});
    EXPECT_EQ(control->pages().currentWidget(), &histogram);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true}));
}

TEST_F(TabControl, RegistryNamesGoWithTheControl) {
    control.reset();
    EXPECT_EQ(registry->size(), 0u);
}

// Two tabs of 60 in a width of 300 leave 180, half on each side: the first tab starts at 90, the
// second at 150. At a width of 400 the highlights button, 20 wide, moves to 400 - 20 = 380.
TEST_F(ClippingTabControl, TabsAreCentredBetweenTheCornerButtons) {
    EXPECT_EQ(tab(0).position(), Vec(90, 0));
    EXPECT_EQ(tab(1).position(), Vec(150, 0));
    control->styleChanged();
    EXPECT_EQ(control->shadowsButton().size(), Vec(20, 20));
    control->resize(400, 200);
    EXPECT_EQ(control->shadowsButton().position(), Vec(0, 0));
    EXPECT_EQ(control->highlightsButton().position(), Vec(380, 0));
    EXPECT_EQ(registry->getWidget(L("CommonShowClippedShadows")), &control->shadowsButton());

    control->onHoverEnter();
    EXPECT_TRUE(shown(control->shadowsButton()) && shown(control->highlightsButton()));
    control->onHoverLeave();
    EXPECT_FALSE(shown(control->shadowsButton()) || shown(control->highlightsButton()));
}

TEST_F(ClippingTabControl, HoverPreviewsTheMarkingWithoutCheckingTheButton) {
    auto& shadows = control->shadowsButton();
    shadows.OnMouseEnter.emit();
    EXPECT_TRUE(controller->showClippedShadows.get());
    EXPECT_FALSE(shadows.isChecked());
    shadows.OnMouseLeave.emit();
    EXPECT_FALSE(controller->showClippedShadows.get());

    // A checked button keeps the marking on through hovering.
    shadows.setChecked(true);
    EXPECT_TRUE(controller->showClippedShadows.get());
    shadows.OnMouseEnter.emit();
    shadows.OnMouseLeave.emit();
    EXPECT_TRUE(controller->showClippedShadows.get());
    EXPECT_TRUE(shadows.isChecked());

    // The controller checks the button, except while the pointer is on it.
    auto& highlights = control->highlightsButton();
    controller->showClippedHighlights.set(true);
    EXPECT_TRUE(highlights.isChecked());
    // Switched off first, so the button is unchecked before the hover. The hover then sets the
    // controller's value, which the button must not follow.
    controller->showClippedHighlights.set(false);
    highlights.OnMouseEnter.emit();
    EXPECT_TRUE(controller->showClippedHighlights.get());
    EXPECT_FALSE(highlights.isChecked());
}

TEST_F(PinTabControl, PinSitsTopRightAndTogglesReturnToTheLoupe) {
    auto& pin = control->pinButton();
    pin.resize(24, 24);
    // A resize to the same size still places the pin again, at control width minus pin width: 300
    // - 24 = 276, and 300 - 20 = 280 after the style change.
    control->resize(300, 200);
    EXPECT_EQ(pin.position(), Vec(276, 0));
    control->styleChanged();
    EXPECT_EQ(pin.size(), Vec(20, 20));
    EXPECT_EQ(pin.position(), Vec(280, 0));
    EXPECT_FALSE(shown(pin));
    control->onHoverEnter();
    EXPECT_TRUE(shown(pin));
    control->onHoverLeave();
    EXPECT_FALSE(shown(pin));

    // The histogram is shown before each change of the pin state; with the loupe already current,
    // the return to it would prove nothing.
    control->showPage(size_t{1});
    controller->pinToolState.set(pc::ApplicationController::FollowMouse);
    EXPECT_EQ(str(pin.toolTip()), "Lock the position of the Loupe");
    EXPECT_EQ(control->pages().currentWidget(), &loupe);
    control->showPage(size_t{1});
    controller->pinToolState.set(pc::ApplicationController::Pinned);
    EXPECT_EQ(str(pin.toolTip()), "Unlock the position of the Loupe");
    EXPECT_EQ(control->pages().currentWidget(), &loupe);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false}));
}

}  // namespace special_tab_control_test
