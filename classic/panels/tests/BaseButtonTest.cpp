// Clicks, visual modes, binding and the plain painting of the button base.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/BaseButton.h"

namespace base_button_test {

using lumo::guitest::EventLog;
using lumo::guitest::SendMouse;

struct Fixture {
    Fixture() { frame.Show(); }
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    BaseButton* button = new BaseButton(panel, 42, "Go", wxPoint(10, 10), wxSize(60, 20), 0);
    EventLog clicks{frame.frame(), wxEVT_COMMAND_BUTTON_CLICKED};
    EventLog rights{frame.frame(), wxEVT_COMMAND_BUTTON_CLICKED_RIGHT};
};

TEST(BaseButton, SimulatedClickSendsOneEventWithIdAndString) {
    Fixture f;
    f.button->SetEventString("go.now");
    wxUIActionSimulator sim;
    sim.MouseMove(f.button->ClientToScreen(wxPoint(30, 10)));
    ASSERT_TRUE(
        lumo::guitest::WaitFor([&] { return f.button->GetVisualMode() == BaseButton::ModeHover; }));
    sim.MouseClick();
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return f.clicks.size() == 1; }));
    EXPECT_EQ(f.clicks.entries()[0].id, 42);
    EXPECT_EQ(f.clicks.entries()[0].text, "go.now");
    EXPECT_FALSE(f.button->IsHeldDown());  // the receiver decides
}

