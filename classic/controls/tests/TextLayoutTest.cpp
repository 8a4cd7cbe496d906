// Rendering, recolouring and rotating text layouts, and the static layout text.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/StaticLayoutText.h"
#include "classic/controls/TextLayout.h"
#include "classic/controls/testing/GuiTesting.h"

namespace text_layout_test {

using lumo::guitest::RawAt;

// An empty label still gives a valid bitmap, so callers need no special case for drawing it.
TEST(TextLayout, EmptyLabelIsOneTransparentPixel) {
    TextLayout layout("", *wxWHITE, *wxNORMAL_FONT, false, 10.5, 4, 5, 6, false);
    EXPECT_EQ(layout.GetBmp().GetSize(), wxSize(1, 1));
    EXPECT_EQ(RawAt(layout.GetBmp(), 0, 0).alpha, 0);
}

TEST(TextLayout, InkIsReducedByTheFactorsAndRecolouredInPlace) {
    TextLayout layout("Hi", wxColour(200, 100, 0), *wxNORMAL_FONT, false, 10.5, 4, 5, 6, false);
    // The same text with factors 1 and 1 gives the unreduced size, against which the division by 5
    // across and 6 down is checked.
    TextLayout full("Hi", wxColour(200, 100, 0), *wxNORMAL_FONT, false, 10.5, 4, 1, 1, false);
    const wxSize small = layout.GetBmp().GetSize();
    const wxSize large = full.GetBmp().GetSize();
    // Cells start half the remainder before the ink, so one more may be needed.
    EXPECT_NEAR(small.x, large.x / 5.0, 1.5);
    EXPECT_NEAR(small.y, large.y / 6.0, 1.5);
    // Looks for the most opaque pixel. On a faint one, rounding would hide whether the colour is
    // right.
    int maxAlpha = 0;
    int ax = 0;
    int ay = 0;
    for (int y = 0; y < small.y; ++y) {
        for (int x = 0; x < small.x; ++x) {
            const int a = RawAt(layout.GetBmp(), x, y).alpha;
            if (a > maxAlpha) {
                maxAlpha = a;
                ax = x;
                ay = y;
            }
        }
    }
    ASSERT_GT(maxAlpha, 100);
    const lumo::guitest::RawPixel before = RawAt(layout.GetBmp(), ax, ay);
    // Recolouring must replace the colour and keep the alpha, and with it the shape of the text.
    layout.SetColour(wxColour(0, 0, 255));
    const lumo::guitest::RawPixel after = RawAt(layout.GetBmp(), ax, ay);
    EXPECT_EQ(after.alpha, before.alpha);
    EXPECT_EQ(after.red, 0);
    // Both sides are weighted by the alpha, which allows for rounding: at alpha 200, a blue of 254
    // gives 199 against 200.
    EXPECT_NEAR(after.blue * after.alpha / 255, 255 * after.alpha / 255, 2);
}

TEST(TextLayout, FactorsBelowOneAreRefused) {
    // Factors 0 and -3 give the same size as factors 1 and 1. SetScale(0, 0) must leave that size
    // unchanged.
    TextLayout layout("Hi", *wxWHITE, *wxNORMAL_FONT, false, 10.5, 4, 0, -3, false);
    TextLayout one("Hi", *wxWHITE, *wxNORMAL_FONT, false, 10.5, 4, 1, 1, false);
    EXPECT_EQ(layout.GetBmp().GetSize(), one.GetBmp().GetSize());
    layout.SetScale(0, 0);
    EXPECT_EQ(layout.GetBmp().GetSize(), one.GetBmp().GetSize());
}

TEST(TextLayout, RotatesLeft) {
    TextLayout layout("Tab", *wxWHITE, *wxNORMAL_FONT, true, 8.5, 0, 5, 5, true);
    wxBitmap bmp = layout.GetBmp();
    // The size is noted first because the rotation replaces the bitmap in place. Only the swapped
    // sides are checked, not the direction of the turn.
    const wxSize size = bmp.GetSize();
    TextLayout::Rotate90Left(bmp);
    EXPECT_EQ(bmp.GetSize(), wxSize(size.y, size.x));
}

TEST(StaticLayoutText, PaintsTheNearestExplicitBackground) {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    panel->SetBackgroundColour(wxColour(40, 50, 60));
    // This window between the label and the panel has no colour of its own, so the label has to
    // look further up to find (40, 50, 60).
    wxWindow* plain = new wxWindow(panel, wxID_ANY);
    auto* text = new StaticLayoutText(plain, wxID_ANY, "Label", *wxWHITE);
    const wxSize best = text->GetBestSize();
    EXPECT_GT(best.x, 5);
    // Larger than the text needs, so the pixel checked below lies beside the text and shows pure
    // background.
    text->SetSize(best.x + 10, best.y + 4);
    const wxBitmap drawn =
        lumo::guitest::RenderToBitmap(best.x + 10, best.y + 4, [&](wxDC& dc) { text->Render(dc); });
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, best.x + 5, best.y + 2), wxColour(40, 50, 60));
}

}  // namespace text_layout_test
