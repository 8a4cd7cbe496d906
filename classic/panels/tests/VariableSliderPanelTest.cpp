// The colour slider groups and the variable slider panel: parameters made,
// read and moved as groups are numbered, the colour-noise switch, and the
// count kept within its limits and in step with the stored count.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <vector>

#include "classic/controls/ParamType.h"
#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/ColourButton.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/VarSliderGroup.h"
#include "classic/panels/VariableSliderPanel.h"
#include "classic/params/DynamicParametersCommon.h"

namespace var_slider_test {

using lumo::guitest::SendMouse;
using lumo::guitest::WaitFor;

const char kCount[] = "Rinmoor_2_0.Ctrl.NR.rmv.matrix.NrOfColours";
const char kMatrix[] = "Rinmoor_2_0.Ctrl.NR.rmv.matrix";

stExtColourInfo Rgb(int r, int g, int b) {
    return stExtColourInfo{
        {int16_t(r), int16_t(g), int16_t(b), 0}, {int16_t(r), int16_t(g), int16_t(b), 0}, 0};
}

// The dialog's side: it owns the map and the store, hears the groups' events
// and stores the count that every notification of the panel carries.
class Owner : public wxEvtHandler {
public:
    void OnGroupEvent(wxEvent& event) {
        auto& command = static_cast<wxCommandEvent&>(event);
        events.push_back({command.GetId(), command.GetInt()});
    }
    struct Heard {
        int id;
        int value;
    };
    std::vector<Heard> events;
};

struct Bench {
    Bench() {
        frame.Show();
        parent->Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent& e) {
            if (e.GetId() == kPanelId) {
                notified.push_back(e.GetInt());
                params.SetIntParam(kCount, e.GetInt(), false);
            }
        });
    }
    // The groups unbind themselves from the store, which must still be there.
    ~Bench() { delete parent; }
    VarSliderGroup* Group(const wxString& name, bool withDelete, bool colourDisabled,
                          stExtColourInfo colour = Rgb(255, 0, 0)) {
        return new VarSliderGroup(parent, wxID_ANY, 3, 0, 100, 200, "%", &owner,
                                  static_cast<VarSliderGroup::Method>(&Owner::OnGroupEvent),
                                  &idNames, &params, name, &colour, withDelete, colourDisabled);
    }
    VariableSliderPanel* Panel(int minGroups, int startGroups, int maxGroups,
                               const std::vector<stExtColourInfo>& colours) {
        auto* panel = new VariableSliderPanel(
            parent, kPanelId, minGroups, startGroups, maxGroups, 0, 100, 200, "%",
            colours.empty() ? nullptr : colours.data(), int(colours.size()), nullptr, &owner,
            static_cast<VariableSliderPanel::Method>(&Owner::OnGroupEvent), &idNames, &params,
            kMatrix, false, wxPoint(0, 0), wxSize(300, 400));
        params.SetParamControl(kCount, panel, false);
        return panel;
    }
    long Stored(const wxString& name) {
        long value = -1;
        params.GetIntParam(name, &value);
        return value;
    }
    wxColour StoredColour(const wxString& name) {
        stExtColourInfo info{};
        if (!params.GetColorExtParam(name, &info)) {
            return wxColour();
        }
        return wxColour(info.rgb[0], info.rgb[1], info.rgb[2]);
    }
    static void Click(wxWindow* button) {
        SendMouse(button, wxEVT_LEFT_DOWN, 3, 3);
        SendMouse(button, wxEVT_LEFT_UP, 3, 3);
    }

    static constexpr int kPanelId = 77;
    lumo::guitest::TestFrame frame{wxSize(400, 500)};
    wxPanel* parent = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 500));
    Owner owner;
    Hash_IntString idNames;
    DynamicParametersCommon params;
    std::vector<int> notified;
};

