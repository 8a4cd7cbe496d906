/*
 * Exercises the undoable overlay and its container wrapper on a set of three points. The tests
 * call the editing methods or send mouse events through the viewport, then compare the set with
 * the number and text of the history entries. Undoing shows what one entry covers. Expected names
 * come from the same namer the overlay uses, so the tests do not fix how points are called.
 */
#include "plugin/common/gui/controlpoints/UndoControlPointOverlay.h"

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/gui/ControlPointNamer.h"
#include "plugin/common/gui/controlpoints/ControlPointOverlayWrapper.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace undo_control_point_overlay_test {

using namespace gui_test_kit;
using lumo::guiext::ControlPointSet;
using lumo::guiext::ControlPointSetOf;
using Ptr = lumo::guiext::ControlPoint::Ptr;
using Vec = lumo::math::GenVec<double, 2>;

// An overlay of 400 x 300 over a set of three points, with the controller's history.
class UndoControlPointOverlayTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        controller->commandManager.set(history);
        set = lumo::util::SharedPtr<ControlPointSet>(
            new ControlPointSet(lumo::guiext::handletest::makeFilter(8)));
        for (int i = 0; i < 3; ++i) {
            p.push_back(set->addControlPoint());
        }
        overlay.reset(new pc::UndoControlPointOverlay);
        root()->addChild(overlay.get());
        overlay->setGeometry(0, 0, 400, 300);
        overlay->setControlPointSet(set);
        // Replaces the default question with one that counts its calls and returns the prepared
        // answer, so no test waits for a user.
        overlay->setDeleteConfirmation([this] {
            ++questions;
            return answer;
        });
    }
    void TearDown() override {
        // The overlay goes while the base fixture that holds its parent is still up. After the
        // wrapper test this does nothing, because that test released the pointer.
        overlay.reset();
        PanelTest::TearDown();
    }
    std::string text(size_t i) { return str(history->commandAt(i)->description()); }
    // Looks the points up in the current set, so call it while they are still in there.
    std::string namesOf(const ControlPointSetOf& points) {
        String names;
        pc::ControlPointNamer(set).describe(points, false, names);
        return str(names);
    }

    // Shared with the controller, so a test can still inspect it after taking it away from the
    // controller.
    lumo::util::SharedPtr<lumo::util::CommandManager> history{new lumo::util::CommandManager};
    lumo::util::SharedPtr<ControlPointSet> set;
    std::vector<Ptr> p;
    std::unique_ptr<pc::UndoControlPointOverlay> overlay;
    int questions = 0;
    // Declines until a test says otherwise.
    bool answer = false;
};

TEST_F(UndoControlPointOverlayTest, DeletingSeveralPointsAsksFirst) {
    std::vector<std::string> deleted;
    overlay->controlPointsDeleted.connect([&](const String& t) { deleted.push_back(str(t)); });
    set->setSelection({p[0], p[2]});
    // Built before the deletion, while both points are still in the set to be named.
    const std::string expected = "SELECTIVE ADJUSTMENTS\tDelete " + namesOf({p[0], p[2]});
    overlay->removeControlPoints(set->selection());
    // Declining costs one question and leaves both the set and the history untouched.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(set->numControlPoints(), 3);
    EXPECT_EQ(history->numCommands(), 0u);
    answer = true;
    overlay->removeControlPoints(set->selection());
    EXPECT_EQ(set->numControlPoints(), 1);
    ASSERT_EQ(history->numCommands(), 1u);
    // The declined attempt reported an empty text, the accepted one the same text as its history
    // entry.
    EXPECT_EQ(deleted, (std::vector<std::string>{"", expected}));
    EXPECT_EQ(text(0), expected);
    history->undo();
    EXPECT_EQ(set->numControlPoints(), 3);
    // One selected point is deleted without a question.
    set->setSelection({p[1]});
    overlay->removeControlPoints(set->selection());
    // Still 2 from the earlier attempts: a selection of one stays below the limit of two.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(set->numControlPoints(), 2);
}

TEST_F(UndoControlPointOverlayTest, EachDragAndEachValueSlideIsOneEntry) {
    overlay->setHistoryCategory(L("SHARPEN"));
    // Three moves without editFinished between them merge into one entry. The move to 0.125 comes
    // after it and makes the second.
    for (double t : {0.25, 0.5, 0.75}) {
        overlay->moveControlPoints({p[0]}, {Vec(t, t)});
    }
    overlay->editFinished();
    overlay->moveControlPoints({p[0]}, {Vec(0.125, 0.125)});
    overlay->editFinished();
    ASSERT_EQ(history->numCommands(), 2u);
    EXPECT_EQ(text(0), "SHARPEN\t" + namesOf({p[0]}) + " Move");
    // These values merge too, adding only a third entry that ends at 30.
    for (float v : {10.0f, 20.0f, 30.0f}) {
        overlay->setParameter({p[1]}, L("brightness"), v);
    }
    EXPECT_EQ(history->numCommands(), 3u);
    EXPECT_EQ(p[1]->parameterValue(L("brightness")), 30);
    // The first undo takes back the brightness and the second the move to 0.125, which leaves the
    // point at 0.75, where the first drag ended.
    history->undo();
    history->undo();
    EXPECT_EQ(p[0]->center(), Vec(0.75, 0.75));
    history->undo();
    // Undoing the merged drag skips 0.5 and 0.25 and returns to where the point was before its
    // first move.
    EXPECT_EQ(p[0]->center(), Vec(0, 0));
}

