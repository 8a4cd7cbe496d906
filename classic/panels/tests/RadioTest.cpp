// The radio bar's and the radio group's geometry, clicks and binding.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/RadioButtonBar.h"

namespace radio_test {

using lumo::guitest::EventLog;
using lumo::guitest::SendMouse;

struct Bench {
    Bench() { frame.Show(); }
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    EventLog events{panel, wxEVT_COMMAND_RADIOBOX_SELECTED};
    std::vector<int> Ints() const {
        std::vector<int> out;
        for (const auto& e : events.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
};

TEST(RadioButtonBar, SizeClicksHoverAndBinding) {
    Bench b;
    wxBitmap icons[3];
    wxBitmap selected[3];
    wxArrayString tips;
    tips.Add("normal");
    tips.Add("split");
    tips.Add("separate");
    auto* bar = new RadioButtonBar(b.panel, 4, 3, icons, selected, tips);
    EXPECT_EQ(bar->GetSize(), wxSize(81, 18));
    EXPECT_EQ(bar->GetBtnFromPos(wxPoint(30, 5)), 1);
    EXPECT_EQ(bar->GetBtnFromPos(wxPoint(80, 5)), 2);
    EXPECT_EQ(bar->GetBtnFromPos(wxPoint(81, 5)), -1);
    EXPECT_EQ(bar->GetBtnFromPos(wxPoint(5, 18)), -1);

    SendMouse(bar, wxEVT_LEFT_DOWN, 30, 5);
    SendMouse(bar, wxEVT_LEFT_UP, 60, 5);  // released over another button
    EXPECT_TRUE(b.Ints().empty());
    SendMouse(bar, wxEVT_LEFT_DOWN, 30, 5);
    SendMouse(bar, wxEVT_LEFT_UP, 30, 5);
    SendMouse(bar, wxEVT_LEFT_DOWN, 30, 5);
    SendMouse(bar, wxEVT_LEFT_UP, 30, 5);  // already selected: sent again
    EXPECT_EQ(b.Ints(), (std::vector<int>{1, 1}));

    SendMouse(bar, wxEVT_MOTION, 5, 5);
    EXPECT_EQ(bar->GetToolTipText(), "normal");
    EXPECT_EQ(bar->ButtonState(0), 1);
    EXPECT_EQ(bar->ButtonState(1), 2);
    SendMouse(bar, wxEVT_MOTION, 30, 5);
    EXPECT_EQ(bar->GetToolTipText(), "split");
    EXPECT_EQ(bar->ButtonState(1), 3);
    SendMouse(bar, wxEVT_LEAVE_WINDOW, 30, 5);
    EXPECT_EQ(bar->GetToolTipText(), "");

    b.events.clear();
    bar->SetSelection(7);
    EXPECT_EQ(bar->GetSelection(), 1);
    const long two = 2;
    const long seven = 7;
    bar->SetDynamicValue("", ParamTypeInt, &two);
    bar->SetDynamicValue("", ParamTypeInt, &seven);
    EXPECT_EQ(b.Ints(), (std::vector<int>{2, 2}));
    auto* single = new RadioButtonBar(b.panel, 5, 1, icons, selected, tips);
    EXPECT_EQ(single->GetSize(), wxSize(27, 18));
}

TEST(RadioButtonGroup, GeometryBindingAndDisabledLook) {
    Bench b;
    wxArrayString labels;
    labels.Add("One");
    labels.Add("Two");
    b.panel->SetBackgroundColour(*wxBLACK);
    auto* group = new RadioButtonGroup(b.panel, 6, 2, labels, wxArrayString());
    int w0 = 0;
    int w1 = 0;
    group->GetTextExtent("One", &w0, nullptr);
    group->GetTextExtent("Two", &w1, nullptr);
    EXPECT_EQ(group->ItemRect(1).x, 11 + w0 + 15);
    EXPECT_EQ(group->GetSize().x, 2 * 11 + w0 + w1 + 30);

    const long one = 1;
    group->SetDynamicValue("", ParamTypeInt, &one);
    EXPECT_EQ(b.Ints(), (std::vector<int>{1, 1}));  // its own, then straight to the parent
    EXPECT_EQ(group->GetSelection(), 1);

    // On black, the brightest label pixel comes near the label colour and never passes it.
    const auto brightest = [&] {
        const wxSize size = group->GetSize();
        const wxBitmap drawn =
            lumo::guitest::RenderToBitmap(size.x, size.y, [&](wxDC& dc) { group->Render(dc); });
        int value = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 21; x < 21 + w0; ++x) {
                value = std::max<int>(value, lumo::guitest::PixelAt(drawn, x, y).Red());
            }
        }
        return value;
    };
    const int enabled = brightest();
    EXPECT_LE(enabled, 154);
    EXPECT_GT(enabled, 125);
    group->DynamicControlEnable(false);
    const int disabled = brightest();
    EXPECT_LE(disabled, 125);
    EXPECT_GT(disabled, 90);
    b.events.clear();
    SendMouse(group, wxEVT_LEFT_DOWN, 3, 3);
    SendMouse(group, wxEVT_LEFT_UP, 3, 3);
    EXPECT_TRUE(b.Ints().empty());
}

}  // namespace radio_test
