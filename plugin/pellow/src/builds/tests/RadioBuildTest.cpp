// The application's radio bar and radio group: no button pressed before a press, the
// capture and the handle given back on destruction, and the group's 14-pixel labels,
// clicks while disabled and child focus passed on.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/RadioButtonBar.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

using lumo::guitest::EventLog;
using lumo::guitest::SendMouse;

class RadioBuild : public PellowForms {
protected:
    // The base SetUp comes first so that Pellow's forms are chosen before a test builds a radio
    // control.
    void SetUp() override {
        PellowForms::SetUp();
        frame.Show();
    }
    // Gives the integer of each logged selection event in order of arrival, so one comparison
    // checks both how many events came and which buttons they named.
    std::vector<int> Selections() const {
        std::vector<int> out;
        for (const auto& e : radios.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
    RadioButtonGroup* MakeGroup() {
        wxArrayString labels;
        labels.Add("Metric");
        labels.Add("Imperial");
        labels.Add("Points");
        return new RadioButtonGroup(panel, 6, 3, labels, wxArrayString());
    }

    // The order of these members matters: the panel is a child of the frame and the log listens on
    // the panel.
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    EventLog radios{panel, wxEVT_COMMAND_RADIOBOX_SELECTED};
};

TEST_F(RadioBuild, ABarShowsNoPressedButtonBeforeAPressAndGivesItsCaptureBack) {
    wxBitmap icons[3];
    wxArrayString tips;
    auto* bar = new RadioButtonBar(panel, 7, 3, icons, icons, tips);
    SendMouse(bar, wxEVT_MOTION, 30, 5);
    EXPECT_EQ(bar->ButtonState(0), 2);  // selected
    EXPECT_EQ(bar->ButtonState(1), 1);  // hovered only
    EXPECT_EQ(bar->ButtonState(2), 0);
    SendMouse(bar, wxEVT_LEFT_DOWN, 30, 5);
    // The press alone takes the button from 1 to 3; no release has been sent yet.
    EXPECT_EQ(bar->ButtonState(1), 3);
    ASSERT_TRUE(bar->HasCapture());

    // The handle is copied while the bar lives. Destroy deletes a child window at once, so
    // afterwards the bar pointer must not be used, while the handle can still be read and holds
    // null.
    const DynamicControlInterface::Handle handle = bar->GetSharedPtr();
    bar->Destroy();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(*handle, nullptr);
}

TEST_F(RadioBuild, AGroupAnswersClicksWhileDisabledAndNeedsTheSameButton) {
    RadioButtonGroup* group = MakeGroup();
    // Both points lie three pixels inside their button, taken from the group's own rectangles so
    // that they hold for other label widths.
    const int second = group->ItemRect(1).x + 3;
    const int third = group->ItemRect(2).x + 3;
    group->Enable(false);
    SendMouse(group, wxEVT_LEFT_DOWN, second, 3);
    SendMouse(group, wxEVT_LEFT_UP, second, 3);
    EXPECT_EQ(group->GetSelection(), 1);
    EXPECT_EQ(Selections(), std::vector<int>{1});

    // Pressed on one button and released on another: nothing chosen, the mark cleared.
    group->Enable(true);
    // The log adds up over the whole test; without clearing it the event of the first click would
    // still be there.
    radios.clear();
    SendMouse(group, wxEVT_LEFT_DOWN, second, 3);
    SendMouse(group, wxEVT_LEFT_UP, third, 3);
    EXPECT_EQ(group->GetSelection(), 1);
    EXPECT_TRUE(Selections().empty());
    SendMouse(group, wxEVT_LEFT_DOWN, third, 3);
    SendMouse(group, wxEVT_LEFT_UP, third, 3);
    // Exactly one entry shows that the broken-off press before it left nothing to be reported
    // late.
    EXPECT_EQ(Selections(), std::vector<int>{2});

    // Destroyed with the button held: the capture comes back.
    SendMouse(group, wxEVT_LEFT_DOWN, second, 3);
    // Without a held capture the null check after Destroy would pass for no reason.
    ASSERT_TRUE(group->HasCapture());
    group->Destroy();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(RadioBuild, AGroupsLabelsAreFourteenPixelsHighAndItsChildFocusTravelsOn) {
    int focusSeen = 0;
    panel->Bind(wxEVT_CHILD_FOCUS, [&](wxChildFocusEvent& event) {
        ++focusSeen;
        event.Skip();
    });
    // A child focus event climbs from parent to parent until a handler keeps it. The panel's
    // counter therefore rises only if the group lets the event through: once for Pellow's group,
    // not again for the common one.
    const auto tellFocus = [](wxWindow* window) {
        wxChildFocusEvent event(window);
        window->GetEventHandler()->ProcessEvent(event);
    };

    RadioButtonGroup* pellowGroup = MakeGroup();
    tellFocus(pellowGroup);
    EXPECT_EQ(focusSeen, 1);
    UseCommonForms();
    RadioButtonGroup* commonGroup = MakeGroup();
    tellFocus(commonGroup);
    EXPECT_EQ(focusSeen, 1);

    // Both fonts are read after the switch to the common forms, so the 14 also shows that an
    // existing group keeps its label height.
    EXPECT_EQ(pellowGroup->GetFont().GetPixelSize().y, 14);
    EXPECT_EQ(commonGroup->GetFont().GetPixelSize().y, 13);
    // The larger font must widen the labels, but the row may already be high enough for it, so the
    // heights may be equal.
    EXPECT_GT(pellowGroup->GetSize().x, commonGroup->GetSize().x);
    EXPECT_GE(pellowGroup->GetSize().y, commonGroup->GetSize().y);
}

}  // namespace pellow_builds_test