// Every group i is named after its number, and its controls show and are
// mapped to the parameters of that number.
void ExpectNumbered(Bench& bench, VariableSliderPanel* panel) {
    for (int i = 0; i < panel->GetCount(); ++i) {
        VarSliderGroup* group = panel->GetGroup(i);
        const wxString name = wxString::Format("%s.%d", kMatrix, i);
        EXPECT_EQ(group->GetName(), name);
        EXPECT_EQ(bench.idNames[group->GetDeleteButtonID()], name);
        EXPECT_EQ(bench.idNames[group->GetContrastNoiseSlider()->GetId()], name + ".NoiseCntr");
        EXPECT_EQ(group->GetContrastNoiseSlider()->GetValue(), bench.Stored(name + ".NoiseCntr"));
    }
}

TEST(VarSliderGroup, BuildsItsParametersAndMapEntries) {
    Bench bench;
    VarSliderGroup* group = bench.Group("X.matrix.3", true, false);
    EXPECT_EQ(group->GetContrastNoiseSlider()->GetValue(), 100);
    EXPECT_EQ(group->GetColourNoiseSlider()->GetValue(), 100);
    EXPECT_EQ(bench.Stored("X.matrix.3.NoiseCntr"), 100);
    EXPECT_EQ(bench.Stored("X.matrix.3.NoiseCol"), 100);
    EXPECT_EQ(bench.StoredColour("X.matrix.3.Col"), wxColour(255, 0, 0));
    EXPECT_EQ(group->GetColourButton()->GetColour(), wxColour(255, 0, 0));
    EXPECT_EQ(group->GetPickButton()->GetSize(), wxSize(19, 17));
    EXPECT_EQ(group->GetDeleteButton()->GetSize(), wxSize(20, 15));

    // Ids in the order colour, pick, delete, contrast, colour noise.
    const std::vector<std::pair<wxWindow*, wxString>> mapped = {
        {group->GetColourButton(), "X.matrix.3.Col"},
        {group->GetPickButton(), "X.matrix.3.Pick"},
        {group->GetDeleteButton(), "X.matrix.3"},
        {group->GetContrastNoiseSlider(), "X.matrix.3.NoiseCntr"},
        {group->GetColourNoiseSlider(), "X.matrix.3.NoiseCol"}};
    for (size_t i = 0; i < mapped.size(); ++i) {
        EXPECT_EQ(bench.idNames[mapped[i].first->GetId()], mapped[i].second);
        if (i > 0) {
            EXPECT_GT(mapped[i].first->GetId(), mapped[i - 1].first->GetId());
        }
    }

    // Stored values win over the defaults.
    bench.params.SetIntParam("Y.1.NoiseCntr", 30, false);
    const stExtColourInfo blue = Rgb(0, 0, 255);
    bench.params.SetColorExtParam("Y.1.Col", &blue, false);
    VarSliderGroup* stored = bench.Group("Y.1", false, false);
    EXPECT_EQ(stored->GetContrastNoiseSlider()->GetValue(), 30);
    EXPECT_EQ(stored->GetColourButton()->GetColour(), wxColour(0, 0, 255));

    // Clicks and slider updates reach the owner's handler with the control's id.
    Bench::Click(group->GetPickButton());
    group->GetContrastNoiseSlider()->SetValue(40, true, true);
    ASSERT_EQ(bench.owner.events.size(), 2u);
    EXPECT_EQ(bench.owner.events[0].id, group->GetPickButton()->GetId());
    EXPECT_EQ(bench.owner.events[1].id, group->GetContrastNoiseSlider()->GetId());
    EXPECT_EQ(bench.owner.events[1].value, 40);

    // Destroyed on its own, it leaves the map and its parameters' bindings.
    const size_t before = bench.idNames.size();
    delete group;
    EXPECT_EQ(bench.idNames.size(), before - 5);
    bench.params.SetIntParam("X.matrix.3.NoiseCntr", 5, true);
    EXPECT_EQ(bench.Stored("X.matrix.3.NoiseCntr"), 5);
}

