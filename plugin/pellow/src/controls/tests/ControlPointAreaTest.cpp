// The control-point area: its toolbar's bound buttons, the id map, the clicks that reach the
// host, the object list it follows until it is destroyed, the details filled from the global
// parameters or the selected points, the levels-and-curves section and the sections' states
// kept in the preferences.
#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/memconf.h>

#include <memory>

#include "classic/controls/LumoWXCocoaComboBox.h"
#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/BaseButton.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/Twirler.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/LevelAndCurvesControl.h"
#include "plugin/pellow/src/controls/TolvarCPDefinition.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/controls/tests/ControlPointAreaBench.h"

namespace {

using pellow_area_test::AreaBench;
using pellow_area_test::AreaPoints;

// Covers the three things binding can meet: a stored truth value (group), a parameter of another
// kind (ungroup) and none at all (add). The values are stored before Make, since the buttons take
// their first state from the store while the area is built.
TEST(ControlPointArea, ToolbarButtonsAreBoundAndMapped) {
    AreaBench bench;
    bench.store.SetBoolParam("lumo::Velm.BtnGroupCP", true, false);
    bench.store.SetIntParam("lumo::Velm.BtnUnGroupCP", 4L, false);  // another kind
    VUZUzazFilterControlPointArea* area = bench.Make();
    EXPECT_EQ(area->GetName(), "ControlPointArea");

    struct Expected {
        BaseButton* button;
        const char* name;
    };
    const Expected buttons[] = {{area->GetAddButton(), "lumo::Velm.BtnAddTolvarCP"},
                                {area->GetGroupButton(), "lumo::Velm.BtnGroupCP"},
                                {area->GetUngroupButton(), "lumo::Velm.BtnUnGroupCP"}};
    EXPECT_EQ(bench.ids.size(), 11u) << "the toolbar's three, the details display and its three "
                                        "buttons, the list box and its two buttons, the curve "
                                        "control";
    for (const Expected& e : buttons) {
        EXPECT_EQ(bench.ids[e.button->GetId()], e.name);
        EXPECT_EQ(bench.store.GetParamControl(e.name), e.button) << e.name;
    }
    EXPECT_TRUE(area->GetGroupButton()->IsHeldDown()) << "a stored true shows at once";
    EXPECT_FALSE(area->GetAddButton()->IsHeldDown());
    // Starts as true so that the false checked below can only have been written by the store.
    bool made = true;
    EXPECT_TRUE(bench.store.GetBoolParam("lumo::Velm.BtnAddTolvarCP", &made));
    EXPECT_FALSE(made) << "a missing parameter is made false";
    EXPECT_EQ(bench.store.GetIntParam("lumo::Velm.BtnUnGroupCP"), 4) << "another kind stays";

    // The store's changes reach the buttons.
    bench.store.SetBoolParam("lumo::Velm.BtnAddTolvarCP", true, true);
    EXPECT_TRUE(area->GetAddButton()->IsHeldDown());
}

TEST(ControlPointArea, AClickReachesTheHostWithItsIdAndString) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* area = bench.Make();
    ASSERT_TRUE(bench.frame.Show());
    BaseButton* group = area->GetGroupButton();
    // A click takes both events, press and release, at a point inside the button. Flush then
    // delivers what is still queued before the sink is read.
    lumo::guitest::SendMouse(group, wxEVT_LEFT_DOWN, 3, 3);
    lumo::guitest::SendMouse(group, wxEVT_LEFT_UP, 3, 3);
    lumo::guitest::Flush();
    ASSERT_EQ(bench.sink.clicks.size(), 1u);
    EXPECT_EQ(bench.sink.clicks[0].first, group->GetId());
    // The string is the button's own command word, not its parameter's name. The host gets from
    // the id to the name through the map, as the next check does.
    EXPECT_EQ(bench.sink.clicks[0].second, "groupcontrolpoint");
    EXPECT_EQ(bench.ids[bench.sink.clicks[0].first], "lumo::Velm.BtnGroupCP");
}

// The list outlives the area: a notification after the area is gone must reach nobody (the
// sanitizer reports a call into the destroyed area).
TEST(ControlPointArea, ADestroyedAreaIsNoLongerNotified) {
    // The points are declared after the bench and so are destroyed before it, while the frame
    // would take the area down only later. That is why an area following a list has to be deleted
    // inside the test.
    AreaBench bench;
    AreaPoints points;
    PreviewChildGenericControlPoint* point = points.Add(10, 0, false);
    VUZUzazFilterControlPointArea* area = bench.Make(&points.list);
    EXPECT_TRUE(area->IsListening());
    // Turned off and on again, so that the deletion below has to undo a registration made a second
    // time and not just the one from the constructor.
    area->SetListener(false);
    area->SetListener(true);
    area->UpdateListBoxData();
    point->Select(true);
    EXPECT_TRUE(area->GetDeleteButton()->IsEnabled()) << "the area follows while it lives";
    delete area;
    // Two kinds of change are made once the area is gone, a selection and a parameter value,
    // because either could still reach a listener left on the list.
    point->Select(false);
    points.list.UpdateVal(point, NAME_PARAM_BRIGHTNESS, 20, 0);

    VUZUzazFilterControlPointArea* alone = bench.Make();
    EXPECT_FALSE(alone->IsListening()) << "without a list nothing is followed";
}

