// The fold panel header: opening and closing its section, the check box and
// reset hot spots with their events and tool tips, its geometry and painting.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/tooltip.h>

#include <string>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/FoldPanelButton.h"

namespace fold_panel_button_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// The section is hidden before a header is made, so headers start out closed. Both kinds of event
// are caught on the parent, where an owner would bind them.
struct Bench {
    Bench() {
        section->Hide();
        frame.Show();
        parent->Bind(wxEVT_COMMAND_BUTTON_CLICKED,
                     [this](wxCommandEvent& e) { Record("button", e); });
        parent->Bind(wxEVT_COMMAND_CHECKBOX_CLICKED,
                     [this](wxCommandEvent& e) { Record("check", e); });
    }
    void Record(const char* what, wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), 61);
        // Notes whether the section is shown at the moment the event arrives. This is how the
        // tests prove that the section has already been switched when the owner is told.
        events.push_back(std::string(what) + " " + std::to_string(e.GetInt()) + " '" +
                         e.GetString().ToStdString() + "' " +
                         (section->IsShown() ? "shown" : "hidden"));
    }
    FoldPanelButton* Make(FoldPanelType type = FoldPanelDark, bool foldable = true,
                          const wxString& effect = "Noise", wxImage* image = nullptr) {
        auto* header =
            new FoldPanelButton(parent, 61, "Details", section, foldable, type, image, true, true,
                                "Switch the effect", "Reset the effect", effect);
        // The click positions depend on this size: at 200x21 the arrow covers x 4 to 12, the check
        // box 20 to 33 and the reset button 178 to 191. The rest, such as x 100, is plain bar.
        header->SetSize(200, 21);
        return header;
    }
    // Press and release are given separately because a click is decided by both positions.
    void Click(FoldPanelButton* header, const wxPoint& press, const wxPoint& release) {
        SendMouse(header, wxEVT_LEFT_DOWN, press.x, press.y);
        SendMouse(header, wxEVT_LEFT_UP, release.x, release.y);
    }

    lumo::guitest::TestFrame frame{wxSize(300, 200)};
    wxPanel* parent = new wxPanel(frame.frame());
    wxPanel* section = new wxPanel(parent);
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST(FoldPanelButton, ClicksOpenCloseCheckAndReset) {
    Bench bench;
    FoldPanelButton* header = bench.Make();
    EXPECT_FALSE(header->GetState());
    bench.Click(header, {100, 10}, {100, 10});
    EXPECT_TRUE(header->GetState());
    // The release may be at a different point from the press as long as it is still on the header.
    bench.Click(header, {100, 10}, {120, 5});
    EXPECT_FALSE(header->GetState());
    // The check box and the reset button leave the section alone.
    bench.Click(header, {25, 10}, {25, 10});
    EXPECT_FALSE(header->GetCBState());
    // Reset reports itself but leaves the check box as it was, which is off after the click
    // before.
    bench.Click(header, {183, 10}, {183, 10});
    EXPECT_FALSE(header->GetCBState());
    bench.Click(header, {25, 10}, {25, 10});
    // The number is the new check box state in "check" events. The string tells a reset,
    // "reset.Noise", from an ordinary fold click, whose string is empty, though both are button
    // events.
    EXPECT_EQ(bench.events,
              (Strings{"button 0 '' shown", "button 0 '' hidden", "check 0 'effect.Noise' hidden",
                       "button 0 'reset.Noise' hidden", "check 1 'effect.Noise' hidden"}));
    EXPECT_FALSE(bench.section->IsShown());

    // Released outside: only the capture goes.
    bench.events.clear();
    SendMouse(header, wxEVT_LEFT_DOWN, 100, 10);
    EXPECT_TRUE(header->HasCapture());
    // The header is 21 high, so y 40 is below it. The click is dropped, but the mouse capture
    // still has to be released.
    SendMouse(header, wxEVT_LEFT_UP, 100, 40);
    EXPECT_FALSE(header->HasCapture());
    // A release without a press before it must not count as a click.
    SendMouse(header, wxEVT_LEFT_UP, 100, 10);
    EXPECT_TRUE(bench.events.empty());
    EXPECT_FALSE(header->GetState());

    // Set from code: no events.
    header->SetCBState(false);
    header->SetState(1);
    // Two toggles cancel out, so the section is open again afterwards, as SetState left it.
    header->Toggle();
    header->Toggle();
    EXPECT_TRUE(header->GetState());
    EXPECT_FALSE(header->GetCBState());
    EXPECT_TRUE(bench.events.empty());
}

