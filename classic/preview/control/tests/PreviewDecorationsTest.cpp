/*
 * Paints the preview's border, caption, working label and zoom badge onto off-screen bitmaps
 * filled with one key colour, then judges them by single pixels and sizes. A pixel that still has
 * the key colour was left unpainted, so the tests can tell painted from unpainted areas without
 * reference images. The tests build a document in the host, construct a preview over it and call
 * one drawing method or bitmap getter directly, without waiting for a paint event.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/preview/control/tests/PreviewTesting.h"

namespace preview_decorations_test {

using preview_testing::MakeDocument;
using preview_testing::MakePreview;
using preview_testing::Options;

// Magenta serves as the key colour: a probe that still reads (255, 0, 255) counts as not painted.
// A decoration drawn in this very colour would go unnoticed.
const wxColour kGround(255, 0, 255);

wxImage Render(const wxSize& size, const std::function<void(wxDC&)>& draw) {
    return lumo::guitest::RenderToBitmap(size.x, size.y, draw, kGround).ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The preview gets the frame as its parent and the host as its source. Tests hold it in a local
// unique_ptr, so it is destroyed before these two members and the frame does not delete a child
// that is still owned elsewhere.
class PreviewDecorationsTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(600, 500)};
    FakeHost host;
};

TEST_F(PreviewDecorationsTest, TheFrameAroundTheImageDependsOnTheMargins) {
    struct Case {
        int margin;
        bool innerShadow;
        bool anything;
    };
    const Case cases[] = {
        {0, false, false}, {15, false, true}, {30, false, true}, {50, true, true}};
    // The window exceeds the image by the margin in both directions, so half of it lies on either
    // side. Integer division puts a margin of 15 at an origin of 7, leaving 8 pixels on the right
    // and below.
    for (const Case& c : cases) {
        MakeDocument(host, 200, 150);
        Options o;
        o.size = wxSize(200 + c.margin, 150 + c.margin);
        o.decorated = true;
        auto preview = MakePreview(frame.frame(), host, o);
        const wxRect image = preview->GetImageRect();
        // The probes below are relative to this rectangle, so a wrong position has to stop the
        // test here.
        ASSERT_EQ(image, wxRect(c.margin / 2, c.margin / 2, 200, 150));
        const wxImage drawn = Render(o.size, [&](wxDC& dc) {
            preview->DrawBorder(dc, image, 0, wxRect(wxPoint(0, 0), o.size));
        });
        // The image is drawn afterwards; only the inner corners reach under its edge.
        EXPECT_EQ(At(drawn, image.x + 100, image.y + 75), kGround) << c.margin;
        EXPECT_EQ(At(drawn, image.x + 15, image.GetBottom()), kGround) << c.margin;
        const wxColour ground = preview->GetBGCol();
        // At margin 0 the image fills the window, which leaves the border no room and the corner
        // pixel unpainted.
        EXPECT_EQ(At(drawn, 0, 0) != kGround, c.anything) << c.margin;
        if (c.margin >= 30) {
            // Just outside the image's left edge, half way down.
            const wxColour beside = At(drawn, image.x - 2, image.y + 75);
            // Two pixels outside the edge the border has painted in both cases, but at margin 30
            // with the plain background colour and at margin 50 with a different one.
            EXPECT_EQ(beside != ground, c.innerShadow) << c.margin;
            EXPECT_NE(beside, kGround) << c.margin;
        }
    }
}

TEST_F(PreviewDecorationsTest, CaptionBitmapsFollowTheirLines) {
    MakeDocument(host, 200, 150);
    Options o;
    o.decorated = true;
    o.zoom = Preview::ZOOM_FIT;
    auto preview = MakePreview(frame.frame(), host, o);
    EXPECT_FALSE(preview->GetSubtitleBitmap().IsOk());
    preview->SetImageInfo("", "second line");
    EXPECT_FALSE(preview->GetSubtitleBitmap().IsOk()) << "no second line without a first";

    preview->SetImageInfo("photo.tif", "");
    wxBitmap scratch(1, 1, 32);
    wxMemoryDC dc(scratch);
    // The expected sizes are measured with the fonts the caption has to use: 14 bold for the first
    // line, 13 for the second. Another font or weight would change the text extents and fail the
    // comparison.
    wxFont bold = ArialFont(preview->GetFont(), 14);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(bold);
    const wxSize line1 = dc.GetTextExtent("photo.tif");
    ASSERT_TRUE(preview->GetSubtitleBitmap().IsOk());
    // One line takes its text height plus 8. Two lines take both heights plus 9, and the wider of
    // the two sets the width.
    EXPECT_EQ(preview->GetSubtitleBitmap().GetSize(), wxSize(line1.x, line1.y + 8));

    preview->SetImageInfo("photo.tif", "a much longer second line of text");
    dc.SetFont(ArialFont(preview->GetFont(), 13));
    const wxSize line2 = dc.GetTextExtent("a much longer second line of text");
    EXPECT_EQ(preview->GetSubtitleBitmap().GetSize(),
              wxSize(std::max(line1.x, line2.x), line1.y + line2.y + 9));
    // The glyphs carry alpha: somewhere the text is opaque, the margins are clear.
    int opaque = 0;
    wxBitmap bitmap = preview->GetSubtitleBitmap();
    BitmapHelper::ForEachPixel(bitmap, [&](int, int, auto& it) { opaque += it.Alpha() > 200; });
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(lumo::guitest::RawAt(bitmap, 0, 0).alpha, 0);
}

TEST_F(PreviewDecorationsTest, TheWorkingIndicatorDrawsItsProgressAlongItsLowerEdge) {
    MakeDocument(host, 200, 150);
    auto preview = MakePreview(frame.frame(), host, Options());
    const wxSize area(400, 200);
    const wxColour orange(255, 168, 29);
    // A negative progress stands for no known progress: the label is still made but has no bar.
    for (double progress : {0.5, 1.0, -1.0}) {
        preview->SetWorkingInfo(progress, "Filtering");
        const wxBitmap& label = preview->GetWorkingBitmap();
        ASSERT_TRUE(label.IsOk());
        const int bw = label.GetWidth(), bh = label.GetHeight();
        // The label is centred in the area. The bar is looked for in the row 6 pixels above the
        // label's bottom, starting 10 pixels in from its left.
        const int x0 = (area.x - bw) / 2, y0 = (area.y - bh) / 2;
        const wxImage drawn =
            Render(area, [&](wxDC& dc) { preview->DrawWorkingIndicator(dc, area); });
        int bar = 0;
        for (int x = 0; x < area.x; ++x) {
            bar += At(drawn, x, y0 + bh - 6) == orange;
        }
        // The full bar is 20 pixels shorter than the label and fractions are cut off: a label 125
        // wide gives 52 pixels at 0.5 and 105 at 1.0.
        const int want = progress < 0 ? 0 : static_cast<int>((bw - 20) * progress);
        EXPECT_EQ(bar, want) << progress;
        if (want > 0) {
            EXPECT_EQ(At(drawn, x0 + 10, y0 + bh - 6), orange);
        }
    }
}

TEST_F(PreviewDecorationsTest, TheZoomBadgeShowsOnlyAtWholeScalesWithAMouseMode) {
    MakeDocument(host, 2000, 2000);
    struct Case {
        int num, den;
        Preview::MouseMode mouse;
        bool shown;
    };
    // Both conditions must hold: 1/2 fails although the mouse mode suits, and 3/1 fails in the two
    // other mouse modes.
    const Case cases[] = {
        {3, 1, Preview::MOUSE_PAN, true},          {1, 1, Preview::MOUSE_TOOL, true},
        {1, 2, Preview::MOUSE_PAN, false},         {3, 1, Preview::MOUSE_STANDARD, false},
        {3, 1, Preview::MOUSE_TOOL_ZOOMED, false},
    };
    for (const Case& c : cases) {
        Options o;
        o.num = c.num;
        o.den = c.den;
        auto preview = MakePreview(frame.frame(), host, o);
        preview->SetMouseMode(c.mouse);
        const wxImage drawn =
            Render(wxSize(300, 40), [&](wxDC& dc) { preview->DrawZoomNr(dc, 300); });
        EXPECT_EQ(At(drawn, 298, 7) != kGround, c.shown) << c.num << "/" << c.den << " " << c.mouse;
    }
}

}  // namespace preview_decorations_test
