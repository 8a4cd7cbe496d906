/*
 * Checks when Layout runs a layout pass, for which child and at what nesting. RecordingLayout
 * notes each pass, and the tests clear that record after setup so that only the step under test is
 * counted. A pass with a null child comes from the layout's own resize; a pass with a child comes
 * from that child's notification.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "gui/Layout.h"

namespace layout_base_test {

using lumo::gui::Layout;
using lumo::gui::Widget;
using Vec = Widget::Vec;

// Stacks its children and records every pass: the changed child, the nesting at that moment
// and whether the pass ran inside the layout's own resize handler.
class RecordingLayout : public Layout {
public:
    struct Pass {
        Widget* changed;
        int nesting;
        bool inResize;
    };

    // Widest child by summed heights; a single 30 x 20 child gives (30, 20). The query counter
    // lets a test prove that auto-resize was not consulted.
    Vec preferredSize() override {
        ++preferredQueries;
        Vec s(0, 0);
        for (Widget* c : children()) {
            s.x = std::max(s.x, c->width());
            s.y += c->height();
        }
        return s;
    }
    void layoutChildren(Widget* changed) override {
        // Recorded before the hook runs, so an outer pass precedes the passes its hook sets off.
        passes.push_back(Pass{changed, layoutNesting(), resizeNesting() > 0});
        if (onPass) {
            onPass(changed);
        }
    }

    std::vector<Pass> passes;
    int preferredQueries = 0;
    std::function<void(Widget*)> onPass;
};

class Plain : public Widget {
public:
    explicit Plain(double w, double h) : Widget(false, true) { resize(w, h); }
};

TEST(LayoutBase, AddingToAnAutoResizingLayoutRunsOnePassThroughItsResize) {
    RecordingLayout layout;
    layout.setAutoResize(true);
    layout.passes.clear();
    Plain child(30, 20);
    layout.addChild(&child);
    ASSERT_EQ(layout.passes.size(), 1u);
    EXPECT_EQ(layout.passes[0].changed, nullptr);
    EXPECT_TRUE(layout.passes[0].inResize);
    EXPECT_EQ(layout.size(), Vec(30, 20));
}

TEST(LayoutBase, ChildChangesOfAFixedSizeLayoutRunAPassWithTheChild) {
    RecordingLayout layout;
    layout.resize(100, 100);
    Plain a(10, 10);
    layout.passes.clear();
    layout.addChild(&a);
    ASSERT_EQ(layout.passes.size(), 1u);
    EXPECT_EQ(layout.passes[0].changed, &a);
    EXPECT_EQ(layout.passes[0].nesting, 1);
    EXPECT_FALSE(layout.passes[0].inResize);

    // Size, move, hide and show each give one pass.
    a.resize(12, 12);
    a.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(3, 4)));
    a.hide();
    a.show();
    // One pass from addChild plus the four changes above.
    ASSERT_EQ(layout.passes.size(), 5u);
    for (const auto& p : layout.passes) {
        EXPECT_EQ(p.changed, &a);
    }
}

TEST(LayoutBase, RemovedChildIsDetachedWhenItsPassRuns) {
    RecordingLayout layout;
    layout.resize(100, 100);
    Plain a(10, 10);
    layout.addChild(&a);
    layout.passes.clear();
    // Starts as non-null, so the null expected below proves that the hook ran with the child and
    // found it without a parent.
    Widget* parentSeen = &layout;
    layout.onPass = [&](Widget* changed) { parentSeen = changed ? changed->parent() : &layout; };
    layout.removeChild(&a);
    ASSERT_EQ(layout.passes.size(), 1u);
    EXPECT_EQ(layout.passes[0].changed, &a);
    EXPECT_EQ(parentSeen, nullptr);
}

// The resize runs a pass with a null child at nesting 1; its hook widens the child from 10 to 11,
// and the notification runs a second pass at nesting 2, still inside the resize.
TEST(LayoutBase, ChildNotificationInsideTheOwnResizeSkipsAutoResize) {
    RecordingLayout layout;
    layout.setAutoResize(true);
    Plain a(10, 10);
    layout.addChild(&a);
    layout.passes.clear();
    // The pass run by the resize changes the child, which comes back as a notification.
    layout.onPass = [&](Widget* changed) {
        // Acting only on the null pass ends the recursion: the child's own pass would otherwise
        // resize it again.
        if (changed == nullptr) {
            a.resize(a.width() + 1, 10);
        }
    };
    const int queries = layout.preferredQueries;
    layout.resize(50, 50);
    EXPECT_EQ(layout.preferredQueries, queries);
    ASSERT_EQ(layout.passes.size(), 2u);
    EXPECT_EQ(layout.passes[0].changed, nullptr);
    EXPECT_EQ(layout.passes[1].changed, &a);
    EXPECT_EQ(layout.passes[1].nesting, 2);
    EXPECT_TRUE(layout.passes[1].inResize);
    // The notification did not re-apply auto-resize; the counters are back at rest.
    EXPECT_EQ(layout.size(), Vec(50, 50));
    layout.onPass = nullptr;
    // With auto-resize off, the child's change takes the direct path and gives one pass outside
    // any resize.
    layout.setAutoResize(false);
    layout.passes.clear();
    a.resize(5, 5);
    ASSERT_EQ(layout.passes.size(), 1u);
    EXPECT_EQ(layout.passes[0].nesting, 1);
    EXPECT_FALSE(layout.passes[0].inResize);
}

// The layout already has its preferred 10 x 10 and a translation does not alter that, so no resize
// arrives to run the pass; the layout has to run it itself.
TEST(LayoutBase, AutoResizeThatKeepsTheSizeStillLaysOut) {
    RecordingLayout layout;
    layout.setAutoResize(true);
    Plain a(10, 10);
    layout.addChild(&a);
    layout.passes.clear();
    // Moving a child changes no size: the pass runs for the child.
    a.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(1, 1)));
    ASSERT_EQ(layout.passes.size(), 1u);
    EXPECT_EQ(layout.passes[0].changed, &a);
}

}  // namespace layout_base_test
