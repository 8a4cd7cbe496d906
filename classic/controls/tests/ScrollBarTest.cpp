// The drawn scroll bars: their geometry over ranges, thumbs and heights
// (including bars too short for any travel), hit regions, dragging, track
// clicks, arrows with auto-repeat, the events they send and what they paint.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

#include "classic/controls/ScrollBarDark.h"
#include "classic/controls/ScrollBarSW.h"
#include "classic/controls/testing/GuiTesting.h"

namespace scroll_bar_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// The bars send their scroll events to their parent, so the panel does the listening. 'T' stands
// for a thumb that moved and 'R' for a release, both kept in one list so that their order can be
// checked.
struct Bench {
    Bench() {
        frame.Show();
        panel->Bind(wxEVT_SCROLLWIN_THUMBTRACK, [this](wxScrollWinEvent& e) { Record('T', e); });
        panel->Bind(wxEVT_SCROLLWIN_THUMBRELEASE, [this](wxScrollWinEvent& e) { Record('R', e); });
    }
    // The orientation is checked here for every event, which leaves the tests to compare only kind
    // and position.
    void Record(char kind, wxScrollWinEvent& e) {
        EXPECT_EQ(e.GetOrientation(), wxVERTICAL);
        events.push_back({kind, e.GetPosition()});
    }
    ScrollBar* Make(bool sw, int height, int range = 100, int thumb = 10) {
        ScrollBar* bar =
            sw ? static_cast<ScrollBar*>(
                     new ScrollBarSW(panel, 3, range, thumb, wxPoint(10, 10), wxSize(-1, height)))
               : new ScrollBarDark(panel, 3, range, thumb, wxPoint(10, 10), wxSize(-1, height));
        // The height is set outright because some tests go below the minimum, such as 5 pixels for
        // a dark bar whose minimum height is 30.
        bar->SetSize(wxSize(sw ? ScrollBarSW::GetWidth() : ScrollBarDark::GetWidth(), height));
        return bar;
    }
    // Posted events (the dark bar's) arrive with the next turn of the loop.
    std::vector<std::pair<char, int>> Events() {
        lumo::guitest::Flush();
        return events;
    }

    lumo::guitest::TestFrame frame{wxSize(300, 300)};
    wxPanel* panel = new wxPanel(frame.frame());
    std::vector<std::pair<char, int>> events;
};

using Events = std::vector<std::pair<char, int>>;

TEST(ScrollBar, VariantsHaveTheirSizes) {
    Bench bench;
    EXPECT_EQ(ScrollBarDark::GetWidth(), 18);
    EXPECT_EQ(ScrollBarDark::GetMinHeight(), 30);
    EXPECT_EQ(ScrollBarSW::GetWidth(), 14);
    EXPECT_EQ(ScrollBarSW::GetMinHeight(), 38);
    ScrollBar* dark = bench.Make(false, 100);
    // The window's minimum is one pixel less than GetMinHeight() in both variants: 29 against 30
    // here, 37 against 38 for the palette bar.
    EXPECT_EQ(dark->GetMinSize(), wxSize(18, 29));
    EXPECT_EQ(dark->GetMaxSize().x, 18);
    EXPECT_EQ(dark->GetBackgroundColour(), wxColour(41, 41, 41));
    EXPECT_FALSE(dark->AcceptsFocusFromKeyboard());
    ScrollBar* sw = bench.Make(true, 100);
    EXPECT_EQ(sw->GetMinSize(), wxSize(14, 37));
    EXPECT_EQ(sw->GetBackgroundColour(), wxColour(229, 229, 226));
}

