#include "gui/widgets/BoxLayout.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/GridLayout.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/StackedLayout.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace layout_render_test {

using lumo::gui::BoxLayout;
using lumo::gui::FrameLayout;
using lumo::gui::GridLayout;
using lumo::gui::StackedLayout;
using lumo::gui::StaticWidget;
using namespace widgets_render_testing;

// Layouts framed by the skin's "LayoutFrame", their children outlined cells of "Cell" with
// their captions, so every placement shows.
class LayoutRenderTest : public WidgetRenderTest {
protected:
    static StaticWidget* cell(const char* caption, double width, double height) {
        auto* c = new StaticWidget(literal("Cell"), false, false);
        c->setCaption(literal(caption));
        c->resize(width, height);
        return c;
    }
    template <class L>
    L* frame(L* layout, double x, double y, double width, double height) {
        layout->setStylePart(literal("LayoutFrame"));
        place(layout, x, y, width);
        layout->resize(width, height);
        return layout;
    }
    // A cell the fixture deletes, before the layouts placed earlier.
    StaticWidget* ownedCell(const char* caption, double width, double height) {
        StaticWidget* c = cell(caption, width, height);
        owned.emplace_back(c);
        return c;
    }
};

// Top left: a horizontal box of three cells, the middle one stretched across; below it a
// vertical box whose hidden second cell keeps its space. Middle: a frame with margins and
// spacing, docked top, left, right (centred at its own height) and bottom (centred at its own
// width) around a client. Right: a grid of three columns with five cells, and a stacked
// layout whose second of three widgets is current.
TEST_F(LayoutRenderTest, BoxFrameGridAndStackedLayoutsWithTheirCells) {
    resizeScene(460, 130);
    auto* row = frame(new BoxLayout(BoxLayout::LeftToRight), 6, 6, 150, 40);
    row->addWidget(ownedCell("A", 30, 20));
    row->addStretchedWidget(ownedCell("B", 44, 20));
    row->addWidget(ownedCell("C", 24, 16));

    auto* column = frame(new BoxLayout(BoxLayout::TopToBottom), 6, 54, 150, 70);
    column->addStretchedWidget(ownedCell("1", 60, 20));
    StaticWidget* hidden = ownedCell("hidden", 60, 20);
    column->addWidget(hidden);
    column->addWidget(ownedCell("3", 90, 22));
    hidden->hide();

    auto* docks = frame(new FrameLayout, 164, 6, 150, 118);
    docks->setMargins(4, 4, 4, 4);
    docks->setSpacing(3, 3);
    docks->addOwnedWidget(cell("Top", 40, 18), FrameLayout::Top, 0, 0, 0, 0, 0);
    docks->addOwnedWidget(cell("L", 24, 30), FrameLayout::Left, 0, 0, 0, 0, 0);
    docks->addOwnedWidget(cell("R", 22, 30), FrameLayout::Right, 0, 0, 0, 0, 12);
    docks->addOwnedWidget(cell("Bottom", 60, 18), FrameLayout::Bottom, 0, 0, 0, 0, 3);
    docks->setOwnedClientWidget(cell("Client", 10, 10), 2, 2, 2, 2, 0);

    auto* grid = frame(new GridLayout, 320, 6, 134, 60);
    grid->setColumns(3);
    grid->setMargin(4).setSpacing(3);
    for (const char* caption : {"g1", "g2", "g3", "g4", "g5"}) {
        grid->addOwnedWidget(cell(caption, 10, 10));
    }

    auto* stack = frame(new StackedLayout, 320, 72, 134, 52);
    stack->setMargins(6, 6, 6, 6);
    for (const char* caption : {"One", "Two", "Three"}) {
        stack->addOwnedWidget(cell(caption, 10, 10));
    }
    stack->setCurrentIndex(1, nullptr);
    EXPECT_EQ(stack->currentIndex(), 1);

    render("widgets-layouts");
}

}  // namespace layout_render_test
