/*
 * Pins down which zoom steps a preview offers and how scale, zoom factor and position follow from
 * a request. The basis is the fit denominator, the smallest whole number by which the image must
 * be divided to fit the room in the window, and at least 1. DetermineAllowedScaleFactors turns it
 * into the list of steps, and from then on SetScaleFactor takes the scales in that list and
 * answers others with the fit scale. The list does not follow a resize by itself, so the call has
 * to be repeated after one. The last tests leave the steps for the continuous zoom, the conversion
 * of coordinates and the reuse of buffers in a pan.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "classic/preview/PreviewBuffer.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_zoom_steps_test {

using pellow_preview_testing::MakePreview;
using pellow_preview_testing::Options;
using pellow_preview_testing::ScaleOf;
using preview_testing::MakeDocument;
using Steps = std::vector<std::pair<int, int>>;

class PellowZoomStepsTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(900, 700)};
    FakeHost host;
};

// An unframed 400 x 300 window leaves 400 x 286 for the image.
TEST_F(PellowZoomStepsTest, StepsFollowTheFitDenominator) {
    // The list opens with 0:0, the entry for the fit mode, then runs from the smallest scale to
    // the largest. A scale 1:n is listed if n lies below the fit denominator, so a fit of 3 offers
    // 1:2 but not 1:3. The denominator is rounded up: 401 / 400 gives 2 and 575 / 286 gives 3,
    // while 9200 / 400 is exactly 23.
    struct Case {
        wxSize image;
        int fit;
        Steps steps;
    };
    const Case cases[] = {
        {wxSize(300, 200), 1, {{0, 0}, {1, 1}, {3, 1}}},
        {wxSize(401, 100), 2, {{0, 0}, {1, 1}, {3, 1}}},
        {wxSize(100, 287 * 2 + 1), 3, {{0, 0}, {1, 2}, {1, 1}, {3, 1}}},
        {wxSize(4401, 10),
         12,
         {{0, 0}, {1, 10}, {1, 8}, {1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {3, 1}}},
        {wxSize(9200, 10),
         23,
         {{0, 0},
          {1, 20},
          {1, 15},
          {1, 10},
          {1, 8},
          {1, 6},
          {1, 5},
          {1, 4},
          {1, 3},
          {1, 2},
          {1, 1},
          {3, 1}}},
    };
    for (const Case& c : cases) {
        MakeDocument(host, c.image.x, c.image.y);
        auto preview = MakePreview(frame.frame(), host, Options());
        // The list is still empty here, yet the fit denominator can already be asked for.
        EXPECT_TRUE(preview->GetAllowedScaleFactors().empty());
        EXPECT_EQ(preview->GetFitToScreenDenominator(), c.fit) << c.image.x << "x" << c.image.y;
        preview->DetermineAllowedScaleFactors();
        EXPECT_EQ(preview->GetAllowedScaleFactors(), c.steps) << c.image.x << "x" << c.image.y;
    }
}

TEST_F(PellowZoomStepsTest, TheFitDenominatorLeavesRoomForFrameSplitAndSubtitles) {
    // Each pair of cases sits on the border: the last size that fits gives 1, one pixel more gives
    // 2. Stacked images share the height, (286 - 1) / 2 = 142, so 143 rows need 2. Where the
    // deductions leave no room at all the result is 1, not a division by zero or a negative
    // number.
    struct Case {
        wxSize window;
        bool framed;
        ::Preview::PreviewMode mode;
        wxSize image;
        int fit;
    };
    const Case cases[] = {
        // The subtitle room counts with no subtitle shown.
        {wxSize(400, 300), false, ::Preview::MODE_ORIGINAL, wxSize(100, 287), 2},
        {wxSize(400, 300), false, ::Preview::MODE_ORIGINAL, wxSize(100, 286), 1},
        // Side by side: (400 - 1) / 2 = 199 unframed, (400 - 25) / 2 = 187 less the frame.
        {wxSize(400, 300), false, ::Preview::MODE_DOUBLE_HORIZ, wxSize(200, 10), 2},
        {wxSize(400, 300), false, ::Preview::MODE_DOUBLE_HORIZ, wxSize(199, 10), 1},
        {wxSize(400, 300), false, ::Preview::MODE_DOUBLE_VERT, wxSize(10, 143), 2},
        // Windows too small for the frame, the subtitles or the split gap.
        {wxSize(10, 10), false, ::Preview::MODE_ORIGINAL, wxSize(5000, 5000), 1},
        {wxSize(30, 30), true, ::Preview::MODE_ORIGINAL, wxSize(5000, 5000), 1},
        {wxSize(20, 300), true, ::Preview::MODE_DOUBLE_HORIZ, wxSize(5000, 50), 1},
    };
    for (const Case& c : cases) {
        MakeDocument(host, c.image.x, c.image.y);
        Options o;
        o.size = c.window;
        o.framed = c.framed;
        o.mode = c.mode;
        auto preview = MakePreview(frame.frame(), host, o);
        EXPECT_EQ(preview->GetFitToScreenDenominator(), c.fit)
            << c.window.x << "x" << c.window.y << " mode " << c.mode << " image " << c.image.x
            << "x" << c.image.y;
    }

    // The frame's shadow pieces come off both sides, as they do from the largest image
    // area of a framed preview in the fit mode.
    MakeDocument(host, 1000, 100);
    Options o;
    o.framed = true;
    o.zoom = ::Preview::ZOOM_FIT;
    auto framed = MakePreview(frame.frame(), host, o);
    const int w = framed->GetMaxImageSize().x;
    // Makes sure that the frame takes some width; otherwise the comparison below would prove
    // nothing about it.
    ASSERT_LT(w, 400);
    // Division rounded up in whole numbers: a width of 380, for example, gives 1379 / 380 = 3. The
    // image is just 100 rows high, so the width decides.
    EXPECT_EQ(framed->GetFitToScreenDenominator(), (1000 + w - 1) / w);
}

TEST_F(PellowZoomStepsTest, RequestsOffTheStepsShowTheFitScale) {
    MakeDocument(host, 4401, 10);
    auto preview = MakePreview(frame.frame(), host, Options());
    preview->DetermineAllowedScaleFactors();
    // The fit scale of the image area: ceil(4401 / 400).
    const std::pair<int, int> fit{1, 12};
    struct Case {
        int num, den;
        std::pair<int, int> shown;
    };
    // Here 1:7 gives the fit scale, though a constructor takes it while the steps are unknown.
    // 1:12 is no step either, but it equals the fit scale and so looks as if it had been taken.
    const Case cases[] = {
        {1, 2, {1, 2}}, {1, 6, {1, 6}}, {3, 1, {3, 1}}, {1, 1, {1, 1}}, {1, 7, fit},  {2, 1, fit},
        {4, 1, fit},    {1, 12, fit},   {2, 3, fit},    {0, 0, fit},    {-1, 1, fit}, {1, 0, fit},
    };
    for (const Case& c : cases) {
        // Goes back to a known step first, so a fit scale left over from the case before cannot
        // pass for the answer.
        preview->SetScaleFactor(1, 1, 1.0);
        preview->SetScaleFactor(c.num, c.den, 1.0);
        EXPECT_EQ(ScaleOf(*preview), c.shown) << c.num << ":" << c.den;
    }
}

TEST_F(PellowZoomStepsTest, TheIndexOfAScaleIsItsStep) {
    MakeDocument(host, 100, 287 * 2 + 1);
    auto preview = MakePreview(frame.frame(), host, Options());
    // Without steps there is no index, hence -1. Once they exist, a scale that is not among them
    // gets 0, the fit entry.
    EXPECT_EQ(preview->GetScaleFactorIndex(1, 1), -1);
    preview->DetermineAllowedScaleFactors();
    EXPECT_EQ(preview->GetScaleFactorIndex(0, 0), 0);
    EXPECT_EQ(preview->GetScaleFactorIndex(1, 2), 1);
    EXPECT_EQ(preview->GetScaleFactorIndex(1, 1), 2);
    EXPECT_EQ(preview->GetScaleFactorIndex(3, 1), 3);
    EXPECT_EQ(preview->GetScaleFactorIndex(1, 7), 0);

    MakeDocument(host, 0, 0);
    auto none = MakePreview(frame.frame(), host, Options());
    // For an empty image this leaves the list empty, so the index stays -1 and the scale 1:1.
    none->DetermineAllowedScaleFactors();
    EXPECT_EQ(none->GetScaleFactorIndex(1, 1), -1);
    EXPECT_EQ(ScaleOf(*none), std::make_pair(1, 1));
}

TEST_F(PellowZoomStepsTest, AResizeDropsOnlyAScaleThatIsNoLongerAStep) {
    // 2050 rows: at 200 rows of window the fit denominator is 12; at 300 it is 8, and the
    // fit scale of the image area ceil(2050 / 300) = 7.
    MakeDocument(host, 10, 2050);
    Options o;
    // 14 of the 200 rows go to the subtitles: 2050 / 186 rounds up to 12, which makes 1:8 a step.
    o.size = wxSize(400, 200);
    o.num = 1;
    o.den = 8;
    auto preview = MakePreview(frame.frame(), host, o);
    preview->DetermineAllowedScaleFactors();
    ASSERT_EQ(ScaleOf(*preview), std::make_pair(1, 8));

    // Now 2050 / 286 rounds up to 8. Steps lie below that number, so 1:8 drops out and the fit
    // scale takes its place; that one divides by all 300 rows and comes to 1:7.
    preview->SetSize(wxSize(400, 300));
    preview->DetermineAllowedScaleFactors();
    EXPECT_EQ(preview->GetFitToScreenDenominator(), 8);
    EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, 7));
    // The buffers must follow the new scale too, and the view must still hold the middle of the
    // image.
    EXPECT_EQ(preview->GetBufferScaleDen(), 7);
    EXPECT_TRUE(preview->GetVisibleRect().Contains(wxPoint(5, 1025)));

    // A scale that stays a step keeps its tiles.
    preview->SetScaleFactor(1, 2, 1.0);
    preview->SetSize(wxSize(700, 300));
    // Read after the resize, so the comparison concerns DetermineAllowedScaleFactors alone. The
    // same address means that the tile was kept and not built again.
    const PreviewTile* kept = preview->GetTiles().GetFirst()->GetData();
    preview->DetermineAllowedScaleFactors();
    EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, 2));
    EXPECT_EQ(preview->GetTiles().GetFirst()->GetData(), kept);
}

TEST_F(PellowZoomStepsTest, TheContinuousZoomTakesWholeStepsOfA512th) {
    MakeDocument(host, 2000, 1000);
    Options o;
    o.zoom = ::Preview::ZOOM_CONTINUOUS;
    auto preview = MakePreview(frame.frame(), host, o);
    for (int den : {1, 2, 3, 7}) {
        for (double factor : {1.0, 0.3, 0.5, 1.75, 2.999, 0.01}) {
            const double zoom = preview->SetScalingFactor(1, den, factor);
            // The factor is cut down to a multiple of 1/512, whatever the denominator: 0.3 * 512 =
            // 153.6 becomes 153 / 512, about 0.2988.
            EXPECT_DOUBLE_EQ(zoom, std::floor(512 * factor) / 512) << den << " " << factor;
            EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, den));
        }
    }
    // Below one step there is no whole window pixel to give: the smallest step, never a
    // zero or undefined factor, and a view that stays inside the image.
    for (int den : {1, 4, 9}) {
        // Each of these comes to one step or less: 1e-9 would be cut to zero and 1/1024 is half a
        // step. Both are raised to 1/512; 1 / (512 * den) is exactly one step for den 1 and a
        // fraction of it for 4 and 9.
        for (double factor : {1e-9, 1.0 / (512.0 * den), 1.0 / 1024}) {
            EXPECT_DOUBLE_EQ(preview->SetScalingFactor(1, den, factor), 1.0 / 512)
                << den << " " << factor;
        }
        // The same lower limit must hold when the factor comes in through SetScaleFactor and is
        // stored.
        preview->SetScaleFactor(1, den, 1e-9);
        EXPECT_DOUBLE_EQ(preview->GetZoomFactor(), 1.0 / 512);
        EXPECT_TRUE(wxRect(0, 0, 2000, 1000).Contains(preview->GetVisibleRect()));
    }

    // Outside the continuous zoom the factor is 1 and the scale stays.
    Options fixed;
    fixed.num = 1;
    fixed.den = 2;
    auto stepped = MakePreview(frame.frame(), host, fixed);
    // Both arguments are ignored here: 1:5 is not taken and 0.5 is not returned.
    EXPECT_DOUBLE_EQ(stepped->SetScalingFactor(1, 5, 0.5), 1.0);
    EXPECT_EQ(ScaleOf(*stepped), std::make_pair(1, 2));
}

TEST_F(PellowZoomStepsTest, ViewAndImageCoordinatesConvertBothWays) {
    MakeDocument(host, 2000, 1000);
    struct Case {
        int num, den;
        wxRealPoint centre;
    };
    const Case cases[] = {
        {1, 1, {1000.5, 500.5}}, {1, 4, {1000.0, 500.0}}, {1, 3, {700.0, 400.0}},
        {3, 1, {1000.2, 500.4}}, {3, 1, {1000.5, 500.7}}, {3, 1, {1000.9, 500.0}},
    };
    for (const Case& c : cases) {
        auto preview = MakePreview(frame.frame(), host, Options());
        preview->SetScaleFactor(c.num, c.den, 1.0);
        preview->ShowAt(c.centre, wxALIGN_CENTER);
        const wxPoint o = preview->GetDisplayOffset();
        const wxPoint v = preview->GetVisibleRect().GetTopLeft();
        ASSERT_GE(o.x, 0);
        // At 3:1 an image pixel covers three window pixels, and the view may begin inside one. The
        // offset counts the window pixels of it that are cut off, 0 to 2; at 1:n there is nothing
        // to cut.
        ASSERT_LT(o.x, c.num);
        if (c.num == 1) {
            EXPECT_EQ(o, wxPoint(0, 0));
        }
        const wxRealPoint image = preview->displayCoords2ImageCoords(wxPoint(10, 5));
        // At 1:4 with v.x = 200, for example, window column 10 is image column 10 * 4 + 200 = 240.
        EXPECT_DOUBLE_EQ(image.x, double(10 + o.x) * c.den / c.num + v.x);
        EXPECT_DOUBLE_EQ(image.y, double(5 + o.y) * c.den / c.num + v.y);
        for (const wxPoint q : {v, v + wxPoint(7, 3), v + wxPoint(40, 41)}) {
            const wxPoint view = preview->imageCoords2DisplayCoords(wxRealPoint(q.x, q.y));
            // The division is in whole numbers and comes before the offset is taken off. The
            // corner v itself lands on -o, at the window's corner or just outside it.
            EXPECT_EQ(view, wxPoint((q.x - v.x) * c.num / c.den - o.x,
                                    (q.y - v.y) * c.num / c.den - o.y));
            // The way back is exact just for whole magnifications: at 1:4 image column v.x + 7
            // falls on window column 1, which leads back to v.x + 4.
            if (c.den == 1) {
                const wxRealPoint back = preview->displayCoords2ImageCoords(view);
                EXPECT_DOUBLE_EQ(back.x, q.x);
                EXPECT_DOUBLE_EQ(back.y, q.y);
            }
        }
        // Starting from the window it works at 1:n, as a window pixel stands for a whole number of
        // image pixels: 13 * 4 = 52, and 52 / 4 = 13 again.
        if (c.num == 1) {
            for (const wxPoint p : {wxPoint(0, 0), wxPoint(13, 29)}) {
                EXPECT_EQ(preview->imageCoords2DisplayCoords(preview->displayCoords2ImageCoords(p)),
                          p);
            }
        }
    }
}

TEST_F(PellowZoomStepsTest, APanByOneTileKeepsTheBuffersStillInView) {
    // 24 megapixels at 1:1 in an 800 x 600 window: two or three base tiles across.
    MakeDocument(host, 6000, 4000);
    Options o;
    o.size = wxSize(800, 600);
    auto preview = MakePreview(frame.frame(), host, o);
    preview->DetermineAllowedScaleFactors();
    preview->ShowAt(wxRealPoint(2048, 2048), wxALIGN_CENTER);
    // Remembers the buffers by address, so a buffer built again for the same tile would not count
    // as kept.
    std::set<PreviewBuffer*> before(preview->GetOrigBuffers().begin(),
                                    preview->GetOrigBuffers().end());
    const wxRect seen = preview->GetVisibleRect();

    // The window is 800 wide and a tile at 1:1 spans 512, so the old and the new view overlap and
    // share tiles.
    preview->ShowAt(wxRealPoint(2048 + pellow::Preview::kTileSpan, 2048), wxALIGN_CENTER);
    const wxRect now = preview->GetVisibleRect();
    // Confirms that the pan was not shortened at the image's edge.
    ASSERT_EQ(now.x, seen.x + pellow::Preview::kTileSpan);
    size_t kept = 0;
    for (PreviewBuffer* buffer : preview->GetOrigBuffers()) {
        const wxRect rect = buffer->GetRect();
        // A buffer that touches both views must have been there before the pan; one that touches
        // just the new view may be new.
        if (rect.Intersects(seen) && rect.Intersects(now)) {
            EXPECT_EQ(before.count(buffer), 1u) << rect.x << "," << rect.y;
            ++kept;
        }
    }
    // Without this the loop could pass by finding no shared buffer at all.
    EXPECT_GT(kept, 0u);
    // Every visible base tile has exactly one buffer.
    std::set<std::pair<int, int>> cells;
    for (PreviewBuffer* buffer : preview->GetOrigBuffers()) {
        if (buffer->GetRect().Intersects(now)) {
            // insert reports false for a corner that is already in the set, which would mean two
            // buffers for one tile.
            EXPECT_TRUE(cells.insert({buffer->GetRect().x, buffer->GetRect().y}).second);
        }
    }
}

}  // namespace pellow_zoom_steps_test
