/*
 * Checks the arithmetic that maps a document onto the window: the area left for the image, the
 * scale, the part of the image in view and the place where it is drawn. The constructor already
 * runs this chain, so many tests only build a preview and read its getters, while others call a
 * single step again with new input. Scales are whole fractions num/den with an optional extra
 * factor for continuous zoom. The expected numbers are written out by hand, so a change in
 * rounding shows up as a difference of one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "classic/preview/control/tests/PreviewTesting.h"

namespace preview_geometry_test {

using preview_testing::MakeDocument;
using preview_testing::MakePreview;
using preview_testing::Options;
using preview_testing::ScaleTable;

// Previews are locals of the test bodies and so are gone before the frame, their parent, and the
// host they were built from.
class PreviewGeometryTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(900, 700)};
    FakeHost host;
};

TEST_F(PreviewGeometryTest, TheLargestAreaLeavesRoomForFrameCaptionsAndTheGap) {
    struct Case {
        bool decorated;
        Preview::PreviewZoom zoom;
        Preview::PreviewMode mode;
        const char* caption1;
        const char* caption2;
        wxSize area;
    };
    // The frame takes 40 pixels off both directions, but only when the zoom mode is fit: 400 x 300
    // becomes 360 x 260. One caption lowers the height by 8 more, two by 14. Of two images side by
    // side each gets 167, leaving 26 of the 360 pixels between them and to rounding; undecorated
    // halves of 199 leave just 2 of 400.
    const Case cases[] = {
        {false, Preview::ZOOM_FIT, Preview::MODE_ORIGINAL, "", "", wxSize(400, 300)},
        {true, Preview::ZOOM_FIXED, Preview::MODE_ORIGINAL, "a", "b", wxSize(400, 300)},
        {true, Preview::ZOOM_FIT, Preview::MODE_ORIGINAL, "", "", wxSize(360, 260)},
        {true, Preview::ZOOM_FIT, Preview::MODE_ORIGINAL, "a", "", wxSize(360, 252)},
        {true, Preview::ZOOM_FIT, Preview::MODE_ORIGINAL, "a", "b", wxSize(360, 246)},
        {true, Preview::ZOOM_FIT, Preview::MODE_DOUBLE_HORIZ, "", "", wxSize(167, 260)},
        {false, Preview::ZOOM_FIXED, Preview::MODE_DOUBLE_HORIZ, "", "", wxSize(199, 300)},
        {false, Preview::ZOOM_FIXED, Preview::MODE_DOUBLE_VERT, "", "", wxSize(400, 149)},
        {true, Preview::ZOOM_FIXED, Preview::MODE_DOUBLE_VERT, "", "", wxSize(400, 137)},
    };
    MakeDocument(host, 2000, 1000);
    for (const Case& c : cases) {
        Options o;
        o.decorated = c.decorated;
        o.zoom = c.zoom;
        o.mode = c.mode;
        o.caption1 = c.caption1;
        o.caption2 = c.caption2;
        auto preview = MakePreview(frame.frame(), host, o);
        EXPECT_EQ(preview->GetMaxImageSize(), c.area)
            << c.decorated << " " << c.zoom << " " << c.mode << " '" << c.caption1 << "'";
    }
}

TEST_F(PreviewGeometryTest, CaptionsLiftTheImageAndDoubleImagesLie25Apart) {
    MakeDocument(host, 2000, 1000);
    Options o;
    o.decorated = true;
    o.zoom = Preview::ZOOM_FIT;
    auto plain = MakePreview(frame.frame(), host, o);
    o.caption1 = "name";
    o.caption2 = "size";
    auto captioned = MakePreview(frame.frame(), host, o);
    const wxRect a = plain->GetImageRect(), b = captioned->GetImageRect();
    // Two captions shorten the area by 14 pixels and the image is centred in what remains, so it
    // moves up by half of that, 7. Both previews use the scale 1/6, since 2000 / 360 rounds up to
    // 6, and differ in nothing but the position.
    EXPECT_EQ(b.y, (300 - b.height) / 2 - 7);
    EXPECT_EQ(a.y, (300 - a.height) / 2);

    // Starting from fresh options drops the frame, the fit mode and the captions set above.
    o = Options();
    o.mode = Preview::MODE_DOUBLE_HORIZ;
    o.num = 1;
    o.den = 8;
    auto side = MakePreview(frame.frame(), host, o);
    const wxRect first = side->GetImageRect(), second = side->GetImageRect2();
    EXPECT_EQ(first.GetSize(), second.GetSize());
    EXPECT_EQ(second.x, first.x + first.width + Preview::kGap);
    EXPECT_EQ(second.y, first.y);
    bool inFirst = true;
    // Undecorated: one pixel left of the second area is the first image.
    side->GetPosInImg(wxPoint(second.x - 1, second.y + 3), &inFirst);
    EXPECT_TRUE(inFirst);
    o.decorated = true;
    auto decorated = MakePreview(frame.frame(), host, o);
    const wxRect second2 = decorated->GetImageRect2();
    // Positions are relative to the image that was picked, so a point in the margin before the
    // second image gives a negative coordinate, here -1, and is not clamped to 0.
    const wxPoint at = decorated->GetPosInImg(wxPoint(second2.x - 1, second2.y + 3), &inFirst);
    EXPECT_FALSE(inFirst) << "the decorated margin is 3 / 2";
    EXPECT_EQ(at, wxPoint(-1, 3));
    // Integer division makes the margin 3 / 2 = 1 pixel, so two pixels left of the second image
    // already belong to the first.
    decorated->GetPosInImg(wxPoint(second2.x - 2, second2.y + 3), &inFirst);
    EXPECT_TRUE(inFirst);
}

TEST_F(PreviewGeometryTest, RequestsSnapToTheTableOrFit) {
    MakeDocument(host, 1000, 400);
    // Entry 0, written as 0/0, stands for the fit scale; the entries after it are real scales in
    // rising order.
    ScaleTable table({{0, 0}, {1, 1}, {3, 1}});
    struct Case {
        int num, den;
        int wantNum, wantDen;
        int index;
    };
    // The fit scale of 1000 x 400 in 300 x 300 is 1/4: ceil(1000 / 300) beats ceil(400 / 300).
    const Case cases[] = {
        {2, 1, 1, 1, 1}, {5, 1, 3, 1, 2}, {3, 1, 3, 1, 2}, {1, 1, 1, 1, 1},
        {1, 2, 1, 4, 0}, {0, 0, 1, 4, 0}, {2, 2, 1, 4, 0}, {-1, 1, 1, 4, 0},
    };
    Options o;
    o.size = wxSize(300, 300);
    o.table = table.get();
    auto preview = MakePreview(frame.frame(), host, o);
    for (const Case& c : cases) {
        preview->CalcScaleFactor(c.num, c.den);
        int num = 0, den = 0;
        preview->GetScaleFactor(&num, &den);
        EXPECT_EQ(num, c.wantNum) << c.num << "/" << c.den;
        EXPECT_EQ(den, c.wantDen) << c.num << "/" << c.den;
        EXPECT_EQ(preview->GetScaleFactorIndex(), c.index) << c.num << "/" << c.den;
    }
    // The best denominator depends on the image and the window, so it is still 4 although the last
    // request was an invalid one.
    EXPECT_EQ(preview->GetBestScaleDenominator(), 4);

    // Without a table a valid request holds as it is.
    o.table = nullptr;
    o.num = 2;
    auto free = MakePreview(frame.frame(), host, o);
    int num = 0;
    // Either output pointer may be null when the caller needs just one part of the scale. Without
    // a table there is no entry to point at, hence the index -1.
    free->GetScaleFactor(&num, nullptr);
    EXPECT_EQ(num, 2);
    EXPECT_EQ(free->GetScaleFactorIndex(), -1);
}

TEST_F(PreviewGeometryTest, TheVisibleRectangleStaysInsideTheFilterRectangle) {
    // The filter rectangle lies inside the image, ending at x = 1100 and y = 700. Clamping has to
    // stop at these edges and not at those of the 3000 x 2000 document.
    MakeDocument(host, 3000, 2000, wxRect(100, 200, 1000, 500));
    Options o;
    o.size = wxSize(100, 100);
    o.num = 3;
    auto preview = MakePreview(frame.frame(), host, o);
    // The constructor starts at the filter rectangle's top left corner.
    EXPECT_EQ(preview->GetVisibleRect(), wxRect(100, 200, 34, 34));
    EXPECT_EQ(preview->GetDisplayOffset(), wxPoint(0, 0));

    struct Case {
        wxRealPoint centre;
        wxRect visible;
        wxPoint offset;
    };
    // Half the window is 100 / 6 = 16.67 image pixels. For a centre of 500.5 the view runs from
    // 483.83 to 517.17, which touches the 35 pixels 483 to 517, and the fraction 0.83 * 3 = 2.5 is
    // cut to an offset of 2. A centre of 5000 is pulled back until the view ends at the filter
    // edge: 1100 - 34 = 1066 and 700 - 34 = 666.
    const Case cases[] = {
        // Flush right: (100 + 2) div 3 wide, offset 3 - 100 mod 3.
        {wxRealPoint(1100, 450.5), wxRect(1066, 433, 34, 35), wxPoint(2, 2)},
        {wxRealPoint(5000, 5000), wxRect(1066, 666, 34, 34), wxPoint(2, 2)},
        {wxRealPoint(-50, -50), wxRect(100, 200, 34, 34), wxPoint(0, 0)},
        // Inside: the fraction of the start becomes the offset.
        {wxRealPoint(500.5, 400.5), wxRect(483, 383, 35, 35), wxPoint(2, 2)},
    };
    for (const Case& c : cases) {
        preview->CalcVisibleRect(c.centre, wxALIGN_CENTER);
        EXPECT_EQ(preview->GetVisibleRect(), c.visible) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(preview->GetDisplayOffset(), c.offset) << c.centre.x << "," << c.centre.y;
        const wxRect& v = preview->GetVisibleRect();
        EXPECT_TRUE(wxRect(100, 200, 1000, 500).Contains(v)) << c.centre.x;
    }
}

TEST_F(PreviewGeometryTest, AResizeKeepsTheCentreAndRefitsInFitMode) {
    MakeDocument(host, 1200, 800);
    Options o;
    o.size = wxSize(400, 300);
    o.zoom = Preview::ZOOM_FIT;
    o.num = o.den = 0;  // the fit scale
    auto preview = MakePreview(frame.frame(), host, o);
    int den = 0;
    preview->GetScaleFactor(nullptr, &den);
    // 1200 / 400 gives 3 and 800 / 300 rounds up to 3, so the fit scale is 1/3.
    EXPECT_EQ(den, 3);
    const size_t tiles = preview->GetTiles().GetCount();
    const wxRect visible = preview->GetVisibleRect();
    preview->SetSize(400, 300);
    EXPECT_EQ(preview->GetVisibleRect(), visible) << "the same size changes nothing";
    EXPECT_EQ(preview->GetTiles().GetCount(), tiles);

    preview->SetSize(700, 500);
    preview->GetScaleFactor(nullptr, &den);
    // 1200 / 700 and 800 / 500 both round up to 2. The image is then 600 x 400, centred with 50
    // pixels on all sides.
    EXPECT_EQ(den, 2);
    EXPECT_EQ(preview->GetMaxImageSize(), wxSize(700, 500));
    EXPECT_EQ(preview->GetImageRect(), wxRect(50, 50, 600, 400));

    // At a fixed scale a resize keeps the scale and the centre pixel.
    o.zoom = Preview::ZOOM_FIXED;
    o.num = o.den = 1;
    o.size = wxSize(200, 200);
    auto fixed = MakePreview(frame.frame(), host, o);
    // The centre is far enough from the edges that neither window size forces a shift: 300 pixels
    // at 1:1 reach from 450 to 750 in an image 1200 wide. Closer to an edge, clamping would move
    // the centre and the comparison would fail.
    fixed->CalcVisibleRect(wxRealPoint(600, 400), wxALIGN_CENTER);
    fixed->SetSize(300, 250);
    const wxRealPoint centre = fixed->GetCenterPixel();
    // The view starts at a whole pixel, so the centre may move by up to one pixel.
    EXPECT_NEAR(centre.x, 600, 1.0);
    EXPECT_NEAR(centre.y, 400, 1.0);
    EXPECT_EQ(fixed->GetImageRect().GetSize(), wxSize(300, 250));
}

TEST_F(PreviewGeometryTest, TheContinuousFactorIsQuantisedAndNeverZero) {
    MakeDocument(host, 1000, 1000);
    Options o;
    o.zoom = Preview::ZOOM_CONTINUOUS;
    auto preview = MakePreview(frame.frame(), host, o);
    struct Case {
        int num, den;
        double factor;
    };
    // The factors run from ordinary ones down to 1e-300, where a factor rounded to 0 would lead to
    // divisions by zero further on. The smallest result allowed is 1/256.
    const Case cases[] = {{1, 1, 1.0},        {1, 1, 0.5},  {1, 2, 0.7},
                          {1, 3, 1.37},       {2, 1, 1.25}, {1, 1, 1.0 / 256},
                          {1, 1, 1.0 / 1000}, {1, 4, 1e-9}, {1, 1, 1e-300}};
    for (const Case& c : cases) {
        const double z = preview->SetScalingFactor(c.num, c.den, c.factor);
        EXPECT_TRUE(std::isfinite(z)) << c.factor;
        EXPECT_GE(z, 1.0 / 256) << c.factor;
        EXPECT_EQ(z, preview->GetZoomFactor());
        const double span = 256.0 * c.den * z;
        // Dividing the span by the denominator leaves 256 * z, which must be a whole number:
        // factors come in steps of 1/256. A request of 0.7, or 179.2 steps, therefore cannot be
        // met exactly.
        EXPECT_NEAR(span / c.den, std::round(span / c.den), 1e-9) << c.factor;
        if (c.factor >= 1.0 / 256) {
            // The result may differ by one percent plus one step. Requests below 1/256 are left
            // out because they are raised to that limit.
            EXPECT_NEAR(z, c.factor, c.factor * 0.01 + 1.0 / (256.0 * c.den)) << c.factor;
        }
    }
    EXPECT_EQ(preview->SetScalingFactor(1, 1, 1.0 / 100000), 1.0 / 256);
    // A request for the fit scale keeps the whole scale in force.
    preview->SetScalingFactor(1, 2, 1.0);
    preview->SetScalingFactor(0, 0, 1.0);
    int num = 0, den = 0;
    preview->GetScaleFactor(&num, &den);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(den, 2);
    // Outside the continuous mode the factor is 1.
    preview->SetZoomMode(Preview::ZOOM_FIXED);
    EXPECT_EQ(preview->SetScalingFactor(1, 1, 3.0), 1.0);
}

TEST_F(PreviewGeometryTest, AnEmptyImageLeavesAnEmptyViewAtOneToOne) {
    FakeHost empty;
    // With a width and height of 0 there is nothing to fit. The requested 3:1 is replaced by 1/1,
    // so code that divides by either part still works, and no tiles or buffers are made.
    MakeDocument(empty, 0, 0);
    Options o;
    o.num = 3;
    o.zoom = Preview::ZOOM_FIT;
    auto preview = MakePreview(frame.frame(), empty, o);
    EXPECT_FALSE(preview->IsImageValid());
    int num = 0, den = 0;
    preview->GetScaleFactor(&num, &den);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(den, 1);
    EXPECT_TRUE(preview->GetVisibleRect().IsEmpty());
    EXPECT_EQ(preview->GetBestScaleDenominator(), 1);
    EXPECT_TRUE(preview->GetTiles().IsEmpty());
    EXPECT_TRUE(preview->GetOrigBuffers().IsEmpty());
}

TEST_F(PreviewGeometryTest, TheAutoDoubleModeStacksLandscapeImages) {
    struct Case {
        int w, h;
        bool stacked;
    };
    // The image must be wider than high to be stacked; a square one counts as not landscape and is
    // put side by side.
    for (const Case& c : {Case{300, 200, true}, Case{200, 200, false}, Case{200, 300, false}}) {
        FakeHost document;
        MakeDocument(document, c.w, c.h);
        Options o;
        o.mode = Preview::MODE_DOUBLE_AUTO;
        auto preview = MakePreview(frame.frame(), document, o);
        EXPECT_EQ(preview->IsModeDoubleVert(), c.stacked) << c.w << "x" << c.h;
        EXPECT_EQ(preview->IsModeDoubleHoriz(), !c.stacked) << c.w << "x" << c.h;
    }
}

}  // namespace preview_geometry_test