TEST(ScrollBar, GeometryOverRangesThumbsAndHeights) {
    Bench bench;
    struct Case {
        bool sw;
        int height, range, thumb, pos;
        // Scroll positions per pixel of thumb travel. A dark bar of height 100 has a track of 100
        // - 4 - 5 = 91; a thumb of 20 leaves 71 pixels of travel for 100 - 10 = 90 positions,
        // hence 90 / 71.
        double scale;
        // The thumb gives up one pixel per position until it reaches its smallest length: range 50
        // gives 91 - 40 = 51 at scale 1, and range 81 gives exactly 20. At range 82 it would be
        // 19, so it stays at 20 and the scale rises to 72 / 71. The thumb's place is cut to whole
        // pixels: position 45 is 35.5 pixels into the travel, so the thumb is at 4 + 35 = 39.
        int len, thumbPos, min, max, storedPos;
    };
    // Dark: margins 4 and 5, smallest thumb 20; palette: margins 1, arrows 11,
    // smallest thumb 13.
    const Case cases[] = {
        {false, 100, 100, 10, 0, 90.0 / 71, 20, 4, 4, 75, 0},
        {false, 100, 100, 10, 45, 90.0 / 71, 20, 39, 4, 75, 45},
        {false, 100, 100, 10, 90, 90.0 / 71, 20, 75, 4, 75, 90},
        {false, 100, 81, 10, 30, 1.0, 20, 34, 4, 75, 30},
        {false, 100, 82, 10, 0, 72.0 / 71, 20, 4, 4, 75, 0},
        {false, 100, 50, 10, 40, 1.0, 51, 44, 4, 44, 40},
        {false, 100, 10, 10, 0, 1.0, 91, 4, 4, 4, 0},
        // A range below the thumb: the thumb fills the track, no further.
        {false, 100, 5, 10, 0, 1.0, 91, 4, 4, 4, 0},
        // Positions beyond the range are taken as its ends.
        {false, 100, 100, 10, 500, 90.0 / 71, 20, 75, 4, 75, 90},
        {false, 100, 100, 10, -20, 90.0 / 71, 20, 4, 4, 75, 0},
        // No free track: the thumb stays at the top, inside the track.
        {false, 29, 100, 10, 50, 1.0, 20, 4, 4, 4, 50},
        {false, 20, 100, 10, 50, 1.0, 11, 4, 4, 4, 50},
        {false, 5, 100, 10, 50, 1.0, 0, 4, 4, 4, 50},
        {true, 100, 200, 20, 0, 180.0 / 63, 13, 12, 12, 75, 0},
        {true, 100, 200, 20, 180, 180.0 / 63, 13, 75, 12, 75, 180},
        {true, 100, 60, 20, 10, 1.0, 36, 22, 12, 52, 10},
        {true, 37, 200, 20, 100, 1.0, 13, 12, 12, 12, 100},
        {true, 30, 200, 20, 100, 1.0, 6, 12, 12, 12, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.sw ? "palette" : "dark") << " h " << c.height << " range " << c.range
                     << " thumb " << c.thumb << " pos " << c.pos);
        ScrollBar* bar = bench.Make(c.sw, c.height);
        ASSERT_EQ(bar->GetSize().y, c.height);
        // The order here is position, thumb, range, while the constructors take the range before
        // the thumb. All of them are integers, so the compiler will not notice a swap.
        bar->SetRange(c.pos, c.thumb, c.range, true);
        EXPECT_DOUBLE_EQ(bar->GetScale(), c.scale);
        EXPECT_EQ(bar->GetThumbLen(), c.len);
        EXPECT_EQ(bar->GetThumbPos(), c.thumbPos);
        EXPECT_EQ(bar->GetThumbMin(), c.min);
        EXPECT_EQ(bar->GetThumbMax(), c.max);
        // Without any travel the position is still kept as given, 50 or 100, although the thumb
        // cannot show it.
        EXPECT_EQ(bar->GetPos(), c.storedPos);
        // The thumb never leaves the bar.
        EXPECT_GE(bar->GetThumbPos(), 0);
        EXPECT_LE(bar->GetThumbPos() + bar->GetThumbLen(), c.height);
        bar->Destroy();
    }
    // Setting the range from code is silent, even when it moves the thumb or pulls the position
    // back into range.
    EXPECT_TRUE(bench.Events().empty());
}

