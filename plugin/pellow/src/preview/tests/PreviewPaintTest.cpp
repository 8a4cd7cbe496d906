// What Pellow's preview paints differently: the zoom label at every step, the outer shadow
// over a narrow margin, the selection outline, the strip between side-by-side images and
// the split view's rotation button.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/control/PreviewArtwork.h"
#include "classic/preview/filtering/InvertFilter.h"
#include "platform/hostapi/Types.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_preview_paint_test {

using pellow_preview_testing::MakePreview;
using pellow_preview_testing::Options;
using preview_testing::MakeDocument;

// Any pixel that differs from this colour counts as drawn, so the tests can tell paint from ground
// without knowing what was painted.
const wxColour kGround(255, 0, 255);

// Calls draw directly on an off-screen bitmap, which lets a single paint method be checked by
// itself, without a window's paint event.
wxImage Render(const wxSize& size, const std::function<void(wxDC&)>& draw) {
    return lumo::guitest::RenderToBitmap(size.x, size.y, draw, kGround).ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// What the screen shows of the window's client area.
wxImage ReadBack(wxWindow* window) {
    // The bitmap takes the client size, so a pixel in it has the same coordinates as in the window
    // and needs no conversion in the tests.
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    // The bitmap has to leave the DC before it is read, since wxWidgets wants no other use of a
    // bitmap that is still selected.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The first drawn column of rows 0 to 14, or -1.
int LeftmostDrawn(const wxImage& image) {
    // Columns form the outer loop, so the first hit is the leftmost one, whatever its row. The
    // image must be at least 15 rows high.
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < 15; ++y) {
            if (At(image, x, y) != kGround) {
                return x;
            }
        }
    }
    return -1;
}

// The previews are locals of the tests, so they are destroyed before the frame that holds them and
// the host that they were given.
class PellowPreviewPaintTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(700, 500)};
    FakeHost host;
};

TEST_F(PellowPreviewPaintTest, TheZoomLabelShowsEveryStepsTruePercentage) {
    // 3000 columns in a preview 400 wide give a fit denominator of 8, so 1:6 and 1:3 are both
    // steps and SetScaleFactor takes them instead of falling back to the fit scale.
    MakeDocument(host, 3000, 2000);
    struct Case {
        int num, den;
        // The percentage is cut, not rounded: 100 / 6 = 16.67 is shown as 16%.
        const char* text;
    } cases[] = {{1, 3, "33%"}, {1, 6, "16%"}, {1, 1, "100%"}, {3, 1, "300%"}};
    // Zero stands for "not set yet". The first case fills it in and the later ones must match; a
    // drawn label cannot give 0, because its text has a width.
    int offset = 0;
    for (const Case& c : cases) {
        Options o;
        o.num = c.num;
        o.den = c.den;
        auto preview = MakePreview(frame.frame(), host, o);
        preview->DetermineAllowedScaleFactors();
        preview->SetScaleFactor(c.num, c.den, 1.0);
        ASSERT_EQ(pellow_preview_testing::ScaleOf(*preview), std::make_pair(c.num, c.den));
        preview->SetMouseMode(::Preview::MOUSE_PAN);
        const wxImage drawn =
            Render(wxSize(300, 40), [&](wxDC& dc) { preview->DrawZoomNr(dc, 300); });
        wxMemoryDC measure;
        // The width must be measured in the preview's own font, or the sum below would differ
        // between texts of different length.
        measure.SetFont(preview->GetFont());
        // The label ends at the same place; its start moves with the text's width.
        const int start = LeftmostDrawn(drawn) + measure.GetTextExtent(c.text).x;
        // Without this check an absent label, with -1 as its start, would show up as a mere shift
        // of the offset.
        ASSERT_GE(LeftmostDrawn(drawn), 0) << c.text;
        if (offset == 0) {
            offset = start;
        }
        EXPECT_EQ(start, offset) << c.text;
    }
    // In the fit mode no label is drawn at all, so the whole width stays ground.
    Options fit;
    fit.zoom = ::Preview::ZOOM_FIT;
    auto preview = MakePreview(frame.frame(), host, fit);
    preview->SetMouseMode(::Preview::MOUSE_PAN);
    const wxImage drawn = Render(wxSize(300, 40), [&](wxDC& dc) { preview->DrawZoomNr(dc, 300); });
    EXPECT_EQ(LeftmostDrawn(drawn), -1);
}

