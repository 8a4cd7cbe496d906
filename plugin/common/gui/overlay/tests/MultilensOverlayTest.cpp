/*
 * Checks how one shared set of handles (centre, size and rotation) edits whichever frame of a
 * multi-frame layout the pointer is over. Pointer moves are fed straight into the control's hooks,
 * and they decide which frame's parameters the handles show and change. A drag in progress holds
 * that binding until it finishes. The remaining tests cover ranges derived from frame and scale,
 * rejected indexes, and the suspension of the handles outside the visible image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/overlay/multi_lens_simple_overlay.h"
#include "plugin/common/gui/overlay/tests/FakeContainer.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace multilens_overlay_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;
using Rect = MultilensSimpleOverlay::Rect;

// A 1000 x 500 image shown at one control pixel per image pixel, five layouts of four frames;
// layout 0 is the 2 x 2 grid.
class MultilensOverlay : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The last two arguments set the limits the tests push against: layouts 0 to 4 and frames
        // 0 to 3.
        control.reset(new MultilensSimpleOverlay(centre, size, rotation, 5, 4));
        control->setContainer(&container);
        control->updateFromImage();
        control->setLayout(0);
        // Rectangles are fractions of the image. On 1000 x 500, the second one covers (500, 0) to
        // (1000, 250).
        control->setSubimageRects({Rect(Vec(0, 0), Vec(0.5, 0.5)), Rect(Vec(0.5, 0), Vec(1, 0.5)),
                                   Rect(Vec(0, 0.5), Vec(0.5, 1)), Rect(Vec(0.5, 0.5), Vec(1, 1))});
    }
    void TearDown() override {
        control.reset();
        WidgetsTest::TearDown();
    }

    // A handle drag as a view makes it: start, values, finish, with pointer moves in between.
    void dragCentre(const Vec& from, const Vec& to, Vecf value) {
        // The move before the start picks the frame to edit. The move after it comes while the
        // change is open, so it must not redirect the value that follows.
        control->mouseMoveHook(from);
        centre->StartValueChange();
        control->mouseMoveHook(to);
        centre->SetPercentage(value);
        centre->FinishValueChange();
    }

    FakeContainer container{1000, 500};
    P2 centre = P2(new OnImageParameter<2>);
    P2 size = P2(new OnImageParameter<2>);
    P1 rotation = P1(new OnImageParameter<1>);
    std::unique_ptr<MultilensSimpleOverlay> control;
};

TEST_F(MultilensOverlay, FramesAndOffsetRangesFollowTheLayoutAndScale) {
    EXPECT_EQ(control->imageRects()[2], Rect(Vec(0, 250), Vec(500, 500)));
    const struct {
        // The percentage maps to a scale of 0.5 + 3.5 * p, so 1.5 / 3.5 gives 2. The maximum
        // offset is the scaled image less the frame: 1000 * 2 - 500 = 1500 across and 500 * 2 -
        // 250 = 750 down. At scale 0.5 the image just fills the frame and the range shrinks to
        // zero.
        float percentage;  // of 0.5 to 4
        Vecf max;
    } cases[] = {{1.5f / 3.5f, Vecf(1500, 750)}, {0, Vecf(0, 0)}, {1, Vecf(3500, 1750)}};
    for (const auto& c : cases) {
        control->setSubimageScale(0, 1, c.percentage);
        const MultilensSimpleOverlay::SubimageParameters p = control->subimageParameters(0, 1);
        EXPECT_EQ(p.center->GetAbsoluteMin(), Vecf(0, 0));
        EXPECT_EQ(p.center->GetAbsoluteMax(), c.max);
    }
}

TEST_F(MultilensOverlay, HandlesFollowTheHoveredFrameOnly) {
    // Nothing hovered yet: the handles' changes go nowhere.
    centre->SetPercentage(Vecf(0.9f, 0.9f));
    EXPECT_EQ(control->subimageParameters(0, 0).center->GetPercentage(), Vecf(0, 0));

    // Frame 1 gets its values while it is not hovered; the handles must take them over when the
    // pointer reaches it at (700, 100).
    control->setSubimageRotation(0, 1, 0.25f);
    control->setSubimageCenter(0, 1, Vecf(0.2f, 0.7f));
    control->mouseMoveHook(Vec(100, 100));
    EXPECT_EQ(control->hoveredSubimage(), 0);
    // The knob range is the frame inset by ten control pixels.
    EXPECT_EQ(centre->GetAbsoluteMin(), Vecf(10, 10));
    EXPECT_EQ(centre->GetAbsoluteMax(), Vecf(490, 240));
    control->mouseMoveHook(Vec(700, 100));
    EXPECT_EQ(control->hoveredSubimage(), 1);
    EXPECT_EQ(rotation->GetPercentage(), 0.25f);
    EXPECT_EQ(centre->GetPercentage(), Vecf(0.2f, 0.7f));
    // Leaving every frame keeps the handles on the last one.
    control->mouseMoveHook(Vec(-5, 100));
    EXPECT_EQ(control->hoveredSubimage(), -1);
    EXPECT_EQ(centre->GetPercentage(), Vecf(0.2f, 0.7f));
}

TEST_F(MultilensOverlay, ADragStaysInTheFrameItWasPressedIn) {
    Brackets<2> a(control->subimageParameters(0, 0).center);
    Brackets<2> b(control->subimageParameters(0, 1).center);
    const Vecf bBefore = control->subimageParameters(0, 1).center->GetPercentage();
    // Pressed in frame 0, released over frame 1.
    dragCentre(Vec(100, 100), Vec(700, 100), Vecf(0.8f, 0.6f));
    EXPECT_EQ(control->subimageParameters(0, 0).center->GetPercentage(), Vecf(0.8f, 0.6f));
    EXPECT_EQ(control->subimageParameters(0, 1).center->GetPercentage(), bBefore);
    EXPECT_EQ(a.starts, 1);
    EXPECT_EQ(a.finishes, 1);
    EXPECT_FALSE(control->subimageParameters(0, 0).center->isChanging());
    // A sum of zero means that frame 1 saw no start, no finish and no change, even though the
    // pointer ended over it.
    EXPECT_EQ(b.starts + b.finishes + b.changes, 0);
    // Once released the handles show frame 1.
    EXPECT_EQ(centre->GetPercentage(), bBefore);
}

TEST_F(MultilensOverlay, SizeHandleIsNotMovedByItsOwnDrag) {
    control->mouseMoveHook(Vec(100, 100));
    size->StartValueChange();
    size->SetPercentage(Vecf(0.6f, 0.6f));
    const Vecf during = size->GetAbsoluteValue();
    // A scale arriving while the size handle is being dragged must not move the handle under the
    // pointer.
    control->setSubimageScale(0, 0, 0.1f);
    EXPECT_EQ(size->GetAbsoluteValue(), during);
    size->FinishValueChange();
    control->setSubimageScale(0, 0, 0.1f);
    // Two different scales after the release ensure that at least one is a real change, even if
    // 0.1 was already stored during the drag.
    control->setSubimageScale(0, 0, 0.2f);
    EXPECT_NE(size->GetAbsoluteValue(), during);
}

TEST_F(MultilensOverlay, OutOfRangeIndexesReadNothingOutside) {
    LogCapture log;
    // Each call breaks one limit: layout 7 of five, then frame 9 of four. Each must log its own
    // check exactly once.
    control->setSubimageCenter(7, 0, Vecf(0.5f, 0.5f));
    control->setSubimageScale(0, 9, 0.5f);
    EXPECT_EQ(log.count("\"type < subimage_params_.size()\""), 1);
    EXPECT_EQ(log.count("\"subimage_index < param_set_list.size()\""), 1);
    // Six rectangles exceed the four allowed per layout. The list is refused as a whole, and the
    // four from the set-up remain.
    control->setSubimageRects(std::vector<Rect>(6, Rect(Vec(0, 0), Vec(1, 1))));
    EXPECT_EQ(log.count("rects.size() <= max_subimages_per_type_"), 1);
    EXPECT_EQ(control->imageRects().size(), 4u);
    // A layout percentage beyond the end stays on the last layout.
    control->setLayout(7.0f);
    EXPECT_EQ(control->layoutType(), 4);

    // With no layouts and no frames the constructor logs the problem and still returns an object,
    // which is destroyed at the end of the test.
    MultilensSimpleOverlay none(centre, size, rotation, 0, 0);
    EXPECT_TRUE(log.contains("Need at least 1 layout type and 1 sub-image per type."));
}

TEST_F(MultilensOverlay, OutsideTheVisibleImageTheHandlesFreeze) {
    control->mouseMoveHook(Vec(100, 100));
    EXPECT_FALSE(control->isInteractionSuspended());
    // The image is 1000 wide, so x = 1100 lies beyond it. Coming back at (600, 100) lifts the
    // suspension although that is a different frame from the first.
    control->mouseMoveHook(Vec(1100, 100));
    EXPECT_TRUE(control->isInteractionSuspended());
    control->mouseMoveHook(Vec(600, 100));
    EXPECT_FALSE(control->isInteractionSuspended());
    // Leaving the control suspends the handles too, even though the last known position was inside
    // the image.
    control->mouseLeaveHook();
    EXPECT_TRUE(control->isInteractionSuspended());
}

}  // namespace multilens_overlay_test
