/*
 * Checks that a GridLayout divides its area into equal cells, and that a StackedLayout shows one
 * child at a time over its content area. Cell records the bounds it is asked about, which shows
 * how the grid passes the available space down to its children. For the stack, the fixture's
 * viewport records swaps, so the tests can tell an animated change from a plain one. Both layouts
 * delete owned children unless these are removed first, which a shared death counter verifies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/widgets/GridLayout.h"
#include "gui/widgets/StackedLayout.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace grid_stacked_test {

using lumo::gui::GridLayout;
using lumo::gui::StackedLayout;
using namespace widgets_testing;

class Cell : public Widget {
public:
    explicit Cell(Vec pref = Vec(10, 10), int* deaths = nullptr)
        : Widget(false, true), preferred(pref), _deaths(deaths) {}
    ~Cell() override {
        if (_deaths) {
            ++*_deaths;
        }
    }
    // Always gives the same answer but keeps the bounds, so a test can check what the parent
    // asked.
    Vec preferredSizeFor(const Vec& bounds) override {
        asked.push_back(bounds);
        return preferred;
    }
    Vec preferred;
    std::vector<Vec> asked;

private:
    // Borrowed and possibly null; it has to outlive the cell.
    int* _deaths;
};

struct GridCase {
    const char* name;
    size_t children;
    size_t columns;
    Vec size;
    double margin;
    double spacing;
    std::vector<Vec> positions;
    Vec cellSize;
};

TEST(GridLayout, PlacesChildrenInEqualRoundedCells) {
    const GridCase cases[] = {
        {"seven in three columns",
         7,
         3,
         {100, 100},
         0,
         0,
         {{0, 0}, {33, 0}, {66, 0}, {0, 33}, {33, 33}, {66, 33}, {0, 66}},
         {33, 33}},
        {"margins and spacing",
         4,
         2,
         {105, 55},
         5,
         5,
         {{5, 5}, {55, 5}, {5, 30}, {55, 30}},
         {45, 20}},
        {"one column", 2, 1, {11, 21}, 0, 1, {{0, 0}, {0, 11}}, {11, 10}},
    };
    for (const GridCase& c : cases) {
        GridLayout grid;
        grid.resize(c.size);
        grid.setColumns(c.columns);
        // With margin and spacing 5 in a 105 x 55 grid of 2 x 2, a cell is (105 - 10 - 5) / 2 = 45
        // by (55 - 10 - 5) / 2 = 20, and the second column starts at 5 + 45 + 5 = 55. Seven
        // children in three columns need three rows, and 100 / 3 is cut to 33.
        grid.setMargin(c.margin).setSpacing(c.spacing);
        std::vector<std::unique_ptr<Cell>> cells;
        for (size_t i = 0; i < c.children; ++i) {
            cells.emplace_back(new Cell);
            grid.addChild(cells.back().get());
        }
        cells[0]->hide();  // hidden children keep their cells
        for (size_t i = 0; i < c.children; ++i) {
            EXPECT_EQ(cells[i]->position(), c.positions[i]) << c.name << " " << i;
            EXPECT_EQ(cells[i]->size(), c.cellSize) << c.name << " " << i;
        }
        cells.clear();
    }
}

TEST(GridLayout, PreferredSizeAsksTheChildrenForTheirCell) {
    GridLayout grid;
    // The order here is left, top, right, bottom, unlike in FrameLayout: the margins add 1 + 3 = 4
    // across and 2 + 4 = 6 down.
    grid.setMargins(1, 2, 3, 4);
    EXPECT_EQ(grid.preferredSize(), Vec(4, 6));
    Cell a(Vec(10, 20));
    grid.addChild(&a);
    // Adding the child may already have asked for its size, so the record starts afresh.
    a.asked.clear();
    EXPECT_EQ(grid.preferredSize(), Vec(14, 26));
    ASSERT_FALSE(a.asked.empty());
    // Without bounds the child is asked about (0, 0), not about a negative size left after the
    // margins.
    EXPECT_EQ(a.asked.back(), Vec(0, 0));
    Cell b(Vec(30, 5));
    grid.setColumns(2);
    grid.setSpacing(Vec(6, 7));
    grid.addChild(&b);
    // Both columns get the width of the widest child, 30, and the single row the height of the
    // tallest, 20.
    EXPECT_EQ(grid.preferredSizeFor(Vec(100, 50)), Vec(4 + 6 + 2 * 30, 6 + 20));
    // Each child is asked about its own cell: 100 less margins 4 and spacing 6, halved, is 45, and
    // 50 less 6 is 44.
    EXPECT_EQ(b.asked.back(), Vec((100 - 10) / 2.0, 50 - 6));
}

TEST(GridLayout, ZeroColumnsAreRefusedAndOwnedChildrenDeletedUnlessRemoved) {
    int deaths = 0;
    Cell* kept = new Cell(Vec(1, 1), &deaths);
    Cell* removed = new Cell(Vec(1, 1), &deaths);
    {
        GridLayout grid;
        LogCapture log;
        grid.setColumns(0);
        EXPECT_EQ(log.count("cols > 0"), 1);
        // The refused zero leaves the previous count of one column in force.
        EXPECT_EQ(grid.columns(), 1u);
        grid.addOwnedWidget(kept);
        grid.addOwnedWidget(removed);
        grid.addOwnedWidget(kept);  // reported; still owned once
        grid.removeChild(removed);
    }
    // Only kept has died, and once, although it was added twice.
    EXPECT_EQ(deaths, 1);
    delete removed;
}

class StackedLayoutTest : public WidgetsTest {};

TEST_F(StackedLayoutTest, ShowsOneChildOverTheContentArea) {
    StackedLayout stack;
    root->addChild(&stack);
    stack.resize(100, 80);
    stack.setMargins(1, 2, 3, 4);
    EXPECT_EQ(stack.currentIndex(), -1);
    Cell a, b, c;
    for (Cell* w : {&a, &b, &c}) {
        stack.addChild(w);
        // Adding a child hides it at once; it appears only when made current.
        EXPECT_FALSE(w->targetState().visible);
    }
    stack.setCurrentIndex(0, nullptr);  // no viewport switch without an old widget
    EXPECT_TRUE(a.targetState().visible);
    EXPECT_EQ(a.position(), Vec(1, 3));
    // 100 less 1 + 2 and 80 less 3 + 4, so the margins here are in the order left, right, top,
    // bottom.
    EXPECT_EQ(a.size(), Vec(97, 73));
    EXPECT_TRUE(viewport.swaps.empty());

    // The animation is handed over to the stack, and the test doesn't delete it. The index is
    // clamped to the last child, and since a is current there is an old widget to swap from.
    stack.setCurrentIndex(5, new lumo::gui::LinearFadeAnimation(0.2));  // past the end: the last
    EXPECT_EQ(stack.currentWidget(), &c);
    EXPECT_EQ(stack.currentIndex(), 2);
    ASSERT_EQ(viewport.swaps.size(), 1u);
    EXPECT_EQ(viewport.swaps[0],
              std::make_pair(static_cast<Widget*>(&a), static_cast<Widget*>(&c)));
    EXPECT_FALSE(a.targetState().visible);
    EXPECT_TRUE(c.targetState().visible);

    // The current one again: nothing happens (the animation is dropped).
    stack.setCurrentWidget(&c, new lumo::gui::LinearFadeAnimation(0.2));
    EXPECT_EQ(viewport.swaps.size(), 1u);

    // Removing the current child leaves nothing current; no neighbour takes its place.
    stack.removeChild(&c);
    EXPECT_EQ(stack.currentWidget(), nullptr);
    EXPECT_EQ(stack.currentIndex(), -1);
    EXPECT_FALSE(b.targetState().visible);
    // With nothing current the preferred size is zero, without even the margins, although two
    // children remain.
    EXPECT_EQ(stack.preferredSize(), Vec(0, 0));
}

TEST_F(StackedLayoutTest, NullAndForeignWidgetsAndOwnership) {
    int deaths = 0;
    auto* owned = new Cell(Vec(10, 10), &deaths);
    auto* left = new Cell(Vec(10, 10), &deaths);
    Cell foreign;
    {
        StackedLayout stack;
        LogCapture log;
        // An empty stack has no last child to fall back on, so the index leads to a null widget,
        // which is reported because an animation was passed.
        stack.setCurrentIndex(0, new lumo::gui::LinearFadeAnimation(0.1));
        EXPECT_EQ(log.count("\"w\""), 1);
        stack.addOwnedWidget(owned);
        stack.addOwnedWidget(left);
        stack.setCurrentWidget(owned, nullptr);
        EXPECT_TRUE(owned->targetState().visible);
        stack.setCurrentWidget(nullptr, nullptr);  // hides the current one
        EXPECT_FALSE(owned->targetState().visible);
        // A widget that isn't a child of the stack is refused and reported.
        stack.setCurrentWidget(&foreign, nullptr);
        EXPECT_EQ(log.count("w->parent() == this"), 1);
        stack.setCurrentWidget(owned, nullptr);
        stack.removeChild(left);
    }
    // Only the widget still owned at the end is deleted; the removed one is left to the test.
    EXPECT_EQ(deaths, 1);
    delete left;
}

}  // namespace grid_stacked_test
