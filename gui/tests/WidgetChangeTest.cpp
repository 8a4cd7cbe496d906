/*
 * Checks how a Widget applies changes of transform, size and visibility: at once, through an
 * animation, merged into the running one, or queued behind it. A change sets the target state, and
 * advanceAnimations on the root moves the current state towards it. The tests drive that time by
 * hand with a linear animation, so positions can be worked out directly. Two records are kept
 * alongside: the alive counter shows when an animation handed to the widget is deleted, and the
 * Recorder shows which endings were reported. The later tests cover size limits, notifications,
 * repaints and clipping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Widget.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/TestApplication.h"

namespace widget_change_test {

using lumo::gui::GuiTransform;
using lumo::gui::WamEnqueue;
using lumo::gui::WamMerge;
using lumo::gui::WamReplace;
using lumo::gui::Widget;
using lumo::gui::WidgetAnimation;
using lumo::gui::WidgetAnimationEvent;
using lumo::gui::WidgetState;
using lumo::gui::testing::FakeViewport;
using Vec = Widget::Vec;

// Moves the translation and the size on a straight line; counts the animations alive.
class StraightAnimation : public WidgetAnimation {
public:
    explicit StraightAnimation(double seconds, int* alive = nullptr)
        : _seconds(seconds), _alive(alive) {
        if (_alive) {
            ++*_alive;
        }
    }
    ~StraightAnimation() override {
        if (_alive) {
            --*_alive;
        }
    }
    double duration(double) const override { return _seconds; }
    // Members not interpolated here, such as the colour, come from the target. The fraction is not
    // clamped, so elapsed has to lie between 0 and _seconds, and _seconds has to be above 0.
    WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                        double elapsed) const override {
        const double f = elapsed / _seconds;
        WidgetState s = to;
        const Vec a = from.transform.translation(), b = to.transform.translation();
        s.transform =
            GuiTransform::fromTranslation(Vec(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)));
        s.size = Vec(from.size.x + f * (to.size.x - from.size.x),
                     from.size.y + f * (to.size.y - from.size.y));
        // Visible if either end is, so a widget being hidden stays on show until its animation is
        // over. A hidden result in the tests therefore comes from the target state and not from
        // this function.
        s.visible = from.visible || to.visible;
        return s;
    }
    // The copy goes through the constructor and so is counted in alive as well.
    WidgetAnimation* clone() const override { return new StraightAnimation(_seconds, _alive); }

private:
    double _seconds;
    int* _alive;
};

// Records the animation endings it receives.
class Recorder : public Widget {
public:
    Recorder() : Widget(false, true) {}
    // The pointers serve for comparison only: the tests look at them after the ended animation has
    // been deleted, so they must not be dereferenced.
    struct Ending {
        WidgetAnimation* ended;
        WidgetAnimation* replacement;
    };
    void onAnimationEnded(const WidgetAnimationEvent& e) override {
        endings.push_back(Ending{e.animation, e.replacement});
        Widget::onAnimationEnded(e);
    }
    void onMove() override { ++moves; }
    void onResize() override { ++resizes; }
    std::vector<Ending> endings;
    int moves = 0;
    int resizes = 0;
};

GuiTransform at(double x, double y) {
    return GuiTransform::fromTranslation(Vec(x, y));
}

class WidgetChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        root = new Widget(&viewport);
        root->resize(500, 500);
        // w is a fixture member and still a child when TearDown deletes root, so the tree must not
        // own its children.
        root->addChild(&w);
    }
    void TearDown() override {
        delete root;
        lumo::gui::releaseApplication();
    }

    FakeViewport viewport;
    Widget* root = nullptr;
    Recorder w;
    int alive = 0;
};

TEST_F(WidgetChangeTest, WithoutAViewportAChangeEndsItsAnimationBeforeReturning) {
    // Taken out of the tree, w has no viewport that could step an animation, so the change has to
    // complete inside the call. The ending is still reported, with no replacement.
    root->removeChild(&w);
    auto* animation = new StraightAnimation(1.0, &alive);
    w.setTransform(at(5, 6), animation);
    EXPECT_EQ(w.position(), Vec(5, 6));
    ASSERT_EQ(w.endings.size(), 1u);
    EXPECT_EQ(w.endings[0].ended, animation);
    EXPECT_EQ(w.endings[0].replacement, nullptr);
    EXPECT_FALSE(w.isAnimating());
    EXPECT_EQ(alive, 0);

    // The same when the viewport applies changes at once.
    root->addChild(&w);
    viewport.animating = false;
    w.resize(Vec(7, 8), new StraightAnimation(1.0, &alive));
    EXPECT_EQ(w.size(), Vec(7, 8));
    // The endings add up over both halves of the test: one from the move, one from this resize.
    EXPECT_EQ(w.endings.size(), 2u);
    EXPECT_EQ(alive, 0);
}

TEST_F(WidgetChangeTest, AnAnimatedChangeStepsToItsTargetAndEndsOnce) {
    w.setTransform(at(100, 0), new StraightAnimation(1.0, &alive));
    EXPECT_EQ(viewport.animationStarts, 1);
    // Starting an animation does not move the widget; the first step does.
    EXPECT_EQ(w.position(), Vec(0, 0));
    EXPECT_TRUE(w.isAnimating());
    EXPECT_TRUE(root->advanceAnimations(0.25));
    EXPECT_EQ(w.position(), Vec(25, 0));
    EXPECT_DOUBLE_EQ(w.animationTime(), 0.25);
    // 0.25 + 0.75 reaches the duration of 1 s, and the false result says that nothing in the tree
    // is animating any more.
    EXPECT_FALSE(root->advanceAnimations(0.75));
    EXPECT_EQ(w.position(), Vec(100, 0));
    EXPECT_FALSE(w.isAnimating());
    EXPECT_EQ(w.endings.size(), 1u);
    EXPECT_EQ(alive, 0);
}

TEST_F(WidgetChangeTest, AReplacingAnimationStartsFromTheHalfWayState) {
    auto* first = new StraightAnimation(1.0, &alive);
    w.setTransform(at(100, 0), first);
    root->advanceAnimations(0.5);
    auto* second = new StraightAnimation(1.0, &alive);
    w.setTransform(at(0, 100), second);
    // Replacing reports the first animation as ended and names its successor, then deletes it,
    // which leaves one alive.
    ASSERT_EQ(w.endings.size(), 1u);
    EXPECT_EQ(w.endings[0].ended, first);
    EXPECT_EQ(w.endings[0].replacement, second);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(w.startState().transform.translation(), Vec(50, 0));
    EXPECT_EQ(viewport.animationStarts, 2);
    root->advanceAnimations(0.5);
    // Halfway from (50, 0) to (0, 100). Had the second animation started from the first one's
    // target, x would be 50 here.
    EXPECT_EQ(w.position(), Vec(25, 50));
}

TEST_F(WidgetChangeTest, AMergedChangeWithoutAnimationShowsAtTheNextStep) {
    w.setTransform(at(100, 0), new StraightAnimation(1.0, &alive));
    root->advanceAnimations(0.5);
    w.resize(Vec(40, 40), nullptr, WamMerge);
    // The merged size is held back until the next step, so the current state still shows the old
    // one.
    EXPECT_EQ(w.size(), Vec(0, 0));
    EXPECT_TRUE(w.isAnimating());
    root->advanceAnimations(0.1);
    // Blending from 0 would give 24 at 0.6 s. The full 40 shows that a change merged without an
    // animation is not interpolated, while the move carries on to 60 undisturbed.
    EXPECT_EQ(w.size(), Vec(40, 40));
    EXPECT_EQ(w.position(), Vec(60, 0));
    EXPECT_EQ(w.endings.size(), 0u);

    // Without a running animation a merged change applies at once.
    root->advanceAnimations(1.0);
    w.resize(Vec(10, 10), nullptr, WamMerge);
    EXPECT_EQ(w.size(), Vec(10, 10));
}

TEST_F(WidgetChangeTest, QueuedVisibilityChangesWaitForTheRunningAnimation) {
    w.setTransform(at(100, 0), new StraightAnimation(1.0, &alive));
    // The queued hide stores the target state as it is now, with the transform (100, 0), and
    // leaves the current target visible.
    w.hide(new StraightAnimation(1.0, &alive), WamEnqueue);
    // The target is still visible, so a queued show changes nothing.
    w.show(new StraightAnimation(1.0, &alive), WamEnqueue);
    EXPECT_TRUE(w.targetState().visible);
    EXPECT_TRUE(w.currentState().visible);
    // The move and the queued hide; the animation of the show was deleted because the call had no
    // effect.
    EXPECT_EQ(alive, 2);

    // A transform set in between is replaced by the snapshot of the queued hide.
    w.setTransform(at(30, 30), nullptr, WamMerge);
    // Ends the move and starts the hide, whose stored target takes over. This is why the merged
    // (30, 30) is gone and (100, 0) is back.
    root->advanceAnimations(1.0);
    EXPECT_TRUE(w.isAnimating());
    EXPECT_FALSE(w.targetState().visible);
    EXPECT_EQ(w.targetState().transform.translation(), Vec(100, 0));
    root->advanceAnimations(1.0);
    EXPECT_FALSE(w.currentState().visible);
    EXPECT_FALSE(w.isAnimating());
    EXPECT_EQ(w.endings.size(), 2u);
    EXPECT_EQ(alive, 0);
}

TEST_F(WidgetChangeTest, TwoQueuedChangesRunOldestFirst) {
    w.setTransform(at(10, 0), new StraightAnimation(1.0, &alive));
    w.hide(new StraightAnimation(1.0, &alive), WamEnqueue);
    EXPECT_TRUE(w.targetState().visible);
    root->advanceAnimations(1.0);  // the move ends, the hide starts
    EXPECT_FALSE(w.targetState().visible);
    // This show is queued after the hide has started. The target is hidden by then, so the show
    // counts as a change and is kept.
    w.show(new StraightAnimation(1.0, &alive), WamEnqueue);  // queued behind the hide
    root->advanceAnimations(1.0);                            // the hide ends, the show starts
    // The show has started but has not been stepped, so the current state is still the final one
    // of the hide.
    EXPECT_FALSE(w.currentState().visible);
    EXPECT_TRUE(w.targetState().visible);
    EXPECT_FALSE(root->advanceAnimations(1.0));
    EXPECT_TRUE(w.currentState().visible);
    EXPECT_EQ(w.endings.size(), 3u);
}

TEST_F(WidgetChangeTest, AReplacingChangeDiscardsTheQueue) {
    w.setTransform(at(10, 0), new StraightAnimation(1.0, &alive));
    w.hide(new StraightAnimation(1.0, &alive), WamEnqueue);
    w.setTransform(at(20, 0), nullptr, WamReplace);
    // Both the running move and the queued hide are deleted. With no animation given, the new
    // position applies at once, and the widget stays visible since the hide never started.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(w.position(), Vec(20, 0));
    EXPECT_FALSE(root->advanceAnimations(1.0));
    EXPECT_TRUE(w.currentState().visible);
}

TEST_F(WidgetChangeTest, EnqueueOnAPlacementIsReportedAndKeepsTheQueue) {
    w.setTransform(at(10, 0), new StraightAnimation(1.0, &alive));
    w.hide(new StraightAnimation(1.0, &alive), WamEnqueue);
    // The capture has to exist before the call whose message it is to catch.
    LogCapture log;
    w.setTransform(at(20, 0), nullptr, WamEnqueue);
    EXPECT_TRUE(log.contains("mode != WamEnqueue"));
    ASSERT_EQ(w.endings.size(), 1u);  // the running move ended
    EXPECT_EQ(w.position(), Vec(20, 0));
    EXPECT_FALSE(w.isAnimating());
    // The queued hide still waits: with nothing running it never starts on its own.
    EXPECT_TRUE(w.targetState().visible);
    // The one animation left is that of the queued hide.
    EXPECT_EQ(alive, 1);
}

TEST_F(WidgetChangeTest, ChangesThatChangeNothingDeleteTheirAnimation) {
    // The widget is visible already, so there is nothing to animate and the animation handed over
    // is deleted on the spot.
    w.show(new StraightAnimation(1.0, &alive));
    EXPECT_EQ(alive, 0);
    w.resize(Vec(20, 20), new StraightAnimation(1.0, &alive));
    EXPECT_EQ(alive, 1);
    root->advanceAnimations(0.5);
    // The size animation runs towards (20, 20): resizing to it does nothing.
    w.resize(Vec(20, 20), new StraightAnimation(1.0, &alive));
    // Whether a resize changes anything is judged against the target (20, 20), not the current
    // (10, 10). The running animation therefore stays, the new one is deleted, and no ending is
    // reported.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(w.size(), Vec(10, 10));
    EXPECT_TRUE(w.isSizeAnimating());
    EXPECT_TRUE(w.endings.empty());
}

TEST_F(WidgetChangeTest, SizesAreClampedAndTheMinimumWins) {
    struct Case {
        Vec minimum, maximum, asked, expected;
    };
    const double none = 4294967295.0;
    // The maximum is applied first and the minimum after it, on each axis by itself. Asked for 45
    // with maximum 40 and minimum 50, the size goes to 40 and then to 50. In the last case (1, 20)
    // becomes (5, 8): x is raised to its minimum, y cut to its maximum.
    for (const Case& c :
         {Case{{50, 50}, {40, 40}, {10, 10}, {50, 50}},
          Case{{50, 50}, {40, 40}, {45, 45}, {50, 50}},
          Case{{0, 0}, {none, none}, {1e7, 3}, {1e7, 3}}, Case{{5, 0}, {30, 8}, {1, 20}, {5, 8}}}) {
        w.setMinimumSize(c.minimum);
        w.setMaximumSize(c.maximum);
        w.resize(c.asked);
        EXPECT_EQ(w.size(), c.expected) << c.asked.x << "," << c.asked.y;
        // Lifting the limits after each case keeps them from clamping the next one, since a new
        // limit acts on the present size.
        w.setMinimumSize(Vec(0, 0));
        w.setMaximumSize(Vec(none, none));
    }
    w.resize(Vec(10, 10));
    w.setMinimumSize(Vec(20, 15));  // re-applies the clamp at once
    EXPECT_EQ(w.size(), Vec(20, 15));
}

TEST_F(WidgetChangeTest, NotificationsOnlyForWhatChanged) {
    w.setGeometry(1, 2, 3, 4);
    EXPECT_EQ(w.moves, 1);
    EXPECT_EQ(w.resizes, 1);
    // The same position and size again, so neither counter may move.
    w.setTransform(at(1, 2));
    w.resize(3, 4);
    EXPECT_EQ(w.moves, 1);
    EXPECT_EQ(w.resizes, 1);
    int movedSignals = 0;
    w.OnMoved.connect([&] { ++movedSignals; });
    std::vector<Widget*> viewportMoves;
    viewport.OnWidgetMoved.connect([&](Widget* const& moved) { viewportMoves.push_back(moved); });
    w.setTransform(at(9, 9));
    EXPECT_EQ(movedSignals, 1);
    EXPECT_EQ(viewportMoves, std::vector<Widget*>{&w});
}

TEST_F(WidgetChangeTest, RepaintsReachTheViewportRoundedOutwardsAndSignalOnce) {
    w.setGeometry(10.5, 20.25, 30, 40);
    int requested = 0, rootRequested = 0;
    w.OnRepaintRequested.connect([&] { ++requested; });
    root->OnRepaintRequested.connect([&] { ++rootRequested; });
    // Clears the pending repaint requests left by the setup, since a widget with a request pending
    // does not signal again.
    root->prepareTreeForPaint();
    viewport.redrawRects.clear();
    w.repaint(Widget::Rect(-5, -5, 10, 10));
    ASSERT_EQ(viewport.redrawRects.size(), 1u);
    // The rectangle is first cut to the widget, giving (0, 0, 5, 5), then moved to 10.5 to 15.5
    // and 20.25 to 25.25. Rounded outwards that is 10 to 16 and 20 to 26, hence 6 by 6.
    EXPECT_EQ(viewport.redrawRects[0], lumo::math::GenRect<int>(10, 20, 6, 6));
    w.repaint();
    // The second repaint raises no second signal, on the widget or on the root that was told along
    // with it.
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(rootRequested, 1);
    EXPECT_TRUE(root->repaintRequested());

    // Nothing reaches the viewport while an ancestor is hidden.
    Widget inner(false, true);
    w.addChild(&inner);
    inner.resize(5, 5);
    w.hide();
    EXPECT_FALSE(w.repaintRequested());
    viewport.redrawRects.clear();
    int innerRequested = 0;
    inner.OnRepaintRequested.connect([&] { ++innerRequested; });
    inner.repaint();
    EXPECT_TRUE(viewport.redrawRects.empty());
    EXPECT_EQ(innerRequested, 0);
    w.removeChild(&inner);
}

TEST_F(WidgetChangeTest, ClippedChildrenKnowTheirVisiblePart) {
    w.setGeometry(0, 0, 100, 100);
    Widget child(false, true);
    w.addChild(&child);
    child.setGeometry(80, 90, 40, 40);
    // The child spans 80 to 120 and 90 to 130, and its parent ends at 100, so 20 by 10 remains.
    // The rectangle is in the child's own coordinates and so starts at 0.
    EXPECT_EQ(child.visibleRect(), Widget::Rect(0, 0, 20, 10));
    EXPECT_EQ(child.storedVisibleRect(), Widget::Rect(0, 0, 20, 10));
    w.resize(90, 95);
    // Resizing the parent alone has to refresh the stored rectangle of the child: 90 - 80 = 10 and
    // 95 - 90 = 5.
    EXPECT_EQ(child.storedVisibleRect(), Widget::Rect(0, 0, 10, 5));
    w.removeChild(&child);
}

}  // namespace widget_change_test
