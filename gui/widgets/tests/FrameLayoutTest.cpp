/*
 * Checks how a FrameLayout docks children to its sides, gives the rest to a client widget, and
 * keeps track of which children it owns. Children claim space in the order they were added, each
 * from what the earlier ones left, and the client comes last. The tests read positions straight
 * after a change, without asking for a new layout, because adding, hiding, showing and changing an
 * overlay each lay the frame out again. The local boxes are declared after their frame and so are
 * destroyed before it, while the ownership test counts deletions of boxes made with new.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Style.h"
#include "gui/widgets/FrameLayout.h"

namespace frame_layout_test {

using lumo::gui::FrameLayout;
using lumo::gui::Widget;
using Vec = Widget::Vec;

// A child with a fixed preferred size that counts its resizes and, if given a counter, its
// deletion. The counter is borrowed, must outlive the box, and may be null.
class Box : public Widget {
public:
    Box(double w, double h, bool autoSize = true, int* deaths = nullptr)
        : Widget(false, true), preferred(w, h), _deaths(deaths) {
        resize(w, h);
        setAutoResize(autoSize);
    }
    ~Box() override {
        if (_deaths) {
            ++*_deaths;
        }
    }
    Vec preferredSize() override { return preferred; }
    void onResize() override { ++resizes; }
    Vec preferred;
    // Layouts made during the setup can count here too, so compare with a value read just before
    // the step under test.
    int resizes = 0;

private:
    int* _deaths;
};

TEST(FrameLayout, StacksRunsOfTheSameSideWithSpacing) {
    FrameLayout frame;
    frame.resize(100, 200);
    // The first value is the spacing across, the second the spacing down. With 5 down, b starts at
    // 10 + 5 = 15 and c at 15 + 20 + 5 = 40.
    frame.setSpacing(0, 5);
    Box a(20, 10), b(20, 20), c(20, 30);
    for (Box* w : {&a, &b, &c}) {
        frame.addWidget(w, FrameLayout::Top, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(a.position(), Vec(0, 0));
    EXPECT_EQ(b.position(), Vec(0, 15));
    EXPECT_EQ(c.position(), Vec(0, 40));
    EXPECT_EQ(a.size(), Vec(100, 10));  // flags 0: the full width of the cell
    // Heights 10 + 20 + 30 and two gaps of 5; no spacing follows the last child.
    EXPECT_EQ(frame.preferredSize().y, 70);
}

struct DockCase {
    const char* name;
    FrameLayout::Side side;
    // The child's own margins, in the order left, right, top, bottom, then the flags handed on to
    // addWidget().
    int left, right, top, bottom, flags;
    Vec position;
    Vec size;
};

TEST(FrameLayout, PlacesOneChildByItsSideMarginsAndFlags) {
    // Frame 101 x 61 with outer margins 2 (left), 3 (right), 4 (top), 5 (bottom); child 50 x 20.
    const DockCase cases[] = {
        {"left, full height", FrameLayout::Left, 1, 0, 1, 0, 0, {3, 5}, {50, 51}},
        {"right, own height centred", FrameLayout::Right, 0, 2, 0, 0, 12, {46, 20}, {50, 20}},
        {"top, own width centred", FrameLayout::Top, 0, 0, 0, 0, 3, {25, 4}, {50, 20}},
        {"bottom, own size at the right and bottom",
         FrameLayout::Bottom,
         0,
         0,
         0,
         1,
         10,
         {48, 35},
         {50, 20}},
        {"top, own size at the left and top", FrameLayout::Top, 0, 0, 0, 0, 5, {2, 4}, {50, 20}},
    };
    for (const DockCase& c : cases) {
        FrameLayout frame;
        frame.resize(101, 61);
        // The order is left, right, top, bottom, which leaves 96 x 52 from (2, 4). The
        // right-docked case then gets x = 98 - 2 - 50 = 46 and y = 4 + (52 - 20) / 2 = 20; the
        // bottom one gets x = 98 - 50 = 48 and y = 56 - 1 - 20 = 35.
        frame.setMargins(2, 3, 4, 5);
        Box child(50, 20);
        frame.addWidget(&child, c.side, c.left, c.right, c.top, c.bottom, c.flags);
        EXPECT_EQ(child.position(), c.position) << c.name;
        EXPECT_EQ(child.size(), c.size) << c.name;
        EXPECT_EQ(frame.margin(FrameLayout::Left), 2);
        // Fill names no edge of its own and reads the same value as the bottom margin.
        EXPECT_EQ(frame.margin(FrameLayout::Fill), 5);
    }
}

TEST(FrameLayout, CentresOnWholePixelsAndShrinksToNarrowCells) {
    FrameLayout frame;
    frame.resize(101, 40);
    Box centred(50, 10);
    frame.addWidget(&centred, FrameLayout::Top, 0, 0, 0, 0, 3);
    EXPECT_EQ(centred.position().x, 26);  // floor(25.5 + 0.5)

    FrameLayout narrow;
    narrow.resize(30, 40);
    Box wide(50, 10), wideWithMinimum(50, 10);
    // The cell is 30 wide. Without a minimum the box shrinks from 50 to 30, but a minimum of 40
    // wins over the cell, so that box is wider than the frame.
    wideWithMinimum.setMinimumSize(Vec(40, 0));
    narrow.addWidget(&wide, FrameLayout::Top, 0, 0, 0, 0, 3);
    narrow.addWidget(&wideWithMinimum, FrameLayout::Top, 0, 0, 0, 0, 3);
    EXPECT_EQ(wide.width(), 30);
    EXPECT_EQ(wideWithMinimum.width(), 40);
}

TEST(FrameLayout, LabelBoxAndClientShareARow) {
    FrameLayout frame;
    frame.resize(200, 40);
    Box label(30, 10), box(40, 40), client(1, 1, false);
    // The right margin of 5 pushes the client's start to 30 + 5 = 35, and flags 12 centre the
    // label vertically at (40 - 10) / 2 = 15.
    frame.addWidget(&label, FrameLayout::Left, 0, 5, 0, 0, 12);
    frame.addWidget(&box, FrameLayout::Right, 0, 0, 0, 0, 0);
    frame.setClientWidget(&client, 0, 0, 0, 0, 0);
    EXPECT_EQ(label.position(), Vec(0, 15));
    EXPECT_EQ(label.size(), Vec(30, 10));
    EXPECT_EQ(box.position(), Vec(160, 0));
    EXPECT_EQ(client.position(), Vec(35, 0));
    // From 35 up to the right-docked box at 160 leaves 125. The client's preferred 1 x 1 plays no
    // part.
    EXPECT_EQ(client.size(), Vec(125, 40));
    EXPECT_EQ(frame.clientWidget(), &client);
}

TEST(FrameLayout, HiddenChildrenTakeNoSpaceUntilShown) {
    FrameLayout frame;
    frame.resize(100, 100);
    Box a(10, 10), b(10, 10);
    frame.addWidget(&a, FrameLayout::Top, 0, 0, 0, 0, 0);
    frame.addWidget(&b, FrameLayout::Top, 0, 0, 0, 0, 0);
    // Hiding lays the frame out again by itself, and b moves up from 10 to 0.
    a.hide();
    EXPECT_EQ(b.position(), Vec(0, 0));
    EXPECT_EQ(frame.preferredSize(), Vec(10, 10));
    a.show();
    EXPECT_EQ(b.position(), Vec(0, 10));
}

TEST(FrameLayout, OverlaysTakeNoSpaceAndStayInFront) {
    FrameLayout frame;
    frame.resize(100, 100);
    Box overlay(100, 30), next(10, 10), client(1, 1, false);
    frame.addOverlayWidget(&overlay, FrameLayout::Top, 0, 0, 0, 0, 0);
    frame.addWidget(&next, FrameLayout::Top, 0, 0, 0, 0, 0);
    frame.setClientWidget(&client, 0, 0, 0, 0, 0);
    EXPECT_EQ(overlay.position(), Vec(0, 0));
    EXPECT_EQ(next.position(), Vec(0, 0));
    EXPECT_EQ(client.position(), Vec(0, 10));
    // The overlay was added first, yet it has to be the last child to stay in front of the widgets
    // added after it.
    EXPECT_EQ(frame.lastChild(), &overlay);
    // As an ordinary docked child the box now takes its 30 pixels at the top, and next moves below
    // it.
    frame.setOverlay(&overlay, false);
    EXPECT_EQ(next.position(), Vec(0, 30));
}

TEST(FrameLayout, FreeChildrenAreLeftAlone) {
    FrameLayout frame;
    frame.resize(100, 100);
    Box docked(10, 10), free(10, 10);
    frame.addWidget(&docked, FrameLayout::Top, 0, 0, 0, 0, 0);
    // Added as a plain child, without a side, so the frame has no layout entry for it and leaves
    // its position and size as they are.
    frame.addChild(&free);
    free.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(50, 50)));
    const int before = docked.resizes;
    free.resize(33, 33);
    EXPECT_EQ(free.position(), Vec(50, 50));
    EXPECT_EQ(free.size(), Vec(33, 33));
    EXPECT_EQ(docked.resizes, before);
}

TEST(FrameLayout, PreferredSizeBuildsFromTheInsideOut) {
    FrameLayout frame;
    frame.setMargins(1, 2, 3, 4);
    frame.setSpacing(6, 7);
    Box left(10, 20), top(30, 5), client(40, 50);
    frame.addWidget(&left, FrameLayout::Left, 1, 1, 0, 0, 0);
    frame.addWidget(&top, FrameLayout::Top, 0, 0, 2, 2, 0);
    // The order of adding decides the nesting: left was added first and is outermost, then top,
    // then the client. The total is 57 by 68; the 30 of top across and the 20 of left down add
    // nothing, because the parts inside already need more.
    frame.setClientWidget(&client, 1, 1, 1, 1, 0);
    // Client 42 x 52; the top run adds 5 + 4 + 7; the left run adds 10 + 2 + 6; one spacing
    // each is taken back and the outer margins added.
    EXPECT_EQ(frame.preferredSizeFor(Vec(500, 500)), Vec(42 + 18 - 6 + 3, 52 + 16 - 7 + 7));
    FrameLayout empty;
    empty.setMargins(1, 2, 3, 4);
    EXPECT_EQ(empty.preferredSize(), Vec(3, 7));
}

// A child whose preferredSize() asks for another layout would recurse without end, so
// updateLayout() has to stop at a nesting limit.
TEST(FrameLayout, NestedThreePassesDeepDoesNothing) {
    class Reentrant : public Widget {
    public:
        Reentrant() : Widget(false, true) { setAutoResize(true); }
        Vec preferredSize() override {
            // The limit of 5 ends the recursion even if the frame doesn't, so a failure shows as a
            // wrong number and not as a stack overflow. The count never goes down, so it tells how
            // many nested calls were made.
            if (frame && depth < 5) {
                ++depth;
                frame->updateLayout(this);
            }
            return Vec(10, 10);
        }
        FrameLayout* frame = nullptr;
        int depth = 0;
    };
    FrameLayout frame;
    frame.resize(50, 50);
    Reentrant r;
    frame.addWidget(&r, FrameLayout::Top, 0, 0, 0, 0, 0);
    r.depth = 0;
    // Set only after the child was added, so the layout made by addWidget() does not recurse.
    r.frame = &frame;
    frame.updateLayout(nullptr);
    EXPECT_EQ(r.depth, 2);  // passes at nesting 2 and 3; the third one returns at once
}

TEST(FrameLayout, OwnedWidgetsAreDeletedOnceAndOnlyWhileTheyStay) {
    int deaths = 0;
    Box* kept = new Box(10, 10, true, &deaths);
    Box* removed = new Box(10, 10, true, &deaths);
    Box* deletedOutside = new Box(10, 10, true, &deaths);
    Box* twice = new Box(10, 10, true, &deaths);
    Box* client = new Box(10, 10, true, &deaths);
    // Declared after the counter, so the box it takes over is deleted while the counter still
    // exists.
    FrameLayout other;
    {
        FrameLayout frame;
        frame.resize(100, 100);
        frame.addOwnedWidget(kept, FrameLayout::Top, 0, 0, 0, 0, 0);
        frame.addOwnedWidget(removed, FrameLayout::Top, 0, 0, 0, 0, 0);
        frame.addOwnedOverlayWidget(deletedOutside, FrameLayout::Left, 0, 0, 0, 0, 0);
        frame.addOwnedWidget(twice, FrameLayout::Top, 0, 0, 0, 0, 0);
        {
            LogCapture log;
            // The second add is reported and must not create a second ownership, which would
            // delete the box twice.
            frame.addOwnedWidget(twice, FrameLayout::Bottom, 0, 0, 0, 0, 0);
            EXPECT_EQ(log.count("w->parent() != this"), 1);
        }
        frame.setOwnedClientWidget(client, 0, 0, 0, 0, 0);
        frame.removeChild(removed);
        // Removing a child ends the ownership, so from here the test has to delete it.
        EXPECT_FALSE(frame.owns(removed));
        // The frame must forget a child deleted from outside, or its destructor would delete it
        // again.
        delete deletedOutside;
        EXPECT_EQ(deaths, 1);
        // Moving an owned widget into another frame hands it over.
        frame.addWidget(removed, FrameLayout::Top, 0, 0, 0, 0, 0);
        other.addOwnedWidget(kept, FrameLayout::Top, 0, 0, 0, 0, 0);
        EXPECT_FALSE(frame.owns(kept));
        // These are twice and removed; the client is kept apart from the entries.
        EXPECT_EQ(frame.entries().size(), 2u);
    }
    EXPECT_EQ(deaths, 3);  // twice and client, each once
    // The frame did not own this box after the plain addWidget(), so it only let go of it as it
    // was destroyed.
    EXPECT_EQ(removed->parent(), nullptr);
    delete removed;
    EXPECT_EQ(other.entries().size(), 1u);
}

TEST(FrameLayout, BadArgumentsAreReportedAndHandled) {
    FrameLayout frame;
    frame.resize(100, 100);
    Box first(10, 10), second(10, 10), overlay(10, 10), inserted(10, 10), elsewhere(10, 10);
    LogCapture log;
    frame.addWidget(nullptr, FrameLayout::Top, 0, 0, 0, 0, 0);
    frame.setClientWidget(&first, 0, 0, 0, 0, 0);
    // A second client is reported but still replaces the first, which stays a child of the frame.
    frame.setClientWidget(&second, 0, 0, 0, 0, 0);
    EXPECT_EQ(log.count("_clientWidget == NULL"), 1);
    EXPECT_EQ(frame.clientWidget(), &second);
    EXPECT_EQ(first.parent(), &frame);

    // Fill is reserved for the client. The overlay is reported and still placed, and the client
    // remains as it was.
    frame.addOverlayWidget(&overlay, FrameLayout::Fill, 0, 0, 0, 0, 0);
    EXPECT_EQ(log.count("side != Fill"), 1);
    EXPECT_EQ(frame.clientWidget(), &second);
    EXPECT_EQ(overlay.position(), Vec(0, 0));

    frame.insertWidget(99, &inserted, FrameLayout::Top, 0, 0, 0, 0, 0);
    EXPECT_EQ(log.count("index <= _entries.size()"), 1);
    EXPECT_EQ(frame.entries().back().widget, &inserted);

    Widget parent(false, true);
    parent.addChild(&elsewhere);
    // A widget with another parent is reported, then moved over to the frame at the index asked
    // for.
    frame.insertWidget(0, &elsewhere, FrameLayout::Top, 0, 0, 0, 0, 0);
    EXPECT_EQ(log.count("!w->parent()"), 1);
    EXPECT_EQ(elsewhere.parent(), &frame);
    EXPECT_EQ(frame.entries().front().widget, &elsewhere);
    // Directly below elsewhere, which is 10 high and now first; the overlay takes no space.
    EXPECT_EQ(inserted.position(), Vec(0, 10));

    lumo::gui::Margins m;
    // Margins are cut towards zero, not rounded or floored: 2.9 becomes 2 and -1.5 becomes -1.
    m.left = 2.9;
    m.top = -1.5;
    frame.setMargins(m);
    EXPECT_EQ(frame.margin(FrameLayout::Left), 2);
    EXPECT_EQ(frame.margin(FrameLayout::Top), -1);
}

}  // namespace frame_layout_test
