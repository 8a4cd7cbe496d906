/*
 * Tests the list that shows a set of control points as rows with buttons, icons and keys. Changes
 * to the set reach the rows and button states directly, while clicks on a row are posted and take
 * effect once the test pumps. Effect switches go through the command manager that SetUp puts on
 * the controller, so they can be counted and undone. Duplicating, deleting and grouping are only
 * requested through signals, which the tests collect.
 */
#include "plugin/common/gui/ControlPointListWidget.h"

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/XmlStyle.h"
#include "gui/testing/FixedFontManager.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/testing/SkinComplaints.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace control_point_list_widget_test {

using namespace gui_test_kit;
using lumo::guiext::ControlPointSet;
using lumo::guiext::ControlPointSetOf;
using List = pc::ControlPointListWidget;
using Ptr = lumo::guiext::ControlPoint::Ptr;

// Holds the set, its points and the list under test. A test calls make() once to create the list;
// the set and the history exist before that.
class ControlPointListTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The controller gets the history before any list is created, so the entries the list
        // records can be counted there.
        controller->commandManager.set(history);
        set = lumo::util::SharedPtr<ControlPointSet>(
            new ControlPointSet(lumo::guiext::handletest::makeFilter(8)));
    }
    void TearDown() override {
        // The list goes first, while the base fixture's viewport and controller still exist.
        list.reset();
        PanelTest::TearDown();
    }
    // With 0 the list starts on an empty set, and points added later test that it follows the set.
    void make(int points) {
        for (int i = 0; i < points; ++i) {
            p.push_back(set->addControlPoint());
        }
        list.reset(new List(set));
        // Appears in capitals as the heading of the recorded entries: "BOKEH\t...".
        list->setUndoDescriptionPrefix(L("Bokeh"));
        root()->addChild(list.get());
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const List::Row& r : list->rows()) {
            out.push_back(str(r->name()));
        }
        return out;
    }
    // A click on a row's name with the modifiers held, run as the GUI loop runs it.
    void click(int row, unsigned modifiers = 0) {
        // clickName() takes no modifiers, so they are set beforehand by a key event. Sending it
        // with 0 as well clears those left by an earlier click.
        viewport->dispatchKeyDown(gui::KeyEvent(0, modifiers, false));
        list->rows()[row]->clickName();
        pump();
    }
    ControlPointSetOf points(std::initializer_list<int> indexes) {
        ControlPointSetOf s;
        for (int i : indexes) {
            s.insert(p[i]);
        }
        return s;
    }
    // In the order group, ungroup, duplicate, delete, which the expected vectors rely on.
    std::vector<bool> buttonStates() {
        List::ButtonGroup& b = list->buttons();
        return {b._groupButton.isEnabled(), b._ungroupButton.isEnabled(),
                b._duplicateButton.isEnabled(), b._deleteButton.isEnabled()};
    }

    lumo::util::SharedPtr<lumo::util::CommandManager> history{new lumo::util::CommandManager};
    lumo::util::SharedPtr<ControlPointSet> set;
    // In the order of adding. Removing a point from the set does not shift these indexes, so they
    // can differ from the row numbers.
    std::vector<Ptr> p;
    std::unique_ptr<List> list;
};

TEST_F(ControlPointListTest, RowsFollowTheSetAndItsGroups) {
    make(0);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_FALSE(list->icons()._switchIcon.isEnabled());
    EXPECT_EQ(buttonStates(), (std::vector<bool>{false, false, false, false}));
    for (int i = 0; i < 4; ++i) {
        p.push_back(set->addControlPoint());
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Control Point 1", "Control Point 2",
                                                 "Control Point 3", "Control Point 4"}));
    EXPECT_TRUE(list->icons()._switchIcon.isEnabled());
    set->removeControlPoint(p[1]);
    // The names are numbered by place: after p[1] is gone, p[2] is shown as "Control Point 2".
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Control Point 1", "Control Point 2", "Control Point 3"}));
    Ptr parent;
    // All three remaining points join one group, which takes a single row.
    set->group(parent, points({0, 2, 3}));
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(names(), std::vector<std::string>{"Group 1"});
    p[0]->setParameterValue(L("diameter"), 0.125f);
    // 0.125 is 12.5 percent, shown rounded up.
    EXPECT_EQ(str(list->rows()[0]->diameterText()), "13%");
    // Rows take the list's width, so their names and right-hand columns are inside them.
    list->setGeometry(0, 0, 300, list->height());
    pump();
    for (const List::Row& r : list->rows()) {
        EXPECT_EQ(r->width(), 300);
    }
}