TEST(ControlPointArea, TheCurveSectionIsBoundMappedAndReportsToTheHost) {
    AreaBench bench;
    // Stored before Make, because the control loads its settings while the area is built. The name
    // ending in _G lands at index 2, as the channels run RGB, red, green, blue; 0.25 is exact in
    // both double and float.
    bench.store.SetDoubleParam("lumo::Velm.LevelsAndCurves.gamma_G", 0.25, false);
    VUZUzazFilterControlPointArea* area = bench.Make();
    LevelAndCurvesControl* control = area->GetLACControl();
    EXPECT_EQ(bench.ids[control->GetId()], "lumo::Velm.LevelsAndCurves");
    EXPECT_EQ(bench.store.GetParamControl("lumo::Velm.LevelsAndCurves"), control);
    EXPECT_FLOAT_EQ(control->lacData.gamma[2], 0.25f) << "the store's settings are loaded";
    EXPECT_EQ(area->GetLACChannelCombo()->GetCount(), 4u);
    EXPECT_EQ(area->GetLACChannelCombo()->GetSelection(), 0);
    EXPECT_EQ(area->GetLACResetButton()->GetName(), "TxtBtn");

    // Stands in for a drag on the curve. The host must get one event with the control's id and the
    // short string, without the "lumo::Velm." prefix that the map and the store use.
    control->RefreshAndSendEvent(LevelAndCurvesControl::EventDrag);
    lumo::guitest::Flush();
    ASSERT_EQ(bench.sink.clicks.size(), 1u);
    EXPECT_EQ(bench.sink.clicks[0].first, control->GetId());
    EXPECT_EQ(bench.sink.clicks[0].second, "LevelsAndCurves");
}

TEST(ControlPointArea, TheChannelSelectorOnlyChangesTheShownChannel) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* area = bench.Make();
    LumoWXCocoaComboBox* combo = area->GetLACChannelCombo();
    LevelAndCurvesControl* control = area->GetLACControl();
    int selections = 0;
    // This handler only counts. Without Skip the event would end here, and the area would never
    // switch the control to the chosen channel.
    combo->Bind(wxEVT_CHOICE, [&](wxCommandEvent& event) {
        ++selections;
        event.Skip();
    });

    // The selection is set first and the event then sent by hand, as a user's choice would do
    // both. The final count of 1 shows that setting the selection sends nothing by itself.
    combo->SetSelection(3);
    wxCommandEvent chosen(wxEVT_CHOICE, combo->GetId());
    chosen.SetEventObject(combo);
    chosen.SetInt(3);
    combo->GetEventHandler()->ProcessEvent(chosen);
    lumo::guitest::Flush();
    EXPECT_EQ(control->channel, 3) << "Blue";
    EXPECT_TRUE(bench.sink.clicks.empty()) << "a channel is no parameter";
    EXPECT_TRUE(area->GetLACTwirler()->GetState()) << "the twirler keeps its own id to itself";

    // The host reloads the parameters: back to RGB without a selection event.
    area->resetLACChannelCB();
    EXPECT_EQ(combo->GetSelection(), 0);
    EXPECT_EQ(control->channel, 0);
    // Still the one event sent by hand: the reset moved the selector and the control's channel
    // without a second one, so a reload by the host is not mistaken for a user's choice.
    EXPECT_EQ(selections, 1);
}

