// What the stand-alone control point paints, by named pixels of a memory
// bitmap: a point at (100, 100) of the whole 1000 x 600 image at 1:1.
#include <gtest/gtest.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/keswick/sharpening_ui/definitions/SharpeningCPDefinitions.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace generic_cp_draw_test {

using CP = PreviewChildGenericControlPoint;
using lumo::guitest::PixelAt;

// Shot names no ground colour, so this has to match the one RenderToBitmap uses by default; a
// pixel equal to it counts as unpainted.
const wxColour kGround(255, 0, 255);
const wxColour kDark(41, 41, 41);
const wxColour kGrey(130, 130, 130);

// Builds one control point with the sharpening sliders, unselected and with the mouse away from
// it. Each test changes the selection, the view or the drag and then compares pixels of a fresh
// Shot.
class DrawTest : public ::testing::Test {
protected:
    DrawTest() {
        ControlPointDefinition::SetMaxSize(900);
        definitions["sharpening"] = GetSharpeningCPDefinition();
        info.filterRect = info.visibleRect = wxRect(0, 0, 1000, 600);
        point = new CP(&list, wxRect(0, 0, 1000, 600), wxFont(), wxPoint(100, 100), &definitions,
                       "sharpening");
        // 450 is half of the 900 set above, which agrees with the size thumb at x = 175, midway
        // between the ticks at 126 and 224.
        point->SetRadius(450);
        point->SetParam("opacity", 100);
        // Moves the mouse far from the point, so that the pictures start without any part of it
        // under the pointer.
        point->HandleMouseMove(wxPoint(900, 500), &info, nullptr, false);
    }
    ~DrawTest() override {
        // The point was built on the definitions, so the list is emptied before they are released.
        // The maximum size is static and is set again because it outlives the test.
        list.Clear();
        ReleaseSharpeningCPDefinition();
        ControlPointDefinition::SetMaxSize(1.0);
    }
    wxBitmap Shot(bool showHidden = false) {
        // The bitmap holds only the top left 400 x 300 of the image, so probes must stay within
        // it.
        return lumo::guitest::RenderToBitmap(400, 300, [&](wxDC& dc) {
            point->Draw(dc, wxRect(0, 0, 1000, 600), &info, true, true, showHidden);
        });
    }

    ControlPointDefinitionHash definitions;
    PreviewChildObjectList list{0, "points"};
    td_PreviewInfo info;
    CP* point = nullptr;
};

TEST_F(DrawTest, HiddenUnselectedPointsAreDrawnOnlyOnRequest) {
    EXPECT_EQ(PixelAt(Shot(), 100, 100), kGround);
    EXPECT_NE(PixelAt(Shot(true), 100, 100), kGround);
    // Unselected: the point alone, no stem.
    EXPECT_EQ(PixelAt(Shot(true), 110, 100), kGround);
}

