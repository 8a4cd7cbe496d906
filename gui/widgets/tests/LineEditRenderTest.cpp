#include "gui/XmlStyle.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace line_edit_render_test {

using lumo::gui::EditableLabel;
using lumo::gui::KeyEvent;
using lumo::gui::LineEdit;
using lumo::gui::LineEditPane;
using namespace widgets_render_testing;

// The render scene with the skin's text-editing parts. The fake viewport only records the focus
// widget, so the tests tell panes of focus changes as the real viewport does.
class LineEditRenderTest : public WidgetRenderTest {
protected:
    void setUpGL() override {
        WidgetRenderTest::setUpGL();
        viewport->currentStyle = lumo::util::SharedPtr<lumo::gui::Style>(new lumo::gui::XmlStyle(
            String(std::string(ORVANE_WIDGETS_GOLDEN_DIR) + "/skin/lineedit.xml")));
    }

    LineEdit* field(const char* text, const char* placeholder, double x, double y) {
        auto* edit = place(new LineEdit(literal("LineEdit"), literal(placeholder),
                                        literal("Default"), literal("DialogText"), String(), false),
                           x, y, 140);
        edit->setGeometry(x, y, 140, 22);
        edit->setText(literal(text), true);
        return edit;
    }
    void focus(LineEditPane* pane, LineEditPane* previous) {
        pane->setFocus();
        if (previous) {
            previous->onFocusOut();
        }
        pane->onFocusIn();
    }
    static void press(LineEditPane* pane, int key, unsigned modifiers = 0) {
        pane->onKeyDown(KeyEvent(key, modifiers, false));
    }
};

// Row one: an empty field showing its placeholder, a field with a text, a disabled one. Row
// two: a masked field, a long text scrolled to its end, an editable label at rest. Row three:
// an editable label being edited, with the end of its text selected and the caret at the end.
TEST_F(LineEditRenderTest, FieldsAndEditableLabelsInTheirStates) {
    resizeScene(460, 100);
    field("", "Search", 6, 6);
    field("Hello, wörld", "", 156, 6);
    field("Disabled", "", 306, 6)->setEnabled(false);
    LineEdit* masked = field("", "", 6, 38);
    masked->setMasked(true);
    masked->setText(literal("secret"), true);
    LineEdit* longText = field("The quick brown fox jumps over the lazy dog", "", 156, 38);
    focus(longText->pane(), nullptr);
    press(longText->pane(), lumo::gui::KcEnd);
    EXPECT_LT(longText->pane()->position().x, 0) << "scrolled to the end";

    auto* rest =
        place(new EditableLabel(literal("StaticWidget"), literal("LineEdit"), literal("Default")),
              306, 38, 140);
    rest->setGeometry(306, 38, 140, 22);
    rest->setText(literal("Label at rest"), false);
    auto* editing =
        place(new EditableLabel(literal("StaticWidget"), literal("LineEdit"), literal("Default")),
              6, 70, 200);
    editing->setGeometry(6, 70, 200, 22);
    editing->setText(literal("Editing a label"), false);
    editing->startEditing();
    LineEditPane* pane = editing->lineEdit()->pane();
    focus(pane, longText->pane());
    press(pane, lumo::gui::KcHome);
    for (int i = 0; i < 8; ++i) {
        press(pane, lumo::gui::KcRight);
    }
    press(pane, lumo::gui::KcEnd, lumo::gui::ModShift);
    ASSERT_TRUE(editing->isEditing());
    EXPECT_EQ(pane->selection().start(), 8u);
    EXPECT_TRUE(pane->caret().visible());

    render("widgets-line-edits");
}

}  // namespace line_edit_render_test
