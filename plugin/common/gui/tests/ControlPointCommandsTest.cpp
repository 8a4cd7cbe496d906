/*
 * Runs the undoable edits of control points through a real command manager and checks what they
 * record, how they merge and what undo restores. Each test builds a History, edits through its
 * helpers or directly on the points, and then reads the number of entries, their texts and the
 * state of the set. Direct edits bypass the manager, which is how the tests create a state the
 * last entry does not know about.
 */
#include "plugin/common/gui/ControlPointCommands.h"

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace control_point_commands_test {

using namespace gui_test_kit;
using lumo::guiext::ControlPointSet;
using lumo::guiext::ControlPointSetOf;
using Ptr = lumo::guiext::ControlPoint::Ptr;
using Pos = pc::SetCPCenterCommand::Position;
using S = lumo::text::FastString<char>;

// A set of points on a filter with handles and the history that records their edits.
struct History {
    explicit History(int n) : set(new ControlPointSet(lumo::guiext::handletest::makeFilter(8))) {
        for (int i = 0; i < n; ++i) {
            p.push_back(set->addControlPoint());
        }
    }
    // The two lists run in parallel: to[i] is the new centre of points[i].
    void move(const std::vector<Ptr>& points, const std::vector<Pos>& to,
              const char* category = "") {
        manager.execute_it(new pc::SetCPCenterCommand(set, points, to, S(category)));
    }
    void setValue(const ControlPointSetOf& points, const char* name, float value,
                  const char* category = "") {
        manager.execute_it(new pc::SetCPValueCommand(set, points, S(name), value, S(category)));
    }
    std::string text(size_t i) { return str(manager.commandAt(i)->description()); }

    lumo::util::SharedPtr<ControlPointSet> set;
    std::vector<Ptr> p;
    lumo::util::CommandManager manager;
};

TEST(ControlPointCommandsTest, MovesOfTheSamePointsFoldIntoOneEntry) {
    History h(2);
    // Positions the filter stores exactly.
    h.p[0]->setCenter(0.125, 0.125);
    h.p[1]->setCenter(0.25, 0.25);
    // Three moves of the same points in the same order leave one entry, from the starting places
    // to (0.625, 0.625) and (0.625, 0.875).
    for (double t : {0.375, 0.5, 0.625}) {
        h.move({h.p[0], h.p[1]}, {Pos(t, t), Pos(t, 0.875)});
    }
    ASSERT_EQ(h.manager.numCommands(), 1u);
    EXPECT_EQ(h.text(0), "CONTROL POINTS 1, 2\tMove");
    // A move that stays within 1e-7 records nothing; another order starts a new entry.
    h.move({h.p[0], h.p[1]}, {Pos(0.625 + 5e-8, 0.625), Pos(0.625, 0.875)});
    EXPECT_EQ(h.manager.numCommands(), 1u);
    // The same two points in reverse order: p[1] goes to (0.75, 0.75) and p[0] to (0.75, 0.5).
    h.move({h.p[1], h.p[0]}, {Pos(0.75, 0.75), Pos(0.75, 0.5)});
    EXPECT_EQ(h.manager.numCommands(), 2u);
    h.manager.undo();
    h.manager.undo();
    EXPECT_EQ(h.p[0]->center(), Pos(0.125, 0.125));
    EXPECT_EQ(h.p[1]->center(), Pos(0.25, 0.25));
    // Undo also selects the points it moved; nothing in this test selects them directly.
    EXPECT_EQ(h.set->selection(), (ControlPointSetOf{h.p[0], h.p[1]}));
    // One redo brings back the whole merged entry, so p[1] lands on its last place and not on one
    // of the steps between.
    h.manager.redo();
    EXPECT_EQ(h.p[1]->center(), Pos(0.625, 0.875));
}

TEST(ControlPointCommandsTest, AMoveThatDoesNotContinueTheLastOneStaysApart) {
    History h(1);
    h.p[0]->setCenter(0.125, 0.125);
    h.move({h.p[0]}, {Pos(0.25, 0.25)});
    // Moved by something that records no undo step, then moved again: folding the two would
    // undo to 0.125 and lose the point's place in between.
    h.p[0]->setCenter(0.5, 0.5);
    LogCapture log;
    // The last entry ended at 0.25 but this one starts at 0.5. The mismatch is logged once and the
    // two stay separate, so one undo returns to 0.5.
    h.move({h.p[0]}, {Pos(0.75, 0.75)});
    EXPECT_EQ(log.count("maximumNorm() < 1e-7", lumo::debug::CRITICAL), 1);
    ASSERT_EQ(h.manager.numCommands(), 2u);
    h.manager.undo();
    EXPECT_EQ(h.p[0]->center(), Pos(0.5, 0.5));

    h.setValue({h.p[0]}, "brightness", 60);
    h.p[0]->setParameterValue(S("brightness"), 10);
    // The same rule for values: the last entry set 60, this one finds 10, so undoing it gives 10
    // and not the value before 60.
    h.setValue({h.p[0]}, "brightness", 70);
    EXPECT_EQ(log.count("_value == newCmd->_oldValue.find(cp)->second"), 1);
    h.manager.undo();
    EXPECT_EQ(h.p[0]->parameterValue(S("brightness")), 10);
}

TEST(ControlPointCommandsTest, ValueChangesFoldPerParameter) {
    History h(2);
    const ControlPointSetOf both{h.p[0], h.p[1]};
    const float current = h.p[0]->parameterValue(S("brightness"));
    // Setting the value a point already has adds no entry.
    h.setValue(both, "brightness", current);
    EXPECT_EQ(h.manager.numCommands(), 0u);
    // The smallest possible step up, followed by 70, shares one entry. The exact comparison after
    // the undos would catch a step that was applied without being recorded.
    h.setValue(both, "brightness", std::nextafter(current, 100.0f));
    h.setValue(both, "brightness", 70);
    EXPECT_EQ(h.manager.numCommands(), 1u);
    h.setValue(both, "contrast", 20);
    EXPECT_EQ(h.manager.numCommands(), 2u);
    h.manager.undo();
    h.manager.undo();
    EXPECT_EQ(h.p[1]->parameterValue(S("brightness")), current);
}

TEST(ControlPointCommandsTest, DeletingIsUndoneWithTheSelection) {
    History h(3);
    h.p[1]->setParameterValue(S("brightness"), 80);
    h.manager.execute_it(new pc::DeleteControlPointCommand(h.set, {h.p[1]}, S()));
    EXPECT_EQ(h.set->numControlPoints(), 2);
    // The text is read after the deletion and still gives the number the point had before it.
    EXPECT_EQ(h.text(0), "SELECTIVE ADJUSTMENTS\tDelete Control Point 2");
    h.manager.undo();
    ASSERT_EQ(h.set->numControlPoints(), 3);
    // The same point returns to its old index with its value, not a fresh one at the end.
    EXPECT_EQ(h.set->indexOf(h.p[1]), 1);
    EXPECT_EQ(h.p[1]->parameterValue(S("brightness")), 80);
    EXPECT_EQ(h.set->selection(), ControlPointSetOf{h.p[1]});
    h.manager.redo();
    EXPECT_EQ(h.set->numControlPoints(), 2);
}

TEST(ControlPointCommandsTest, TextsWithAndWithoutCategory) {
    History h(1);
    h.move({h.p[0]}, {Pos(0.5, 0.5)}, "SHARPEN");
    EXPECT_EQ(h.text(0), "SHARPEN\tControl Point 1 Move");
    lumo::guiext::ControlPointParameterDescription d;
    h.set->findParameterDescription(S("brightness"), d);
    // Only the label and the formatter are replaced; the rest of the description is kept as found.
    // The formatter prints whole numbers without a unit, hence "65" below, while contrast keeps
    // its own format and shows "5%".
    d.ui.label = S("Brightness");
    d.ui.formatter = [](float v) { return S(std::to_string(int(v)).c_str()); };
    h.set->setParameterDescription(S("brightness"), d.ui);
    h.setValue({h.p[0]}, "brightness", 60, "SHARPEN");
    h.setValue({h.p[0]}, "brightness", 65, "SHARPEN");
    // A merged entry with a category shows its latest value.
    EXPECT_EQ(h.text(1), "SHARPEN\tControl Point 1 Brightness\t65");
    h.setValue({h.p[0]}, "contrast", 5);
    // Without a category the points become the heading in capitals and the parameter follows; with
    // one, the category is the heading and the points move into the second part.
    EXPECT_EQ(h.text(2), "CONTROL POINT 1\tContrast\t5%");
}

TEST(ControlPointCommandsTest, MementosRestoreStructureAndSelection) {
    History h(1);
    // The state and the selection have to be taken before the change, because the command is given
    // both ends of an edit that has already been made.
    const lumo::guiext::Memento::Ptr before = h.set->createMemento();
    const ControlPointSetOf selectionBefore = h.set->selection();
    const Ptr added = h.set->addControlPoint();
    h.set->setSelection({added});
    h.manager.execute_it(new pc::MementoCommand(h.set, before, h.set->createMemento(),
                                                selectionBefore, {added}, S("Added")));
    h.manager.undo();
    EXPECT_EQ(h.set->numControlPoints(), 1);
    h.manager.redo();
    EXPECT_EQ(h.set->numControlPoints(), 2);
    // Compared with the pointer taken before the undo, so redo has to restore a selection that
    // still matches it.
    EXPECT_EQ(h.set->selection(), ControlPointSetOf{added});
}

}  // namespace control_point_commands_test