TEST(ScrollBar, HitRegions) {
    Bench bench;
    ScrollBar* dark = bench.Make(false, 100);
    ScrollBar* sw = bench.Make(true, 100, 200, 20);
    struct Case {
        ScrollBar* bar;
        wxPoint p;
        int region;
    };
    // The points sit on both sides of each border. The dark thumb covers rows 4 to 23 and its
    // track ends at row 94, within columns 3 to 14. On the palette bar one row of housing, 11 and
    // 88, separates the track from the arrows. A point just outside the window, such as column 18
    // or row 100, belongs to no region.
    const Case cases[] = {
        {dark, {5, 10}, ScrollBar::RegionThumb},     {dark, {3, 23}, ScrollBar::RegionThumb},
        {dark, {5, 24}, ScrollBar::RegionTrack},     {dark, {14, 94}, ScrollBar::RegionTrack},
        {dark, {15, 50}, ScrollBar::RegionHousing},  {dark, {2, 50}, ScrollBar::RegionHousing},
        {dark, {5, 2}, ScrollBar::RegionHousing},    {dark, {5, 95}, ScrollBar::RegionHousing},
        {dark, {5, 0}, ScrollBar::RegionHousing},    {dark, {18, 50}, ScrollBar::RegionNone},
        {dark, {5, 100}, ScrollBar::RegionNone},     {dark, {-1, 5}, ScrollBar::RegionNone},
        {sw, {5, 5}, ScrollBar::RegionUpButton},     {sw, {0, 11}, ScrollBar::RegionHousing},
        {sw, {5, 12}, ScrollBar::RegionThumb},       {sw, {5, 30}, ScrollBar::RegionTrack},
        {sw, {1, 30}, ScrollBar::RegionHousing},     {sw, {5, 87}, ScrollBar::RegionTrack},
        {sw, {5, 88}, ScrollBar::RegionHousing},     {sw, {5, 89}, ScrollBar::RegionDownButton},
        {sw, {13, 99}, ScrollBar::RegionDownButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.bar == sw ? "palette " : "dark ") << c.p.x << "," << c.p.y);
        EXPECT_EQ(c.bar->HitTest(c.p), c.region);
    }
}

TEST(ScrollBar, DraggingTheThumbTracksAndReleases) {
    Bench bench;
    ScrollBar* bar = bench.Make(false, 100);
    // The press is 6 pixels below the thumb's top at 4, and the drag keeps that distance: with the
    // pointer at 40 the top is at 34, a travel of 30 pixels. That is 30 * 90 / 71, cut to 38.
    SendMouse(bar, wxEVT_LEFT_DOWN, 8, 10);
    EXPECT_EQ(bar->GetStateThumb(), ScrollBar::StateDown);
    EXPECT_EQ(bar->GetStateUp(), ScrollBar::StateDis);
    EXPECT_EQ(bar->GetStateDown(), ScrollBar::StateDis);
    SendMouse(bar, wxEVT_MOTION, 8, 40);
    EXPECT_EQ(bar->GetThumbPos(), 34);
    EXPECT_EQ(bar->GetPos(), 30 * 90 / 71);
    // Far past the end the thumb stops at its last place.
    SendMouse(bar, wxEVT_MOTION, 8, 400);
    EXPECT_EQ(bar->GetThumbPos(), 75);
    EXPECT_EQ(bar->GetPos(), 90);
    // The thumb is already at its end, so this move sends no further track event. The list below
    // has only two of them, and then the release.
    SendMouse(bar, wxEVT_MOTION, 8, 500);
    SendMouse(bar, wxEVT_LEFT_UP, 8, 500);
    EXPECT_EQ(bench.Events(), (Events{{'T', 38}, {'T', 90}, {'R', 90}}));
    // The pointer was let go outside the bar, so the thumb returns to its normal state. In the
    // press below it is released on the thumb, which covers rows 75 to 94, and the state becomes
    // hover.
    EXPECT_EQ(bar->GetStateThumb(), ScrollBar::StateStd);
    EXPECT_FALSE(bar->HasCapture());

    // A press and release that never moved still reports the release.
    bench.events.clear();
    SendMouse(bar, wxEVT_LEFT_DOWN, 8, 80);
    SendMouse(bar, wxEVT_LEFT_UP, 8, 80);
    EXPECT_EQ(bench.Events(), (Events{{'R', 90}}));
    EXPECT_EQ(bar->GetStateThumb(), ScrollBar::StateHover);
}

