/*
 * Tests three tool buttons by sending mouse and key events and watching their state: a pin button
 * tied to the controller's tool state, a toggle that switches off at the next click elsewhere, and
 * a colour swatch. The fixture lays a button and a panel on a page, so that one click hits the
 * button and another lands beside it. Buttons are owned by the tests, which take them off the page
 * before destroying them. Signals are also fired after a button is gone, to check that it has
 * disconnected.
 */
#include "plugin/common/gui/ToolButtons.h"

#include <memory>

#include "gui/testing/PaintRecordingCanvas.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace tool_buttons_test {

using namespace gui_test_kit;
using State = pc::ApplicationController::PinToolState;

gui::MouseButtonEvent at(double x, double y) {
    gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(0, 0), 0, 1, 1);
    e.position = gui::MouseEvent::Vec(x, y);
    return e;
}

class ToolButtonsTest : public PanelTest {
protected:
    // A button at (10, 10) to (50, 30) and a panel beside it, on a page that fills the root.
    template <class B>
    B* place(B* button) {
        // The page joins the root only once, so place() can be called repeatedly within one test.
        if (page.parent() != root()) {
            root()->addChild(&page);
        }
        // Automatic sizing is switched off first, so that the size given below holds and the click
        // positions stay valid.
        button->setAutoResize(false);
        page.addChild(button);
        button->resize(gui::Widget::Vec(40, 20));
        button->setTransform(gui::GuiTransform::fromTranslation(gui::Widget::Vec(10, 10)));
        // The panel covers (300, 300) to (500, 500), so a click at (350, 350) hits it, while (20,
        // 20) falls on the button.
        panel.resize(gui::Widget::Vec(200, 200));
        panel.setTransform(gui::GuiTransform::fromTranslation(gui::Widget::Vec(300, 300)));
        page.addChild(&panel);
        return button;
    }
    void TearDown() override {
        if (page.parent()) {
            // The page is a member of the fixture and must leave the root before the base class
            // takes the viewport down.
            page.parent()->removeChild(&page);
        }
        PanelTest::TearDown();
    }
    void click(double x, double y) {
        viewport->dispatchMouseDown(at(x, y));
        viewport->dispatchMouseUp(at(x, y));
    }
    gui::Widget page{false, true};
    gui::Widget panel{false, true};
};

