#include "gui/widgets/ComboBox.h"
#include "gui/widgets/GenericMenu.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace combo_box_render_test {

using lumo::gui::ComboBox;
using namespace widgets_render_testing;
using ComboBoxRenderTest = WidgetRenderTest;

// Four entries, 90 x 22 at (x, 40).
ComboBox* sizes(ComboBox* combo, double x) {
    combo->setGeometry(x, 40, 90, 22);
    for (const char* entry : {"Small", "Medium", "Large", "Huge"}) {
        combo->addEntry(literal(entry));
    }
    return combo;
}

// Left: a closed combo box showing its third entry. Middle: one opened by a click, its drawn
// menu over it with the selected entry's row on the box, a separator after the second entry
// and the last entry disabled. Right: a disabled one.
TEST_F(ComboBoxRenderTest, ClosedOpenWithItsDrawnMenuAndDisabled) {
    resizeScene(330, 120);
    ComboBox* closed = sizes(place(new ComboBox(false, literal("PushButton")), 6, 40), 6);
    closed->select(2);
    ComboBox* open = sizes(place(new ComboBox(false, literal("PushButton")), 120, 40), 120);
    open->select(1);
    open->addSeparatorAfter(1);
    open->setEntryEnabled(3, false);
    ComboBox* disabled = sizes(place(new ComboBox(false, literal("PushButton")), 234, 40), 234);
    disabled->setEnabled(false);

    open->onMouseDown(at(10, 10));
    open->onMouseUp(at(10, 10));
    ASSERT_NE(open->genericMenu(), nullptr);
    EXPECT_TRUE(open->genericMenu()->visible());
    EXPECT_EQ(closed->currentText(), literal("Large"));
    EXPECT_EQ(disabled->currentText(), literal("Small"));

    render("widgets-combo-boxes");
    open->genericMenu()->close();
}

}  // namespace combo_box_render_test
