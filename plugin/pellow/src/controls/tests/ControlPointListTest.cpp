// The control-point area's list section: its rows built from the points and their parameters,
// groups selected as a whole from the list, the points' selection copied back into the rows,
// the buttons and details enabled by the selection, and the section's open state.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "classic/controls/CPListbox.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/Twirler.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/controls/tests/ControlPointAreaBench.h"

namespace {

using pellow_area_test::AreaBench;
using pellow_area_test::AreaPoints;

// Store parameter for the mode of the details: the tests below write 0 for global and 1 for
// selective.
const wxString kSelectiveMode = "lumo::Velm.Detailsdisplay.DetailsGlobalSelective";

// Points 0, 1 and 2 grouped under head 0, point 3 alone; the list section open and laid out
// in a shown frame, so that its rows take clicks. The list has the application's grouped rows.
struct GroupedList {
    // The order matters. Grouped rows are switched on before the area and its list are made, and
    // the points exist before the rows are built from them. Layout, Show and Flush come last,
    // because ClickRow needs label rectangles that are not empty.
    GroupedList() {
        CPListbox::SetGroupedRows(true);
        // Points are numbered from 0 in the order they are added. A point whose group is its own
        // number is the head, so this one, number 0 in group 0, heads the two that follow.
        head = points.Add(0, 0, false, 0);
        points.Add(0, 0, false, 0);
        points.Add(0, 0, false, 0);
        single = points.Add(0, 0, false);
        area = bench.Make(&points.list);
        area->OpenCPList();
        area->UpdateListBoxData();
        bench.frame.frame()->Layout();
        EXPECT_TRUE(bench.frame.Show());
        lumo::guitest::Flush();
    }
    // The area holds a pointer to the points' list, so it is deleted here, in the destructor's
    // body, while the points and the bench still exist. The grouped-rows switch is static and
    // would otherwise carry over into later tests.
    ~GroupedList() {
        delete area;
        CPListbox::SetGroupedRows(false);
    }

    // Presses and releases 2 pixels inside the label's left edge, at half its height. A hidden row
    // has an empty label rectangle and fails the assertion, which leaves only this function: the
    // calling test carries on without the click.
    void ClickRow(int row) {
        CPListbox* list = area->GetCPListbox();
        const wxRect label = list->GetLabelRect(row);
        ASSERT_FALSE(label.IsEmpty()) << "row " << row << " takes clicks";
        lumo::guitest::SendMouse(list, wxEVT_LEFT_DOWN, label.x + 2, label.y + label.height / 2);
        lumo::guitest::SendMouse(list, wxEVT_LEFT_UP, label.x + 2, label.y + label.height / 2);
        lumo::guitest::Flush();
    }
    // The points' own selection in list order. Rows are built in the same order, so an index here
    // and in RowsSelected means the same point, and comparing the two shows whether the rows
    // follow the points.
    std::vector<bool> PointsSelected() {
        std::vector<bool> selected;
        for (PreviewChildObject* object : points.list) {
            selected.push_back(object->IsSelected());
        }
        return selected;
    }
    // Goes through all rows, hidden group members included, so the grouped fixture gives four
    // entries even though fewer rows are drawn.
    std::vector<bool> RowsSelected() const {
        std::vector<bool> selected;
        for (unsigned row = 0; row < area->GetCPListbox()->GetCount(); ++row) {
            selected.push_back(area->GetCPListbox()->IsSelected(static_cast<int>(row)));
        }
        return selected;
    }
    // The Delete and Duplicate buttons must be enabled together. A difference is recorded as a
    // failure, and the Delete button's state is returned in either case.
    bool ButtonsEnabled() const {
        EXPECT_EQ(area->GetDeleteButton()->IsEnabled(), area->GetDuplicateButton()->IsEnabled());
        return area->GetDeleteButton()->IsEnabled();
    }