TEST_F(ControlPointListTest, ButtonsFollowTheSelection) {
    make(5);
    Ptr parent;
    set->group(parent, points({3, 4}));
    const struct {
        ControlPointSetOf selection;
        std::vector<bool> states;  // group, ungroup, duplicate, delete
    } cases[] = {
        {points({0, 1}), {true, false, true, true}},
        {ControlPointSetOf{parent, p[0]}, {true, true, true, true}},
        {points({0}), {false, false, true, true}},
        {ControlPointSetOf(), {false, false, false, false}},
    };
    for (const auto& c : cases) {
        set->setSelection(c.selection);
        EXPECT_EQ(buttonStates(), c.states) << c.selection.size();
    }
}

TEST_F(ControlPointListTest, ClicksSelectWithShiftAndCommand) {
    make(6);
    // This click sets the anchor at row 1. Both Shift clicks measure from it and replace the
    // selection: row 4 gives 1 to 4, and row 1 shrinks it to row 1 alone.
    click(1);
    EXPECT_EQ(set->selection(), points({1}));
    click(4, gui::ModShift);
    EXPECT_EQ(set->selection(), points({1, 2, 3, 4}));
    click(1, gui::ModShift);
    EXPECT_EQ(set->selection(), points({1}));
    click(3, gui::ModCommand);
    EXPECT_EQ(set->selection(), points({1, 3}));
    // Deselecting with Command moves the anchor to that row.
    click(3, gui::ModCommand);
    // The range runs from the new anchor, 3, to 5, and row 1 drops out because a Shift click
    // replaces the selection.
    click(5, gui::ModShift);
    EXPECT_EQ(set->selection(), points({3, 4, 5}));
}

TEST_F(ControlPointListTest, APostedClickOutlivingTheListChangesNothing) {
    make(2);
    // Both the selection and the switch are only posted here. The list is destroyed before they
    // are delivered, so neither may reach the set or the history.
    list->rows()[1]->clickName();
    list->rows()[0]->setActivatedByUser(false);
    list.reset();
    pump();
    EXPECT_TRUE(set->selection().empty());
    EXPECT_EQ(history->numCommands(), 0u);
    EXPECT_EQ(p[0]->parameterValue(L("activated")), 1.0f);
}

TEST_F(ControlPointListTest, EffectSwitchesAreUndoable) {
    make(2);
    Ptr parent;
    set->group(parent, points({0, 1}));
    ASSERT_EQ(list->rows().size(), 1u);
    // Switching a group's row changes every member but records one entry, so a single undo turns
    // both back on.
    list->rows()[0]->setActivatedByUser(false);
    pump();
    EXPECT_EQ(p[0]->parameterValue(L("activated")), 0.0f);
    EXPECT_EQ(p[1]->parameterValue(L("activated")), 0.0f);
    ASSERT_EQ(history->numCommands(), 1u);
    EXPECT_EQ(str(history->commandAt(0)->description()), "BOKEH\tDeactivate Group 1");
    history->undo();
    EXPECT_EQ(p[1]->parameterValue(L("activated")), 1.0f);
}