TEST(FoldPanelButton, EmptyEffectNameAndUnfoldableHeader) {
    Bench bench;
    FoldPanelButton* header = bench.Make(FoldPanelDark, false, "");
    // An unfoldable header keeps an arrow rectangle 1 pixel wide instead of 9.
    EXPECT_EQ(header->GetArrowRect().width, 1);
    bench.Click(header, {100, 10}, {100, 10});
    bench.Click(header, {25, 10}, {25, 10});
    bench.Click(header, {183, 10}, {183, 10});
    // The click on the bar is missing from the log, while the check box and the reset button still
    // work. With an empty effect name the strings keep their prefix and the dot.
    EXPECT_EQ(bench.events, (Strings{"check 0 'effect.' hidden", "button 0 'reset.' hidden"}));
    // No arrow is drawn.
    wxBitmap bitmap =
        RenderToBitmap(200, 21, [&](wxDC& dc) { header->Render(dc, wxRect(0, 0, 200, 21)); });
    // These are the nine columns a foldable header's arrow covers, probed along its middle row;
    // the bar's fill has to show through in each.
    for (int x = 4; x < 13; ++x) {
        EXPECT_EQ(PixelAt(bitmap, x, 10), wxColour(53, 53, 53)) << x;
    }
}

TEST(FoldPanelButton, StateFollowsTheWindowAndNeedsNone) {
    Bench bench;
    FoldPanelButton* header = bench.Make();
    header->SetState(1);
    EXPECT_TRUE(header->GetState());
    // Hidden behind the header's back: the state is read from the window's visibility and not from
    // a flag of the header's own.
    bench.section->Hide();
    EXPECT_FALSE(header->GetState());

    auto* alone = new FoldPanelButton(bench.parent, 61, "Alone", nullptr, true, FoldPanelDark,
                                      nullptr, false, false, "", "", "x");
    alone->SetSize(100, 21);
    // Without a section these calls have nothing to switch and must simply return.
    alone->Toggle();
    alone->SetState(0);
    alone->SetState(1);
    alone->SetLabel("Renamed");
    EXPECT_FALSE(alone->GetState());
    EXPECT_EQ(alone->GetAssociatedWin(), nullptr);
    bench.Click(alone, {50, 10}, {50, 10});
    // The header still reports the click. The word "hidden" refers to the bench's own section,
    // which this header does not know.
    EXPECT_EQ(bench.events, (Strings{"button 0 '' hidden"}));
}

TEST(FoldPanelButton, ToolTipFollowsThePointer) {
    Bench bench;
    FoldPanelButton* header = bench.Make();
    SendMouse(header, wxEVT_MOTION, 25, 10);
    EXPECT_EQ(header->GetToolTipText(), "Switch the effect");
    SendMouse(header, wxEVT_MOTION, 183, 10);
    EXPECT_EQ(header->GetToolTipText(), "Reset the effect");
    // Back on the plain bar the text must be cleared, or the last hot spot's tip would stay.
    SendMouse(header, wxEVT_MOTION, 100, 10);
    EXPECT_EQ(header->GetToolTipText(), "");
}

