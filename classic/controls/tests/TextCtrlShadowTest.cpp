// The text entry control and the shadow label.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>

#include "classic/controls/EditText.h"
#include "classic/controls/ShadowLabel.h"
#include "classic/controls/TextCtrl.h"
#include "classic/controls/testing/GuiTesting.h"

namespace text_ctrl_shadow_test {

using lumo::guitest::PixelAt;

// The default constructor makes no editor, so the getters answer with empty text and Input reports
// 0 characters taken.
TEST(TextCtrl, WithoutAnEditorItAnswersEmpty) {
    TextCtrl bare;
    EXPECT_EQ(bare.GetValue(), "");
    EXPECT_EQ(bare.GetSelectedText(), "");
    EXPECT_EQ(bare.Input("x"), 0);
    // Creation by class name goes through the same default constructor. No window was created, so
    // a plain delete is enough.
    wxObject* made = wxCreateDynamicObject("TextCtrl");
    EXPECT_NE(dynamic_cast<TextCtrl*>(made), nullptr);
    delete made;
}

TEST(TextCtrl, ValueInputSchemesSizeAndEnabling) {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    auto* field = new TextCtrl(panel, 5, "", 0, wxDefaultPosition, wxDefaultSize, 0);
    int changes = 0;
    // Command events travel up to the parent, so the panel can count the changes made in the
    // field.
    panel->Bind(wxEVT_COMMAND_TEXT_UPDATED, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), 5);
        ++changes;
    });
    const wxSize empty = field->GetBestSize();
    // With no text, only a margin of 4 pixels is left in each direction.
    EXPECT_EQ(empty.x, 4);
    EXPECT_EQ(empty.y, field->GetEditor()->GetTextExtent("").y + 4);
    // Setting the value from code is silent, while Input counts as typing and reports a change.
    field->SetValue("abc");
    EXPECT_EQ(changes, 0);
    // Puts the insertion point behind "abc", so that the "d" is appended.
    field->SetInsertionPos(3);
    EXPECT_EQ(field->Input("d"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field->GetValue(), "abcd");
    field->SetMaxSize(wxSize(3, -1));
    // wxWidgets caches the best size, so the cache must be dropped before the new maximum width of
    // 3 can show.
    field->InvalidateBestSize();
    EXPECT_EQ(field->GetBestSize().x, 3);
    // Disabling has no effect on this control: it still reports itself as enabled.
    field->Enable(false);
    EXPECT_TRUE(field->IsEnabled());

    field->SetSize(60, 20);
    // Returns the colours of the outer edge at (0, 0) and of the next pixel inwards at (1, 1),
    // painted afresh for each call.
    const auto frameColour = [&] {
        const wxBitmap drawn =
            lumo::guitest::RenderToBitmap(60, 20, [&](wxDC& dc) { field->Render(dc); });
        return std::make_pair(PixelAt(drawn, 0, 0), PixelAt(drawn, 1, 1));
    };
    EXPECT_EQ(frameColour(), std::make_pair(*wxBLACK, wxColour(48, 48, 48)));
    // 7 is not a known scheme, so the colours stay as they were.
    field->SetColours(static_cast<TextCtrl::ColourScheme>(7));
    EXPECT_EQ(frameColour(), std::make_pair(*wxBLACK, wxColour(48, 48, 48)));
    field->SetColours(TextCtrl::Light);
    EXPECT_EQ(frameColour(), std::make_pair(wxColour(200, 200, 200), wxColour(219, 219, 219)));
}

TEST(TextCtrl, KeyboardFocusSelectsAllAndReturnNavigatesWithIdTwo) {
    lumo::guitest::TestFrame frame;
    frame.Show();
    wxPanel* panel = new wxPanel(frame.frame());
    auto* field = new TextCtrl(panel, 5, "hello", 0, wxDefaultPosition, wxSize(80, 20), 0);
    // Focus arriving by keyboard selects the whole text, so typing would replace it.
    field->SetFocusFromKbd();
    EXPECT_EQ(field->GetSelectedText(), "hello");
    std::vector<long> ids;
    // Return is turned into a navigation event that names the field as its source and carries id
    // 2.
    panel->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& e) {
        EXPECT_EQ(e.GetEventObject(), field);
        ids.push_back(e.GetId());
    });
    wxKeyEvent enter(wxEVT_CHAR);
    enter.m_keyCode = WXK_RETURN;
    field->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(ids, std::vector<long>{2});
}