TEST(BaseButton, PressAndReleaseDecideClicksAndModes) {
    struct Case {
        const char* what;
        bool heldDown, toggle, rightClicks;
        std::vector<std::pair<wxEventType, wxPoint>> events;
        size_t clicks, rightClicks_;
        int finalMode;
    };
    const wxPoint in(30, 10);
    const wxPoint out(100, 50);
    const Case cases[] = {
        {"click", false, false, false, {{wxEVT_LEFT_DOWN, in}, {wxEVT_LEFT_UP, in}}, 1, 0, 1},
        {"drag out and back in",
         false,
         false,
         false,
         {{wxEVT_LEFT_DOWN, in}, {wxEVT_MOTION, out}, {wxEVT_LEFT_UP, in}},
         1,
         0,
         1},
        {"release outside",
         false,
         false,
         false,
         {{wxEVT_LEFT_DOWN, in}, {wxEVT_LEFT_UP, out}},
         0,
         0,
         0},
        {"release outside held down",
         true,
         false,
         false,
         {{wxEVT_LEFT_DOWN, in}, {wxEVT_LEFT_UP, out}},
         0,
         0,
         2},
        {"held down without toggle",
         true,
         false,
         false,
         {{wxEVT_LEFT_DOWN, in}, {wxEVT_LEFT_UP, in}},
         0,
         0,
         3},
        {"held down toggle",
         true,
         true,
         false,
         {{wxEVT_LEFT_DOWN, in}, {wxEVT_LEFT_UP, in}},
         1,
         0,
         3},
        {"double click starts no press",
         false,
         false,
         false,
         {{wxEVT_LEFT_DOWN, in}, {wxEVT_LEFT_UP, in}, {wxEVT_LEFT_DCLICK, in}, {wxEVT_LEFT_UP, in}},
         1,
         0,
         1},
        {"right click ignored",
         false,
         false,
         false,
         {{wxEVT_RIGHT_DOWN, in}, {wxEVT_RIGHT_UP, in}},
         0,
         0,
         1},
        {"right click tracked",
         false,
         false,
         true,
         {{wxEVT_RIGHT_DOWN, in}, {wxEVT_LEFT_UP, in}, {wxEVT_RIGHT_UP, in}},
         0,
         1,
         1},
        {"leave", false, false, false, {{wxEVT_MOTION, in}, {wxEVT_LEAVE_WINDOW, in}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.button->SetState(c.heldDown);
        f.button->SetToggle(c.toggle);
        f.button->EnableRightClicks(c.rightClicks);
        for (const auto& e : c.events) {
            SendMouse(f.button, e.first, e.second.x, e.second.y);
        }
        EXPECT_EQ(f.clicks.size(), c.clicks) << c.what;
        EXPECT_EQ(f.rights.size(), c.rightClicks_) << c.what;
        EXPECT_EQ(f.button->GetVisualMode(), c.finalMode) << c.what;
        EXPECT_EQ(f.button->IsHeldDown(), c.heldDown) << c.what;
    }
}

TEST(BaseButton, CaptureLossCancelsAndDisabledButtonsIgnoreTheMouse) {
    Fixture f;
    SendMouse(f.button, wxEVT_LEFT_DOWN, 30, 10);
    wxMouseCaptureLostEvent lost(f.button->GetId());
    f.button->GetEventHandler()->ProcessEvent(lost);
    SendMouse(f.button, wxEVT_LEFT_UP, 30, 10);
    EXPECT_EQ(f.clicks.size(), 0u);

    f.button->Enable(false);
    EXPECT_EQ(f.button->GetVisualMode(), BaseButton::ModeDisabled);
    SendMouse(f.button, wxEVT_LEFT_DOWN, 30, 10);
    SendMouse(f.button, wxEVT_LEFT_UP, 30, 10);
    EXPECT_EQ(f.clicks.size(), 0u);
    f.button->SetVisualFocusMode(true);
    EXPECT_EQ(f.button->GetVisualMode(), BaseButton::ModeFocusDisabled);
    EXPECT_TRUE(f.button->VisualFocusMode());

    // A disabled parent shows only at the next recomputation.
    Fixture g;
    g.frame.frame()->Enable(false);
    EXPECT_EQ(g.button->GetVisualMode(), BaseButton::ModeStandard);
    g.button->SetState(true);
    EXPECT_EQ(g.button->GetVisualMode(), BaseButton::ModeDisabled);
    g.frame.frame()->Enable(true);
}

TEST(BaseButton, BindingSetsTheHeldDownStateSilently) {
    Fixture f;
    const bool on = true;
    f.button->SetDynamicValue("x", ParamTypeBool, &on);
    EXPECT_TRUE(f.button->IsHeldDown());
    EXPECT_EQ(f.button->GetVisualMode(), BaseButton::ModeHeldDown);
    bool read = false;
    EXPECT_TRUE(f.button->GetDynamicValue("x", ParamTypeBool, &read));
    EXPECT_TRUE(read);
    long untouched = 77;
    EXPECT_FALSE(f.button->GetDynamicValue("x", ParamTypeInt, &untouched));
    EXPECT_EQ(untouched, 77);
    const long one = 1;
    f.button->SetDynamicValue("x", ParamTypeInt, &one);
    f.button->DynamicControlEnable(false);
    EXPECT_FALSE(f.button->IsEnabled());
    EXPECT_EQ(f.clicks.size(), 0u);
}

TEST(BaseButton, LabelsBitmapsBestSizesAndBackground) {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    panel->SetBackgroundColour(wxColour(10, 20, 30));
    wxWindow* inner = new wxWindow(panel, wxID_ANY);
    BaseButton* none = new BaseButton(inner, 1, wxBitmap(), wxDefaultPosition, wxDefaultSize);
    EXPECT_EQ(none->GetBestSize(), wxSize(10, 10));
    EXPECT_EQ(none->GetBGCol(), wxColour(10, 20, 30));
    none->SetLabel("ignored");
    EXPECT_EQ(none->GetBestSize(), wxSize(10, 10));

    BaseButton* lone = new BaseButton(frame.frame(), 2, "", wxDefaultPosition, wxDefaultSize, 0);
    EXPECT_EQ(lone->GetBGCol(), lone->GetBackgroundColour());

    BaseButton* text = new BaseButton(frame.frame(), 3, "A", wxDefaultPosition, wxDefaultSize, 0);
    int cw = 0;
    text->GetTextExtent("_CANCEL_", &cw, nullptr);
    EXPECT_EQ(text->GetBestSize().x, cw);
    BaseButton* exact =
        new BaseButton(frame.frame(), 4, "A", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    EXPECT_LT(exact->GetBestSize().x, cw);

    // A bitmap larger than the button starts at the corner and is clipped; an
    // explicit background fills what the content leaves.
    wxBitmap big(30, 30, 24);
    {
        wxMemoryDC dc(big);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    BaseButton* pic = new BaseButton(frame.frame(), 5, big, wxDefaultPosition, wxSize(20, 40));
    pic->SetBackgroundColour(*wxBLUE);
    const wxBitmap drawn =
        lumo::guitest::RenderToBitmap(20, 40, [&](wxDC& dc) { pic->Render(dc); });
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, 0, 4), *wxBLUE);
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, 0, 5), *wxRED);
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, 19, 34), *wxRED);
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, 19, 35), *wxBLUE);
}

}  // namespace base_button_test