TEST(ControlPointArea, TheResetButtonResetsEveryChannelAndReportsOnce) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* area = bench.Make();
    ASSERT_TRUE(bench.frame.Show());
    LevelAndCurvesControl* control = area->GetLACControl();
    // The changes are spread over channels 0, 1 and 3 and over points, high point and gamma. A
    // reset of the shown channel alone, which is 0 here, would leave some of them behind.
    control->lacData.numControlPoints[1] = 2;
    control->lacData.controlPoints[1][0] = {0.3f, 0.6f};
    control->lacData.highPoint[3] = {0.8f, 0.9f};
    control->lacData.gamma[0] = -0.5f;

    TextualButton* reset = area->GetLACResetButton();
    lumo::guitest::SendMouse(reset, wxEVT_LEFT_DOWN, 3, 3);
    lumo::guitest::SendMouse(reset, wxEVT_LEFT_UP, 3, 3);
    lumo::guitest::Flush();

    // The expected values come from the data's own reset, so the test holds for whatever the
    // defaults are and checks only that the button restores them.
    LevelsAndCurvesData fresh;
    fresh.reset();
    EXPECT_EQ(control->lacData.numControlPoints, fresh.numControlPoints);
    EXPECT_EQ(control->lacData.controlPoints, fresh.controlPoints);
    EXPECT_EQ(control->lacData.highPoint, fresh.highPoint);
    EXPECT_EQ(control->lacData.gamma, fresh.gamma);
    // The button's click is used up inside the area. If it went on to the host as well, there
    // would be two entries here.
    ASSERT_EQ(bench.sink.clicks.size(), 1u) << "only the control's change, not the click";
    EXPECT_EQ(bench.sink.clicks[0].first, control->GetId());
}

// The section starts open on a first start; its state written by SaveLayout is what the next
// area shows.
TEST(ControlPointArea, TheCurveSectionsOpenStateIsKeptInThePreferences) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* first = bench.Make();
    EXPECT_TRUE(first->GetLACTwirler()->GetState());
    first->GetLACTwirler()->SetState(false);
    first->SaveLayout();
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(bench.preferences->ReadLong("ShowLAC", -1), 0);
    // A second area in the same frame reads the shared preferences while it is built, so it starts
    // closed although nobody touched its own twirler.
    EXPECT_FALSE(bench.Make()->GetLACTwirler()->GetState());

    // The key is read as open or closed and the number itself is not kept: 7 opens the section and
    // is saved again as 1.
    bench.preferences->Write("ShowLAC", 7L);
    VUZUzazFilterControlPointArea* reopened = bench.Make();
    EXPECT_TRUE(reopened->GetLACTwirler()->GetState()) << "any value but 0 opens it";
    reopened->SaveLayout();
    EXPECT_EQ(bench.preferences->ReadLong("ShowLAC", -1), 1);
}

TEST(ControlPointArea, GlobalDetailsShowTheParametersAndMutes) {
    AreaBench bench;
    bench.store.SetDoubleParam("lumo::Velm.GlobalHue", -30.0, false);
    bench.store.SetDoubleParam("lumo::Velm.GlobalBrightness", 12.7, false);
    // A slider is checked only when its mute parameter is exactly 1. The 2 stored for blue and the
    // missing one for warmth both leave the box unchecked, although a display on its own starts
    // with all of them checked.
    bench.store.SetIntParam("lumo::Velm.MuteRed", 1L, false);
    bench.store.SetIntParam("lumo::Velm.MuteBlue", 2L, false);
    VUZUzazFilterControlPointArea* area = bench.Make();
    CPDetailsdisplay* details = area->GetDetailsDisplay();
    EXPECT_EQ(bench.ids[details->GetId()], "lumo::Velm.Detailsdisplay");
    // Wrong values are planted first: 77 marked as not valid on hue, and 5 on the short set's
    // contrast. The refresh has to replace both, so a slider that it skipped would show.
    details->SetTextEditValue(9, 77, false);
    details->BcsSliders()[1]->SetValue(5, false, true);

    area->UpdateDetailsdisplay(wxString());
    EXPECT_EQ(details->AllSliders()[9]->GetValue(), -30);
    EXPECT_TRUE(details->AllSliders()[9]->IsValid());
    EXPECT_EQ(details->BcsSliders()[0]->GetValue(), 12);
    EXPECT_EQ(details->BcsSliders()[1]->GetValue(), 0) << "a missing parameter reads 0";
    EXPECT_TRUE(details->AllSliders()[6]->IsChecked()) << "MuteRed 1";
    EXPECT_FALSE(details->AllSliders()[8]->IsChecked()) << "MuteBlue 2 is not 1";
    EXPECT_FALSE(details->AllSliders()[5]->IsChecked()) << "missing";

    // This overload takes a slider number and a value and changes that one slider in both sets.
    // The list of texts starts with an extra entry, so slider 2 is read at 3.
    area->UpdateDetailsdisplay(2, 15.0);
    EXPECT_EQ(details->AllSliders()[2]->GetValue(), 15);
    EXPECT_EQ(details->BcsSliders()[2]->GetValue(), 15);
    EXPECT_EQ(area->GetDetailValues()[3], "15");
}