TEST(VarSliderGroup, ColourNoiseSwitchRestoresTheStartValue) {
    Bench bench;
    bench.params.SetIntParam("G.0.NoiseCol", 150, false);
    VarSliderGroup* disabled = bench.Group("G.0", true, true);
    Slider* slider = disabled->GetColourNoiseSlider();
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_FALSE(slider->IsEnabled());
    EXPECT_EQ(bench.Stored("G.0.NoiseCol"), 0);
    disabled->EnableColour(true);
    EXPECT_TRUE(slider->IsEnabled());
    EXPECT_EQ(slider->GetValue(), 150);
    ASSERT_EQ(bench.owner.events.size(), 1u);
    EXPECT_EQ(bench.owner.events[0].value, 150);
    disabled->EnableColour(true);
    EXPECT_EQ(bench.owner.events.size(), 1u);

    VarSliderGroup* active = bench.Group("G.1", true, false);
    Slider* colour = active->GetColourNoiseSlider();
    colour->SetValue(60, false, true);
    active->EnableColour(false);
    EXPECT_EQ(colour->GetValue(), 0);
    EXPECT_FALSE(colour->IsEnabled());
    active->EnableColour(true);
    EXPECT_EQ(colour->GetValue(), 100);
}

TEST(VarSliderGroup, RenumberingMovesTheParametersAndLeavesTheOldOnes) {
    Bench bench;
    VarSliderGroup* group = bench.Group("X.matrix.3", true, false, Rgb(0, 0, 255));
    group->GetContrastNoiseSlider()->SetValue(20, false, true);
    bench.params.SetIntParam("X.matrix.3.NoiseCntr", 20, false);
    bench.params.SetIntParam("X.matrix.3.NoiseCol", 70, false);

    group->SetNr(3);
    EXPECT_EQ(group->GetName(), "X.matrix.3");
    group->SetNr(2);
    EXPECT_EQ(group->GetName(), "X.matrix.2");
    EXPECT_EQ(bench.StoredColour("X.matrix.2.Col"), wxColour(0, 0, 255));
    EXPECT_EQ(bench.Stored("X.matrix.2.NoiseCntr"), 20);
    EXPECT_EQ(bench.Stored("X.matrix.2.NoiseCol"), 70);
    EXPECT_EQ(bench.Stored("X.matrix.3.NoiseCol"), 70);
    EXPECT_EQ(bench.idNames[group->GetDeleteButtonID()], "X.matrix.2");
    EXPECT_EQ(bench.idNames[group->GetPickButton()->GetId()], "X.matrix.2.Pick");

    // The sliders now follow the new names only.
    bench.params.SetIntParam("X.matrix.3.NoiseCntr", 90, true);
    EXPECT_EQ(group->GetContrastNoiseSlider()->GetValue(), 20);
    bench.params.SetIntParam("X.matrix.2.NoiseCntr", 90, true);
    EXPECT_EQ(group->GetContrastNoiseSlider()->GetValue(), 90);

    VarSliderGroup* plain = bench.Group("Plain", false, false);
    EXPECT_EQ(plain->GetDeleteButtonID(), -1);
    plain->ShowDeleteButton(true);
    plain->SetNr(4);
    EXPECT_EQ(plain->GetName(), ".4");
}

