// The applications' answers of shared controls: a disabled radio group and a
// disabled editor's owner still take clicks, and the progress bar's label keeps
// the window's font. Each check runs the common form first, then this one.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/EditText.h"
#include "classic/controls/ProgressBar.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/RadioButtonBar.h"
#include "plugin/keswick/sharpening_ui/SharpeningControlVariants.h"

namespace control_variants_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// The tests switch the variants on halfway, through UseSharpeningControlVariants(). The switches
// are static and would leak into later tests, so TearDown turns the three of them off even when a
// check has failed.
class ControlVariants : public ::testing::Test {
protected:
    void TearDown() override {
        EditText::SetPressEditsWhileDisabled(false);
        RadioButtonGroup::SetClicksWhileDisabled(false);
        ProgressBar::SetLabelInWindowFont(false);
    }
    lumo::guitest::TestFrame frame{wxSize(400, 200)};
    wxPanel* panel = new wxPanel(frame.frame());
};

TEST_F(ControlVariants, ADisabledRadioGroupStillSelectsOnAClick) {
    frame.Show();
    wxArrayString labels;
    labels.Add("Normal");
    labels.Add("High ISO");
    EventLog events(panel, wxEVT_COMMAND_RADIOBOX_SELECTED);
    auto* group = new RadioButtonGroup(panel, 6, 2, labels, wxArrayString());
    group->DynamicControlEnable(false);
    // Three pixels right of the second item's left edge is still inside that item, so a click
    // there must select index 1.
    const wxRect second = group->ItemRect(1);
    const auto click = [&] {
        SendMouse(group, wxEVT_LEFT_DOWN, second.x + 3, 3);
        SendMouse(group, wxEVT_LEFT_UP, second.x + 3, 3, false, false);
    };
    click();
    EXPECT_EQ(events.size(), 0u) << "the common group ignores clicks while disabled";
    EXPECT_EQ(group->GetSelection(), 0);

    UseSharpeningControlVariants();
    click();
    // The switch works on a group that already exists and is already disabled; it is not read once
    // at construction.
    EXPECT_EQ(group->GetSelection(), 1);
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events.entries().front().integer, 1);
    // A capture left over after the button is released would keep sending the mouse to this group.
    EXPECT_FALSE(group->HasCapture());
}

TEST_F(ControlVariants, AnEditorOfADisabledOwnerTakesTheFocusAndTheCaret) {
    frame.Show();
    auto* owner = new wxWindow(panel, wxID_ANY, wxPoint(10, 10), wxSize(100, 20));
    EditText editor(owner, 7, "12345", 0, wxRect(0, 0, 100, 20), owner->GetFont(), 0, "", "",
                    false);
    // The editor is not a window of its own: it sees the owner's mouse events because it is pushed
    // onto the owner's handler stack.
    owner->PushEventHandler(&editor);
    owner->Disable();
    SendMouse(owner, wxEVT_LEFT_DOWN, 1, 5);
    SendMouse(owner, wxEVT_LEFT_UP, 1, 5, false, false);
    EXPECT_FALSE(editor.IsActive()) << "the common editor stays inactive";

    UseSharpeningControlVariants();
    // Puts the caret behind the last of the five characters, so that finding it at 0 later proves
    // the press at x = 1 moved it.
    editor.SetInsertionPos(5);
    SendMouse(owner, wxEVT_LEFT_DOWN, 1, 5);
    EXPECT_TRUE(editor.IsActive());
    EXPECT_EQ(editor.GetInsertionPos(), 0) << "the caret goes where the press was";
    EXPECT_EQ(editor.GetSelectedText(), "");
    SendMouse(owner, wxEVT_LEFT_UP, 1, 5, false, false);
    EXPECT_FALSE(owner->HasCapture());
    // The editor lives on the stack, so it has to come off the owner before it goes out of scope,
    // and false keeps wxWidgets from deleting it.
    owner->PopEventHandler(false);
}

// The height of the label's ink: rows holding a pixel brighter than the bar.
int LabelHeight(ProgressBar* bar) {
    const wxSize size = bar->GetSize();
    const wxBitmap drawn = RenderToBitmap(size.x, size.y, [&](wxDC& dc) { bar->Render(dc); });
    // Starts as an empty range. If no pixel is bright enough, a bar 40 high gives -1 - 40 + 1 =
    // -40, which fails the comparison instead of passing as a height.
    int top = size.y, bottom = -1;
    for (int y = 1; y < size.y; ++y) {
        for (int x = 11; x < size.x; ++x) {
            if (PixelAt(drawn, x, y).Red() > 120) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

TEST_F(ControlVariants, AProgressBarLabelKeepsTheWindowsFont) {
    auto* bar = new ProgressBar(panel, 3, wxPoint(0, 0), wxSize(300, 40));
    wxFont font = bar->GetFont();
    // A width of 0 leaves the choice to wxWidgets, so only the height of 20 pixels is fixed.
    font.SetPixelSize(wxSize(0, 20));
    bar->SetFont(font);
    bar->SetLabel("Hg", *wxWHITE);
    const int common = LabelHeight(bar);
    UseSharpeningControlVariants();
    const int own = LabelHeight(bar);
    EXPECT_GT(own, common + 3) << "20 pixels against 13";
    int tw = 0, th = 0, descent = 0;
    bar->GetTextExtent("Hg", &tw, &th, &descent, nullptr, &font);
    // The ink cannot be taller than the line height measured with the same font, which bounds the
    // result from above.
    EXPECT_LE(own, th);
}

}  // namespace control_variants_test
