/*
 * Checks a vertical stack of collapsible panels, and at the end the bar that draws separator
 * lines. A header's toggle starts both ways of using a panel: expanding it, which sets the stack's
 * current index, and dragging it, which computes a drop index and reorders the panels on release.
 * Height changes are animated, so tests advance the clock before reading final sizes. Tests feed
 * the headers' drag signals directly and compare the logged indices, the panel order and the
 * positions.
 */
#include <memory>
#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/MultiSnapPanel.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace multi_snap_panel_test {

using namespace widgets_testing;
using lumo::gui::BottomPanel;
using lumo::gui::DraggableSnapPanel;
using lumo::gui::MouseEvent;
using lumo::gui::MultiSnapPanel;
using lumo::gui::Pen;
using lumo::gui::testing::RecordingCanvas;
using PanelRef = lumo::util::SharedPtr<DraggableSnapPanel>;

// A client that asks for 100 x 60 whatever size it is offered, so panel heights depend on the
// stack alone.
class Content : public Widget {
public:
    Content() : Widget(false, true) { setAutoResize(true); }
    Vec preferredSizeFor(const Vec&) override { return Vec(100, 60); }
    Vec preferredSize() override { return Vec(100, 60); }
};

// A stack 100 wide and 300 high of panels whose headers are 20 high.
class MultiSnapPanelTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["Snap/ButtonSize"] = 20;
    }
    void TearDown() override {
        // The references go first, then the stack, and the clients last: the fixture owns the
        // clients, and the panels that hold them must be gone before they are deleted.
        refs.clear();
        stack.reset();
        clients.clear();
        WidgetsTest::TearDown();
    }

    // May be called repeatedly; the old stack is replaced before its clients are deleted. Signals
    // are connected after the panels are added, so the logs start with the test's own actions. The
    // logs themselves are not cleared here, which looping tests must do.
    void build(int mode, size_t panels) {
        refs.clear();
        stack.reset(new MultiSnapPanel(mode, true, String(), str("Header"), str("Snap"), String()));
        root->addChild(stack.get());
        stack->resize(100, 300);
        clients.clear();
        for (size_t i = 0; i < panels; ++i) {
            clients.emplace_back(new Content);
            refs.push_back(stack->addPanel(clients.back().get()));
        }
        stack->OnCurrentPanelChanged.connect([this](size_t i) { current.push_back(i); });
        stack->OnPanelMoved.connect([this](size_t from, size_t to) {
            moves.push_back(std::to_string(from) + ">" + std::to_string(to));
        });
        stack->OnDragFinished.connect([this] { ++dragsFinished; });
    }

    void settle() { stack->advanceAnimations(2.0); }

    // Runs a whole drag as start, move and finish on the header's signals, without the viewport.
    // The panel is picked by the order of its creation, not by its present place, and y is in the
    // header's coordinates.
    void drag(size_t panel, double y) {
        lumo::gui::ToggleButton& header = refs[panel]->headerToggle();
        MouseEvent e({2, 2}, 0);
        e.targetWidget = &header;
        header.OnMouseDragStartEvent.emit(e);
        e.position.y = y;
        header.OnMouseDragEvent.emit(e);
        header.OnMouseDragFinishEvent.emit(e);
    }

    std::unique_ptr<MultiSnapPanel> stack;
    std::vector<std::unique_ptr<Content>> clients;
    std::vector<PanelRef> refs;
    std::vector<size_t> current;
    std::vector<std::string> moves;
    int dragsFinished = 0;
};

TEST_F(MultiSnapPanelTest, NewPanelsStartCollapsedAndStackFromTheTop) {
    build(0, 3);
    ASSERT_EQ(stack->panelCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(stack->panelAt(i)->isCollapsed());
        EXPECT_EQ(stack->panelAt(i)->rectInParent().mins.y, 20.0 * static_cast<double>(i));
        EXPECT_EQ(stack->panelAt(i)->height(), 20);
    }
    EXPECT_TRUE(stack->panelAt(3).isNull());
    EXPECT_EQ(stack->currentIndex(), MultiSnapPanel::kNone);
}