    // Members are destroyed in reverse order, so the points go before the bench. Keep the bench
    // declared first.
    AreaBench bench;
    AreaPoints points;
    PreviewChildGenericControlPoint* head = nullptr;
    PreviewChildGenericControlPoint* single = nullptr;
    // Made by the bench but deleted by this fixture's destructor; a test that uses the fixture
    // must not delete it.
    VUZUzazFilterControlPointArea* area = nullptr;
};

// The area is made without a point list here, so the checks cover what its construction alone sets
// up, before any rows are built.
TEST(ControlPointList, StartsClosedEmptyAndDisabledWithItsControlsMapped) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* area = bench.Make();
    EXPECT_FALSE(area->GetCPListTwirler()->GetState()) << "a first start keeps it closed";
    CPListbox* list = area->GetCPListbox();
    EXPECT_EQ(list->GetName(), "ControlPointsListBox");
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(area->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(area->GetDuplicateButton()->IsEnabled());
    EXPECT_EQ(bench.ids[list->GetId()], "lumo::Velm.Inking");
    EXPECT_EQ(bench.ids[area->GetDuplicateButton()->GetId()],
              "lumo::Velm.BtnDuplicateControlPoints");
    EXPECT_EQ(bench.ids[area->GetDeleteButton()->GetId()], "lumo::Velm.BtnDeleteControlPoint");
    EXPECT_EQ(area->GetDeleteButton()->GetName(), "BtnDeleteControlPoint");
    area->OpenCPList();
    EXPECT_TRUE(area->GetCPListTwirler()->GetState());
}

TEST(ControlPointList, TheListAndItsButtonsReachTheHost) {
    GroupedList fixture;
    // A row's inking check box: the list's id, mapped to the inking name.
    CPListbox* list = fixture.area->GetCPListbox();
    // Row 3 is the point outside the group, so its row is drawn and its check box can be clicked.
    const wxRect inking = list->GetItem(3)->inkingRect;
    fixture.bench.sink.clicks.clear();
    lumo::guitest::SendMouse(list, wxEVT_LEFT_DOWN, inking.x + 3, inking.y + 3);
    lumo::guitest::SendMouse(list, wxEVT_LEFT_UP, inking.x + 3, inking.y + 3);
    lumo::guitest::Flush();
    const auto& told = fixture.bench.sink.clicks;
    // The log is searched rather than counted, because a click on a row may report other things
    // besides the inking change.
    EXPECT_NE(
        std::find(told.begin(), told.end(), std::make_pair(list->GetId(), wxString("Inking"))),
        told.end());
    EXPECT_EQ(fixture.bench.ids[list->GetId()], "lumo::Velm.Inking");
    EXPECT_TRUE(list->GetItem(3)->inking);

    // The buttons are enabled only while something is selected, so a row is clicked before they
    // are tried.
    fixture.ClickRow(3);
    for (TextualButton* button :
         {fixture.area->GetDuplicateButton(), fixture.area->GetDeleteButton()}) {
        // Cleared for each button, so that the count of exactly one below belongs to this button's
        // click alone.
        fixture.bench.sink.clicks.clear();
        lumo::guitest::SendMouse(button, wxEVT_LEFT_DOWN, 3, 3);
        lumo::guitest::SendMouse(button, wxEVT_LEFT_UP, 3, 3);
        lumo::guitest::Flush();
        ASSERT_EQ(fixture.bench.sink.clicks.size(), 1u) << button->GetName();
        EXPECT_EQ(fixture.bench.sink.clicks[0].first, button->GetId());
        EXPECT_EQ(fixture.bench.sink.clicks[0].second, button->GetName());
    }
}

// The state passes from one area to the next through the preferences: SaveLayout writes it, and a
// new area takes it up when it is made, without a call to OpenCPList. Saving the closed state
// afterwards shows that a stored 1 is overwritten.
TEST(ControlPointList, TheListsOpenStateIsKeptInThePreferences) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* first = bench.Make();
    first->OpenCPList();
    first->SaveLayout();
    // The default of -1 tells a missing entry apart from a stored 0.
    EXPECT_EQ(bench.preferences->ReadLong("ShowCPList", -1), 1);
    VUZUzazFilterControlPointArea* second = bench.Make();
    EXPECT_TRUE(second->GetCPListTwirler()->GetState());
    second->GetCPListTwirler()->SetState(false);
    second->SaveLayout();
    EXPECT_EQ(bench.preferences->ReadLong("ShowCPList", -1), 0);
}