TEST(FoldPanelButton, GeometryAndBestSizeByType) {
    Bench bench;
    FoldPanelButton* dark = bench.Make();
    EXPECT_EQ(dark->GetArrowRect(), wxRect(4, 6, 9, 9));
    EXPECT_EQ(dark->GetCheckBoxRect(), wxRect(20, 4, 14, 14));
    // Measured from the right edge: 200 - 22 = 178, so the button moves along when the header gets
    // wider.
    EXPECT_EQ(dark->GetResetRect(), wxRect(178, 4, 14, 14));
    EXPECT_EQ(dark->GetBestSize().y, 21);
    EXPECT_GT(dark->GetBestSize().x, 4);
    FoldPanelButton* palette = bench.Make(FoldPanelPalette);
    EXPECT_EQ(palette->GetArrowRect(), wxRect(0, 0, 11, 13));
    int w = 0;
    int h = 0;
    palette->GetTextExtent("Details", &w, &h);
    // The text width is measured with the header's own font, so the expected size holds whatever
    // font is in use.
    EXPECT_EQ(palette->GetBestSize(), wxSize(w + 4, 17));
    auto* bare = new FoldPanelButton(bench.parent, 61, "Plain", bench.section, true, FoldPanelLight,
                                     nullptr, false, false, "", "", "x");
    // A hot spot that was not asked for has a rectangle at -1 with a size of -1, which no pointer
    // position can fall into.
    EXPECT_EQ(bare->GetCheckBoxRect(), wxRect(-1, -1, -1, -1));
    EXPECT_EQ(bare->GetResetRect(), wxRect(-1, -1, -1, -1));
}

TEST(FoldPanelButton, PaintsBarArrowAndPictureRows) {
    Bench bench;
    FoldPanelButton* header = bench.Make();
    const wxRect all(0, 0, 200, 21);
    header->SetState(0);
    wxBitmap closed = RenderToBitmap(200, 21, [&](wxDC& dc) { header->Render(dc, all); });
    EXPECT_EQ(PixelAt(closed, 100, 0), wxColour(72, 72, 72));
    EXPECT_EQ(PixelAt(closed, 100, 10), wxColour(53, 53, 53));
    EXPECT_EQ(PixelAt(closed, 199, 10), wxColour(62, 62, 62));
    // This point is covered by the arrow while closed; (5, 7) inside the arrow's rectangle is not.
    // Opened, the arrow covers (8, 12) instead, so the probes tell the two shapes apart.
    EXPECT_EQ(PixelAt(closed, 10, 10), wxColour(108, 108, 108));
    EXPECT_EQ(PixelAt(closed, 5, 7), wxColour(53, 53, 53));
    EXPECT_EQ(PixelAt(closed, 20, 4), wxColour(32, 32, 32));
    header->SetState(1);
    wxBitmap open = RenderToBitmap(200, 21, [&](wxDC& dc) { header->Render(dc, all); });
    EXPECT_EQ(PixelAt(open, 8, 12), wxColour(108, 108, 108));
    EXPECT_EQ(PixelAt(open, 5, 7), wxColour(53, 53, 53));

    // A picture one pixel wide with a different colour in each row, so a probe shows which row was
    // drawn and that it was repeated across the bar.
    auto* image = new wxImage(1, 3);
    image->SetRGB(0, 0, 200, 0, 0);
    image->SetRGB(0, 1, 0, 200, 0);
    image->SetRGB(0, 2, 0, 0, 200);
    FoldPanelButton* pictured = bench.Make(FoldPanelDark, true, "Noise", image);
    wxBitmap rows = RenderToBitmap(200, 21, [&](wxDC& dc) { pictured->Render(dc, all); });
    EXPECT_EQ(PixelAt(rows, 100, 0), wxColour(200, 0, 0));
    EXPECT_EQ(PixelAt(rows, 100, 2), wxColour(0, 0, 200));
    // Below the picture's three rows the bar has a plain fill, and the last column keeps that
    // colour even beside the picture.
    EXPECT_EQ(PixelAt(rows, 100, 5), wxColour(41, 41, 41));
    EXPECT_EQ(PixelAt(rows, 199, 1), wxColour(41, 41, 41));

    FoldPanelButton* palette = bench.Make(FoldPanelPalette);
    wxBitmap flat = RenderToBitmap(200, 21, [&](wxDC& dc) { palette->Render(dc, all); });
    EXPECT_EQ(PixelAt(flat, 150, 18), wxColour(237, 237, 235));
}

}  // namespace fold_panel_button_test
