/*
 * Checks how BoxLayout measures, places and reorders its children, using small widgets with fixed
 * preferred sizes. Most tests give the box a size, add children and compare exact positions, where
 * each offset is the sum of the sizes before it. Others count moves or re-enter the layout from a
 * child to pin down when a pass runs. Children are declared after their box, so they are destroyed
 * while it still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/LinearFadeAnimation.h"
#include "gui/testing/FakeViewport.h"
#include "gui/widgets/BoxLayout.h"
#include "gui/widgets/LayoutSizing.h"

namespace box_layout_test {

using lumo::gui::BoxLayout;
using lumo::gui::Widget;
using Vec = Widget::Vec;

// A child with a fixed preferred size that counts how often it is moved.
class Child : public Widget {
public:
    // The starting size equals the preferred one; tests change `preferred` afterwards to see which
    // of the two the box reads.
    Child(double w, double h, bool autoSize) : Widget(false, true), preferred(w, h) {
        resize(w, h);
        setAutoResize(autoSize);
    }
    Vec preferredSize() override { return preferred; }
    // Counts position changes reported by the widget base, which lets a test tell one layout pass
    // from several.
    void onMove() override { ++moves; }
    Vec preferred;
    int moves = 0;
};

struct PlacementCase {
    BoxLayout::Direction direction;
    bool stretch;
    std::vector<Vec> positions;
    std::vector<Vec> sizes;
};

// The children's widths 5, 7, 9 and heights 10, 20, 30 all differ, so a swapped axis or order
// shows in the positions. From the far edge of 100, BottomToTop yields 100 - 10 = 90, then 70 and
// 40; RightToLeft yields 95, 88 and 79. The last case uses a value outside the named directions
// and expects the TopToBottom result.
TEST(BoxLayout, PlacesChildrenAlongEachDirection) {
    const PlacementCase cases[] = {
        {BoxLayout::TopToBottom, false, {{0, 0}, {0, 10}, {0, 30}}, {{5, 10}, {7, 20}, {9, 30}}},
        {BoxLayout::BottomToTop, false, {{0, 90}, {0, 70}, {0, 40}}, {{5, 10}, {7, 20}, {9, 30}}},
        {BoxLayout::LeftToRight, false, {{0, 0}, {5, 0}, {12, 0}}, {{5, 10}, {7, 20}, {9, 30}}},
        {BoxLayout::RightToLeft, false, {{95, 0}, {88, 0}, {79, 0}}, {{5, 10}, {7, 20}, {9, 30}}},
        {BoxLayout::TopToBottom, true, {{0, 0}, {0, 10}, {0, 30}}, {{60, 10}, {60, 20}, {60, 30}}},
        {BoxLayout::LeftToRight, true, {{0, 0}, {5, 0}, {12, 0}}, {{5, 100}, {7, 100}, {9, 100}}},
        {static_cast<BoxLayout::Direction>(7),
         false,
         {{0, 0}, {0, 10}, {0, 30}},
         {{5, 10}, {7, 20}, {9, 30}}},
    };
    for (const PlacementCase& c : cases) {
        BoxLayout box(c.direction);
        box.resize(c.direction == BoxLayout::LeftToRight && c.stretch ? 100 : 60, 100);
        // Horizontal cases end up with a 100 by 100 box and vertical ones with 60 by 100, hence
        // the stretched width of 60 and the stretched height of 100.
        if (c.direction == BoxLayout::RightToLeft || c.direction == BoxLayout::LeftToRight) {
            box.resize(100, 100);
        }
        Child a(5, 10, true), b(7, 20, true), d(9, 30, true);
        for (Child* w : {&a, &b, &d}) {
            c.stretch ? box.addStretchedWidget(w) : box.addWidget(w);
        }
        const Child* all[] = {&a, &b, &d};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(all[i]->position(), c.positions[i]) << c.direction << " child " << i;
            EXPECT_EQ(all[i]->size(), c.sizes[i]) << c.direction << " child " << i;
        }
    }
}

// Stacks three children that are each measured by a different rule, and checks that the box's own
// preferred size adds up the same measurements.
TEST(BoxLayout, MeasuresChildrenByTheirOwnRules) {
    lumo::gui::testing::FakeViewport viewport;
    BoxLayout box;
    box.setViewport(&viewport);
    box.resize(50, 200);
    Child fixed(20, 15, false);     // keeps its size, still stretched across
    Child animating(10, 10, true);  // measured by its current size while animating
    Child squeezed(10, 10, true);   // minimum above maximum: the minimum wins
    squeezed.preferred = Vec(2, 2);
    squeezed.setMaximumSize(Vec(4, 4));
    squeezed.setMinimumSize(Vec(8, 12));
    // Differs from the current 20 by 15, so a box that wrongly asked this child for its preferred
    // size would fail the check for a height of 15.
    fixed.preferred = Vec(99, 99);
    box.addStretchedWidget(&fixed);
    box.addWidget(&squeezed);
    box.addWidget(&animating);
    animating.resize(30, 30, new lumo::gui::LinearFadeAnimation(1.0));
    // Stops the test if no animation is running, since the checks on this child below would then
    // be about the ordinary rule.
    ASSERT_TRUE(animating.isAnimating());
    // Current size 10, animation target 30 and preferred size 40 are all different, so the result
    // shows which one was measured.
    animating.preferred = Vec(40, 40);
    box.updateLayout(nullptr);
    EXPECT_EQ(fixed.size(), Vec(50, 15));
    // The box asks for the minimum; the widget's own resize then applies its limits.
    EXPECT_EQ(lumo::gui::clampedPreferredSize(&squeezed, Vec(50, 10)), Vec(8, 12));
    EXPECT_EQ(squeezed.position(), Vec(0, 15));
    EXPECT_EQ(animating.size(), Vec(10, 10));
    EXPECT_EQ(animating.position(), Vec(0, 15 + squeezed.height()));
    // The height is 15 + 12 + 10 = 37, and the width is that of the widest child, the first one
    // stretched to 50.
    EXPECT_EQ(box.preferredSize(), Vec(50, 37));
}

// Covers a box with no children and one with a negative width, neither of which may produce
// negative sizes.
TEST(BoxLayout, EmptyBoxAndDegenerateSizes) {
    BoxLayout box;
    EXPECT_EQ(box.preferredSize(), Vec(0, 0));
    box.resize(-20, 0);
    Child a(10, 10, true);
    box.addStretchedWidget(&a);
    // A negative width is clamped away by the child's minimum.
    EXPECT_EQ(a.size(), Vec(0, 10));
    // The answer follows the child's preferred 10 by 10, neither its present width of 0 nor the
    // negative size offered.
    EXPECT_EQ(box.preferredSizeFor(Vec(-5, -5)), Vec(10, 10));
}

TEST(BoxLayout, OuterResizesRelayoutButOwnPassesDoNotStartAnother) {
    BoxLayout box;
    box.resize(40, 100);
    Child a(10, 10, true), b(10, 10, true);
    box.addWidget(&a);
    box.addWidget(&b);
    // Taken after both children are placed, so the moves made while adding them do not count.
    const int movesBefore = b.moves;
    // Set before the resize, because the box measures an auto-resizing child by its preferred size
    // and would otherwise still see a height of 10.
    a.preferred = Vec(10, 25);
    a.resize(10, 25);  // from outside: the box lays out again
    EXPECT_EQ(b.position(), Vec(0, 25));
    // Exactly one move, from y 10 to y 25, shows that sizes set during the pass did not set off
    // further moves.
    EXPECT_EQ(b.moves, movesBefore + 1);
    // A relayout that changes nothing moves nothing.
    box.updateLayout(nullptr);
    EXPECT_EQ(b.moves, movesBefore + 1);
}

TEST(BoxLayout, PassNestedTwoDeepDoesNothing) {
    // A box whose child relays it out again from inside the pass.
    class Reentrant : public Widget {
    public:
        Reentrant() : Widget(false, true) { setAutoResize(true); }
        Vec preferredSize() override {
            // The null check covers measuring before the box is assigned, and the flag limits the
            // nested call to one attempt.
            if (box && !reentered) {
                reentered = true;
                box->updateLayout(this);  // runs at nesting 2: ignored
            }
            return Vec(10, 10);
        }
        BoxLayout* box = nullptr;
        bool reentered = false;
    };
    BoxLayout box;
    box.resize(30, 30);
    Reentrant r;
    Child other(5, 5, true);
    box.addWidget(&other);
    // Assigned before the child is added, so the very first pass that measures it tries to nest.
    r.box = &box;
    box.addWidget(&r);
    EXPECT_TRUE(r.reentered);
    // The outer pass still completes and puts this child below the other one, which is 5 high.
    EXPECT_EQ(r.position(), Vec(0, 5));
}

TEST(BoxLayout, ReordersEntriesButNotThePaintOrder) {
    BoxLayout box;
    box.resize(10, 100);
    // Heights 1, 2 and 4 give each order its own set of offsets.
    Child x(10, 1, true), a(10, 2, true), b(10, 4, true);
    box.addWidget(&x);
    box.addWidget(&a);
    box.addWidget(&b);
    // The listed widgets go to the front one at a time, so the last one listed ends up first: b,
    // a, x.
    box.moveToFirst(std::vector<Widget*>{&a, &b});
    ASSERT_EQ(box.entries().size(), 3u);
    EXPECT_EQ(box.entries()[0].widget, &b);
    EXPECT_EQ(box.entries()[1].widget, &a);
    EXPECT_EQ(box.entries()[2].widget, &x);
    EXPECT_EQ(b.position(), Vec(0, 0));
    EXPECT_EQ(a.position(), Vec(0, 4));
    // Below b and a, at 4 + 2 = 6.
    EXPECT_EQ(x.position(), Vec(0, 6));
    // The sibling chain still begins with x, although x is now laid out last.
    EXPECT_EQ(box.firstChild(), &x);

    // From b, a, x this gives a, x, b.
    box.moveToLast(&b);
    EXPECT_EQ(box.entries()[0].widget, &a);
    EXPECT_EQ(box.entries()[2].widget, &b);
    Child stranger(1, 1, true);
    box.moveToFirst(&stranger);  // no entry: skipped
    EXPECT_EQ(box.entries()[0].widget, &a);
}

// Children that bypass the box's own add methods must still gain and lose entries along with the
// child list.
TEST(BoxLayout, PlainChildrenAndRemovalsKeepTheEntriesInStep) {
    BoxLayout box;
    box.resize(50, 100);
    Child stretched(10, 10, true), fixed(10, 10, false);
    box.addChild(&stretched);  // an auto-resizing child is stretched
    box.addChild(&fixed);
    // An assertion rather than an expectation, as the next lines index the entries and would read
    // past the end if one were missing.
    ASSERT_EQ(box.entries().size(), 2u);
    EXPECT_TRUE(box.entries()[0].stretch);
    EXPECT_FALSE(box.entries()[1].stretch);
    box.removeChild(&stretched);
    ASSERT_EQ(box.entries().size(), 1u);
    // It was at y 10 below the removed child, so reaching 0 shows that removal lays out again.
    EXPECT_EQ(fixed.position(), Vec(0, 0));
}

TEST(BoxLayout, AddingAWidgetTwiceOrFromElsewhereKeepsOneEntry) {
    BoxLayout box, other;
    box.resize(50, 100);
    Child a(10, 10, true);
    other.addWidget(&a);
    box.addStretchedWidget(&a);  // reported, then moved here
    EXPECT_EQ(a.parent(), &box);
    // The former box must drop its entry as well, or it would go on laying out a widget it no
    // longer holds.
    EXPECT_TRUE(other.entries().empty());
    box.addWidget(&a);  // reported, re-added with the new flag
    ASSERT_EQ(box.entries().size(), 1u);
    // The widget was stretched before, so a false flag proves that the entry was replaced and not
    // merely kept.
    EXPECT_FALSE(box.entries()[0].stretch);
    // Null adds no entry and leaves the existing one in place.
    box.addWidget(nullptr);
    EXPECT_EQ(box.entries().size(), 1u);
}

}  // namespace box_layout_test
