// The slider driven through the window system: a real drag and a real key.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"

namespace slider_simulated_test {

TEST(SliderSimulated, DragAndArrowKeyReachTheParent) {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    auto* slider = new Slider(panel, 5, 0, 0, 100, wxPoint(20, 20), wxSize(200, 40), "Amount", "%",
                              Slider::StyleTwoRows, false, 7, 1);
    lumo::guitest::EventLog updates(panel, wxEVT_COMMAND_SLIDER_UPDATED);
    ASSERT_TRUE(frame.Show());
    const wxRect thumb = slider->GetThumbRect();
    // The simulator works in screen coordinates, so the grab point inside the thumb has to be
    // converted.
    const wxPoint start = slider->ClientToScreen(wxPoint(thumb.x + 6, thumb.y + 4));
    wxUIActionSimulator sim;
    sim.MouseMove(start);
    // The press must not come before the pointer has arrived, or it would miss the thumb.
    lumo::guitest::WaitFor([&] { return wxGetMousePosition() == start; });
    sim.MouseDown();
    sim.MouseMove(start + wxPoint(94, 0));
    sim.MouseUp();
    // A drag may send several updates, so the wait is for the newest one to have an extra value of
    // 0, not just for the first to arrive.
    ASSERT_TRUE(lumo::guitest::WaitFor(
        [&] { return !updates.entries().empty() && updates.entries().back().extra == 0; }));
    EXPECT_EQ(slider->GetValue(), 50);
    for (const auto& e : updates.entries()) {
        EXPECT_EQ(e.id, 5);
    }

    // Forgets the drag's updates, so that the single one awaited below must come from the key.
    updates.clear();
    slider->SetFocus();
    // A simulated key goes to whichever window has the focus, so the slider needs it first.
    lumo::guitest::WaitFor([&] { return slider->HasFocus(); });
    sim.Char(WXK_UP);
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return updates.size() == 1; }));
    EXPECT_EQ(slider->GetValue(), 51);
}

}  // namespace slider_simulated_test
