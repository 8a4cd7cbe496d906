#include "gui/widgets/GenericMenu.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace generic_menu_render_test {

using lumo::gui::GenericMenu;
using lumo::gui::GenericMenuItem;
using lumo::gui::IMenuItem;
using lumo::gui::ISubMenu;
using namespace widgets_render_testing;
using GenericMenuRenderTest = WidgetRenderTest;

// A drawn menu opened in the scene: a plain item, a checked and an unchecked check item, a
// separator, a disabled check item and a sub-menu item under the mouse.
TEST_F(GenericMenuRenderTest, ItemsOfEveryKindWithTheHighlightOnASubMenu) {
    resizeScene(240, 130);
    GenericMenu menu(viewport.get(), Vec(20, 6), 1.0);
    menu.addItem(literal("Open"));
    menu.addCheckItem(literal("Show grid"))->check();
    menu.addCheckItem(literal("Snap"));
    menu.addSeparator();
    menu.addCheckItem(literal("Unavailable"))->disable();
    std::unique_ptr<ISubMenu> recent(menu.addSubMenu(literal("Recent")));
    recent->addItem(literal("first.tif"));
    menu.close();  // hides the new sub-menu too
    menu.popup(40, 4);
    auto* sub = static_cast<GenericMenuItem*>(menu.itemAt(5));
    sub->onMouseEnter(at(4, 4));
    EXPECT_EQ(menu.highlightedItem(), sub);

    render("widgets-menu");
    menu.close();
}

}  // namespace generic_menu_render_test