// One row per point, in the points' order, from its radius, its handle and colour parameters,
// its group role and its selection.
TEST(ControlPointList, RowsShowEachPointsParametersAndGroupRole) {
    AreaBench bench;
    AreaPoints points;
    struct Case {
        double relRadius;
        int group;
        bool selected;
        bool inking;
        bool effect;
        wxColour colour;
        int size;  // shown
        bool sub, parent;
    };
    // The shown size is the relative radius in percent, rounded, and at least 1: 0.126 gives 13,
    // while 0.004 would round to 0 and shows 1. Point 0 is in group 0 and so is a parent; point 1
    // in group 0 is a sub row; -1 means no group. Point 3 is a sub row of group 2 although point 2
    // is not in that group.
    const Case cases[] = {
        {0.25, 0, false, true, false, wxColour(200, 10, 20), 25, false, true},
        {0.004, 0, true, false, true, wxColour(1, 2, 3), 1, true, false},
        {0.126, -1, false, false, true, wxNullColour, 13, false, false},
        {1.0, 2, false, true, true, wxColour(0, 0, 255), 100, true, false},  // 2 heads nothing
    };
    for (const Case& c : cases) {
        PreviewChildGenericControlPoint* point = points.Add(0, 0, c.selected, c.group);
        // The parameter holds an absolute radius, so the share is scaled by the point's own
        // maximum; the row turns it back into a share.
        point->SetParam(NAME_CONTROLPOINT_SIZE, c.relRadius * point->GetMaximumRadius());
        const int n = point->GetNr();
        lumoVelmHandle handle{};
        handle.kind = 1;
        handle.active = c.effect ? 1 : 0;
        // A value of 7 rather than 1 shows that the check box treats a non-zero number as set.
        handle.handle.inking = c.inking ? 7 : 0;
        bench.store.SetVelmHandleParam(pellow::HandleName("lumo::Velm", n), &handle, false);
        // Without a valid colour the parameter is left unset, and the row is then expected to hold
        // an invalid colour, not a default one.
        if (c.colour.IsOk()) {
            bench.store.SetColorParam(wxString::Format("lumo::Velm.UserColor[%d]", n), c.colour,
                                      false);
        }
    }
    VUZUzazFilterControlPointArea* area = bench.Make(&points.list);
    area->UpdateListBoxData();
    area->UpdateListBoxData();  // a second rebuild replaces the rows

    CPListbox* list = area->GetCPListbox();
    // Had the second rebuild added to the rows instead of replacing them, there would be 8.
    ASSERT_EQ(list->GetCount(), 4u);
    EXPECT_TRUE(list->IsEnabled());
    EXPECT_TRUE(area->GetDeleteButton()->IsEnabled()) << "point 1 is selected";
    for (int row = 0; row < 4; ++row) {
        const Case& c = cases[row];
        const CPListboxItem* item = list->GetItem(row);
        SCOPED_TRACE(row);
        EXPECT_EQ(item->sizeValue, c.size);
        EXPECT_EQ(item->inking, c.inking);
        EXPECT_EQ(item->effect, c.effect);
        EXPECT_EQ(item->isSub, c.sub);
        EXPECT_EQ(item->isParent, c.parent);
        EXPECT_EQ(item->selected, c.selected);
        EXPECT_EQ(item->colour.IsOk(), c.colour.IsOk());
        if (c.colour.IsOk()) {
            EXPECT_EQ(item->colour.GetRGB(), c.colour.GetRGB());
        }
    }
    EXPECT_TRUE(list->GetItem(3)->label.EndsWith(" 4")) << "row names count all rows";

    // One row refreshed alone: no row is added, the others keep what they show.
    PreviewChildGenericControlPoint* third = nullptr;
    // The list holds base-class pointers, so each object is cast before its number can be
    // compared.
    for (PreviewChildObject* object : points.list) {
        auto* point = static_cast<PreviewChildGenericControlPoint*>(object);
        if (point->GetNr() == 2) {
            third = point;
        }
    }
    // Setting the parameter does not go through a full rebuild; the call for this one point has to
    // bring row 2 from 13 to 50, while row 0 stays at 25.
    third->SetParam(NAME_CONTROLPOINT_SIZE, 0.5 * third->GetMaximumRadius());
    third->Select(true);
    area->UpdateListBoxDataOfCP(third);
    EXPECT_EQ(list->GetCount(), 4u);
    EXPECT_EQ(list->GetItem(2)->sizeValue, 50);
    EXPECT_TRUE(list->GetItem(2)->selected);
    EXPECT_EQ(list->GetItem(0)->sizeValue, 25);
    // Deleted before the points go out of scope, since the area was given a pointer to their list.
    delete area;
}

