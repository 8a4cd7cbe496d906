/*
 * Checks how a viewport turns raw mouse, key, focus and drop input into calls on its widgets.
 * Events go in through the dispatch methods; Probe widgets write what reaches them into one shared
 * log, in their own coordinates, and the tests compare that log line by line. The fixture's probes
 * refuse events at first, so an event climbs from the hit or focused widget to its ancestors and
 * shows up once for each probe on the way. State such as hover, grab, focus and tool tip is read
 * from the viewport. Since the log accumulates, tests empty it between steps.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/testing/HeadlessViewport.h"
#include "gui/testing/TestApplication.h"

namespace viewport_input_test {

using lumo::gui::DragEvent;
using lumo::gui::GuiTransform;
using lumo::gui::KeyEvent;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::Widget;
using lumo::gui::testing::HeadlessViewport;
using Vec = Widget::Vec;
using Log = std::vector<std::string>;

std::string at(const Vec& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Logs every input notification with its positions in its own coordinates.
class Probe : public Widget {
public:
    Probe(const char* name, Log* log, bool focusable = true)
        : Widget(focusable, true), name(name), _log(log) {}

    bool onMouseMove(const MouseEvent& e) override { return note("move " + at(e.position)); }
    void onMouseEnter(const MouseEvent&) override { note("enter"); }
    void onMouseLeave() override { note("leave"); }
    void onHoverEnter() override { note("hoverEnter"); }
    void onHoverLeave() override { note("hoverLeave"); }
    bool onMouseDown(const MouseButtonEvent& e) override {
        // The base class still gets the press, but its answer is dropped: the handles flag alone
        // decides whether the press bubbles on.
        Widget::onMouseDown(e);
        return note("down" + std::to_string(e.button) + " " + at(e.position));
    }
    bool onMouseUp(const MouseButtonEvent& e) override {
        return note("up" + std::to_string(e.button) + " " + at(e.position));
    }
    bool onDragStart(const MouseEvent& e) override {
        return note("dragStart " + at(e.position) + " " + at(e.pressPosition));
    }
    bool onDrag(const MouseEvent& e) override {
        return note("drag " + at(e.position) + " " + at(e.pressPosition));
    }
    bool onDragEnd(const MouseEvent& e) override { return note("dragEnd " + at(e.position)); }
    bool onKeyDown(const KeyEvent& e) override {
        // The note comes first so that the key is logged even when it is refused. Taking a key
        // needs both flags, handles and handlesKeys.
        return note("key " + std::to_string(e.keyCode)) && handlesKeys;
    }
    bool onChar(unsigned c) override { return note("char " + std::to_string(c)); }
    void onFocusIn() override { note("focusIn"); }
    void onFocusOut() override { note("focusOut"); }
    void onSubtreeFocusIn() override { note("within"); }
    void onSubtreeFocusOut() override { note("leftWithin"); }
    int onDropEnter(const DragEvent& e) override {
        note("dropEnter " + at(e.position));
        return lumo::gui::DoCopy;
    }
    int onDropMove(const DragEvent& e) override {
        note("dropMove " + at(e.position));
        // Differs from the answer given on entering, so a test can tell which of the two handlers
        // the viewport's result came from.
        return lumo::gui::DoMove;
    }
    void onDropLeave() override { note("dropLeave"); }
    int onDrop(const DragEvent& e) override {
        note("drop " + at(e.position));
        return lumo::gui::DoCopy;
    }

    std::string name;
    bool handles = true;
    bool handlesKeys = false;

private:
    // Returns the handles flag, which the bool handlers pass on as their answer; the void ones
    // ignore it.
    bool note(const std::string& what) {
        _log->push_back(name + " " + what);
        return handles;
    }
    Log* _log;
};

class ViewportInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        viewport = std::make_unique<HeadlessViewport>();
        viewport->resize(HeadlessViewport::Size(400, 300));
        // The root stretches its children: the probes lie in one plain content widget.
        content = std::make_unique<Widget>(false, false);
        viewport->rootWidget()->addChild(content.get());
        // panel (10,10)-(210,110) holds a (5,5)-(55,35) and b (100,5)-(150,35); c lies apart.
        panel = add(content.get(), "panel", 10, 10, 200, 100);
        a = add(panel, "a", 5, 5, 50, 30);
        b = add(panel, "b", 100, 5, 50, 30);
        c = add(content.get(), "c", 10, 200, 50, 30);
        // From here on the four probes let events through. Probes that a test adds later keep the
        // default and stop them.
        for (Probe* p : {panel, a, b, c}) {
            p->handles = false;
        }
    }
    void TearDown() override {
        // The viewport goes first, while the widgets it may still refer to exist. The probes
        // follow, then the content widget, and the application last.
        viewport.reset();
        for (Probe* p : owned) {
            delete p;
        }
        content.reset();
        lumo::gui::releaseApplication();
    }

    // Position and size are in the parent's coordinates: a at (5, 5) in the panel at (10, 10)
    // covers (15, 15) to (65, 45) of the view.
    Probe* add(Widget* parent, const char* name, double x, double y, double w, double h,
               bool focusable = true) {
        auto* p = new Probe(name, &log, focusable);
        // Inserting at the front puts later probes before earlier ones. A child is added after its
        // parent, so TearDown deletes children first.
        owned.insert(owned.begin(), p);
        parent->addChild(p);
        p->setGeometry(x, y, w, h);
        return p;
    }
    void move(double x, double y) { viewport->dispatchMouseMove(MouseEvent({int(x), int(y)}, 0)); }
    void press(double x, double y, int button = lumo::gui::MbLeft) {
        viewport->dispatchMouseDown(MouseButtonEvent({int(x), int(y)}, 0, button, 1));
    }
    void release(double x, double y, int button = lumo::gui::MbLeft) {
        viewport->dispatchMouseUp(MouseButtonEvent({int(x), int(y)}, 0, button, 1));
    }
    bool key(int code, unsigned mods = 0) {
        return viewport->dispatchKeyDown(KeyEvent(code, mods, false));
    }
    // Swapping empties the log, so the next call returns just what happened since this one.
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    // The lines of what was logged that name one of the words.
    Log takeOnly(std::initializer_list<const char*> words) {
        Log out;
        for (const std::string& line : take()) {
            for (const char* w : words) {
                if (line.find(std::string(" ") + w) != std::string::npos) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }

    Log log;
    std::vector<Probe*> owned;
    std::unique_ptr<HeadlessViewport> viewport;
    std::unique_ptr<Widget> content;
    Probe* panel = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
};

TEST_F(ViewportInputTest, HitTestTakesTheDeepestTopmostWidgetAndFallsBackToTheRoot) {
    EXPECT_EQ(viewport->widgetAt(true, Vec(20, 20)), a);
    EXPECT_EQ(viewport->widgetAt(true, Vec(100, 20)), panel);
    // The content widget fills the root, yet the answer here is the root itself.
    EXPECT_EQ(viewport->widgetAt(true, Vec(399, 299)), viewport->rootWidget());
    // The right and bottom edges are outside.
    EXPECT_EQ(viewport->widgetAt(true, Vec(65, 20)), panel);
    // A later sibling over an earlier one wins.
    Probe* over = add(panel, "over", 0, 0, 60, 40);
    EXPECT_EQ(viewport->widgetAt(true, Vec(20, 20)), over);
    over->hide();
    EXPECT_EQ(viewport->widgetAt(true, Vec(20, 20)), a);
}

TEST_F(ViewportInputTest, UnhandledPressesBubbleInEachParentsCoordinatesAndAreAnnounced) {
    std::vector<Widget*> announced;
    viewport->OnMouseDown.connect(
        [&](const MouseEvent& e) { announced.push_back(e.targetWidget); });
    press(20, 25);
    // The same point is told to each widget in its own terms: (20, 25) is (5, 10) from the corner
    // of a at (15, 15) and (10, 15) from that of the panel at (10, 10).
    EXPECT_EQ(takeOnly({"down", "up"}), (Log{"a down1 5,10", "panel down1 10,15"}));
    // Two widgets saw the press, but it is announced once, with the innermost one as the target.
    EXPECT_EQ(announced, (std::vector<Widget*>{a}));
    release(20, 25);
    a->handles = true;
    press(20, 25);
    release(20, 25);
    // The first two lines belong to the first release, which came after the last take. Once a
    // accepts events, the panel no longer sees them.
    EXPECT_EQ(takeOnly({"down", "up"}),
              (Log{"a up1 5,10", "panel up1 10,15", "a down1 5,10", "a up1 5,10"}));
}

TEST_F(ViewportInputTest, ThePressedWidgetKeepsEveryMouseEventAndTheHoverUntilRelease) {
    move(20, 25);
    press(20, 25);
    take();
    move(300, 250);
    EXPECT_EQ(viewport->mouseOverWidget(), a);
    release(300, 250);
    // The drag start is reported at the press point, not where the mouse has got to, and the press
    // position stays fixed throughout. The point (300, 250) is (285, 235) for a, far outside its
    // bounds. On release the drag ends first, then the hover is given up, and the button-up comes
    // last, still to the pressed widget.
    EXPECT_EQ(take(),
              (Log{"a dragStart 5,10 5,10", "panel dragStart 10,15 10,15", "a drag 285,235 5,10",
                   "panel drag 290,240 10,15", "a drag 285,235 5,10", "panel drag 290,240 10,15",
                   "a dragEnd 285,235", "panel dragEnd 290,240", "a leave", "a hoverLeave",
                   "panel hoverLeave", "a up1 285,235", "panel up1 290,240"}));
    EXPECT_EQ(viewport->mouseOverWidget(), viewport->rootWidget());
    EXPECT_FALSE(viewport->isDragging());
}

TEST_F(ViewportInputTest, TheDragStartsAtTheThresholdMeasuredOnTheLargerAxis) {
    struct Case {
        double threshold;
        double dx;
        double dy;
        bool drags;
    };
    // A move of (3, 3) stays below a threshold of 4 since the larger axis counts 3, although the
    // straight distance is about 4.2. Reaching the threshold exactly is enough, and the sign of
    // the movement does not matter.
    const Case cases[] = {
        {1.0, 1, 0, true}, {1.0, 0, 0, false}, {4.0, 3, 3, false},
        {4.0, 0, 4, true}, {0.2, 1, 0, true},  {4.0, -4, 0, true},
    };
    for (const Case& k : cases) {
        viewport->setDragThreshold(k.threshold);
        press(20, 20);
        move(20 + k.dx, 20 + k.dy);
        EXPECT_EQ(viewport->isDragging(), k.drags) << k.threshold << " " << k.dx << "," << k.dy;
        release(20 + k.dx, 20 + k.dy);
        EXPECT_FALSE(viewport->isDragging());
        // The grab ends with the release whether or not the press had grown into a drag.
        EXPECT_EQ(viewport->grabWidget(), nullptr);
    }
    // The last case leaves its threshold behind, as releasing the button does not reset it.
    EXPECT_DOUBLE_EQ(viewport->dragThreshold(), 4.0);
}

TEST_F(ViewportInputTest, WhileDraggingOtherWidgetsGetNoHoverAndTheToolTipStays) {
    b->setToolTip(Widget::String("bee"));
    c->setToolTip(Widget::String("sea"));
    move(110, 20);
    press(110, 20);
    // This point lies in c, which would take over the hover and show its own tip if no button were
    // held.
    move(20, 210);
    EXPECT_EQ(viewport->mouseOverWidget(), b);
    // The press hid the tool tip; the drag shows none.
    EXPECT_EQ(viewport->toolTips, (std::vector<std::string>{"bee", "<hidden>", "<hidden>"}));
    for (const std::string& line : take()) {
        // A search for the last occurrence that may start no later than 0 is a test for the
        // beginning of the line.
        EXPECT_EQ(line.rfind("c ", 0), std::string::npos) << line;
    }
}

TEST_F(ViewportInputTest, ASecondButtonGoesToTheFirstPressAndOnlyItsReleaseEndsTheGrab) {
    press(20, 20, lumo::gui::MbLeft);
    // The right button goes down over b while the left one still holds a.
    press(110, 20, lumo::gui::MbRight);
    release(110, 20, lumo::gui::MbRight);
    EXPECT_EQ(viewport->grabWidget(), a);
    EXPECT_EQ(viewport->pressButton(), lumo::gui::MbLeft);
    release(110, 20, lumo::gui::MbLeft);
    EXPECT_EQ(viewport->grabWidget(), nullptr);
    const Log got = take();
    for (const std::string& line : got) {
        EXPECT_EQ(line.rfind("b ", 0), std::string::npos) << line;
    }
    // The second press reached a in its own coordinates: 110 - 15 = 95 and 20 - 15 = 5.
    EXPECT_EQ(std::count(got.begin(), got.end(), "a down2 95,5"), 1);
}

TEST_F(ViewportInputTest, HoverNotifiesEnterAndLeaveForTheWidgetAndItsSubtree) {
    move(100, 50);  // panel
    take();
    move(20, 20);  // into a
    // The panel loses the mouse itself but gets no hoverLeave, because the pointer is still within
    // its subtree.
    EXPECT_EQ(takeOnly({"enter", "leave", "hover"}),
              (Log{"panel leave", "a enter", "a hoverEnter"}));
    move(100, 50);  // back to panel
    // On the way back the panel is entered again without a hoverEnter, since its subtree was never
    // left.
    EXPECT_EQ(takeOnly({"enter", "leave", "hover"}),
              (Log{"a leave", "a hoverLeave", "panel enter"}));
    move(20, 210);  // to c
    EXPECT_EQ(takeOnly({"enter", "leave", "hover"}),
              (Log{"panel leave", "panel hoverLeave", "c enter", "c hoverEnter"}));
    std::vector<Widget*> left;
    // Connected just before the pointer leaves the view, so the list holds the widgets of that one
    // step.
    viewport->OnWidgetMouseLeave.connect([&](Widget* const& w) { left.push_back(w); });
    viewport->dispatchMouseLeave();
    EXPECT_EQ(takeOnly({"enter", "leave", "hover"}), (Log{"c leave", "c hoverLeave"}));
    EXPECT_EQ(viewport->mouseOverWidget(), nullptr);
    // Leaving is announced from the innermost widget up to the root, including the plain content
    // widget between them.
    EXPECT_EQ(left, (std::vector<Widget*>{c, content.get(), viewport->rootWidget()}));
}

TEST_F(ViewportInputTest, TheInnermostToolTipIsShownAndHiddenWhereNoneApplies) {
    panel->setToolTip(Widget::String("outer"));
    a->setToolTip(Widget::String("inner"));
    move(20, 20);
    move(100, 50);
    move(100, 52);
    move(20, 210);
    // The move from (100, 50) to (100, 52) adds no entry, as the tip stays the same. Over c no
    // widget on the path has a tip, so it is hidden.
    EXPECT_EQ(viewport->toolTips, (std::vector<std::string>{"inner", "outer", "<hidden>"}));
    move(20, 20);
    press(20, 20);
    EXPECT_EQ(viewport->currentToolTip().length(), 0u);
}

TEST_F(ViewportInputTest, DetachingTheHoveredOrFocusedWidgetMovesHoverAndFocusAtOnce) {
    move(20, 20);
    a->setFocus();
    press(20, 20);
    // At this moment a is hovered, focused and pressed at once, so the viewport has to let go of
    // it in all three roles without waiting for another event.
    panel->removeChild(a);
    EXPECT_EQ(viewport->mouseOverWidget(), panel);
    EXPECT_EQ(viewport->grabWidget(), nullptr);
    // The first focusable widget in reading order.
    EXPECT_EQ(viewport->focusWidget(), panel);
    // Taken off the list because it is deleted here; TearDown would otherwise delete it a second
    // time.
    owned.erase(std::find(owned.begin(), owned.end(), a));
    delete a;
    move(20, 20);
    // A release with no grab left must not reach for the deleted widget.
    release(20, 20);
    EXPECT_EQ(viewport->mouseOverWidget(), panel);
}

TEST_F(ViewportInputTest, DisabledWidgetsGetNothingButTheBookkeepingGoesOn) {
    // Only the panel is disabled, but a lies inside it and is cut off as well.
    panel->setEnabled(false);
    int announced = 0;
    viewport->OnMouseDown.connect([&](const MouseEvent&) { ++announced; });
    move(20, 20);
    press(20, 20);
    EXPECT_EQ(viewport->grabWidget(), a);
    EXPECT_EQ(viewport->mouseOverWidget(), a);
    EXPECT_EQ(announced, 1);
    release(20, 20);
    // The grab, the hover and the announcement went on as usual; the probes themselves heard
    // nothing.
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(viewport->setFocusWidget(nullptr) && viewport->focusWidget() == a);
}

TEST_F(ViewportInputTest, TabFollowsReadingOrderWrapsAndIgnoresOtherModifiers) {
    // (10, 100) comes before (300, 99): the slant favours the left one.
    Probe* left = add(content.get(), "left", 10, 120, 20, 20);
    Probe* right = add(content.get(), "right", 300, 119, 20, 20);
    // A result of 1 means that the first position comes earlier, although it lies one pixel lower.
    EXPECT_EQ(lumo::gui::GenericViewport::comparePosition(Vec(10, 100), Vec(300, 99)), 1);
    // Without a focus widget Tab starts at the view's origin.
    key(lumo::gui::KcTab);
    EXPECT_EQ(viewport->focusWidget(), panel);
    std::vector<Widget*> order{panel};
    // There are six focusable widgets, so six steps from the panel visit the other five and end at
    // the panel again.
    for (int i = 0; i < 6; ++i) {
        key(lumo::gui::KcTab);
        order.push_back(viewport->focusWidget());
    }
    EXPECT_EQ(order, (std::vector<Widget*>{panel, a, b, left, right, c, panel}));
    key(lumo::gui::KcTab, lumo::gui::ModShift);
    EXPECT_EQ(viewport->focusWidget(), c);
    // With Control added the key no longer counts as a focus step, and c keeps the focus.
    key(lumo::gui::KcTab, lumo::gui::ModShift | lumo::gui::ModControl);
    EXPECT_EQ(viewport->focusWidget(), c);
}

TEST_F(ViewportInputTest, ZeroSizeWidgetsAreSkippedUnlessOnlyTheWrapAroundFindsThem) {
    // That leaves c and the empty widget as the probes that can take the focus.
    for (Probe* p : {panel, a, b}) {
        p->setEnabled(false);
    }
    Probe* empty = add(content.get(), "empty", 5, 250, 0, 0);
    c->setFocus();
    // Going forward from c, the empty widget is passed over at first. No other candidate turns up,
    // so the search wraps around and accepts it.
    EXPECT_TRUE(viewport->moveFocus(1));
    EXPECT_EQ(viewport->focusWidget(), empty);
    EXPECT_TRUE(viewport->moveFocus(1));
    EXPECT_EQ(viewport->focusWidget(), c);
}

TEST_F(ViewportInputTest, FocusChangesNotifyOldAndNewWidgetsAndTheirSubtrees) {
    a->setFocus();
    EXPECT_EQ(take(), (Log{"a focusIn", "a within", "panel within"}));
    b->setFocus();
    // Both widgets are in the panel. It is told again that the focus is within, but not that the
    // focus left.
    EXPECT_EQ(take(), (Log{"a focusOut", "a leftWithin", "b focusIn", "b within", "panel within"}));
    c->setFocus();
    EXPECT_EQ(take(),
              (Log{"b focusOut", "b leftWithin", "panel leftWithin", "c focusIn", "c within"}));
    EXPECT_EQ(viewport->focusChanges, (std::vector<Widget*>{a, b, c}));
    viewport->setActive(false);
    // Deactivating the view takes the focus from the widget without a leftWithin, although
    // containsFocus is false afterwards.
    EXPECT_EQ(take(), (Log{"c focusOut"}));
    EXPECT_FALSE(c->containsFocus());
    // A widget that may not take the focus hands it to the next one in reading order.
    Probe* plain = add(content.get(), "plain", 10, 260, 10, 10, false);
    viewport->setActive(true);
    take();
    // The call succeeds because some widget took the focus, not because the requested one did.
    EXPECT_TRUE(viewport->setFocusWidget(plain));
    EXPECT_NE(viewport->focusWidget(), plain);
}

TEST_F(ViewportInputTest, AWidgetOutsideTheTreeNeverBecomesItsFocus) {
    // Detached, or of another viewport: the focus goes to a widget of this tree instead, so
    // the viewport never holds a widget that cannot tell it when it goes away.
    Probe stray("stray", &log);
    EXPECT_TRUE(viewport->applyFocus(&stray));
    // Without a previous focus the first focusable widget in reading order steps in, which is the
    // panel.
    EXPECT_EQ(viewport->focusWidget(), panel);
    HeadlessViewport other;
    other.rootWidget()->addChild(&stray);
    EXPECT_TRUE(viewport->applyFocus(&stray));
    EXPECT_NE(viewport->focusWidget(), &stray);
    // The stray widget is declared before the other viewport and outlives it, so it is detached
    // while that viewport still exists.
    other.rootWidget()->removeChild(&stray);
}

TEST_F(ViewportInputTest, KeysGoToTheFocusChainAndUnhandledOnesAreAnnounced) {
    std::vector<int> announced;
    viewport->OnKeyDown.connect([&](const KeyEvent& e) { announced.push_back(e.keyCode); });
    // Without a focus widget there is no chain to walk, so the key goes straight to the
    // announcement.
    EXPECT_FALSE(key(lumo::gui::KcA));
    EXPECT_TRUE(take().empty());
    a->setFocus();
    take();
    EXPECT_FALSE(key(lumo::gui::KcB));
    EXPECT_EQ(take(), (Log{"a key 66", "panel key 66"}));
    // Both flags are needed before a probe accepts a key.
    panel->handlesKeys = true;
    panel->handles = true;
    EXPECT_TRUE(key(lumo::gui::KcC));
    // The third key is missing here, as the panel took it after a had refused it.
    EXPECT_EQ(announced, (std::vector<int>{lumo::gui::KcA, lumo::gui::KcB}));
    viewport->dispatchCharacters({104, 105});
    // The first character climbs the whole chain before the second one starts.
    EXPECT_EQ(take(), (Log{"a key 67", "panel key 67", "a char 104", "panel char 104", "a char 105",
                           "panel char 105"}));
}

TEST_F(ViewportInputTest, DropsReachTheFirstAncestorThatTakesThemAndAreAlwaysAnnounced) {
    a->setAcceptsDrops(false);
    panel->setAcceptsDrops(true);
    int drops = 0;
    viewport->OnDrop.connect([&](const DragEvent&) { ++drops; });
    const DragEvent over(nullptr, Vec(20, 20));
    EXPECT_EQ(viewport->dispatchDragEnter(over), lumo::gui::DoCopy);
    EXPECT_EQ(viewport->dispatchDragUpdate(over), lumo::gui::DoMove);
    EXPECT_EQ(viewport->dispatchDrop(over), lumo::gui::DoCopy);
    // The point (20, 20) is given in the panel's coordinates; a lies under it but takes no drops
    // and is skipped.
    EXPECT_EQ(take(), (Log{"panel dropEnter 10,10", "panel dropMove 10,10", "panel drop 10,10"}));
    // The target survives the drop and is told to leave here. After that there is none, so the
    // next drop gives DoNone.
    viewport->dispatchDragExit();
    EXPECT_EQ(take(), (Log{"panel dropLeave"}));
    EXPECT_EQ(viewport->dispatchDrop(over), lumo::gui::DoNone);
    // The drop that no widget received was announced too.
    EXPECT_EQ(drops, 2);
}

TEST_F(ViewportInputTest, TheHoveredWidgetsCursorIsShownAndTheArrowOtherwise) {
    auto* hand = viewport->standardCursor(4);
    ASSERT_NE(hand, nullptr);
    // Asking twice gives the same object, so the cursor is kept rather than loaded anew.
    EXPECT_EQ(viewport->standardCursor(4), hand);
    b->setCursor(hand);
    // Drops whatever was recorded earlier, leaving the three steps below: onto b, onto a without a
    // cursor of its own, and out of the view.
    viewport->cursorsShown.clear();
    move(110, 20);
    move(20, 20);
    viewport->dispatchMouseLeave();
    const std::string resources = lumo::gui::application()->resourcePath().c_str();
    EXPECT_EQ(viewport->cursorsShown,
              (std::vector<std::string>{resources + "/cursors/cursor_hand.png",
                                        resources + "/cursors/cursor_pointer.png",
                                        resources + "/cursors/cursor_pointer.png"}));
}

TEST_F(ViewportInputTest, ADragStartedHereCarriesItsSourceAndEndsThePress) {
    press(20, 20);
    move(30, 30);
    lumo::gui::DragData data(a);
    EXPECT_EQ(viewport->executeDrag(data), lumo::gui::DoCopy);
    EXPECT_EQ(viewport->dragSourceDuringDrag, a);
    // No button release is dispatched: running the drag ends the press, so neither grab nor drag
    // state is left over.
    EXPECT_EQ(viewport->grabWidget(), nullptr);
    EXPECT_FALSE(viewport->isDragging());
}

}  // namespace viewport_input_test