TEST_F(DrawTest, SelectedPointShowsStemSizeRowAndTheShownSliderRows) {
    point->Select(true);
    const wxBitmap idle = Shot();
    struct Probe {
        int x, y;
        wxColour colour;
        // Rows lie 15 pixels apart: size at y = 100, opacity at 115 and the first advanced row at
        // 130. The size thumb stands near x = 175, so 150 is in the filled part and 190 beyond it.
        const char* what;
    } probes[] = {
        {110, 100, kDark, "stem to the panel"},
        {116, 108, kDark, "stem down to the rows"},
        {150, 100, kDark, "filled size bar"},
        {150, 115, kDark, "filled opacity bar"},
        {150, 130, kGround, "advanced row folded away"},
        {190, 100, kGround, "size bar past the thumb"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(PixelAt(idle, p.x, p.y), p.colour) << p.what;
    }
    point->SetAdvancedState(true);
    EXPECT_EQ(PixelAt(Shot(), 150, 130), kDark);  // structure at 0: filled to its middle
}

TEST_F(DrawTest, DraggingTheSizeShowsOnlyItsWholeTrackWithTicks) {
    point->Select(true);
    // The picture is taken while the button is still down, as the track, ticks and cross-hair
    // belong to the drag; the release at the end finishes it.
    point->HandleMouseDown(wxPoint(175, 100), &info, nullptr, false);  // the size thumb
    const wxBitmap shot = Shot();
    EXPECT_EQ(PixelAt(shot, 150, 115), kGround) << "no slider rows";
    EXPECT_EQ(PixelAt(shot, 200, 100), kGrey) << "track past the thumb";
    EXPECT_EQ(PixelAt(shot, 126, 98), kGrey) << "tick k = 1 at the bar start";
    EXPECT_EQ(PixelAt(shot, 224, 98), kGrey) << "tick k = 10";
    EXPECT_EQ(PixelAt(shot, 100, 94), kDark) << "cross-hair above the point";
    EXPECT_EQ(PixelAt(shot, 100, 100), kGround) << "the point gives way to the cross-hair";
    point->HandleMouseUp(wxPoint(175, 100), &info, nullptr, false);
}

TEST_F(DrawTest, DraggingASliderShowsThatRowAloneWithItsValueText) {
    point->Select(true);
    point->SetAdvancedState(true);
    point->HandleMouseDown(wxPoint(177, 130), &info, nullptr, false);  // structure's thumb
    // If the press missed the thumb no drag would be running, and the pixel checks below would say
    // nothing about one.
    ASSERT_EQ(point->GetRegion(), CP::RegionValueThumb);
    const wxBitmap shot = Shot();
    EXPECT_EQ(PixelAt(shot, 150, 100), kGround) << "no size row";
    EXPECT_EQ(PixelAt(shot, 150, 115), kGround) << "no other row";
    EXPECT_EQ(PixelAt(shot, 200, 130), kDark) << "the whole track";
    // Glyph shapes depend on the font, so one dark pixel anywhere in the box right of the bar is
    // enough; the ground's red of 255 cannot pass the limit of 60.
    bool text = false;
    for (int x = 231; x < 280 && !text; ++x) {
        for (int y = 122; y < 138 && !text; ++y) {
            const wxColour c = PixelAt(shot, x, y);
            text = c.Red() < 60 && c.Green() < 60 && c.Blue() < 60;
        }
    }
    EXPECT_TRUE(text) << "value text right of the bar";
    point->HandleMouseUp(wxPoint(177, 130), &info, nullptr, false);
}

TEST_F(DrawTest, RingIsLeftOutWhenItWouldEncloseTheWholeView) {
    point->Select(true);
    // Presses on the point, takes the picture during the press and releases again, so that each
    // call starts from the same state.
    const auto ringAt = [&](int x) {
        point->HandleMouseDown(wxPoint(100, 100), &info, nullptr, false);  // on the point
        const wxBitmap shot = Shot();
        point->HandleMouseUp(wxPoint(100, 100), &info, nullptr, false);
        return PixelAt(shot, x, 100) != kGround;
    };
    // With a size of 50 the ring's left edge is looked for at x = 100 - 50 = 50.
    point->SetParam("size", 50);
    info.visibleRect = wxRect(0, 0, 1000, 600);
    EXPECT_TRUE(ringAt(50));
    info.visibleRect = wxRect(60, 60, 60, 60);  // a small view, all within the ring
    info.filterRect = wxRect(0, 0, 1000, 600);
    EXPECT_FALSE(ringAt(50));
}

TEST_F(DrawTest, TooltipsThatDoNotFitAreRefused) {
    wxBitmap scratch(10, 10, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(*wxNORMAL_FONT);
    struct Case {
        wxPoint anchor;
        int alignment;
        bool drawn;
    } cases[] = {
        {{200, 100}, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, true},
        {{395, 100}, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, false},
        {{5, 100}, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, false},
        {{200, 2}, wxALIGN_BOTTOM | wxALIGN_CENTER_HORIZONTAL, false},
        {{200, 298}, wxALIGN_TOP | wxALIGN_CENTER_HORIZONTAL, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(point->DrawToolTip(dc, c.anchor, c.alignment, wxSize(400, 300), "Opacity"),
                  c.drawn)
            << c.anchor.x << "," << c.anchor.y;
    }
    EXPECT_TRUE(point->DrawToolTip(dc, wxPoint(-50, -50), 0, wxSize(1, 1), ""));
}

TEST_F(DrawTest, TwirlerSitsBelowOrAboveTheShownRows) {
    point->Select(true);
    // Counts painted pixels in a box 11 wide and 6 high rather than testing one, so the exact
    // shape of the twirler does not matter.
    const auto twirlerPixels = [&](int top) {
        const wxBitmap shot = Shot();
        int found = 0;
        for (int x = 111; x <= 121; ++x) {
            for (int y = top; y < top + 6; ++y) {
                found += PixelAt(shot, x, y) != kGround;
            }
        }
        return found;
    };
    EXPECT_GT(twirlerPixels(120), 0);  // one row shown: 100 + 15 + 5
    EXPECT_EQ(twirlerPixels(165), 0);
    point->SetAdvancedState(true);
    EXPECT_GT(twirlerPixels(165), 0);  // four rows: 100 + 60 + 5
    // Near the bottom the panel opens upward and the twirler goes above it.
    point->SetPos(wxPoint(100, 590));
    point->SetAdvancedState(false);
    info.visibleRect = wxRect(0, 300, 1000, 300);
    // The layout is asked for after the view has changed, so that it matches what Shot will draw.
    const CP::Layout l = point->Place(&info);
    ASSERT_FALSE(l.below);
    // Upwards from the panel's y come one row of 15, a gap of 5 and the 6 rows of the box itself.
    EXPECT_GT(twirlerPixels(l.py - 15 - 5 - 6), 0);
}

}  // namespace generic_cp_draw_test