TEST(ShadowLabel, TextRowsCaptionSizeAndFlatEdges) {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    auto* label = new ShadowLabel(panel, 1, "Caption", "small", wxColour(30, 30, 30), *wxWHITE,
                                  *wxBLACK, wxPoint(1, 1), false);
    label->SetSize(300, 60);
    label->SetBorderStyle(wxTOP, wxColour(200, 0, 0), *wxBLACK, *wxBLACK, *wxBLACK);
    EXPECT_FALSE(label->GetPicture().IsOk());  // nothing before the first paint
    // The picture is normally made by the first paint, so it is made by hand here.
    label->MakePicture();
    ASSERT_TRUE(label->GetPicture().IsOk());
    EXPECT_EQ(label->GetCaptionSize(), 15);
    // The border has a colour of its own at the top. The left edge and the centre keep the
    // background, so the red must not spread to them.
    EXPECT_EQ(PixelAt(label->GetPicture(), 150, 0), wxColour(200, 0, 0));
    EXPECT_EQ(PixelAt(label->GetPicture(), 0, 30), wxColour(30, 30, 30));
    EXPECT_EQ(PixelAt(label->GetPicture(), 150, 30), wxColour(30, 30, 30));
    // Sixty wide letters do not fit into 300 pixels at size 15, so the caption goes down to 12.
    label->SetCaption(wxString('W', 60));
    EXPECT_EQ(label->GetCaptionSize(), 12);
}

TEST(ShadowLabel, ImageRampAndLogoClicks) {
    lumo::guitest::TestFrame frame;
    frame.Show();
    // Column 0 holds a different colour in each row and column 1 is white. The checks at x 100
    // expect the colour of column 0, so row 10 gives (10, 20, 100) across the label.
    wxImage ramp(3, 40);
    for (int y = 0; y < 40; ++y) {
        ramp.SetRGB(0, y, y, 2 * y, 100);
        ramp.SetRGB(1, y, 255, 255, 255);
    }
    wxBitmap logo(30, 20, 24);
    {
        // The inner block ends the device context, which releases the bitmap before the label uses
        // it.
        wxMemoryDC dc(logo);
        dc.SetBackground(*wxGREEN_BRUSH);
        dc.Clear();
    }
    wxPanel* panel = new wxPanel(frame.frame());
    auto* label = new ShadowLabel(panel, 1, "", "", ramp, logo, *wxWHITE, *wxBLACK, wxPoint(0, 0),
                                  wxSize(300, 40), false);
    label->SetSize(300, 40);
    label->MakePicture();
    EXPECT_EQ(label->GetClientSize(), wxSize(300, 40));
    EXPECT_EQ(PixelAt(label->GetPicture(), 100, 0), wxColour(0, 0, 100));
    EXPECT_EQ(PixelAt(label->GetPicture(), 100, 10), wxColour(10, 20, 100));
    EXPECT_EQ(PixelAt(label->GetPicture(), 270, 20), *wxGREEN);
    int abouts = 0;
    frame.frame()->Bind(wxEVT_COMMAND_BUTTON_CLICKED, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), wxID_ABOUT);
        ++abouts;
    });
    // Logo at x 261..290, y 10..29; the click area reaches 3 pixels further.
    lumo::guitest::SendMouse(label, wxEVT_LEFT_DOWN, 259, 8);
    // The press at (259, 8) lies in the wider click area, which starts at (258, 7), so this pair
    // counts as a click. The next pair is released at x 200, outside the area, and must not count.
    lumo::guitest::SendMouse(label, wxEVT_LEFT_UP, 270, 20);
    lumo::guitest::SendMouse(label, wxEVT_LEFT_DOWN, 270, 20);
    lumo::guitest::SendMouse(label, wxEVT_LEFT_UP, 200, 20);
    EXPECT_EQ(abouts, 0);  // posted, not yet delivered
    EXPECT_TRUE(lumo::guitest::WaitFor([&] { return abouts == 1; }));
    // Delivers whatever is still queued, so that a wrongly posted second click would show in the
    // count.
    lumo::guitest::Flush();
    EXPECT_EQ(abouts, 1);
}

}  // namespace text_ctrl_shadow_test
