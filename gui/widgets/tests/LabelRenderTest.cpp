#include "gui/TextLayout.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace label_render_test {

using lumo::gui::HyperlinkCtrl;
using lumo::gui::Label;
using namespace widgets_render_testing;
using LabelRenderTest = WidgetRenderTest;

// Row one: one caption too long for its label, shown whole, cut at the back, in the middle and
// at the front. Row two: a caption wrapped at words over two lines, and a caption of invalid
// UTF-8. Row three: links at rest, under the mouse and pressed under the mouse.
TEST_F(LabelRenderTest, ElidedWrappedAndBrokenCaptionsAndLinksInTheirStates) {
    const std::string longCaption = "The quick brown fox jumps over the lazy dog";
    const int modes[] = {lumo::gui::WrapNone, lumo::gui::WrapBackEllipsis,
                         lumo::gui::WrapCenterEllipsis, lumo::gui::WrapFrontEllipsis};
    for (int i = 0; i < 4; ++i) {
        Label* label = place(new Label(literal("Default"), {0.1f, 0.1f, 0.15f, 1}, 0, false, false),
                             6 + i * 114, 6, 108);
        label->setWrapMode(modes[i]);
        label->setCaption(String(longCaption));
        label->setGeometry(6 + i * 114, 6, 108, 16);
    }
    Label* wrapped =
        place(new Label(literal("Default"), {0.1f, 0.1f, 0.15f, 1}, 0, false, false), 6, 28);
    wrapped->setWrapMode(lumo::gui::WrapWord);
    wrapped->setCaption(literal("Words wrap onto a second line"));
    wrapped->setGeometry(6, 28, 150, 32);
    Label* broken =
        place(new Label(literal("Default"), {0.1f, 0.1f, 0.15f, 1}, 0, false, false), 180, 28);
    broken->setCaption(String(std::string("Caf\xFF\xFE ok")));
    broken->setGeometry(180, 28, 150, 16);

    const char* const links[] = {"At rest", "Hovered", "Pressed"};
    HyperlinkCtrl* ctrls[3];
    for (int i = 0; i < 3; ++i) {
        ctrls[i] = place(new HyperlinkCtrl(literal(links[i]), literal("Link"), literal("Link")),
                         6 + i * 90, 68);
    }
    ctrls[1]->onMouseEnter(at(2, 2));
    ctrls[2]->onMouseEnter(at(2, 2));
    ctrls[2]->onMouseDown(at(2, 2));
    EXPECT_EQ(ctrls[2]->styleState(), literal("normal.pressed.hover"));

    render("widgets-labels");
}

}  // namespace label_render_test