// The details follow the rows: enabled while a row is selected in the selective mode, and
// always in the global mode; an empty list is disabled whatever the mode.
TEST(ControlPointList, DetailsAreEnabledByModeAndSelection) {
    struct Case {
        long mode;
        bool point, selected;
        bool details;
    };
    // In mode 0 the details are enabled even without a point. In mode 1 a point is not enough, it
    // must also be selected. The list itself depends only on there being a point, and the Delete
    // button only on the selection.
    const Case cases[] = {
        {0, false, false, true}, {1, false, false, false}, {1, true, false, false},
        {1, true, true, true},   {0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " point " << c.point << " selected " << c.selected);
        // Each case gets its own bench and points, so no mode, row or selection is left over from
        // the case before.
        AreaBench bench;
        AreaPoints points;
        if (c.point) {
            points.Add(0, 0, c.selected);
        }
        // The mode is held in two places, the store and the details display. Both are set, with
        // true meaning global for the display, so that they agree when the rows are rebuilt.
        bench.store.SetIntParam(kSelectiveMode, c.mode, false);
        VUZUzazFilterControlPointArea* area = bench.Make(&points.list);
        area->GetDetailsDisplay()->setGlobalSelectiveState(c.mode == 0);
        area->UpdateListBoxData();
        EXPECT_EQ(area->GetCPListbox()->IsEnabled(), c.point);
        EXPECT_EQ(area->GetDeleteButton()->IsEnabled(), c.selected);
        EXPECT_EQ(area->GetDetailsDisplay()->GetSliderSetBar()->IsEnabled(), c.details);
        delete area;
    }
}

