// The icon buttons, the colour button, the top panels and the palette buttons.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/ColourButton.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/SWFilterButton.h"
#include "classic/panels/TopPanel.h"

namespace picture_buttons_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

struct Bench {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
};

// Clear paints the whole bitmap in the background colour, so any pixel read back tells which
// picture was drawn.
wxBitmap Filled(int w, int h, const wxColour& colour) {
    wxBitmap bitmap(w, h, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

// An XPM picture 6 pixels wide and 5 high, with 2 colours and 1 character per pixel: white with a
// blue pixel in each corner.
const char* const kIcon[] = {"6 5 2 1", "a c #0000FF", "b c #FFFFFF", "abbbba",
                             "bbbbbb",  "bbbbbb",      "bbbbbb",      "abbbba"};

TEST(IconButtons, PicturesByModeAndFixedSizes) {
    Bench b;
    auto* big = new BigIconicButton(b.panel, 1, kIcon, nullptr, nullptr, "tip",
                                    BigIconicButton::IconicBtnGrey);
    // The width follows the icon, 6 + 2 = 8, while the height is fixed at 27 although the icon is
    // only 5 high. The maximum is the same, so a sizer cannot stretch the button.
    EXPECT_EQ(big->GetSize(), wxSize(8, 27));
    EXPECT_EQ(big->GetMaxSize(), wxSize(8, 27));
    for (int mode = 0; mode < 10; ++mode) {
        // The pictures passed as null fall back to the normal one, so a button with a single icon
        // looks the same in all ten modes.
        EXPECT_TRUE(big->IconOfMode(mode).IsSameAs(big->IconOfMode(0))) << mode;
    }
    auto* small = new BigIconicButton(b.panel, 2, kIcon, nullptr, "tip", true);
    EXPECT_EQ(small->GetSize(), wxSize(8, 19));

    const wxBitmap normal = Filled(10, 10, *wxRED);
    const wxBitmap hover = Filled(10, 10, *wxGREEN);
    auto* iconic = new IconicButton(b.panel, 3, normal, hover, wxBitmap(), wxBitmap(), "t");
    EXPECT_TRUE(iconic->PictureOfMode(3).IsSameAs(hover));   // pressed falls back to hover
    EXPECT_TRUE(iconic->PictureOfMode(2).IsSameAs(normal));  // held down to normal
    EXPECT_TRUE(iconic->PictureOfMode(4).IsSameAs(normal));  // disabled shows normal
    b.panel->SetBackgroundColour(*wxBLUE);
    // Lifts the size limits, so that the button can be made larger than its picture and the margin
    // around it can be seen.
    iconic->SetSizeHints(-1, -1);
    iconic->SetSize(14, 12);
    const wxBitmap drawn = RenderToBitmap(14, 12, [&](wxDC& dc) { iconic->Render(dc); });
    // Centred in 14 by 12, the 10 by 10 picture covers x from 2 to 11 and y from 1 to 10. The
    // points at x = 12 and y = 11 are therefore the first ones past it and show the parent's
    // background.
    EXPECT_EQ(PixelAt(drawn, 5, 5), *wxRED);
    EXPECT_EQ(PixelAt(drawn, 0, 0), *wxBLUE);  // corner
    EXPECT_EQ(PixelAt(drawn, 12, 5), *wxBLUE);
    EXPECT_EQ(PixelAt(drawn, 5, 11), *wxBLUE);

    const wxBitmap focus = Filled(8, 8, *wxGREEN);
    auto* tool = new ToolBarButton(b.panel, 4, normal, focus, "arrow");
    EXPECT_EQ(tool->GetSize(), wxSize(24, 18));
    tool->SetVisualFocusMode(true);
    EXPECT_TRUE(tool->IconOfMode(tool->GetVisualMode()).IsSameAs(focus));
    // Being disabled wins over the visual focus, which is still switched on here.
    tool->Enable(false);
    EXPECT_TRUE(tool->IconOfMode(tool->GetVisualMode()).IsSameAs(normal));

    auto* title = new TitleBarButton(b.panel, 5, kIcon, kIcon, kIcon, "close");
    EXPECT_EQ(title->GetSize(), wxSize(6, 5));
}

TEST(ColourButton, ToolTipsOverATableOfRecords) {
    // A record holds the RGB colour, then the values in their own colour model, then the number of
    // that model, which decides the form of the text.
    struct Case {
        stExtColourInfo info;
        const char* text;
    };
    // Model 1 counts downwards: 0 is 100% and 255 is 0%, and 128 gives (255 - 128) / 255 = 49.8,
    // rounded to 50%. Model 2 counts upwards, so 255 is 100%. In model 3 the values appear as
    // numbers, the first as an unsigned 16-bit one, which turns -1 into 65535. An unknown model
    // such as 9 gives an empty text.
    const Case cases[] = {
        {{{10, 20, 30, 0}, {10, 20, 30, 0}, 0}, "R10 G20 B30"},
        {{{1, 2, 3, 0}, {0, 255, 128, 255}, 1}, "C100% M0% Y50% K0% \nR1 G2 B3"},
        {{{0, 0, 0, 0}, {255, 255, 255, 255}, 1}, "C0% M0% Y0% K0% \nR0 G0 B0"},
        {{{0, 0, 0, 0}, {0, 0, 0, 0}, 1}, "C100% M100% Y100% K100% \nR0 G0 B0"},
        {{{0, 0, 0, 0}, {255, 0, 0, 0}, 2}, "Gray 100%"},
        {{{0, 0, 0, 0}, {128, 0, 0, 0}, 2}, "Gray 50%"},
        {{{4, 5, 6, 0}, {-1, 128, 7, 0}, 3}, "L65535 A128 B7\nR4 G5 B6"},
        {{{0, 0, 0, 0}, {0, 0, 0, 0}, 9}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourButton::ToolTipOf(c.info), c.text) << c.text;
    }
}

TEST(ColourButton, BindingRepaintsAndIgnoresTheHeldDownState) {
    Bench b;
    auto* button =
        new ColourButton(b.panel, 7, wxColour(200, 100, 50), wxDefaultPosition, wxSize(20, 10));
    EXPECT_EQ(button->GetToolTipText(), "R200 G100 B50");
    auto* plain = new ColourButton(b.panel, 8, *wxRED);
    EXPECT_EQ(plain->GetBestSize(), wxSize(10, 10));
    const bool down = true;
    // A bound true would normally mean "held down", but this button must keep its state.
    button->SetDynamicValue("", ParamTypeBool, &down);
    EXPECT_FALSE(button->IsHeldDown());
    // Components above 255 keep only their low byte, so 300 becomes 300 - 256 = 44. The tool tip
    // uses the second set of values instead, where 128 of 255 is 50%.
    stExtColourInfo grey{{300, 300, 300, 0}, {128, 0, 0, 0}, 2};
    button->SetDynamicValue("", ParamTypeColorExt, &grey);
    EXPECT_EQ(button->GetColour(), wxColour(300 & 0xff, 300 & 0xff, 300 & 0xff));
    EXPECT_EQ(button->GetToolTipText(), "Gray 50%");
    button->Enable(false);
    const wxBitmap drawn = RenderToBitmap(20, 10, [&](wxDC& dc) { button->Render(dc); });
    // From the edge inwards come a black line, a grey line and then the colour itself, which is
    // unchanged although the button is disabled.
    EXPECT_EQ(PixelAt(drawn, 10, 0), *wxBLACK);
    EXPECT_EQ(PixelAt(drawn, 10, 1), wxColour(159, 159, 159));
    EXPECT_EQ(PixelAt(drawn, 10, 5), button->GetColour());
}

TEST(TopPanels, FixedHeightStripAndQueuedAboutRequests) {
    Bench b;
    auto* top = new TopPanel(b.panel, 1);
    EXPECT_EQ(top->GetMinSize().y, 24);
    EXPECT_EQ(top->GetMaxSize().y, 24);
    top->SetSize(50, 24);
    const wxBitmap drawn = RenderToBitmap(50, 24, [&](wxDC& dc) { top->Render(dc); });
    // Checks the first and the last of the 24 rows, which differ in shade.
    EXPECT_EQ(PixelAt(drawn, 20, 0), wxColour(29, 29, 29));
    EXPECT_EQ(PixelAt(drawn, 20, 23), wxColour(46, 46, 46));
    EXPECT_FALSE(top->AcceptsFocus());

    auto* name = new FilterNamePanel(b.panel, "Rinmoor", "Corvia");
    EXPECT_EQ(FilterNamePanel::Strip().GetHeight(), 53);
    int abouts = 0;
    b.panel->Bind(wxEVT_COMMAND_BUTTON_CLICKED, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), wxID_ABOUT);
        ++abouts;
    });
    for (int i = 0; i < 2; ++i) {
        // ProcessEvent runs the handler at once, yet the count is still 0 after both presses. The
        // requests are queued and reach the panel only when WaitFor lets the event loop run, and
        // neither of the two is lost.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        name->GetArtwork()->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ(abouts, 0);
    EXPECT_TRUE(lumo::guitest::WaitFor([&] { return abouts == 2; }));
}