TEST_F(ControlPointListTest, TheSwitchIconTurnsAllOnInOneStep) {
    make(2);
    p[1]->setParameterValue(L("activated"), 0.0f);
    EXPECT_TRUE(list->rows()[1]->isEffectHidden());
    // Takes effect without pumping, unlike the switch in a row.
    list->icons().clickSwitchIcon();
    EXPECT_FALSE(list->rows()[1]->isEffectHidden());
    EXPECT_EQ(p[1]->parameterValue(L("activated")), 1.0f);
    ASSERT_EQ(history->numCommands(), 1u);
    EXPECT_EQ(str(history->commandAt(0)->description()), "BOKEH\tActivated all Control Points");
    // Undo gives each point its own earlier value back: p[1] is off again while p[0], which was on
    // all along, stays on.
    history->undo();
    EXPECT_EQ(p[1]->parameterValue(L("activated")), 0.0f);
    EXPECT_EQ(p[0]->parameterValue(L("activated")), 1.0f);

    // The selection overlay switch records nothing.
    list->icons().clickSelectionIcon();
    EXPECT_EQ(history->numCommands(), 1u);
}

TEST_F(ControlPointListTest, KeysRequestTheStructuralChanges) {
    make(1);
    std::vector<std::string> requests;
    list->deleteRequested.connect([&] { requests.push_back("delete"); });
    list->duplicateRequested.connect([&] { requests.push_back("duplicate"); });
    list->groupRequested.connect([&] { requests.push_back("group"); });
    list->ungroupRequested.connect([&] { requests.push_back("ungroup"); });
    const struct {
        int key;
        unsigned modifiers;
        const char* request;
    } cases[] = {
        {8, 0, "delete"},
        {46, gui::ModShift, "delete"},
        {68, gui::ModCommand, "duplicate"},
        {71, gui::ModCommand, "group"},
        {71, gui::ModCommand | gui::ModShift, "ungroup"},
        {71, gui::ModCommand | 16, nullptr},
        {68, 0, nullptr},
    };
    for (const auto& c : cases) {
        requests.clear();
        const bool consumed = list->onKeyDown(gui::KeyEvent(c.key, c.modifiers, false));
        EXPECT_EQ(consumed, c.request != nullptr) << c.key << " " << c.modifiers;
        EXPECT_EQ(requests,
                  c.request ? std::vector<std::string>{c.request} : std::vector<std::string>());
    }
    // The delete button clicks only while something is selected.
    requests.clear();
    // Nothing is selected yet, so this click gives no request, although the delete keys above gave
    // theirs in the same state. Only the second click counts.
    list->buttons().clickDelete();
    set->setSelection(points({0}));
    list->buttons().clickDelete();
    EXPECT_EQ(requests, std::vector<std::string>{"delete"});
}

// The plug-in layer's sheet holds every part and icon the list names in what a user sees: the
// empty list, plain and selected rows, a group, and its buttons both usable and not.
TEST_F(ControlPointListTest, DrawsWithThePluginSkinAlone) {
    class SkinnedViewport : public Viewport {
    public:
        lumo::util::SharedPtr<gui::Style> style() override { return skin; }
        lumo::util::SharedPtr<gui::Style> skin{
            new gui::XmlStyle(gui::XmlStyle::String(std::string(ORVANE_PLUGIN_SKIN)))};
    };
    gui::testing::FixedFontManager fonts(true);
    // The viewport is replaced before make(), which attaches the list to the root.
    viewport.reset(new SkinnedViewport);
    viewport->resize(gui::GenericViewport::Size(400, 400));
    const auto paint = [&](const char* scene) {
        // A new capture for each scene, so a complaint is reported under the scene that caused it.
        LogCapture log;
        list->setGeometry(0, 0, 300, 300);
        gui::testing::PaintRecordingCanvas canvas;
        canvas.setClipRect(lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(400, 400)));
        list->paintTree(canvas);
        // A list that painted nothing would cause no complaints either, so an empty recording
        // counts as a failure.
        EXPECT_FALSE(canvas.paints.empty()) << scene;
        for (const std::string& line : gui::testing::skinComplaints(log)) {
            ADD_FAILURE() << scene << ": " << line;
        }
    };
    make(0);
    paint("empty");
    for (int i = 0; i < 4; ++i) {
        p.push_back(set->addControlPoint());
    }
    paint("four points");
    set->setSelection(points({1, 2}));
    paint("two selected");
    Ptr parent;
    set->group(parent, points({1, 2}));
    set->setSelection(points({0, 3}));
    paint("a group and two selected");
}

}  // namespace control_point_list_widget_test