TEST_F(MultiSnapPanelTest, AccordionModesKeepOnePanelExpanded) {
    struct Case {
        int mode;
        std::vector<bool> collapsedAfter;
    };
    // Panel 1 is expanded, then panel 0. Mode 0 leaves both open; mode 1 closes panel 1 when panel
    // 0 opens.
    const Case cases[] = {{0, {false, false, true}}, {1, {false, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        current.clear();
        build(c.mode, 3);
        stack->expandPanel(1);
        stack->expandPanel(0);
        settle();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(stack->panelAt(i)->isCollapsed(), c.collapsedAfter[i]) << i;
        }
        EXPECT_EQ(current, (std::vector<size_t>{1, 0}));
        stack->panelAt(0)->collapse();
        EXPECT_EQ(stack->currentIndex(), 0u);  // a collapse never moves the current panel
        // Out of range means the first panel.
        stack->expandPanel(7);
        EXPECT_FALSE(stack->panelAt(0)->isCollapsed());
    }
}

TEST_F(MultiSnapPanelTest, FillModeGivesTheExpandedPanelTheHeightLeft) {
    build(2, 3);
    stack->expandPanel(1);
    EXPECT_TRUE(stack->panelAt(1)->isAnimating());
    stack->advanceAnimations(0.3);
    settle();
    // 300 less the two collapsed headers of 20 is 260, the panel's own header included; the
    // client's wish for 60 has no say in this mode.
    EXPECT_EQ(stack->panelAt(1)->height(), 260);
    EXPECT_EQ(stack->panelAt(0)->height(), 20);
    EXPECT_EQ(stack->panelAt(2)->height(), 20);
}

TEST_F(MultiSnapPanelTest, HeaderDragsMoveThePanelToTheDropPosition) {
    struct Case {
        double y;             // in the dragged header's coordinates; centres lie at 10, 30 and 50
        size_t dropAtFinish;  // the drop index, less one when the panel moved down
        std::vector<size_t> order;
        std::vector<std::string> moves;
    };
    // Panel 0 starts at the top, so header y equals stack y. 25 lies between the centres 10 and
    // 30: the drop index is 1, just behind the panel itself, so nothing moves. 35 passes two
    // centres; 2 less the panel's own place gives 1. 100 passes all three and gives 2.
    const Case cases[] = {
        {5, 0, {0, 1, 2}, {}},
        {25, 1, {0, 1, 2}, {}},
        {35, 1, {1, 0, 2}, {"0>1"}},
        {100, 2, {1, 2, 0}, {"0>2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        moves.clear();
        dragsFinished = 0;
        build(0, 3);
        // 99 is no valid index, so it shows if the signal never comes. The drop index has to be
        // read inside the handler, as it is back at 0 once the drag is over.
        size_t dropSeen = 99;
        stack->OnDragFinished.connect([this, &dropSeen] { dropSeen = stack->dropIndex(); });
        drag(0, c.y);
        EXPECT_EQ(dragsFinished, 1);
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(dropSeen, c.dropAtFinish);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(stack->panelAt(i).get(), refs[c.order[i]].get()) << i;
            EXPECT_EQ(stack->panelAt(i)->rectInParent().mins.y, 20.0 * static_cast<double>(i));
        }
        EXPECT_EQ(stack->dropIndex(), 0u);
        EXPECT_FALSE(stack->isDraggingPanel());
        // The expand bindings follow the new order.
        current.clear();
        stack->panelAt(2)->expand();
        // Panel 2 must report its present position, whichever panel the drag left there.
        EXPECT_EQ(current, std::vector<size_t>{2});
    }
}

TEST_F(MultiSnapPanelTest, DropLineIsPaintedWhileADragRuns) {
    build(0, 3);
    lumo::gui::ToggleButton& header = refs[0]->headerToggle();
    MouseEvent e({2, 2}, 0);
    e.targetWidget = &header;
    header.OnMouseDragStartEvent.emit(e);
    e.position.y = 100;
    header.OnMouseDragEvent.emit(e);
    ASSERT_TRUE(stack->isDraggingPanel());
    RecordingCanvas canvas;
    stack->paintOverlay(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "drawLine");
    EXPECT_EQ(canvas.calls[0].points[0], Vec(0, 59));  // one above the last panel's bottom
    EXPECT_EQ(canvas.calls[0].points[1], Vec(100, 59));
    header.OnMouseDragFinishEvent.emit(e);
    RecordingCanvas after;
    stack->paintOverlay(after);
    EXPECT_TRUE(after.calls.empty());
}

TEST_F(MultiSnapPanelTest, ButtonsEndDraggingAndRemovedPanelsRenumber) {
    build(0, 3);
    PanelRef middle = refs[1];
    stack->removeChild(middle.get());
    EXPECT_EQ(stack->panelCount(), 2u);
    EXPECT_EQ(stack->panelAt(1).get(), refs[2].get());
    stack->panelAt(1)->expand();
    // The panel added third reports 1 after the removal, so its index is not fixed when it is
    // added.
    EXPECT_EQ(current, std::vector<size_t>{1});

    auto button = stack->addButton(str("More"));
    EXPECT_EQ(button->stylePart(), str("HeaderToggleButton"));
    // With a button in the stack, the same gesture that moved a panel to the end before has no
    // effect, and no finish is signalled either.
    drag(0, 100);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(dragsFinished, 0);
    stack->removeChild(button.get());
    // The test holds the last reference, so the stack kept none after the removal.
    EXPECT_TRUE(button.unique());
}

TEST(BottomPanel, StacksItsSeparatorLinesFromTheTop) {
    BottomPanel panel;
    panel.resize(80, 30);
    panel.setLines({Pen{lumo::gui::CanvasColor(1, 0, 0, 1), 1.0, 0, 0},
                    Pen{lumo::gui::CanvasColor(0, 1, 0, 1), 2.0, 0, 0}});
    RecordingCanvas canvas;
    panel.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 2u);
    // A line is drawn along its middle: the first, 1 thick, at 0.5; the second, 2 thick, below it
    // at 1 + 2 / 2 = 2.
    EXPECT_EQ(canvas.calls[0].points[0], Vec(0, 0.5));
    EXPECT_EQ(canvas.calls[1].points[0], Vec(0, 2));
    EXPECT_EQ(canvas.calls[1].points[1], Vec(80, 2));
    EXPECT_EQ(panel.margin(lumo::gui::FrameLayout::Left), 15);
    EXPECT_EQ(panel.margin(lumo::gui::FrameLayout::Top), 5);
}

}  // namespace multi_snap_panel_test
