#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace button_render_test {

using namespace widgets_render_testing;
using ButtonRenderTest = WidgetRenderTest;

// Row one: push buttons normal, hovered, pressed under the mouse, focused, disabled. Row two:
// check boxes unchecked, checked by a click, checked and hovered, disabled, checked and
// disabled. Row three: a radio group whose second button was clicked after the first.
TEST_F(ButtonRenderTest, PushButtonsCheckBoxesAndRadioButtonsInEveryState) {
    const char* const names[] = {"Normal", "Hover", "Pressed", "Focused", "Disabled"};
    const char* const boxNames[] = {"Off", "Clicked", "On, hover", "Off, dis.", "On, dis."};
    Pusher* buttons[5];
    Checkbox* boxes[5];
    for (int i = 0; i < 5; ++i) {
        buttons[i] =
            place(new Button(literal(names[i]), literal("PushButton"), true), 6 + i * 90, 6);
        boxes[i] = place(
            new Checkbox(literal(boxNames[i]), literal("CheckBox"), literal("Checkbox"), true),
            6 + i * 90, 38);
    }
    buttons[1]->onMouseEnter(at(5, 5));
    buttons[2]->onMouseEnter(at(5, 5));
    buttons[2]->onMouseDown(at(5, 5));
    viewport->focus = buttons[3];
    buttons[3]->onFocusIn();
    buttons[4]->setEnabled(false);
    EXPECT_EQ(buttons[2]->styleState(), literal("normal.pressed.hover"));

    // A click (press and release inside) checks a box.
    for (int i : {1, 2, 4}) {
        boxes[i]->onMouseDown(at(5, 5));
        boxes[i]->onMouseUp(at(5, 5));
    }
    boxes[2]->onMouseEnter(at(5, 5));
    boxes[3]->setEnabled(false);
    boxes[4]->setEnabled(false);
    EXPECT_EQ(boxes[4]->styleState(), literal("activated.disabled"));

    // The radio buttons share a parent of their own, so the group is just these three.
    Widget* group = place(new Widget(false, false), 0, 64);
    group->setGeometry(0, 64, sceneWidth, 30);
    RadioButton* radios[3];
    const char* const choices[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
        radios[i] = new RadioButton(literal(choices[i]), literal("CheckBox"));
        owned.emplace_back(radios[i]);
        group->addChild(radios[i]);
        radios[i]->updateStyle();
        radios[i]->setGeometry(6 + i * 90, 4, 84, radios[i]->height());
    }
    for (int i : {0, 1}) {
        radios[i]->onMouseDown(at(5, 5));
        radios[i]->onMouseUp(at(5, 5));
    }
    EXPECT_FALSE(radios[0]->isChecked());
    EXPECT_TRUE(radios[1]->isChecked());

    render("widgets-buttons");
}

}  // namespace button_render_test