TEST(ScrollBar, TrackClickJumpsTheThumbMiddleThere) {
    Bench bench;
    ScrollBar* bar = bench.Make(false, 100);
    // The thumb is 20 long, so its middle comes to 60 when its top is at 50, which is 46 pixels
    // into the travel and gives position 58.
    SendMouse(bar, wxEVT_LEFT_DOWN, 8, 60);
    // A press on the track does not start a drag, so this move must leave the thumb at 50.
    SendMouse(bar, wxEVT_MOTION, 8, 90);
    SendMouse(bar, wxEVT_LEFT_UP, 8, 90);
    EXPECT_EQ(bar->GetThumbPos(), 50);
    // The jump is reported by the release alone, with no track event before it.
    EXPECT_EQ(bench.Events(), (Events{{'R', 46 * 90 / 71}}));
}

TEST(ScrollBar, NoTravelMeansNoMoveAndNoEvent) {
    Bench bench;
    for (int height : {29, 20, 5}) {
        SCOPED_TRACE(height);
        ScrollBar* bar = bench.Make(false, height, 1000, 10);
        // The position is in the middle of the range, so a move in either direction would be
        // noticed.
        bar->SetPos(500, true);
        const int top = bar->GetThumbPos();
        // Presses near the top and on the last row, with long moves both ways between them, try
        // the ways a pointer could shift the thumb.
        SendMouse(bar, wxEVT_LEFT_DOWN, 8, 5);
        SendMouse(bar, wxEVT_MOTION, 8, 1000);
        SendMouse(bar, wxEVT_MOTION, 8, -1000);
        SendMouse(bar, wxEVT_LEFT_UP, 8, -1000);
        SendMouse(bar, wxEVT_LEFT_DOWN, 8, height - 1);
        SendMouse(bar, wxEVT_LEFT_UP, 8, height - 1);
        bar->ScrollToBottom();
        EXPECT_EQ(bar->GetThumbPos(), top);
        EXPECT_EQ(bar->GetPos(), 500);
        // A release may be reported or not, but it has to carry the unchanged position.
        for (const auto& e : bench.Events()) {
            EXPECT_EQ(e.first, 'R');
            EXPECT_EQ(e.second, 500);
        }
        // The list belongs to the bench, not to the bar, so it is emptied before the next height.
        bench.events.clear();
        bar->Destroy();
    }
}