TEST(ControlPointList, AClickOnAGroupRowSelectsTheWholeGroup) {
    GroupedList fixture;
    EXPECT_FALSE(fixture.ButtonsEnabled());
    // Row 0 belongs to the group's head. The click reaches points 1 and 2 as well, though their
    // own rows were not clicked.
    fixture.ClickRow(0);
    EXPECT_EQ(fixture.PointsSelected(), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(fixture.ButtonsEnabled());

    // The click replaces the selection instead of adding to it, so the whole group is deselected
    // along with its head.
    fixture.ClickRow(3);
    EXPECT_EQ(fixture.PointsSelected(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(fixture.RowsSelected(), (std::vector<bool>{false, false, false, true}));
}

// Selected on the preview, a member selects only its own hidden row: nothing drawn looks
// selected, yet the buttons work; a click on another row then takes the whole group off.
TEST(ControlPointList, AMemberSelectedOnThePreviewSelectsOnlyItsHiddenRow) {
    GroupedList fixture;
    // The second point in the list: number 1, a member of group 0 but not its head.
    PreviewChildObject* member = *++fixture.points.list.begin();
    // Selected on the point itself, with no rebuild called here: the area has to hear of the
    // change and copy it into row 1.
    member->Select(true);
    EXPECT_EQ(fixture.RowsSelected(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(fixture.area->GetCPListbox()->GetLabelRect(1).height, 0) << "the row is hidden";
    EXPECT_TRUE(fixture.ButtonsEnabled());

    fixture.ClickRow(3);
    EXPECT_EQ(fixture.PointsSelected(), (std::vector<bool>{false, false, false, true}));
    // Deselecting works the same way as selecting: the row and the buttons follow the point
    // without a click on the list.
    fixture.single->Select(false);
    EXPECT_EQ(fixture.RowsSelected(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(fixture.ButtonsEnabled());
}

TEST(ControlPointList, GroupLookUps) {
    GroupedList fixture;
    VUZUzazFilterControlPointArea* area = fixture.area;
    std::vector<int> group;
    // The head counts among its own children, so the result for head 0 starts with 0 itself,
    // followed by the members in list order.
    for (PreviewChildGenericControlPoint* point : area->getControlPointsChildren(fixture.head)) {
        group.push_back(point->GetNr());
    }
    EXPECT_EQ(group, (std::vector<int>{0, 1, 2}));
    // A point outside a group, a member and a null pointer all give an empty result, so callers
    // can loop over it without checking first.
    EXPECT_TRUE(area->getControlPointsChildren(fixture.single).empty());
    EXPECT_TRUE(area->getControlPointsChildren(area->getControlPointfromNr(1)).empty())
        << "a member heads nothing";
    EXPECT_TRUE(area->getControlPointsChildren(nullptr).empty());
    EXPECT_EQ(area->getControlPointfromNr(3), fixture.single);
    // The numbers run from 0 to 3. One past the end and a negative number both give null, which a
    // caller must check for.
    EXPECT_EQ(area->getControlPointfromNr(4), nullptr);
    EXPECT_EQ(area->getControlPointfromNr(-1), nullptr);
}

// What the list's notifications do to the details: a value change keeps its slider valid, a
// finished update of an advanced point shows the full slider set.
TEST(ControlPointList, NotificationsRefreshTheDetails) {
    AreaBench bench;
    AreaPoints points;
    // Both points are selected but added with different first values, 10 and 20, so that comparing
    // them finds a difference.
    PreviewChildGenericControlPoint* first = points.Add(10, 0, true);
    PreviewChildGenericControlPoint* second = points.Add(20, 0, true);
    bench.store.SetIntParam(kSelectiveMode, 1L, false);
    VUZUzazFilterControlPointArea* area = bench.Make(&points.list);
    CPDetailsdisplay* details = area->GetDetailsDisplay();
    details->setGlobalSelectiveState(false);

    // Reports a changed value for one point, as happens while it is being adjusted; this path
    // leaves the slider valid although two points are selected.
    points.list.UpdateVal(second, NAME_PARAM_BRIGHTNESS, 20, 0);
    EXPECT_TRUE(details->BcsSliders()[0]->IsValid()) << "the changed value stays valid";
    // The point was already selected, yet selecting it again still makes the details compare the
    // points, and the slider stops being valid.
    first->Select(true);
    EXPECT_FALSE(details->BcsSliders()[0]->IsValid()) << "a selection compares afresh";

    EXPECT_FALSE(details->ShowsAllSliders());
    // The advanced state alone does not change the sliders; the display takes it up with the next
    // finished update.
    second->SetAdvancedState(true);
    points.list.Update(second, wxRect(), false, false, 0);
    EXPECT_FALSE(details->ShowsAllSliders()) << "an update still under way changes nothing";
    // Differs from the update above only in the fourth argument, which marks the update as
    // finished.
    points.list.Update(second, wxRect(), false, true, 0);
    EXPECT_TRUE(details->ShowsAllSliders());
    delete area;
}

}  // namespace