TEST_F(UndoControlPointOverlayTest, StructureChangesAreSnapshots) {
    set->setSelection({p[0], p[1]});
    const std::string names = namesOf({p[0], p[1]});
    overlay->groupSelection();
    ASSERT_EQ(history->numCommands(), 1u);
    EXPECT_EQ(text(0), "SELECTIVE ADJUSTMENTS\tGroup " + names);
    EXPECT_TRUE(p[0]->isGrouped());
    history->undo();
    EXPECT_FALSE(p[0]->isGrouped());
    // The selection is part of the step, so undo restores it along with the structure.
    EXPECT_EQ(set->selection(), (ControlPointSetOf{p[0], p[1]}));

    // The controller's add mode arms the overlay; the click adds one entry and disarms it.
    controller->addControlPointActive.set(true);
    EXPECT_TRUE(overlay->isActive());
    int presses = 0;
    overlay->mousePressed.connect([&](const gui::MouseEvent&) { ++presses; });
    // Sent through the viewport rather than to the overlay, so the whole path of a real click is
    // covered.
    viewport->dispatchMouseDown(
        gui::MouseButtonEvent({100, 100}, gui::ModLeftButton, gui::MbLeft, 1));
    viewport->dispatchMouseUp(gui::MouseButtonEvent({100, 100}, 0, gui::MbLeft, 1));
    EXPECT_EQ(set->numControlPoints(), 4);
    EXPECT_FALSE(controller->addControlPointActive.get());
    EXPECT_FALSE(overlay->isActive());
    EXPECT_EQ(presses, 1);
    // The undone grouping no longer counts: the new entry has taken its place at index 0.
    ASSERT_EQ(history->numCommands(), 1u);
    // Indices start at 0, so the fourth point, the one just added, is number 3.
    EXPECT_EQ(text(0), "SELECTIVE ADJUSTMENTS\tAdd " + namesOf({set->controlPoint(3)}));
    history->undo();
    EXPECT_EQ(set->numControlPoints(), 3);
}

TEST_F(UndoControlPointOverlayTest, WithoutAHistoryEditsStillHappen) {
    // The overlay looks up the manager at each edit, so replacing it after construction takes
    // effect. The move then runs directly and the old history stays empty.
    controller->commandManager.set(lumo::util::SharedPtr<lumo::util::CommandManager>());
    overlay->moveControlPoints({p[2]}, {Vec(0.5, 0.25)});
    EXPECT_EQ(p[2]->center(), Vec(0.5, 0.25));
    EXPECT_EQ(history->numCommands(), 0u);
}

TEST_F(UndoControlPointOverlayTest, TheWrapperAnswersForTheContainer) {
    // The wrapper takes ownership, so the fixture has to let go or the overlay would be deleted
    // twice.
    auto* raw = overlay.release();
    pc::ControlPointOverlayWrapper wrapper(raw);
    EXPECT_EQ(wrapper.widget(), raw);
    EXPECT_TRUE(wrapper.isActive());
    wrapper.setRaiseOnActivate(true);
    EXPECT_FALSE(wrapper.raiseOnActivate());
    set->setSelection({p[0], p[1]});
    wrapper.setActive(true);
    EXPECT_EQ(set->selection().size(), 2u);
    wrapper.setActive(false);
    EXPECT_TRUE(set->selection().empty());
    set->setSelection({p[0]});
    // The wrapper is already inactive here, yet the new selection must be cleared again.
    wrapper.setActive(false);
    EXPECT_TRUE(set->selection().empty());
    int activations = 0;
    wrapper.connectActivationRequested([&](const gui::MouseEvent&) { ++activations; });
    viewport->dispatchMouseDown(gui::MouseButtonEvent({5, 5}, gui::ModLeftButton, gui::MbLeft, 1));
    viewport->dispatchMouseUp(gui::MouseButtonEvent({5, 5}, 0, gui::MbLeft, 1));
    // Press and release together make one activation, because the request is tied to the press.
    EXPECT_EQ(activations, 1);
    wrapper.setAutoHide(false);
    EXPECT_FALSE(wrapper.autoHide());
    // Detached by hand while it is still alive; the wrapper deletes it at the end of the test.
    root()->removeChild(raw);
}

}  // namespace undo_control_point_overlay_test