TEST(SWButtons, FilterLabelsShortenAndToolButtonsFrameTheirBitmap) {
    Bench b;
    auto* button = new SWFilterButton(b.panel, 1, "A very long filter name");
    int dots = 0;
    button->GetTextExtent("...", &dots, nullptr);
    // The minimum leaves room for the three dots and 12 pixels of margin, whatever the length of
    // the label.
    EXPECT_EQ(button->GetMinSize(), wxSize(dots + 12, 18));
    auto* shortLabel = new SWFilterButton(b.panel, 2, "Ab");
    EXPECT_EQ(shortLabel->GetBestSize(), wxSize(70, 18));
    button->SetSize(200, 18);
    EXPECT_EQ(button->GetShownLabel(), "A very long filter name");
    button->SetSize(80, 18);
    // The exact cut depends on the font, so the test takes off the dots and checks that the rest
    // fits: 80 pixels less the margin of 12 and the width of the dots.
    const wxString shown = button->GetShownLabel();
    ASSERT_TRUE(shown.EndsWith("..."));
    int sw = 0;
    button->GetTextExtent(shown.Left(shown.length() - 3), &sw, nullptr);
    EXPECT_LE(sw, 80 - 12 - dots);
    // Keeping the width (-1) shortens for the width the button has, not for -1.
    button->SetSize(-1, -1, -1, 18, wxSIZE_USE_EXISTING);
    EXPECT_EQ(button->GetShownLabel(), shown);
    button->SetSize(dots + 12, 18);
    // At the minimum width no letter fits any more, and the dots stand alone.
    EXPECT_EQ(button->GetShownLabel(), "...");
    button->Enable(false);
    const wxBitmap flat = RenderToBitmap(dots + 12, 18, [&](wxDC& dc) { button->Render(dc); });
    EXPECT_EQ(PixelAt(flat, 1, 17), wxColour(0xd6, 0xd6, 0xd4));

    auto* tool = new SWToolButton(b.panel, 3, Filled(20, 20, *wxRED), Filled(20, 20, *wxGREEN));
    // The 20 by 20 bitmap gets a frame of one pixel on each side, so row 0 is frame and the point
    // 5, 5 is picture.
    EXPECT_EQ(tool->GetSize(), wxSize(22, 22));
    // Renders again on every call, so a change such as Enable shows in the next pixel read.
    const auto at = [&](int x, int y) {
        return PixelAt(RenderToBitmap(22, 22, [&](wxDC& dc) { tool->Render(dc); }), x, y);
    };
    EXPECT_EQ(at(5, 5), *wxRED);
    EXPECT_EQ(at(5, 0), wxColour(159, 153, 153));
    tool->Enable(false);
    // The second bitmap is the disabled picture, and the frame turns lighter along with it.
    EXPECT_EQ(at(5, 5), *wxGREEN);
    EXPECT_EQ(at(5, 0), wxColour(201, 194, 194));
}

}  // namespace picture_buttons_test
