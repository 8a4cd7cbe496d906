/*
 * Exercises the overlay that edits one fixed blur vector and seven switchable ones, by changing
 * its parameters and views and reading back ranges, selection and undo steps. The fake container
 * supplies image size and zoom, from which the overlay derives the parameter ranges. Two index
 * schemes meet here: overlay calls that count vectors use 0 for the fixed one and 1 to 7 for the
 * others, while the switchable list and the on/off calls start at 0 with the first switchable
 * vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/overlay/multi_directional_blur_overlay.h"
#include "plugin/common/gui/overlay/tests/FakeContainer.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace multi_directional_blur_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;
using Overlay = MultiDirectionalBlurOverlay;

P1 p1() {
    return P1(new OnImageParameter<1>);
}
P2 p2() {
    return P2(new OnImageParameter<2>);
}
Overlay::VectorParams vectorParams() {
    return Overlay::VectorParams{p2(), p1(), p1()};
}

// The overlay as the factory builds it: the first vector's view and seven switchable vectors
// over a 3000 x 4000 image, with a controller whose command manager records the undo steps.
class MultiDirectionalBlur : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        controller = lumo::util::SharedPtr<plugin_base_testing::TestController>(
            new plugin_base_testing::TestController);
        // The controller is installed and given the command manager before the overlay exists, so
        // undo steps made in a test land in history, where the test can count them.
        ApplicationController::setInstance(controller);
        controller->commandManager.set(history);
        first = vectorParams();
        firstView = lumo::util::SharedPtr<SelectableBlurVectorView>(
            new SelectableBlurVectorView(first.vector_center, first.vector_angle,
                                         first.vector_length, protect, transition, rotation));
        // Element k of this list is vector k + 1 of the overlay; element 2, for instance, is
        // reported as selected vector 3.
        for (int k = 0; k < 7; ++k) {
            Overlay::SwitchableVector s{vectorParams(), p1(), {}};
            s.view = lumo::util::SharedPtr<SmallSelectableVectorView>(new SmallSelectableVectorView(
                s.params.vector_center, s.params.vector_angle, s.params.vector_length));
            switchable.push_back(s);
        }
        // The two callbacks below hold this raw pointer. It stays valid because the fixture's
        // firstView member shares ownership and outlives the overlay.
        SelectableBlurVectorView* view = firstView.get();
        overlay.reset(new Overlay(
            protect, transition, rotation, first, switchable,
            [view](bool selected) { view->setSelected(selected); },
            [view](const lumo::util::Function0<void>& slot) {
                return view->connectSelected(slot);
            }));
        overlay->addView(firstView);
        overlay->setUndoTexts(String("Blur Point added"), String("Blur Point removed"));
        // The container must be set before the update, which reads the image size from it to work
        // out the ranges.
        overlay->setContainer(&container);
        overlay->updateFromImage();
    }
    void TearDown() override {
        // The overlay is destroyed first, while the controller, the container and the parameters
        // it refers to are still there.
        overlay.reset();
        controller = {};
        WidgetsTest::TearDown();
    }
    using String = Overlay::String;

    FakeContainer container{3000, 4000};
    lumo::util::SharedPtr<plugin_base_testing::TestController> controller;
    lumo::util::SharedPtr<lumo::util::CommandManager> history{new lumo::util::CommandManager};
    P2 protect = p2(), transition = p2();
    P1 rotation = p1();
    Overlay::VectorParams first;
    lumo::util::SharedPtr<SelectableBlurVectorView> firstView;
    std::vector<Overlay::SwitchableVector> switchable;
    std::unique_ptr<Overlay> overlay;
};

TEST_F(MultiDirectionalBlur, RangesFollowImageAndZoom) {
    const struct {
        double zoom;
        // The length minimums scale with zoom: 70 * 0.25 = 17.5 and 40 * 0.25 = 10. The protect
        // minimum scales only in part: 50 + 14 = 64 at zoom 1 and 50 + 14 * 0.25 = 53.5 at zoom
        // 0.25. The maximums checked below ignore zoom; 2500 and 1250 are a half and a quarter of
        // the image diagonal, which is 5000 for 3000 x 4000.
        float protectMin, firstLengthMin, otherLengthMin;
    } cases[] = {{1.0, 64, 70, 40}, {0.25, 53.5f, 17.5f, 10}};
    for (const auto& c : cases) {
        container.zoom = c.zoom;
        // Changing the fake's zoom notifies nobody, so the ranges move only once this call makes
        // the overlay read it again.
        overlay->layoutChanged();
        EXPECT_FLOAT_EQ(protect->GetAbsoluteMin().y, c.protectMin);
        EXPECT_FLOAT_EQ(protect->GetAbsoluteMax().x, 2500);
        EXPECT_FLOAT_EQ(first.vector_length->GetAbsoluteMin(), c.firstLengthMin);
        EXPECT_FLOAT_EQ(switchable[3].params.vector_length->GetAbsoluteMin(), c.otherLengthMin);
        EXPECT_FLOAT_EQ(switchable[3].params.vector_length->GetAbsoluteMax(), 1250);
    }
    container.zoom = 1;
    overlay->layoutChanged();
    // The transition range hangs on the protect value: its minimum is 1.5 times that value, (300,
    // 450), and its maximum five times, (1000, 1500).
    protect->SetAbsoluteValue(Vecf(200, 300));
    EXPECT_EQ(transition->GetAbsoluteMin(), Vecf(300, 450));
    EXPECT_EQ(transition->GetAbsoluteMax(), Vecf(1000, 1500));
}

TEST_F(MultiDirectionalBlur, SelectionStaysInsideTheVectors) {
    EXPECT_EQ(overlay->selectedVector(), 0u);
    EXPECT_TRUE(firstView->isSelected());
    switchable[2].onoff->SetAbsoluteValue(1);
    switchable[2].view->setSelected(true);
    EXPECT_EQ(overlay->selectedVector(), 3u);
    EXPECT_FALSE(firstView->isSelected());

    LogCapture log;
    // Eight vectors make 7 the last valid index. The bad call is logged and the selection stays on
    // 3.
    overlay->selectVector(8);
    EXPECT_EQ(log.count("\"vector_index < TotalNumVectors()\""), 1);
    EXPECT_EQ(overlay->selectedVector(), 3u);
    // Nothing bound to nothing: bad indexes give empty connectors and change nothing.
    EXPECT_FALSE(bool(overlay->vectorAngleLengthConnector(8).connectChangeStarted));
    // On/off indexes cover just the seven switchable vectors, so 7 is already out of range here,
    // although it is a valid vector index.
    EXPECT_FALSE(bool(overlay->vectorOnOffConnector(7).connectValueChanged));
    overlay->setVectorOnOff(1, 7);
    overlay->setVectorCenter(Vecf(1, 1), 9);
    // Success here shows that vector 3 was still selected after the bad calls, since removing with
    // vector 0 selected returns false.
    EXPECT_TRUE(overlay->removeSelectedVector());
}

TEST_F(MultiDirectionalBlur, AddModePicksTheFirstSwitchedOffVector) {
    // Elements 2 and 4 stay off, so element 2 is the first free one.
    for (int k : {0, 1, 3, 5, 6}) {
        switchable[k].onoff->SetAbsoluteValue(1);
    }
    // Switched on from the filter side: the view shows but is not selected.
    EXPECT_FALSE(switchable[0].view->isSelected());
    EXPECT_TRUE(overlay->beginAddVector());
    // A second start is refused while the first is still waiting for its vector.
    EXPECT_FALSE(overlay->beginAddVector());
    // The placement click: vector index 3 (element 2) goes on, takes the point and is selected.
    overlay->updateViewTransforms();
    container.zoom = 1;
    overlay->setActive(true);
    // No mouse event is sent. Switching on the awaited element during add mode is enough to select
    // it and end the mode, whereas the same change outside add mode left element 0 unselected.
    switchable[2].onoff->SetAbsoluteValue(1);
    EXPECT_EQ(overlay->selectedVector(), 3u);
    EXPECT_TRUE(switchable[2].view->isSelected());
    EXPECT_FALSE(overlay->isAddingVector());
    overlay->cancelAddVector();
    // Element 4 was the last one off. With all seven on there is nothing left to add, so starting
    // again must fail.
    switchable[4].onoff->SetAbsoluteValue(1);
    EXPECT_FALSE(overlay->beginAddVector());
}

// A control the user has not touched yet is inactive, and its views take no click: starting
// to add makes it the active one, so that the next click places the vector and leaves the
// first vector where it was.
TEST_F(MultiDirectionalBlur, AddingOnAnInactiveControlPlacesTheVectorWithTheNextClick) {
    // The views need a size and current transforms before they can take a click. At zoom 1 with no
    // offset, control point (60, 80) is also image point (60, 80).
    overlay->resize(lumo::gui::Widget::Vec(300, 400));
    overlay->updateViewTransforms();
    overlay->setActive(false);
    const Vecf firstCentre = first.vector_center->GetAbsoluteValue();
    ASSERT_TRUE(overlay->beginAddVector());
    EXPECT_TRUE(overlay->isActive());
    const lumo::gui::MouseButtonEvent click(lumo::math::GenVec<int, 2>(60, 80), 0,
                                            lumo::gui::MbLeft, 1);
    overlay->onMouseDown(click);
    overlay->onMouseUp(click);
    EXPECT_EQ(switchable[0].onoff->GetAbsoluteValue(), 1.0f) << "the click added no vector";
    EXPECT_EQ(first.vector_center->GetAbsoluteValue(), firstCentre);
    EXPECT_FALSE(overlay->isAddingVector());
}

TEST_F(MultiDirectionalBlur, DeleteRemovesTheSelectedVectorInOneUndoStep) {
    float filterX = 0, filterOn = 0;
    const Overlay::SwitchableVector& v = switchable[3];
    // These two slots play the filter side: each parameter change becomes its own command, holding
    // the old and the new value. The delete below therefore causes two commands, which must be
    // joined into one step.
    v.params.vector_center->ConnectValueChanged(0, [&](float) {
        history->execute_it(
            new SetCommand(&filterX, filterX, v.params.vector_center->GetAbsoluteValue().x));
    });
    v.onoff->ConnectValueChanged(0, [&](float) {
        history->execute_it(new SetCommand(&filterOn, filterOn, v.onoff->GetAbsoluteValue()));
    });
    // Delete with vector 0 selected changes nothing.
    EXPECT_FALSE(overlay->removeSelectedVector());

    // Removal puts the centre back to this default. Half of 3000 x 4000 gives the (1500, 2000)
    // expected below, well away from the (100, 100) set before the delete.
    v.params.vector_center->SetDefaultPercentage(Vecf(0.5f, 0.5f));
    v.onoff->SetAbsoluteValue(1);
    v.params.vector_center->SetAbsoluteValue(Vecf(100, 100));
    v.view->setSelected(true);
    // Taken after the preparation, which has itself recorded commands, so that only the delete is
    // measured.
    const size_t before = history->numCommands();
    EXPECT_TRUE(overlay->removeSelectedVector());
    EXPECT_EQ(v.params.vector_center->GetAbsoluteValue(), Vecf(1500, 2000));
    EXPECT_EQ(v.onoff->GetAbsoluteValue(), 0);
    EXPECT_EQ(overlay->selectedVector(), 0u);
    EXPECT_TRUE(firstView->isSelected());
    ASSERT_EQ(history->numCommands(), before + 1);
    // One undo must restore both values: filterX goes from 1500 back to 100 and filterOn from 0
    // back to 1.
    history->undo();
    EXPECT_EQ(filterX, 100);
    EXPECT_EQ(filterOn, 1);
}

TEST_F(MultiDirectionalBlur, AngleAndLengthMoveTheCombinedValueOncePerDrag) {
    int starts = 0, finishes = 0;
    Vecf last(-1, -1);
    const OverlayParameterSignals<2> s = overlay->vectorAngleLengthConnector(0);
    s.connectChangeStarted([&] { ++starts; });
    s.connectChangeFinished([&] { ++finishes; });
    // Component 1 carries the length, as a fraction of its range. The start value of -1 lies
    // outside 0 to 1, so a missing signal would show.
    s.connectValueChanged1([&](float v) { last.y = v; });
    // The two changes overlap, as when one handle moves both parameters. The connector must report
    // a start for the first one opened and a finish for the last one closed, not one for each
    // parameter.
    first.vector_angle->StartValueChange();
    first.vector_length->StartValueChange();
    first.vector_angle->SetPercentage(0.25f);
    first.vector_length->SetPercentage(0.5f);
    first.vector_length->FinishValueChange();
    first.vector_angle->FinishValueChange();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(last.y, 0.5f);
}

}  // namespace multi_directional_blur_test