TEST(ControlPointArea, SelectiveDetailsMarkWherePointsDiffer) {
    AreaBench bench;
    AreaPoints points;
    // Of the selected points, brightness is 10 and 20 and hue is 40 twice, so only brightness may
    // be marked as differing. If the unselected point were compared, its 99 would spoil hue too.
    points.Add(10, 40, true);
    points.Add(99, 99, false);  // not selected: never compared
    PreviewChildGenericControlPoint* second = points.Add(20, 40, true);
    // The selective state is set in both places, and with opposite senses: 1 in the store, false
    // on the display.
    bench.store.SetIntParam("lumo::Velm.Detailsdisplay.DetailsGlobalSelective", 1L, false);
    VUZUzazFilterControlPointArea* area = bench.Make(&points.list);
    CPDetailsdisplay* details = area->GetDetailsDisplay();
    details->setGlobalSelectiveState(false);

    area->UpdateDetailsdisplay(wxString());
    // Where the points differ, the slider still moves to the first selected point's 10; the
    // difference shows only in its validity and as "X" in the texts.
    EXPECT_EQ(details->BcsSliders()[0]->GetValue(), 10) << "the first point's value";
    EXPECT_FALSE(details->BcsSliders()[0]->IsValid());
    EXPECT_EQ(details->AllSliders()[9]->GetValue(), 40);
    EXPECT_TRUE(details->AllSliders()[9]->IsValid());
    EXPECT_EQ(area->GetDetailValues()[1], "X");

    // The points still hold 10 and 20 here. Naming the parameter that was just changed exempts it
    // from the comparison, so its slider is valid again while the rest are compared as before.
    area->UpdateDetailsdisplay(NAME_PARAM_BRIGHTNESS);
    EXPECT_TRUE(details->BcsSliders()[0]->IsValid()) << "the changed value stays valid";
    EXPECT_TRUE(details->AllSliders()[9]->IsValid());

    second->SetParam(NAME_PARAM_BRIGHTNESS, 10.8);
    second->Select(false);
    area->UpdateDetailsdisplay(wxString());
    EXPECT_TRUE(details->BcsSliders()[0]->IsValid()) << "one point left";

    for (PreviewChildObject* object : points.list) {
        object->Select(false);
    }
    // 55 matches no point's brightness, so finding it afterwards proves that the refresh left the
    // slider alone.
    details->SetTextEditValue(0, 55, true);
    area->UpdateDetailsdisplay(wxString());
    EXPECT_EQ(details->BcsSliders()[0]->GetValue(), 55) << "nothing selected keeps the sliders";
    delete area;  // the frame goes later; the list must outlive the area that follows it
}

// A group member compares with its head's values; the first selected point gives its own.
TEST(ControlPointArea, SelectiveDetailsReadAGroupMemberThroughItsHead) {
    AreaBench bench;
    AreaPoints points;
    // The last argument is the group head's position on the list, and the head at 1 names itself.
    // The numbers make a member's own values give the opposite answers: its brightness 30 would
    // differ from 10 where the head's 10 agrees, and its hue 40 would agree where the head's 5
    // differs.
    points.Add(10, 40, true);                                               // 0, alone
    PreviewChildGenericControlPoint* head = points.Add(10, 5, false, 1);    // 1, head
    PreviewChildGenericControlPoint* member = points.Add(30, 40, true, 1);  // 2, member
    bench.store.SetIntParam("lumo::Velm.Detailsdisplay.DetailsGlobalSelective", 1L, false);
    VUZUzazFilterControlPointArea* area = bench.Make(&points.list);
    CPDetailsdisplay* details = area->GetDetailsDisplay();
    details->setGlobalSelectiveState(false);

    EXPECT_EQ(area->GetCPValue(member, NAME_PARAM_HUE), 5) << "a member reads its head";
    EXPECT_EQ(area->GetCPValue(head, NAME_PARAM_HUE), 5);
    // The head is not selected itself; its values count only because the selected member is read
    // through it. Point 0 comes first, so the sliders show its 10 and 40.
    area->UpdateDetailsdisplay(wxString());
    EXPECT_TRUE(details->BcsSliders()[0]->IsValid()) << "the member's own 30 is not compared";
    EXPECT_EQ(details->BcsSliders()[0]->GetValue(), 10);
    EXPECT_FALSE(details->AllSliders()[9]->IsValid()) << "hue 40 against the head's 5";
    EXPECT_EQ(details->AllSliders()[9]->GetValue(), 40);
    delete area;
}

TEST(ControlPointArea, TheDetailsSlidersSetIsKeptInThePreferences) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* first = bench.Make();
    EXPECT_FALSE(first->GetDetailsDisplay()->ShowsAllSliders()) << "a first start is short";
    first->GetDetailsDisplay()->ShowAllSliders(true);
    first->SaveLayout();
    // Full is saved as 1, the one value that opens the full set when a display is next built.
    EXPECT_EQ(bench.preferences->ReadLong("CollapsedExpandedState", -1), 1);
    EXPECT_TRUE(bench.Make()->GetDetailsDisplay()->ShowsAllSliders());
}

}  // namespace
