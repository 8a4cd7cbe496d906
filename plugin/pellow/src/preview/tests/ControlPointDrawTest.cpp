// Pellow's control point: construction, screen geometry and what it paints, by named
// pixels of a memory bitmap.
#include <gtest/gtest.h>

#include "plugin/pellow/src/preview/tests/ControlPointTesting.h"

namespace pellow_control_point_draw_test {

using lumo::guitest::PixelAt;
using pellow_control_point_testing::CP;

const wxColour kGround(255, 0, 255);
const wxColour kDark(41, 41, 41);

bool AnyDrawn(const wxBitmap& shot, const wxRect& area) {
    for (int y = area.y; y < area.GetBottom() + 1; ++y) {
        for (int x = area.x; x < area.GetRight() + 1; ++x) {
            if (PixelAt(shot, x, y) != kGround) {
                return true;
            }
        }
    }
    return false;
}

class ControlPointDrawTest : public ::testing::Test,
                             public pellow_control_point_testing::ControlPointFixture {};

TEST_F(ControlPointDrawTest, BuildsItsSlidersGeometryAndStartingState) {
    CP* point = Point();
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(point->GetNrOfCtrls(), 10u);
    EXPECT_EQ(point->GetAdvancedIndex(), 4);
    EXPECT_EQ(point->GetMaximumRadius(), 100);
    EXPECT_TRUE(point->AutoHide());
    EXPECT_EQ(point->numberOfMutedSlider(), 0);
    EXPECT_EQ(point->superSelectedElement, CP::kElementPoint);
    EXPECT_FALSE(point->superSelected || point->showAsGroupMember || point->ringDirty);
    EXPECT_TRUE(point->IsStandalone());
    EXPECT_EQ(point->RingBitmap(), nullptr);
    const CP::Geometry& g = point->GetGeometry();
    EXPECT_EQ(g.r, 5);
    EXPECT_EQ(g.S, 5);
    EXPECT_EQ(g.w, 9);
    EXPECT_EQ(g.h, 7);
    EXPECT_EQ(g.Ls(), 88);
    EXPECT_EQ(g.Lv(), 91);
    EXPECT_GT(g.widestValueText, 0);

    // An advanced index past the sliders means no advanced part; no type, no sliders.
    definition.SetAdvancedIndex(10);
    EXPECT_EQ(Point()->GetAdvancedIndex(), 0);
    CP* bare = Point(wxPoint(100, 100), "");
    EXPECT_EQ(bare->GetNrOfCtrls(), 0u);
    EXPECT_EQ(bare->GetMaximumRadius(), 1.0);
    EXPECT_EQ(bare->numberOfMutedSlider(), 0);
    bare->Select(true);
    EXPECT_NE(PixelAt(Shot(bare), 100, 100), kGround);
}

TEST_F(ControlPointDrawTest, ScreenPositionUsesTheIntegerScale) {
    CP* point = Point(wxPoint(111, 61));
    struct Case {
        int num, den;
        wxPoint offset;
        wxPoint screen;
    } cases[] = {
        {1, 1, {0, 0}, {11, 11}},
        {2, 1, {1, 0}, {21, 22}},  // 11 x 2 - 1, 11 x 2
        {1, 2, {0, 0}, {5, 5}},    // 11 / 2 truncated
        {3, 1, {2, 2}, {31, 31}},
    };
    for (const Case& c : cases) {
        info.visibleRect = wxRect(100, 50, 500, 300);
        info.scaleNum = c.num;
        info.scaleDen = c.den;
        info.offset = c.offset;
        info.zoomFactor = 7.0;  // never read
        EXPECT_EQ(point->ScreenPosition(&info), c.screen) << c.num << ":" << c.den;
    }
}

TEST_F(ControlPointDrawTest, TheStackOpensTowardTheMiddleWhereItDoesNotFit) {
    CP* point = Point();
    struct Case {
        wxRect visible;
        wxPoint screen;
        unsigned char mode;
        const char* what;
    } cases[] = {
        {{0, 0, 1000, 600}, {100, 100}, 3, "room to the right and below"},
        {{0, 0, 1000, 600}, {900, 500}, 0, "near the far corner"},
        {{0, 0, 300, 200}, {140, 90}, 3, "past both edges, in the left and upper halves"},
        {{0, 0, 300, 200}, {160, 110}, 0, "past both edges, in the right and lower halves"},
        // A scrolled view: the halves are the view's, not the image's.
        {{1000, 400, 300, 200}, {160, 110}, 0, "scrolled, in the right and lower halves"},
        {{1000, 400, 300, 200}, {140, 90}, 3, "scrolled, in the left and upper halves"},
    };
    for (const Case& c : cases) {
        info.visibleRect = c.visible;
        EXPECT_EQ(point->GetDrawMode(c.screen, &info), c.mode) << c.what;
    }
    // At 1:2 the screen reaches twice as far into the image.
    info.visibleRect = wxRect(0, 0, 600, 600);
    info.scaleDen = 2;
    EXPECT_EQ(point->GetDrawMode(wxPoint(140, 140), &info), 3);
    EXPECT_EQ(point->GetDrawMode(wxPoint(160, 160), &info), 0);
}

TEST_F(ControlPointDrawTest, MutedSlidersTakeNoRowAndTheStemAndTwirlerFollow) {
    CP* point = Ready();
    point->SetAdvancedState(true);
    const wxBitmap all = Shot(point);
    EXPECT_EQ(PixelAt(all, 150, 175), kDark) << "fifth row (shadow)";
    EXPECT_EQ(PixelAt(all, 116, 200), kDark) << "stem through the advanced rows";

    for (unsigned long i = 4; i < 10; ++i) {
        point->muteSlider(i, true);
    }
    point->muteSlider(10, true);  // past the sliders: ignored
    EXPECT_EQ(point->numberOfMutedSlider(), 6);
    EXPECT_EQ(point->VisibleRows(), 4);
    const wxBitmap four = Shot(point);
    struct Probe {
        int x, y;
        bool drawn;
        const char* what;
    } probes[] = {
        {150, 160, true, "fourth row"},
        {150, 175, false, "no fifth row"},
        {116, 159, true, "stem to the last"},
        {116, 163, false, "stem ends there"},
        {116, 200, false, "nothing further down"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(PixelAt(four, p.x, p.y) != kGround, p.drawn) << p.what;
    }
    EXPECT_TRUE(AnyDrawn(four, wxRect(111, 165, 11, 6))) << "twirler right beyond";
    // Muting a row in the middle moves the rows below it up.
    point->muteSlider(4, false);
    point->muteSlider(5, false);
    point->muteSlider(4, true);
    EXPECT_EQ(point->RowY(5, wxPoint(100, 100), 3), 175);
    // Upward, the five unmuted rows end just above the point.
    EXPECT_EQ(point->RowY(5, wxPoint(100, 300), 1), 300 - 15);
    EXPECT_EQ(point->RowY(0, wxPoint(100, 300), 1), 300 - 5 * 15);
}

TEST_F(ControlPointDrawTest, GroupMembersLeadersAndSuperSelectedPointsDrawTheirOwnPoint) {
    CP* point = Point();
    point->SetNr(3);
    // Standalone and unselected: the 11 x 11 point only.
    EXPECT_NE(PixelAt(Shot(point, true), 100, 104), kGround);
    EXPECT_EQ(PixelAt(Shot(point, true), 100, 107), kGround);

    point->SetGroupLeader(3);  // the group's leader, unselected: the group icon
    EXPECT_NE(PixelAt(Shot(point, true), 100, 106), kGround);
    point->Select(true);  // selected: the plain point again, with its stack
    EXPECT_EQ(PixelAt(Shot(point), 100, 107), kGround);
    EXPECT_EQ(PixelAt(Shot(point), 150, 115), kDark);

    point->SuperSelect(true);  // the 19 x 19 point
    EXPECT_NE(PixelAt(Shot(point), 100, 108), kGround);
    point->superSelectedElement = 0;  // the first slider's thumb instead
    EXPECT_EQ(PixelAt(Shot(point), 100, 108), kGround);

    point->superSelected = false;
    point->SetGroupLeader(7);  // a member: small point, no rows, no twirler
    const wxBitmap hidden = Shot(point);
    EXPECT_EQ(PixelAt(hidden, 100, 100), kGround) << "not shown as a member";
    EXPECT_EQ(PixelAt(hidden, 130, 100), kDark) << "size row";
    EXPECT_EQ(PixelAt(hidden, 114, 104), kGround) << "stem without rows";
    EXPECT_EQ(PixelAt(hidden, 150, 115), kGround) << "no slider rows";
    EXPECT_EQ(PixelAt(hidden, 114, 167), kGround) << "no twirler";
    point->showAsGroupMember = true;
    EXPECT_NE(PixelAt(Shot(point), 100, 100), kGround);
    EXPECT_EQ(PixelAt(Shot(point), 100, 104), kGround) << "7 x 7";
}

TEST_F(ControlPointDrawTest, TheRingShowsTheRadiusWhileDraggingAndIsKeptUntilItChanges) {
    CP* point = Ready();
    Press(point, wxPoint(175, 100));  // the size thumb
    const wxBitmap shot = Shot(point);
    // Three pixels wide outside the radius of 50, dark inside, light outside.
    EXPECT_EQ(PixelAt(shot, 100, 149), kGround);
    EXPECT_EQ(PixelAt(shot, 100, 151), wxColour(40, 40, 40));
    EXPECT_EQ(PixelAt(shot, 100, 152), wxColour(204, 204, 204));
    EXPECT_EQ(PixelAt(shot, 100, 153), kGround);
    ASSERT_NE(point->RingBitmap(), nullptr);
    EXPECT_EQ(point->RingBitmap()->GetSize(), wxSize(1000, 600));
    const wxObjectRefData* built = point->RingBitmap()->GetRefData();
    Shot(point);
    EXPECT_EQ(point->RingBitmap()->GetRefData(), built) << "kept";
    Move(point, wxPoint(197, 100));  // + 22 pixels: radius 75
    EXPECT_TRUE(point->ringDirty);
    EXPECT_EQ(PixelAt(Shot(point), 100, 176), wxColour(40, 40, 40));
    EXPECT_FALSE(point->ringDirty);
    Release(point, wxPoint(197, 100));
    EXPECT_EQ(point->RingBitmap(), nullptr);

    // A view away from the point: one transparent bitmap of the view.
    info.visibleRect = wxRect(500, 0, 300, 200);
    const wxBitmap away = lumo::guitest::RenderToBitmap(
        300, 200, [&](wxDC& dc) { point->DrawCircle(dc, wxPoint(0, 0), 1, 1, info.visibleRect); });
    ASSERT_NE(point->RingBitmap(), nullptr);
    EXPECT_EQ(point->RingBitmap()->GetSize(), wxSize(300, 200));
    for (int x = 0; x < 300; x += 7) {
        for (int y = 0; y < 200; y += 7) {
            ASSERT_EQ(PixelAt(away, x, y), kGround) << x << "," << y;
        }
    }
}

TEST_F(ControlPointDrawTest, ADraggedSliderShowsItsFixedTickMarks) {
    CP* point = Ready();
    point->SetAdvancedState(true);
    // Brightness, 20 steps: every eleventh pixel or so from 14 past the track's start
    // (117), the first, fifth and ninth three pixels high.
    Press(point, wxPoint(177, 115));
    const wxBitmap percent = Shot(point);
    EXPECT_EQ(PixelAt(percent, 131, 113), kDark);
    EXPECT_EQ(PixelAt(percent, 142, 114), kDark);
    EXPECT_NE(PixelAt(percent, 142, 113), kDark);
    EXPECT_NE(PixelAt(percent, 137, 114), kDark) << "no tick of the 18-step rule";
    EXPECT_EQ(PixelAt(percent, 175, 130), kGround) << "only the dragged row";
    Release(point, wxPoint(177, 115));

    // Hue, 18 steps: ticks at 0, 6, 11, 17, ... past the same lead.
    Press(point, wxPoint(177, 250));
    const wxBitmap hue = Shot(point);
    EXPECT_EQ(PixelAt(hue, 131, 248), kDark);
    EXPECT_EQ(PixelAt(hue, 137, 249), kDark);
    EXPECT_NE(PixelAt(hue, 137, 248), kDark);
    Release(point, wxPoint(177, 250));
}

}  // namespace pellow_control_point_draw_test
