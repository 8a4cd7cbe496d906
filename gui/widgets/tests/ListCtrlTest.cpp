/*
 * Checks a list whose rows are painted on demand by a virtual pane. The list owns the items, and
 * the pane knows their count and the current index; when that index changes, the list updates the
 * items' states and reports the selection. Tests call the pane's mouse, key and paint methods
 * directly and compare the two signal logs, the scroll position and the style's drawn records.
 * Changes made straight to the items reach the pane through syncItemCount. The last test runs a
 * pane without a list.
 */
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/ListCtrl.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace list_ctrl_test {

using namespace widgets_testing;
using lumo::gui::ListCtrl;
using lumo::gui::ListItem;
using lumo::gui::MouseButtonEvent;
using lumo::gui::VirtualListCtrlPane;
using lumo::gui::testing::RecordingCanvas;

// A list of 200 x 100 (five rows of 20 show) with scroll bars 10 thick.
class ListCtrlTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["ScrollBar/Size"] = 10;
        style->metrics["ScrollBar/ButtonSize"] = 10;
        list.reset(new ListCtrl(true, str("List"), str("Row")));
        root->addChild(list.get());
        list->resize(200, 100);
        list->OnSelectionChanged.connect(
            [this](const ListItem& item) { selections.push_back(text(item.text)); });
        list->OnItemActivated.connect(
            [this](const ListItem& item) { activations.push_back(text(item.text)); });
    }
    void TearDown() override {
        // The list goes first, while what the base class set up still stands: the reverse of the
        // order in SetUp.
        list.reset();
        WidgetsTest::TearDown();
    }

    // Appends to the items directly and syncs once, so the pane learns of the whole batch in one
    // step. On an empty list this selects row 0 and logs it, so tests that compare selections
    // clear the log afterwards.
    void fill(size_t n) {
        for (size_t i = 0; i < n; ++i) {
            list->items().push_back(ListItem(str(("item " + std::to_string(i)).c_str()), {}));
        }
        list->syncItemCount();
    }

    // The position is in the pane's own coordinates, and a row is 20 high: y 30 means row 1.
    // Button 1 selects or activates; button 2 is refused.
    static MouseButtonEvent press(double y, int button, int clicks) {
        MouseButtonEvent e({0, 0}, 0, button, clicks);
        e.position = Vec(5, y);
        return e;
    }

    // The rows the pane drew, first and count.
    std::pair<std::string, size_t> paintedRows() {
        style->drawn.clear();
        RecordingCanvas canvas;
        list->pane().paint(canvas);
        std::pair<std::string, size_t> out("", 0);
        for (const auto& d : style->drawn) {
            if (d.part == "Row") {
                if (out.second++ == 0) {
                    out.first = d.text;
                }
            }
        }
        return out;
    }

    std::unique_ptr<ListCtrl> list;
    std::vector<std::string> selections;
    std::vector<std::string> activations;
};

TEST_F(ListCtrlTest, FirstAdditionSelectsTheFirstRowAndClearSelectsNothing) {
    list->addItem(str("one"), {}).addItem(str("two"), {}).addItem(str("three"), {});
    EXPECT_EQ(selections, std::vector<std::string>{"one"});
    EXPECT_EQ(list->selectedIndex(), 0u);
    EXPECT_EQ(text(list->items()[0].state), "activated");
    EXPECT_EQ(text(list->items()[1].state), "normal");
    EXPECT_EQ(list->pane().height(), 60);
    list->clear();
    EXPECT_EQ(list->pane().currentIndex(), VirtualListCtrlPane::kNone);
    // Clearing drops the current row without a selection signal, so the log still holds only the
    // first addition.
    EXPECT_EQ(selections, std::vector<std::string>{"one"});
    EXPECT_EQ(list->pane().height(), 0);
}

TEST_F(ListCtrlTest, ClicksSelectDoubleClicksActivate) {
    fill(3);
    selections.clear();
    VirtualListCtrlPane& pane = list->pane();
    EXPECT_TRUE(pane.onMouseDown(press(30, 1, 1)));
    EXPECT_EQ(selections, std::vector<std::string>{"item 1"});
    EXPECT_EQ(viewport.focus, &pane);
    // The row is already current, so the second press activates it and logs no further selection.
    EXPECT_TRUE(pane.onMouseDown(press(30, 1, 2)));
    EXPECT_EQ(activations, std::vector<std::string>{"item 1"});
    // Below the last row, and the secondary button: nothing happens.
    EXPECT_TRUE(pane.onMouseDown(press(75, 1, 1)));
    EXPECT_TRUE(pane.onMouseDown(press(75, 1, 2)));
    EXPECT_FALSE(pane.onMouseDown(press(10, 2, 1)));
    EXPECT_EQ(selections, std::vector<std::string>{"item 1"});
    EXPECT_EQ(activations, std::vector<std::string>{"item 1"});
    EXPECT_EQ(pane.currentIndex(), 1u);
}

TEST_F(ListCtrlTest, SortKeepsTheSelectedPosition) {
    list->addItem(str("pear"), {}).addItem(str("apple"), {}).addItem(str("Fig"), {});
    list->addItem(str("app"), {});
    // Position 2 holds "Fig" before the sort and "apple" after it. The index stays, so the
    // selection is reported again for the item now there.
    list->pane().setCurrentIndex(2);
    selections.clear();
    list->sort();
    std::vector<std::string> order;
    for (const ListItem& item : list->items()) {
        order.push_back(text(item.text) + ":" + text(item.state));
    }
    // Byte order: capitals first, a prefix before the longer text.
    EXPECT_EQ(order, (std::vector<std::string>{"Fig:normal", "app:normal", "apple:activated",
                                               "pear:normal"}));
    EXPECT_EQ(selections, std::vector<std::string>{"apple"});
}

