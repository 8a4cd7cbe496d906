/*
 * Checks the grid layout of the list view, its selection signals and its keyboard handling. The
 * tests fill a list with entries that count how often they are selected and deselected, then read
 * back widget positions, signal records and the selected index. Layout figures follow from a fixed
 * entry size of 20 x 10 plus spacing, so a column usually takes 25 units and a row 15.
 */
#include "plugin/common/gui/ListView.h"

#include <memory>
#include <string>
#include <vector>

#include "plugin/common/gui/tests/GuiTestKit.h"

namespace list_view_test {

using namespace gui_test_kit;
using Vec = gui::Widget::Vec;

// An entry that records its looks.
class Entry : public pc::ListViewItem {
public:
    // The widget is a member of the entry, so it lives exactly as long as the entry does.
    gui::Widget* widget() override { return &view; }
    void select() override {
        ++selects;
        ListViewItem::select();
    }
    void deselect() override { ++deselects; }
    gui::Widget view{false, true};
    int selects = 0;
    int deselects = 0;
};

class ListViewTest : public PanelTest {
protected:
    // A list `width` wide with `count` entries of 20 x 10 and 5 units of spacing.
    void fill(pc::ListView& list, double width, int count) {
        // Automatic resizing is turned off first, so that the list keeps the width from which the
        // columns are worked out.
        list.setAutoResize(false);
        list.setSpacing(Vec(5, 5));
        list.resize(Vec(width, 100));
        for (int i = 0; i < count; ++i) {
            auto* e = new Entry;
            entries.push_back(e);
            // addItem() returns the index of the new entry. Counting from 0 here means that fill()
            // expects an empty list.
            EXPECT_EQ(list.addItem(pc::ListView::ItemRef(e)), i);
        }
    }
    // Plain pointers beside the references the list holds. They are good only while something
    // still holds the entries, so tests that build a list per case clear this vector first.
    std::vector<Entry*> entries;
};

TEST_F(ListViewTest, EntriesFlowInRowsAndTheAlignmentShiftsThem) {
    struct Case {
        const char* name;
        double width;
        unsigned flags;
        int count;
        std::vector<Vec> at;
    };
    // Five columns of 20 with spacing 5 fit into 120.
    const std::vector<Case> cases = {
        {"wraps after the columns that fit", 70, 0, 4, {{0, 0}, {25, 0}, {50, 0}, {0, 15}}},
        {"width 0 gives one column", 0, 0, 3, {{0, 0}, {0, 15}, {0, 30}}},
        {"flag 2 pushes the row to the right", 120, 2, 3, {{50, 0}, {75, 0}, {100, 0}}},
        {"flags 3 centre the five-column grid", 130, 3, 3, {{5, 0}, {30, 0}, {55, 0}}},
        {"vertical centring of the rows that fit", 20, 12, 1, {{0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entries.clear();
        pc::ListView list(false, true, int(c.flags), 20, 10);
        // The vertical case needs a height of its own, 38 instead of the 100 set by fill(), and
        // keeps the list's initial spacing.
        if (c.flags & 8) {
            list.setAutoResize(false);
            list.resize(Vec(c.width, 38));
            auto* e = new Entry;
            entries.push_back(e);
            list.addItem(pc::ListView::ItemRef(e));
        } else {
            fill(list, c.width, c.count);
        }
        ASSERT_EQ(entries.size(), c.at.size());
        for (size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_EQ(entries[i]->view.position(), c.at[i]) << i;
            EXPECT_EQ(entries[i]->view.size(), Vec(20, 10));
        }
    }
}

TEST_F(ListViewTest, ThePreferredHeightHoldsEveryRowAndPositionsAreWhole) {
    pc::ListView list(false, true, 0, 20, 10);
    // In order these are left, right, top and bottom, as the sums below show: 2 + 3 = 5 comes off
    // the width and 4 + 6 = 10 is added to the height.
    list.setMargins(2, 3, 4, 6);
    list.setSpacing(Vec(5, 5));
    // The same formula as for a filled list, with zero rows: 0 * 15 - 5 + 10 = 5.
    EXPECT_EQ(list.preferredSizeForWidth(70).y, 4 + 6 - 5) << "an empty list";
    list.setAutoResize(false);
    list.resize(Vec(75, 100));
    for (int i = 0; i < 5; ++i) {
        auto* e = new Entry;
        entries.push_back(e);
        list.addItem(pc::ListView::ItemRef(e));
    }
    // (75 + 5 - 5) / 25 = 3 columns, 2 rows.
    EXPECT_EQ(list.preferredSizeForWidth(75), Vec(75, 2 * 15 - 5 + 10));
    // Only 15 units remain between the margins, less than one entry, but the column count does not
    // drop below one, so five entries make five rows.
    EXPECT_EQ(list.preferredSizeForWidth(20).y, 5 * 15 - 5 + 10) << "too narrow: one column";
    // Changing the spacing moves the existing entries at once. Fractional spacing is used to show
    // that positions are still whole numbers.
    list.setSpacing(Vec(2.4, 2.6));
    for (Entry* e : entries) {
        const Vec p = e->view.position();
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, std::floor(p.y));
    }
    EXPECT_EQ(entries[1]->view.position(), Vec(2 + 22, 4)) << "22.4 rounds down";
    // The list shares the entries: one held elsewhere outlives the clear, detached.
    const pc::ListView::ItemRef kept = list.itemAt(0);
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(kept->widget()->parent(), nullptr);
    EXPECT_EQ(kept->listView(), nullptr);
}

TEST_F(ListViewTest, SelectionSignalsAndDeselection) {
    pc::ListView list(false, true, 0, 20, 10);
    fill(list, 70, 4);
    std::vector<int> changes;
    list.selectionChanged.connect([&changes](int i) { changes.push_back(i); });
    int picked = 0;
    list.itemSelected.connect([&picked, &list](pc::ListView::ItemRef item) {
        // The list has already updated its selection when the signal arrives, so a handler may ask
        // it for the selected item.
        EXPECT_EQ(item, list.selectedItem());
        ++picked;
    });
    list.selectIndex(1);
    list.selectIndex(1);
    list.selectIndex(2);
    // Selecting index 1 again reports it again, but entry 1 is deselected only once, when the
    // selection moves on to 2.
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(picked, 3);
    EXPECT_EQ(entries[1]->deselects, 1);
    EXPECT_TRUE(entries[2]->isSelected());
    list.selectIndex(4);
    EXPECT_EQ(list.selectedIndex(), 2) << "one past the end does nothing";
    list.selectIndex(-1);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(entries[2]->deselects, 1);
    EXPECT_EQ(changes.size(), 3u) << "deselecting sends nothing";
    list.selectIndex(3);
    // This reference keeps the entry alive past clear(), so that its deselect count can still be
    // read through the plain pointer.
    const pc::ListView::ItemRef kept = list.itemAt(3);
    list.clear();
    EXPECT_EQ(entries[3]->deselects, 1) << "clear drops the selected look";
    EXPECT_EQ(list.selectedIndex(), -1);
}

TEST_F(ListViewTest, ArrowKeysMoveTheSelectionInTheGrid) {
    struct Step {
        int key;
        int selected;
        // What onKeyDown() returns: false leaves the key to the parents.
        bool handled;
    };
    struct Case {
        const char* name;
        double width;
        std::vector<Step> steps;
    };
    // Width 70: three columns, five entries.
    const std::vector<Case> cases = {
        {"down from nothing takes the last of the first row",
         70,
         {{gui::KcDown, 2, true}, {gui::KcDown, 2, true}, {gui::KcLeft, 1, true}}},
        {"right from nothing takes the first",
         70,
         {{gui::KcRight, 0, true}, {gui::KcDown, 3, true}, {gui::KcUp, 0, true}}},
        {"left and up from nothing do nothing",
         70,
         {{gui::KcLeft, -1, true}, {gui::KcUp, -1, true}}},
        {"past the ends",
         70,
         {{gui::KcRight, 0, true}, {gui::KcLeft, 0, true}, {gui::KcUp, 0, true}}},
        {"one column leaves left and right to the parents",
         20,
         {{gui::KcRight, -1, false}, {gui::KcDown, 0, true}, {gui::KcLeft, 0, false}}},
        {"other keys", 70, {{gui::KcSpace, -1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entries.clear();
        pc::ListView list(false, true, 0, 20, 10);
        fill(list, c.width, 5);
        for (const Step& s : c.steps) {
            EXPECT_EQ(list.onKeyDown(gui::KeyEvent(s.key, 0, false)), s.handled) << s.key;
            EXPECT_EQ(list.selectedIndex(), s.selected) << s.key;
        }
    }
}

TEST_F(ListViewTest, TabIsHandledAndStillReachesTheKeyboardLayer) {
    pc::ListView list(false, true, 0, 20, 10);
    root()->addChild(&list);
    int seen = 0;
    viewport->OnKeyDown.connect([&seen](gui::KeyEvent e) { seen += e.keyCode == gui::KcTab; });
    // The key goes straight to the list's handler, so the one event the viewport reports was
    // passed on by the list itself, in spite of the true result.
    EXPECT_TRUE(list.onKeyDown(gui::KeyEvent(gui::KcTab, 0, false)));
    EXPECT_EQ(seen, 1);
    // The list is a local variable and has to leave the widget tree before it is destroyed.
    root()->removeChild(&list);
}

}  // namespace list_view_test