TEST(ScrollBar, ArrowsStepAndRepeatAfterADelay) {
    Bench bench;
    ScrollBar* bar = bench.Make(true, 100, 200, 20);
    SendMouse(bar, wxEVT_LEFT_DOWN, 5, 95);
    EXPECT_EQ(bar->GetStateDown(), ScrollBar::StateDown);
    // One step moves the thumb by 10 pixels, from 12 to 22.
    EXPECT_EQ(bar->GetThumbPos(), 22);
    EXPECT_TRUE(bar->IsRepeating());
    // The palette bar's parent has its events at once.
    EXPECT_EQ(bench.events, (Events{{'T', 10 * 180 / 63}}));
    // The test calls the ticks itself, so it need not wait for real time. Five ticks pass without
    // a move, and the sixth starts the repeat with a smaller step of 5 pixels.
    for (int tick = 0; tick < 5; ++tick) {
        bar->RepeatTick();
    }
    EXPECT_EQ(bar->GetThumbPos(), 22);
    bar->RepeatTick();
    EXPECT_EQ(bar->GetThumbPos(), 27);
    // The limit keeps the test from running forever if the repeat does not stop by itself. At 5
    // pixels a tick, the 48 left from 27 to 75 need ten ticks.
    for (int tick = 0; tick < 20 && bar->IsRepeating(); ++tick) {
        bar->RepeatTick();
    }
    EXPECT_FALSE(bar->IsRepeating());
    EXPECT_EQ(bar->GetThumbPos(), 75);
    EXPECT_EQ(bar->GetPos(), 180);
    SendMouse(bar, wxEVT_LEFT_UP, 5, 95);
    EXPECT_EQ(bar->GetStateDown(), ScrollBar::StateHover);

    // At its end an arrow moves nothing and starts no repeat, but looks pressed.
    bench.events.clear();
    SendMouse(bar, wxEVT_LEFT_DOWN, 5, 95);
    EXPECT_EQ(bar->GetStateDown(), ScrollBar::StateDown);
    EXPECT_FALSE(bar->IsRepeating());
    SendMouse(bar, wxEVT_LEFT_UP, 5, 95);
    // Letting go of an arrow sends no release event, unlike letting go of the thumb.
    EXPECT_TRUE(bench.events.empty());

    // Up: a step of 10, then a lost capture ends the repeat without an event.
    SendMouse(bar, wxEVT_LEFT_DOWN, 5, 3);
    EXPECT_EQ(bar->GetThumbPos(), 65);
    EXPECT_TRUE(bar->IsRepeating());
    wxMouseCaptureLostEvent lost(bar->GetId());
    bar->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(bar->IsRepeating());
    // The pointer is still over the arrow, but after a lost capture the state is the normal one,
    // not hover.
    EXPECT_EQ(bar->GetStateUp(), ScrollBar::StateStd);
    // The single event comes from the first step of the press.
    EXPECT_EQ(bench.events.size(), 1u);
    // The event above was made by the test, so the window may still really hold the mouse. It is
    // released here so that the capture does not last beyond the bar.
    if (bar->HasCapture()) {
        bar->ReleaseMouse();
    }
}

TEST(ScrollBar, ScrollToEndsAndHover) {
    Bench bench;
    ScrollBar* bar = bench.Make(false, 100);
    // The thumb is already at the top, and a jump that changes nothing sends no event.
    bar->ScrollToTop();
    EXPECT_TRUE(bench.Events().empty());
    bar->ScrollToBottom();
    EXPECT_EQ(bench.Events(), (Events{{'T', 90}}));
    EXPECT_EQ(bar->GetThumbPos(), 75);
    bar->ScrollToTop();
    // The list was not emptied in between, so it still begins with the jump to the bottom. Neither
    // jump adds a release event.
    EXPECT_EQ(bench.Events(), (Events{{'T', 90}, {'T', 0}}));

    SendMouse(bar, wxEVT_MOTION, 8, 10);
    EXPECT_EQ(bar->GetStateThumb(), ScrollBar::StateHover);
    SendMouse(bar, wxEVT_MOTION, 8, 60);
    EXPECT_EQ(bar->GetStateThumb(), ScrollBar::StateStd);
    SendMouse(bar, wxEVT_MOTION, 8, 10);
    // The event's point is still on the thumb, so the hover has to end because of the leaving
    // itself and not because of where the pointer is.
    SendMouse(bar, wxEVT_LEAVE_WINDOW, 8, 10);
    EXPECT_EQ(bar->GetStateThumb(), ScrollBar::StateStd);
}