TEST_F(ToolButtonsTest, ThePinButtonDrivesTheLoupeStateAndShowsPinnedOnly) {
    struct Case {
        const char* name;
        State before;
        bool onButton;
        State after;
    };
    // In the third case the press must not disarm first and let the button then see a following
    // loupe, or the same click would arm it again.
    const Case cases[] = {
        {"a click on a following loupe arms locking", State::FollowMouse, true, State::PlacingPin},
        {"a click on a locked loupe unlocks it", State::Pinned, true, State::FollowMouse},
        {"a click while armed disarms", State::PlacingPin, true, State::FollowMouse},
        {"a click elsewhere while armed disarms", State::PlacingPin, false, State::FollowMouse},
        {"a click elsewhere leaves a following loupe", State::FollowMouse, false,
         State::FollowMouse},
        {"a click elsewhere leaves a locked loupe", State::Pinned, false, State::Pinned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->pinToolState.set(c.before);
        std::unique_ptr<pc::PinToolButton> pin(
            place(new pc::PinToolButton(L(""), L("ToggleButton"), L("Button"), true)));
        // Passing through FollowMouse with the button already there makes the pinned and armed
        // states reach it as changes, not just as the value found at construction.
        controller->pinToolState.set(State::FollowMouse);
        controller->pinToolState.set(c.before);
        // Armed does not count as checked: the button shows only the pinned state.
        EXPECT_EQ(pin->isChecked(), c.before == State::Pinned);
        if (c.onButton) {
            click(20, 20);
        } else {
            click(350, 350);
        }
        EXPECT_EQ(controller->pinToolState.get(), c.after);
        EXPECT_EQ(pin->isChecked(), c.after == State::Pinned);
        // The button is destroyed at the end of this pass and the panel is added again in the
        // next, so both leave the page here.
        page.removeChild(pin.get());
        page.removeChild(&panel);
    }
}

TEST_F(ToolButtonsTest, ThePinButtonFollowsOtherChangesAndGoesBeforeTheController) {
    controller->pinToolState.set(State::FollowMouse);
    auto* pin = new pc::PinToolButton(L(""), L("ToggleButton"), L("Button"), true);
    bool shown = false;
    pin->OnCheckedChanged.connect([&shown](bool on) { shown = on; });
    controller->pinToolState.set(State::Pinned);
    EXPECT_TRUE(pin->isChecked());
    EXPECT_TRUE(shown);
    // The button dies while the controller lives on. The state changes that follow would call into
    // a destroyed object if the button had not dropped its connection.
    delete pin;
    // A state change after the button went reaches nobody.
    controller->pinToolState.set(State::FollowMouse);
    controller->pinToolState.set(State::Pinned);
}

TEST_F(ToolButtonsTest, AOneShotToggleGoesOffAtTheNextClickElsewhereOrEscape) {
    std::unique_ptr<pc::DeactivateOnNextClickToggleButton> tool(place(
        new pc::DeactivateOnNextClickToggleButton(L(""), L("ToggleButton"), L("Button"), true)));
    int changes = 0;
    tool->OnCheckedChanged.connect([&changes](bool) { ++changes; });
    click(20, 20);
    EXPECT_TRUE(tool->isChecked()) << "a click on the button itself checks it";
    click(350, 350);
    EXPECT_FALSE(tool->isChecked()) << "a click elsewhere unchecks it";
    // One change for going on and one for going off; the click on the button itself must not also
    // count as the next click.
    EXPECT_EQ(changes, 2);
    click(350, 350);
    EXPECT_FALSE(tool->isChecked());

    struct Key {
        unsigned modifiers;
        bool handled;
    };
    // Escape works only without modifiers. With Shift the key is passed on and the tool stays
    // checked, so handled and checked are opposites in both passes.
    for (const Key k : {Key{gui::ModShift, false}, Key{0, true}}) {
        tool->check();
        const bool handled = tool->onKeyDown(gui::KeyEvent(gui::KcEscape, k.modifiers, false));
        EXPECT_EQ(handled, k.handled);
        EXPECT_EQ(tool->isChecked(), !k.handled);
    }
    EXPECT_FALSE(tool->onKeyDown(gui::KeyEvent(gui::KcSpace, 0, false)));
    page.removeChild(tool.get());
    page.removeChild(&panel);
}

TEST_F(ToolButtonsTest, TheSwatchShowsItsColourInsideAFrameAndFollowsASignal) {
    using Color = gui::CanvasColor;
    lumo::util::Signal1<Color> colour;
    {
        pc::ColorpickerButton swatch(Color(1, 0, 0, 1));
        swatch.setAutoResize(false);
        swatch.resize(gui::Widget::Vec(20, 20));
        swatch.followColor(colour);
        colour.emit(Color(0.2f, 0.4f, 0.6f, 1));
        EXPECT_EQ(swatch.color(), Color(0.2f, 0.4f, 0.6f, 1));
        gui::testing::PaintRecordingCanvas canvas;
        swatch.paint(canvas);
        ASSERT_EQ(canvas.paints.size(), 3u);
        // The fills go from the outside in, each one pixel smaller on every side, so the later
        // ones cover all but a one-pixel ring: black, then grey, then the colour from 2 to 18.
        const struct {
            double from, to;
            Color color;
        } rings[] = {{0, 20, Color(0, 0, 0, 1)},
                     {1, 19, Color(0.62f, 0.62f, 0.62f, 1)},
                     {2, 18, Color(0.2f, 0.4f, 0.6f, 1)}};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const auto& p = canvas.paints[i];
            EXPECT_EQ(p.what, "fillRect");
            EXPECT_EQ(p.rect.mins, gui::Widget::Vec(rings[i].from, rings[i].from));
            EXPECT_EQ(p.rect.maxs, gui::Widget::Vec(rings[i].to, rings[i].to));
            EXPECT_EQ(p.color, rings[i].color);
        }
    }
    // The swatch is gone: the signal reaches nobody.
    colour.emit(Color(0, 1, 0, 1));
}

}  // namespace tool_buttons_test