TEST_F(PellowPreviewPaintTest, TheOuterShadowIsNotClippedOffANarrowMargin) {
    MakeDocument(host, 200, 150);
    Options o;
    // The margins add up to 15 pixels each way. Halved as whole numbers they leave 7 at the left
    // and top and 8 at the right and bottom.
    o.size = wxSize(215, 165);
    o.framed = true;
    auto preview = MakePreview(frame.frame(), host, o);
    const wxRect image = preview->GetImageRect();
    ASSERT_EQ(image, wxRect(7, 7, 200, 150));
    // DrawBorder is called alone and the image itself is not painted, so whatever covers the
    // ground inside the image's rectangle comes from the shadow.
    const wxImage drawn = Render(o.size, [&](wxDC& dc) {
        preview->DrawBorder(dc, image, 0, wxRect(wxPoint(0, 0), o.size));
    });
    int covered = 0;
    for (int x = image.x; x <= image.GetRight(); ++x) {
        covered += At(drawn, x, image.y) != kGround ? 1 : 0;
        covered += At(drawn, x, image.GetBottom()) != kGround ? 1 : 0;
    }
    EXPECT_GT(covered, 0) << "the shadow reaches over the image's edge rows";
    // The middle of the image must stay free: the shadow may reach over the edge rows but not fill
    // the area.
    EXPECT_EQ(At(drawn, image.x + 100, image.y + 75), kGround);
}

TEST_F(PellowPreviewPaintTest, ASelectionInTheFirstImageIsOutlinedBlackUnderWhiteDots) {
    MakeDocument(host, 1000, 1000);
    Options o;
    auto preview = MakePreview(frame.frame(), host, o);
    ASSERT_TRUE(frame.Show());
    preview->SetMouseMode(::Preview::MOUSE_POINTER);
    const wxPoint at = preview->GetImageRect().GetTopLeft() + wxPoint(40, 40);
    // Builds the event by hand and sends it straight to the preview. The left button counts as
    // held for the press and the motion, which makes the motion a drag, and as up for the release.
    const auto mouse = [&](wxEventType type, wxPoint p) {
        wxMouseEvent event(type);
        event.SetEventObject(preview.get());
        event.m_x = p.x;
        event.m_y = p.y;
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        preview->GetEventHandler()->ProcessEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, at);
    mouse(wxEVT_MOTION, at + wxPoint(120, 80));
    ASSERT_TRUE(preview->HasRubberBand());
    int black = 0, white = 0, other = 0;
    // Repaints and counts afresh at each poll. The counts are reset, so the expectations after the
    // wait judge the last picture and not a sum over several.
    const auto counted = [&] {
        preview->Refresh();
        preview->Update();
        lumo::guitest::Flush();
        const wxImage shown = ReadBack(preview.get());
        black = white = other = 0;
        // Along the top edge: black line or (smoothed) white dots, never the image.
        for (int x = at.x + 2; x < at.x + 118; ++x) {
            const wxColour c = At(shown, x, at.y);
            const bool grey = c.Red() == c.Green() && c.Green() == c.Blue();
            // The three classes do not overlap and leave no gap: (0,0,0) is black, (230,230,230)
            // white, while (90,90,90) or a tinted pixel is other.
            black += c == *wxBLACK ? 1 : 0;
            white += grey && c.Red() >= 200 ? 1 : 0;
            other += !grey || (c.Red() > 0 && c.Red() < 200) ? 1 : 0;
        }
        return black > 0 && white > 0;
    };
    EXPECT_TRUE(lumo::guitest::WaitFor(counted, 20.0));
    // The wait ends with one pixel of each kind; these limits ask for more than 20 of each among
    // the 116 columns read.
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(other, 0);
    // The release comes last because the outline has to be read while the drag is still going on.
    mouse(wxEVT_LEFT_UP, at + wxPoint(120, 80));
}

TEST(PellowPreviewStripTest, TheSideBySideStripIsDecoratedOnlyWithFortyPixelsToSpare) {
    FakeHost host;
    MakeDocument(host, 80, 100);  // upright: the two images stand side by side
    for (int spare : {39, 40}) {
        // 25 is the gap between the framed images, so the window is 224 or 225 wide and the two
        // cases differ by a single column.
        const wxSize size(80 + 25 + 80 + spare, 100 + 60);
        lumo::guitest::TestFrame frame(size);
        // The client area must match to the pixel, as one column decides the result; the assertion
        // on GetClientSize below confirms it.
        frame.frame()->SetClientSize(size);
        Options o;
        o.mode = ::Preview::MODE_DOUBLE_AUTO;
        o.framed = true;
        o.size = size;
        auto preview = MakePreview(frame.frame(), host, o);
        ASSERT_TRUE(frame.Show());
        ASSERT_EQ(preview->GetClientSize(), size);
        const wxRect first = preview->GetImageRect();
        ASSERT_EQ(first.GetSize(), wxSize(80, 100)) << spare;
        // The strip begins in the column right after the first image and spans the whole gap.
        const wxRect strip(first.GetRight() + 1, first.y, 25, first.height);
        const wxColour ground = preview->GetBGCol();
        int plain = 0;
        const auto painted = [&] {
            preview->Refresh();
            preview->Update();
            lumo::guitest::Flush();
            const wxImage shown = ReadBack(preview.get());
            plain = 0;
            for (int x = strip.x; x <= strip.GetRight(); ++x) {
                plain += At(shown, x, strip.y + 15) == ground ? 1 : 0;
            }
            // With 39 to spare all 25 columns of the sampled row must be background; with 40 at
            // least one must differ.
            return spare == 39 ? plain == strip.width : plain < strip.width;
        };
        EXPECT_TRUE(lumo::guitest::WaitFor(painted, 20.0))
            << spare << ": " << plain << " columns of the background";
    }
}

