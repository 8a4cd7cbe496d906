#include "gui/widgets/ToggleButtonGroup.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace toggle_group_render_test {

using lumo::gui::MultiToggleButtonGroup;
using lumo::gui::ToggleButtonGroup;
using namespace widgets_render_testing;
using ToggleGroupRenderTest = WidgetRenderTest;

void clickButton(ToggleButtonGroup& group, size_t index) {
    Pusher* b = group.button(index);
    b->onMouseDown(WidgetRenderTest::at(5, 5));
    b->onMouseUp(WidgetRenderTest::at(5, 5));
    b->onMouseLeave();
}

// Row one: a row of independent toggles with positional parts (left, centre, right), two
// clicked on, one under the mouse, one disabled. Row two: an exclusive row whose second button
// was clicked after the first started checked. Row three: the same exclusive kind in a grid of
// two columns, its last button chosen.
TEST_F(ToggleGroupRenderTest, IndependentExclusiveAndGridRowsInTheirStates) {
    const char* const captions[] = {"Bold", "Italic", "Under", "Strike"};
    auto* toggles = place(new ToggleButtonGroup(4, literal("Seg"), true, literal("Segment")), 6, 4);
    for (size_t i = 0; i < 4; ++i) {
        toggles->setButtonCaption(literal(captions[i]), i);
    }
    toggles->setGeometry(6, 4, 280, 24);
    clickButton(*toggles, 0);
    clickButton(*toggles, 2);
    toggles->button(1)->onMouseEnter(at(5, 5));
    toggles->button(3)->setEnabled(false);
    EXPECT_TRUE(toggles->isButtonChecked(0));
    EXPECT_TRUE(toggles->isButtonChecked(2));

    auto* exclusive =
        place(new MultiToggleButtonGroup(3, literal("Seg"), true, literal("Segment")), 6, 34);
    const char* const sides[] = {"Left", "Middle", "Right"};
    for (size_t i = 0; i < 3; ++i) {
        exclusive->setButtonCaption(literal(sides[i]), i);
    }
    exclusive->setGeometry(6, 34, 210, 24);
    clickButton(*exclusive, 1);
    EXPECT_FALSE(exclusive->isButtonChecked(0));
    EXPECT_TRUE(exclusive->isButtonChecked(1));

    auto* grid = place(
        new MultiToggleButtonGroup(4, literal("SegCenter"), false, literal("Segment")), 300, 4);
    for (size_t i = 0; i < 4; ++i) {
        grid->setButtonCaption(literal(captions[i]), i);
    }
    grid->setColumns(2);
    grid->setGeometry(300, 34, 150, 54);
    clickButton(*grid, 3);
    EXPECT_TRUE(grid->isButtonChecked(3));

    render("widgets-toggle-groups");
}

}  // namespace toggle_group_render_test