TEST(ScrollBar, DarkBarPaintsTroughAndThumb) {
    Bench bench;
    ScrollBar* bar = bench.Make(false, 100, 50, 10);
    // Thumb 51 long at 4: cap 4-9, stretch 10-24, grip 25-32, stretch 33-48, cap 49-54.
    wxBitmap bitmap = RenderToBitmap(18, 100, [&](wxDC& dc) { bar->Render(dc); });
    // One grey value for each column of the bar, read at row 70, below the end of the thumb at row
    // 54.
    const int trough[18] = {26, 43, 22, 26, 31, 36, 40, 41, 41, 41, 41, 41, 41, 41, 41, 40, 70, 26};
    for (int x = 0; x < 18; ++x) {
        EXPECT_EQ(PixelAt(bitmap, x, 70), wxColour(trough[x], trough[x], trough[x])) << x;
    }
    const int thumb[12] = {148, 148, 148, 148, 143, 135, 127, 118, 111, 106, 106, 106};
    // One row from each stretch, above and below the grip, so both must show the same shading
    // across the thumb's twelve columns.
    for (int y : {12, 40}) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(PixelAt(bitmap, 3 + x, y), wxColour(thumb[x], thumb[x], thumb[x]))
                << x << "," << y;
        }
    }
    // Column 2 is just left of the thumb and shows the trough's own value for that column even
    // beside it.
    EXPECT_EQ(PixelAt(bitmap, 2, 40), wxColour(22, 22, 22));

    // A bar too short for its thumb keeps the thumb inside the track.
    ScrollBar* tiny = bench.Make(false, 20, 100, 10);
    wxBitmap small = RenderToBitmap(18, 20, [&](wxDC& dc) { tiny->Render(dc); });
    EXPECT_EQ(PixelAt(small, 7, 12), wxColour(180, 180, 180));
    EXPECT_EQ(PixelAt(small, 7, 15), wxColour(41, 41, 41));
}

TEST(ScrollBar, PaletteBarPaintsArrowsAndThumbStates) {
    Bench bench;
    ScrollBar* bar = bench.Make(true, 100, 60, 20);
    // Thumb 36 long at 22.
    wxBitmap std = RenderToBitmap(14, 100, [&](wxDC& dc) { bar->Render(dc); });
    EXPECT_EQ(PixelAt(std, 0, 5), wxColour(190, 190, 189));
    EXPECT_EQ(PixelAt(std, 5, 1), wxColour(237, 237, 235));
    // Row 98 mirrors row 1 in a bar of 100 rows, so both arrows must have the same shade there.
    EXPECT_EQ(PixelAt(std, 5, 98), wxColour(237, 237, 235));
    EXPECT_EQ(PixelAt(std, 13, 70), wxColour(229, 229, 226));
    EXPECT_EQ(PixelAt(std, 5, 24), wxColour(246, 246, 246));
    EXPECT_EQ(PixelAt(std, 2, 24), wxColour(190, 190, 189));
    // Sets the states from a point directly, without a mouse event: first on the thumb, later on
    // the lower arrow.
    bar->UpdateVisualStates(wxPoint(5, 30));
    wxBitmap hover = RenderToBitmap(14, 100, [&](wxDC& dc) { bar->Render(dc); });
    EXPECT_EQ(PixelAt(hover, 5, 24), wxColour(255, 255, 255));
    bar->UpdateVisualStates(wxPoint(5, 95));
    EXPECT_EQ(bar->GetStateDown(), ScrollBar::StateHover);
    wxBitmap arrow = RenderToBitmap(14, 100, [&](wxDC& dc) { bar->Render(dc); });
    EXPECT_EQ(PixelAt(arrow, 5, 98), wxColour(254, 254, 254));
    // Only the part under the pointer is highlighted, so the thumb must have dropped its hover
    // colour when the arrow took it.
    EXPECT_EQ(PixelAt(arrow, 5, 24), wxColour(246, 246, 246));
}

}  // namespace scroll_bar_test