// The split view's button follows its line: to the right for an upright line, to the top
// for a lying or slanted one.
TEST(PellowPreviewSplitTest, TheRotationButtonFollowsTheLinesOrientation) {
    lumo::guitest::TestFrame frame(wxSize(500, 400));
    FakeHost host;
    MakeDocument(host, 300, 200);
    // Store and filter are declared before the preview, which gets the filter by pointer, and so
    // outlive it.
    DynamicParametersCommon store;
    InvertFilterPrev filter(&store, wxSize(300, 200), wxRect(0, 0, 300, 200), plugInModeRGBColor);
    Options o;
    o.mode = ::Preview::MODE_SPLIT;
    o.filter = &filter;
    o.rotateButton = true;
    o.framed = true;
    auto preview = MakePreview(frame.frame(), host, o);
    ASSERT_TRUE(frame.Show());
    PreviewSeparator* separator = preview->GetSeparator();
    ASSERT_NE(separator, nullptr);
    // For each button a pixel that it covers opaquely and the other leaves clear.
    const auto& pieces = PreviewArtwork::Pieces(o.appearance);
    const wxImage toRight = PreviewArtwork::GreyAlpha(pieces.rotate[0]).ConvertToImage();
    const wxImage toTop = PreviewArtwork::GreyAlpha(pieces.rotate[2]).ConvertToImage();
    ASSERT_TRUE(toRight.HasAlpha() && toTop.HasAlpha());
    // Returns the first pixel, row by row, that is opaque in a and clear in b, or (-1, -1) if
    // there is none. It compares just the area that both images share, as their sizes may differ.
    const auto onlyIn = [](const wxImage& a, const wxImage& b) {
        for (int y = 0; y < std::min(a.GetHeight(), b.GetHeight()); ++y) {
            for (int x = 0; x < std::min(a.GetWidth(), b.GetWidth()); ++x) {
                if (a.GetAlpha(x, y) == 255 && b.GetAlpha(x, y) == 0) {
                    return wxPoint(x, y);
                }
            }
        }
        return wxPoint(-1, -1);
    };
    // An opaque pixel shows the button's own colour with no image mixed in, and at the same place
    // the other button would let the preview show through. One pixel is thus enough to tell them
    // apart.
    const wxPoint rightProbe = onlyIn(toRight, toTop), topProbe = onlyIn(toTop, toRight);
    ASSERT_NE(rightProbe, wxPoint(-1, -1));
    ASSERT_NE(topProbe, wxPoint(-1, -1));
    const wxRect image = preview->GetImageRect();
    struct Case {
        const char* what;
        wxPoint p1, p2;
        // A reference, not a copy: the loop below recognises the expected button by its address.
        const wxImage& button;
    } cases[] = {
        {"upright", {150, 0}, {150, 200}, toRight},
        {"lying", {300, 100}, {0, 100}, toTop},
        {"slanted", {100, 0}, {200, 200}, toTop},
    };
    for (const Case& c : cases) {
        separator->SetPoints(c.p1, c.p2);
        wxPoint button;
        separator->GetBtnPoint(&button, 0);
        ASSERT_NE(button, wxPoint(-1, -1)) << c.what;
        wxPoint start, end;
        separator->GetLinePoints(&start, &end);
        // Guards the table itself: a case that expects the right-hand button must have an upright
        // line, with equal x at both ends, and the others must not.
        ASSERT_EQ(start.x == end.x, &c.button == &toRight) << c.what;
        const wxPoint probe = &c.button == &toRight ? rightProbe : topProbe;
        // The probe is relative to the button's corner, so adding the button's position gives the
        // window pixel to read.
        const wxPoint at = button + probe;
        const auto shows = [&] {
            preview->Refresh();
            preview->Update();
            lumo::guitest::Flush();
            return At(ReadBack(preview.get()), at.x, at.y) == At(c.button, probe.x, probe.y);
        };
        EXPECT_TRUE(lumo::guitest::WaitFor(shows, 20.0))
            << c.what << " at " << at.x << "," << at.y << " in " << image.x;
    }
}

}  // namespace pellow_preview_paint_test