TEST(VariableSliderPanel, DeleteAndAddThroughTheButtonsKeepTheCountInStep) {
    Bench bench;
    VariableSliderPanel* panel =
        bench.Panel(2, 3, 100, {Rgb(255, 0, 0), Rgb(255, 127, 0), Rgb(0, 0, 255)});
    ASSERT_EQ(panel->GetCount(), 3);
    ExpectNumbered(bench, panel);
    EXPECT_EQ(panel->GetGroup(2)->GetColourButton()->GetColour(), wxColour(0, 0, 255));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(panel->GetGroup(i)->GetDeleteButton()->IsShown());
    }
    EXPECT_TRUE(bench.notified.empty());

    bench.params.SetIntParam(wxString(kMatrix) + ".2.NoiseCntr", 33, true);
    Bench::Click(panel->GetGroup(1)->GetDeleteButton());
    EXPECT_EQ(panel->GetCount(), 3);  // queued until the click is handled
    ASSERT_TRUE(WaitFor([&] { return bench.notified.size() == 1; }));
    EXPECT_EQ(bench.notified[0], 2);
    ASSERT_EQ(panel->GetCount(), 2);
    ExpectNumbered(bench, panel);
    EXPECT_EQ(panel->GetGroup(1)->GetContrastNoiseSlider()->GetValue(), 33);
    EXPECT_EQ(bench.StoredColour(wxString(kMatrix) + ".1.Col"), wxColour(0, 0, 255));
    EXPECT_FALSE(panel->GetGroup(0)->GetDeleteButton()->IsShown());
    EXPECT_EQ(bench.Stored(kCount), 2);

    // The new group 2 takes up what is still stored under number 2.
    Bench::Click(panel->FindWindow(VariableSliderPanel::kAddButtonId));
    ASSERT_EQ(bench.notified.size(), 2u);
    EXPECT_EQ(bench.notified[1], 3);
    ASSERT_EQ(panel->GetCount(), 3);
    EXPECT_EQ(panel->GetGroup(2)->GetColourButton()->GetColour(), wxColour(0, 0, 255));
    EXPECT_EQ(panel->GetGroup(2)->GetContrastNoiseSlider()->GetValue(), 33);
    EXPECT_TRUE(panel->GetGroup(0)->GetDeleteButton()->IsShown());
    EXPECT_EQ(bench.Stored(kCount), 3);

    // At the minimum a delete request removes nothing but still reports.
    long two = 2;
    panel->SetDynamicValue(kCount, ParamTypeInt, &two);
    Bench::Click(panel->GetGroup(0)->GetDeleteButton());
    ASSERT_TRUE(WaitFor([&] { return bench.notified.size() == 4; }));
    EXPECT_EQ(bench.notified[3], 2);
    EXPECT_EQ(panel->GetCount(), 2);
}

TEST(VariableSliderPanel, StartCountComesFromTheStoreWithinTheLimits) {
    struct Case {
        bool stored;
        long count;
        int expected;
    };
    for (const Case c :
         {Case{false, 0, 3}, Case{true, 1, 2}, Case{true, 500, 100}, Case{true, 4, 4}}) {
        Bench bench;
        if (c.stored) {
            bench.params.SetIntParam(kCount, c.count, false);
        }
        VariableSliderPanel* panel = bench.Panel(2, 3, 100, {});
        EXPECT_EQ(panel->GetCount(), c.expected) << c.count;
        EXPECT_EQ(panel->GetGroup(0)->GetDeleteButton()->IsShown(), c.expected > 2);
    }
    Bench typed;
    typed.params.SetBoolParam(kCount, true, false);
    EXPECT_EQ(typed.Panel(2, 3, 100, {})->GetCount(), 3);

    // Limits given the wrong way round still leave min <= count <= max.
    Bench swapped;
    VariableSliderPanel* panel = swapped.Panel(5, 9, 3, {});
    EXPECT_EQ(panel->GetMinGroups(), 3);
    EXPECT_EQ(panel->GetMaxGroups(), 3);
    EXPECT_EQ(panel->GetCount(), 3);
}

TEST(VariableSliderPanel, GroupsBeyondTheStartColoursTakeTheNewGroupColour) {
    Bench bench;
    bench.params.SetIntParam(kCount, 5, false);
    VariableSliderPanel* panel = bench.Panel(2, 3, 100, {Rgb(255, 0, 0), Rgb(255, 127, 0)});
    ASSERT_EQ(panel->GetCount(), 5);
    const std::vector<wxColour> expected = {wxColour(255, 0, 0), wxColour(255, 127, 0),
                                            wxColour(127, 127, 127), wxColour(127, 127, 127),
                                            wxColour(127, 127, 127)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panel->GetGroup(i)->GetColourButton()->GetColour(), expected[i]) << i;
    }
}