TEST_F(ListCtrlTest, NavigationKeysMoveTheCurrentRow) {
    fill(10);
    struct Case {
        size_t from;
        int key;
        size_t to;
    };
    // Each row gives the start, the key and the expected end. Keys 34 and 33 move by a page of
    // five rows (100 / 20) and stop at the ends: 7 goes to 9, not 12. A key that cannot move the
    // row is still taken, and 13 activates the row in place.
    const Case cases[] = {
        {0, 34, 5}, {7, 34, 9}, {6, 33, 1}, {2, 33, 0}, {4, 35, 9}, {4, 36, 0},
        {0, 38, 0}, {9, 40, 9}, {3, 40, 4}, {3, 38, 2}, {3, 13, 3},
    };
    VirtualListCtrlPane& pane = list->pane();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        pane.setCurrentIndex(c.from);
        EXPECT_TRUE(pane.handleNavigationKey(c.key));
        EXPECT_EQ(pane.currentIndex(), c.to);
    }
    EXPECT_EQ(activations, std::vector<std::string>{"item 3"});
    EXPECT_FALSE(pane.handleNavigationKey(65));
}

TEST_F(ListCtrlTest, SelectingARowOutOfViewScrollsItIn) {
    fill(20);
    struct Case {
        size_t row;
        double scroll;
    };
    // Each case starts from the scroll position the one before left, so the order matters. Row 10
    // ends at 220 and needs 220 - 100 = 120; row 2 starts at 40, above that view. Rows 3 and 6 fit
    // within 40 to 140, so nothing moves; row 7 ends at 160 and needs 60.
    const Case cases[] = {{10, 120}, {2, 40}, {3, 40}, {6, 40}, {7, 60}, {19, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        list->pane().setCurrentIndex(c.row);
        EXPECT_EQ(list->scrollPosition().y, c.scroll);
    }
}

TEST_F(ListCtrlTest, FocusShowsOnTheSelectedRow) {
    fill(3);
    list->onFocusIn();
    EXPECT_EQ(viewport.focus, &list->pane());
    list->pane().onFocusIn();
    EXPECT_EQ(text(list->items()[0].state), "activated.focused");
    list->pane().onFocusOut();
    EXPECT_EQ(text(list->items()[0].state), "activated");
}

TEST_F(ListCtrlTest, PaintsOnlyTheVisibleRowsOfAHundredThousand) {
    fill(100000);
    EXPECT_EQ(list->pane().height(), 2000000);
    EXPECT_EQ(paintedRows(), std::make_pair(std::string("item 0"), size_t(6)));
    list->pane().setCurrentIndex(50000);
    // Row 50000 ends at 1000020, so the view starts at 999920, the top of row 49996. Six rows are
    // drawn because the one that begins exactly at the view's lower edge counts too; at the end of
    // the list there is no such row, which leaves five.
    EXPECT_EQ(paintedRows(), std::make_pair(std::string("item 49996"), size_t(6)));
    EXPECT_TRUE(list->pane().handleNavigationKey(35));
    EXPECT_EQ(list->selectedIndex(), 99999u);
    EXPECT_EQ(paintedRows(), std::make_pair(std::string("item 99995"), size_t(5)));
}

TEST_F(ListCtrlTest, AnEmptyListIgnoresKeysClicksAndScrollRequests) {
    VirtualListCtrlPane& pane = list->pane();
    for (int key : {13, 33, 34, 35, 36, 38, 40}) {
        SCOPED_TRACE(key);
        // Navigation keys are taken even with no row to move to; the index must stay at kNone.
        EXPECT_TRUE(pane.handleNavigationKey(key));
        EXPECT_EQ(pane.currentIndex(), VirtualListCtrlPane::kNone);
    }
    EXPECT_TRUE(pane.onMouseDown(press(10, 1, 1)));
    EXPECT_TRUE(pane.onMouseDown(press(10, 1, 2)));
    EXPECT_EQ(paintedRows().second, 0u);
    LogCapture log;
    // A scroll request has no row to go to here: it logs the failed range condition once and
    // returns.
    list->ensureVisible(0);
    EXPECT_EQ(log.count("index < m_items.size()"), 1);
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(activations.empty());
}

TEST(VirtualListCtrlPane, RowsWithoutAProviderAreEmptyItems) {
    VirtualListCtrlPane pane(false, String(), String("Row", lumo::text::MrmStatic));
    std::vector<size_t> current;
    pane.OnCurrentChanged.connect([&current](size_t i) { current.push_back(i); });
    pane.setItemCount(4);
    pane.setItemCount(2);
    pane.setItemCount(0);
    // Going from 4 to 2 rows keeps row 0 current and emits nothing; going to 0 emits kNone. Later,
    // with row 2 current, a count of 1 leaves that row out of range, and the index falls back to
    // 0.
    EXPECT_EQ(current, (std::vector<size_t>{0, VirtualListCtrlPane::kNone}));
    pane.setItemCount(3);
    pane.setCurrentIndex(2);
    pane.setItemCount(1);
    EXPECT_EQ(current, (std::vector<size_t>{0, VirtualListCtrlPane::kNone, 0, 2, 0}));
}

}  // namespace list_ctrl_test
