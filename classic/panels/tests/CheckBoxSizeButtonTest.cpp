// The check box's events, geometry and binding; the size grip's drags.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/SizeButton.h"

namespace check_box_size_button_test {

using lumo::guitest::EventLog;
using lumo::guitest::SendMouse;

struct Bench {
    Bench() { frame.Show(); }
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    CheckBox* box = new CheckBox(panel, 9, "Label");
    EventLog events{panel, wxEVT_COMMAND_CHECKBOX_CLICKED};
};

TEST(CheckBox, ClicksToggleAndPushedValuesAlwaysReport) {
    Bench b;
    b.box->SetSize(80, 16);
    SendMouse(b.box, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(b.box, wxEVT_LEFT_UP, 5, 5);
    ASSERT_EQ(b.events.size(), 1u);
    EXPECT_EQ(b.events.entries()[0].integer, 1);
    EXPECT_TRUE(b.box->IsChecked());
    SendMouse(b.box, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(b.box, wxEVT_LEFT_UP, 500, 5);  // released outside
    EXPECT_EQ(b.events.size(), 1u);

    b.box->SetValue(false);
    EXPECT_EQ(b.events.size(), 1u);
    struct Case {
        int type;
        long value;
        bool checked;
        int reported;
    };
    const Case cases[] = {{ParamTypeInt, 5, true, 5},
                          {ParamTypeInt, 5, true, 5},  // unchanged: still reported
                          {ParamTypeInt, 0, false, 0},
                          {ParamTypeBool, 1, true, 1}};
    for (const Case& c : cases) {
        b.events.clear();
        if (c.type == ParamTypeBool) {
            const bool v = c.value != 0;
            b.box->SetDynamicValue("", c.type, &v);
        } else {
            b.box->SetDynamicValue("", c.type, &c.value);
        }
        EXPECT_EQ(b.box->IsChecked(), c.checked);
        ASSERT_EQ(b.events.size(), 1u);
        EXPECT_EQ(b.events.entries()[0].integer, c.reported);
    }
    long read = -1;
    EXPECT_TRUE(b.box->GetDynamicValue("", ParamTypeInt, &read));
    EXPECT_EQ(read, 1);
    double untouched = 3;
    EXPECT_FALSE(b.box->GetDynamicValue("", ParamTypeDouble, &untouched));
}

TEST(CheckBox, DisabledBoxesDoNotToggle) {
    Bench b;
    b.box->SetSize(80, 16);
    b.box->Enable(false);
    SendMouse(b.box, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(b.box, wxEVT_LEFT_UP, 5, 5);
    EXPECT_FALSE(b.box->IsChecked());
    EXPECT_TRUE(b.events.entries().empty());
}

TEST(CheckBox, GeometryAndBestSize) {
    Bench b;
    auto* empty = new CheckBox(b.panel, 1, "");
    EXPECT_EQ(empty->GetBestSize(), wxSize(11, 12));
    auto* left = new CheckBox(b.panel, 2, "Left", true);
    left->SetSize(100, 20);
    int tw = 0;
    left->GetTextExtent("Left", &tw, nullptr);
    EXPECT_EQ(left->GetBoxRect().x, tw + 7);
    EXPECT_EQ(left->GetLabelRect().x, 0);
    EXPECT_EQ(left->GetMarkRect().GetTopLeft(), left->GetBoxRect().GetTopLeft() + wxPoint(2, -1));
    const wxRect before = left->GetBoxRect();
    left->SetSize(-1, -1, 0, 0, wxSIZE_ALLOW_MINUS_ONE);
    EXPECT_EQ(left->GetBoxRect(), before);
}

TEST(SizeButton, DragGrowsTheTargetByThePointerMovement) {
    lumo::guitest::TestFrame frame;
    frame.Show();
    wxPanel* panel = new wxPanel(frame.frame());
    wxWindow* target = new wxWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(100, 80));
    auto* grip = new SizeButton(panel, 1, target, SizeButton::SizeButtonDark);
    EXPECT_EQ(grip->GetSize(), wxSize(20, 20));
    EXPECT_EQ(grip->GetMaxSize(), wxSize(20, 20));
    SendMouse(grip, wxEVT_MOTION, 15, 15);
    EXPECT_EQ(target->GetSize(), wxSize(100, 80));
    SendMouse(grip, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(grip, wxEVT_MOTION, 15, 10);
    EXPECT_EQ(target->GetSize(), wxSize(110, 85));
    SendMouse(grip, wxEVT_MOTION, 15, 10);
    EXPECT_EQ(target->GetSize(), wxSize(120, 90));
    SendMouse(grip, wxEVT_LEFT_UP, 15, 10);
    SendMouse(grip, wxEVT_RIGHT_DOWN, 5, 5, false, false);
    SendMouse(grip, wxEVT_MOTION, 25, 25, false, false);
    EXPECT_EQ(target->GetSize(), wxSize(120, 90));
    auto* light = new SizeButton(panel, 2, target, SizeButton::SizeButtonLight);
    EXPECT_EQ(light->GetSize(), wxSize(14, 13));
}

}  // namespace check_box_size_button_test