TEST(VariableSliderPanel, PushedCountAddsAndRemovesAtTheEnd) {
    Bench bench;
    VariableSliderPanel* panel = bench.Panel(2, 3, 6, {});
    struct Case {
        long pushed;
        int count;
        bool deleteShown;
        size_t notifications;
    };
    for (const Case c : {Case{0, 2, false, 1}, Case{2, 2, false, 1}, Case{5, 5, true, 2},
                         Case{4, 4, true, 3}, Case{1000, 6, true, 4}, Case{-3, 2, false, 5}}) {
        bench.params.SetIntParam(kCount, c.pushed, true);
        EXPECT_EQ(panel->GetCount(), c.count) << c.pushed;
        EXPECT_EQ(bench.notified.size(), c.notifications) << c.pushed;
        EXPECT_EQ(bench.Stored(kCount), c.count) << c.pushed;
        EXPECT_EQ(panel->GetGroup(0)->GetDeleteButton()->IsShown(), c.deleteShown) << c.pushed;
        ExpectNumbered(bench, panel);
    }
    long count = 0;
    EXPECT_TRUE(panel->GetDynamicValue("", ParamTypeInt, &count));
    EXPECT_EQ(count, 2);
    bool flag = false;
    EXPECT_FALSE(panel->GetDynamicValue("", ParamTypeBool, &flag));
}

TEST(VariableSliderPanel, SimulatedClickOnTheAddButtonAddsAGroup) {
    Bench bench;
    VariableSliderPanel* panel = bench.Panel(2, 2, 5, {});
    panel->SetSize(300, 400);
    wxWindow* add = panel->FindWindow(VariableSliderPanel::kAddButtonId);
    EXPECT_EQ(add->GetSize(), wxSize(20, 15));
    ASSERT_TRUE(WaitFor([&] { return add->IsShownOnScreen(); }));
    wxUIActionSimulator sim;
    sim.MouseMove(add->ClientToScreen(wxPoint(10, 7)));
    ASSERT_TRUE(WaitFor(
        [&] { return static_cast<BaseButton*>(add)->GetVisualMode() == BaseButton::ModeHover; }));
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return bench.notified.size() == 1; }));
    EXPECT_EQ(bench.notified[0], 3);
    EXPECT_EQ(panel->GetCount(), 3);
    EXPECT_EQ(bench.Stored(kCount), 3);
}

TEST(VariableSliderPanel, AddButtonAtTheMaximumOnlyReports) {
    Bench bench;
    VariableSliderPanel* panel = bench.Panel(1, 2, 2, {});
    Bench::Click(panel->FindWindow(VariableSliderPanel::kAddButtonId));
    EXPECT_EQ(panel->GetCount(), 2);
    EXPECT_EQ(bench.notified, std::vector<int>{2});

    Bench empty;
    VariableSliderPanel* none = empty.Panel(0, 0, 0, {});
    Bench::Click(none->FindWindow(VariableSliderPanel::kAddButtonId));
    EXPECT_EQ(none->GetCount(), 0);
    EXPECT_EQ(empty.notified, std::vector<int>{0});
}

TEST(VariableSliderPanel, ColourSwitchReachesEveryGroupAndLaterOnes) {
    Bench bench;
    VariableSliderPanel* panel = bench.Panel(2, 2, 5, {});
    const bool off = false;
    panel->SetDynamicValue("X.EnableColour", ParamTypeBool, &off);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(panel->GetGroup(i)->GetColourNoiseSlider()->IsEnabled());
        EXPECT_EQ(panel->GetGroup(i)->GetColourNoiseSlider()->GetValue(), 0);
    }
    const size_t events = bench.owner.events.size();
    panel->SetDynamicValue("X.EnableColour", ParamTypeBool, &off);
    panel->SetDynamicValue("X.Other", ParamTypeBool, &off);
    EXPECT_EQ(bench.owner.events.size(), events);
    Bench::Click(panel->FindWindow(VariableSliderPanel::kAddButtonId));
    ASSERT_EQ(panel->GetCount(), 3);
    EXPECT_FALSE(panel->GetGroup(2)->GetColourNoiseSlider()->IsEnabled());

    const bool on = true;
    panel->SetDynamicValue("X.EnableColour", ParamTypeBool, &on);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(panel->GetGroup(i)->GetColourNoiseSlider()->IsEnabled());
        EXPECT_EQ(panel->GetGroup(i)->GetColourNoiseSlider()->GetValue(), 100);
    }
    EXPECT_TRUE(bench.notified == std::vector<int>{3});
}

}  // namespace var_slider_test
