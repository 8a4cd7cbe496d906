/*
 * Checks a line that divides a preview into a filtered and an original part: which display edges
 * it crosses, which pixels each side gets, and how pressing and dragging move or turn it. The line
 * has a direction from P1 to P2, and that direction decides which side is filtered, so swapping
 * the points swaps the sides. Line points, mouse points, the button rectangle and the clipping
 * regions are relative to the display's corner, whereas GetBtnPoint and GetLinePoints answer in
 * window coordinates. Tests of gestures call the mouse handlers in the order press, drag, release,
 * since a release can still correct the line.
 */
#include "classic/preview/PreviewSeparator.h"

#include <gtest/gtest.h>

#include "classic/preview/PreviewChildObjectList.h"

namespace preview_separator_test {

constexpr int kW = 100;
constexpr int kH = 60;
// The display is inset by 10 pixels at the left and right of the window and by 5 at the top and
// bottom. The unequal offsets and sides make a mix-up of axes or coordinate systems show in the
// results.
const wxRect kDisplay(10, 5, kW, kH);
const wxSize kWindow(kW + 20, kH + 10);
const wxSize kButton(17, 20);

struct Split {
    PreviewChildObjectList list{0, wxEmptyString};
    PreviewSeparator* line;
    // The list is declared before the line, so it already exists when the line's constructor takes
    // its address.
    Split(wxPoint p1, wxPoint p2, bool freeAngle = false, wxSize button = kButton,
          wxRect display = kDisplay, wxSize window = kWindow)
        : line(new PreviewSeparator(&list, wxRect(), wxFont(), display, window, p1, p2, freeAngle,
                                    button)) {}
    ~Split() { list.Clear(); }
};

// Twice the signed area of (p1, p2, q) with y growing downward: negative on
// the side the preview fills with the filtered image.
long Cross(wxPoint p1, wxPoint p2, wxPoint q) {
    // For a downward line from (50, 0) to (50, 60) and the point (60, 30) this gives 0 * 30 - 60 *
    // 10 = -600, so the filtered side is on the right of the screen.
    return long(p2.x - p1.x) * (q.y - p1.y) - long(p2.y - p1.y) * (q.x - p1.x);
}

TEST(PreviewSeparatorTest, CrossingsWithTheDisplayEdges) {
    // Edges are numbered 0 top, 1 right, 2 bottom, 3 left, and -1 means no crossing. The line
    // counts as endless: from (110, -10) to (90, 10) it passes the corner (100, 0) and goes on to
    // leave through the bottom at (40, 60), though P2 lies inside the display.
    struct Case {
        const char* what;
        wxPoint p1, p2;
        int entry, exit;
    } cases[] = {
        {"vertical, downward", {kW / 2, 0}, {kW / 2, kH}, 0, 2},
        {"vertical, upward", {kW / 2, kH}, {kW / 2, 0}, 2, 0},
        {"horizontal, leftward", {kW, kH / 2}, {0, kH / 2}, 1, 3},
        {"through the top-right corner: only the right edge there",
         {kW + 10, -10},
         {kW - 10, 10},
         1,
         2},
        {"through the top-left corner: top and left edge, left counts", {-10, -10}, {10, 10}, 3, 2},
        {"through the bottom-right corner: no crossing there",
         {kW - 10, kH - 10},
         {kW + 10, kH + 10},
         0,
         -1},
    };
    for (const Case& c : cases) {
        // Declared before the line, so that the line, which holds on to the list's address, is
        // destroyed first.
        PreviewChildObjectList list(0, wxEmptyString);
        // A display at the window's origin, so that no base point moves.
        PreviewSeparator line(&list, wxRect(), wxFont(), wxRect(0, 0, kW, kH), wxSize(kW, kH), c.p1,
                              c.p2, false, wxSize(-1, -1));
        EXPECT_EQ(line.GetEntryEdge(), c.entry) << c.what;
        EXPECT_EQ(line.GetExitEdge(), c.exit) << c.what;
        EXPECT_EQ(line.IsValid(), c.entry >= 0 && c.exit >= 0) << c.what;
    }
}

TEST(PreviewSeparatorTest, EqualPointsBecomeALineOnePixelDownward) {
    Split split({30, 20}, {30, 20});
    // Two equal points would give no direction, and with it no sides: Cross would be 0 for every
    // pixel.
    EXPECT_EQ(split.line->GetP2() - split.line->GetP1(), wxPoint(0, 1));
    EXPECT_TRUE(split.line->IsValid());
}

// Which display pixels show the filtered image (left side) and which the
// original, for straight lines, oblique ones and a line the rotate button
// turned.
TEST(PreviewSeparatorTest, EveryPixelShowsTheImageOfItsSide) {
    struct Case {
        const char* what;
        wxPoint p1, p2;
        bool rotate;
    } cases[] = {
        {"vertical, downward", {kW / 2, 0}, {kW / 2, kH}, false},
        {"horizontal, leftward", {kW, kH / 2}, {0, kH / 2}, false},
        {"vertical turned by the button", {kW / 2, 0}, {kW / 2, kH}, true},
        {"oblique, top to bottom", {20, 0}, {80, kH}, false},
        {"oblique, bottom to top", {80, kH}, {20, 0}, false},
        {"oblique, shallow, cutting a corner", {kW, 10}, {40, 0}, false},
        {"oblique, steep, leftward", {90, 0}, {10, kH}, false},
    };
    for (const Case& c : cases) {
        Split split(c.p1, c.p2, true);
        if (c.rotate) {
            // The button rectangle is relative to the display, as the mouse handlers expect, so a
            // point 2 pixels inside it can be passed on unchanged. The press alone turns the line.
            const wxPoint button = split.line->GetButtonRect().GetTopLeft() + wxPoint(2, 2);
            split.line->HandleMouseDown(button, nullptr, nullptr, true);
            ASSERT_EQ(split.line->GetP1().y, split.line->GetP2().y) << c.what << ": now horizontal";
        }
        // The points are read back instead of taken from the case, as the turn has changed them
        // and the line may have moved its base points.
        const wxPoint p1 = split.line->GetP1(), p2 = split.line->GetP2();
        const wxRegion filtered =
            split.line->GetSeparatorClippingRegion(PreviewSeparator::SideLeft);
        const wxRegion original =
            split.line->GetSeparatorClippingRegion(PreviewSeparator::SideRight);
        // Both sides of a straight line include the pixels on the line itself, so overlap is an
        // error only for an oblique one.
        const bool straight = p1.x == p2.x || p1.y == p2.y;
        // The pixels are tallied so that a bad case reports a few totals instead of up to 6000
        // separate failures.
        int wrong = 0, uncovered = 0, twice = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const bool inFiltered = filtered.Contains(x, y) == wxInRegion;
                const bool inOriginal = original.Contains(x, y) == wxInRegion;
                uncovered += !inFiltered && !inOriginal;
                twice += inFiltered && inOriginal;
                // Pixels within a pixel of the line may go either way.
                const double distance = DistancePointToLine({x, y}, p1, p2);
                if (distance > 1.5) {
                    const bool filteredSide = Cross(p1, p2, {x, y}) < 0;
                    // Away from the line a pixel must be in the region of its own side and not in
                    // the other. Close to it the side is left open, but the uncovered count above
                    // still demands that one region has it.
                    wrong += inFiltered != filteredSide || inOriginal == filteredSide;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(uncovered, 0) << c.what;
        if (!straight) {
            EXPECT_EQ(twice, 0) << c.what << ": an oblique line splits without overlap";
        }
    }
}

TEST(PreviewSeparatorTest, StraightSidesShareTheLineAndReachTheScaledCorners) {
    Split split({kW / 2, 0}, {kW / 2, kH});
    // The corners are inclusive, so column 50 belongs to both boxes, and the far corner lies at
    // (100, 60), one pixel past the display's last.
    EXPECT_EQ(split.line->GetSeparatorClippingRegion(PreviewSeparator::SideLeft).GetBox(),
              wxRect(wxPoint(kW / 2, 0), wxPoint(kW, kH)));
    EXPECT_EQ(split.line->GetSeparatorClippingRegion(PreviewSeparator::SideRight).GetBox(),
              wxRect(wxPoint(0, 0), wxPoint(kW / 2, kH)));
    // Only the far corner is divided by the factor, 100 / 0.5 = 200 and 60 / 0.5 = 120; the edge
    // along the line stays at column 50.
    split.line->SetScalingFactor(0.5);
    EXPECT_EQ(split.line->GetSeparatorClippingRegion(PreviewSeparator::SideLeft).GetBox(),
              wxRect(wxPoint(kW / 2, 0), wxPoint(2 * kW, 2 * kH)));
    // The earlier 0.5 stays in force, which is why the right edge is still expected at 200.
    split.line->SetScalingFactor(0);
    EXPECT_EQ(
        split.line->GetSeparatorClippingRegion(PreviewSeparator::SideLeft).GetBox().GetRight(),
        2 * kW)
        << "a factor of 0 is ignored";
}

TEST(PreviewSeparatorTest, ALineDraggedOutMovesThroughTheNearerCorner) {
    Split split({kW / 2, 0}, {kW / 2, kH});
    // Row 30 is below the button, which covers rows -5 to 14, so this press takes hold of the line
    // and does not turn it.
    split.line->HandleMouseDown({kW / 2, 30}, nullptr, nullptr, true);
    split.line->HandleMouseDrag({kW / 2 + 100, 30}, nullptr, nullptr);
    // During the drag the line may lie outside, here at column 150; only the release brings it
    // back.
    EXPECT_FALSE(split.line->IsValid());
    split.line->HandleMouseUp({kW / 2 + 100, 30}, nullptr, nullptr, true);
    // The last pixel inside is (99, 59). At (100, 60) the line would run along the far border.
    EXPECT_EQ(split.line->GetP1(), wxPoint(kW - 1, kH - 1));
    EXPECT_TRUE(split.line->IsValid());
    // Still crossing, so both sides keep a part of the image.
    EXPECT_FALSE(split.line->GetSeparatorClippingRegion(PreviewSeparator::SideLeft).IsEmpty());
    EXPECT_FALSE(split.line->GetSeparatorClippingRegion(PreviewSeparator::SideRight).IsEmpty());
}

TEST(PreviewSeparatorTest, ALineBesideTheImageGivesOneSideEverything) {
    PreviewChildObjectList list(0, wxEmptyString);
    // Beyond the left edge, drawn downward: everything is right of it on screen,
    // which is the filtered side of a downward line.
    PreviewSeparator line(&list, wxRect(), wxFont(), wxRect(0, 0, kW, kH), wxSize(kW, kH), {-5, 0},
                          {-5, kH}, false, wxSize(-1, -1));
    // For the pixel (0, 0) Cross gives -60 * 5 = -300, the filtered side, and every other pixel
    // lies further right still.
    EXPECT_EQ(line.GetSeparatorClippingRegion(PreviewSeparator::SideLeft).GetBox(),
              wxRect(0, 0, kW + 1, kH + 1));
    EXPECT_TRUE(line.GetSeparatorClippingRegion(PreviewSeparator::SideRight).IsEmpty());
}

TEST(PreviewSeparatorTest, RotateButtonPlacementAndTurns) {
    Split split({kW / 2, 0}, {kW / 2, kH});
    // The window's top edge lies 5 pixels above the display.
    EXPECT_EQ(split.line->GetButtonRect(), wxRect(kW / 2, -5, 17, 20));
    wxPoint at;
    split.line->GetBtnPoint(&at, 0);
    EXPECT_EQ(at, wxPoint(kDisplay.x + kW / 2, 0));
    wxPoint start, end;
    split.line->GetLinePoints(&start, &end);
    EXPECT_EQ(start, wxPoint(kDisplay.x + kW / 2, 0));
    // The line is drawn across the whole window, from row 0 to row 70, beyond the display's ends
    // at 5 and 65.
    EXPECT_EQ(end, wxPoint(kDisplay.x + kW / 2, kWindow.y));

    split.line->HandleMouseDown({kW / 2 + 3, 0}, nullptr, nullptr, true);
    // The old ends' rows 0 and 60 become the columns of the new ends, in reverse order, on the
    // middle row 30. The reversal makes the line run leftward, so that it enters by the right
    // edge.
    EXPECT_EQ(split.line->GetP1(), wxPoint(kH, kH / 2));
    EXPECT_EQ(split.line->GetP2(), wxPoint(0, kH / 2)) << "leftward, from the old ends";
    EXPECT_EQ(split.line->GetEntryEdge(), 1);
    // On the window's right edge, moved left so that it stays inside.
    EXPECT_EQ(split.line->GetButtonRect(), wxRect(kW + 10 - 17, kH / 2, 17, 20));
    split.line->HandleMouseUp({kW / 2 + 3, 0}, nullptr, nullptr, true);
    // The button has moved with the line, so the second turn needs its new position.
    split.line->HandleMouseDown(split.line->GetButtonRect().GetTopLeft(), nullptr, nullptr, true);
    EXPECT_EQ(split.line->GetP1().x, kW / 2);
    EXPECT_EQ(split.line->GetP2().x, kW / 2);
    EXPECT_LT(split.line->GetP1().y, split.line->GetP2().y) << "downward again";

    Split plain({kW / 2, 0}, {kW / 2, kH}, false, wxSize(-1, -1));
    // Without a button the same point is merely 3 pixels from the line, so the press takes hold of
    // the line.
    plain.line->HandleMouseDown({kW / 2 + 3, 0}, nullptr, nullptr, true);
    EXPECT_EQ(plain.line->GetP1().x, plain.line->GetP2().x) << "no button, no turn";
}

TEST(PreviewSeparatorTest, ALineMissingTheWindowHasNoButtonToHit) {
    Split split({kW / 2, 0}, {kW / 2, kH});
    const wxRect oldButton = split.line->GetButtonRect();
    // Zoomed in: the display reaches far beyond the window and the middle
    // line lies right of it.
    split.line->SetImageRect(wxRect(-20, -20, 4 * kW, 4 * kH), kWindow);
    wxPoint at, start;
    split.line->GetBtnPoint(&at, 0);
    split.line->GetLinePoints(&start, nullptr);
    // (-1, -1) stands for no point, so callers must test for it before drawing.
    EXPECT_EQ(at, wxPoint(-1, -1));
    EXPECT_EQ(start, wxPoint(-1, -1));
    EXPECT_TRUE(split.line->GetButtonRect().IsEmpty());
    const wxPoint p1 = split.line->GetP1();
    // The place where the button used to be must no longer react, so the button rectangle has to
    // be emptied and not just left undrawn.
    split.line->HandleMouseDown(oldButton.GetTopLeft() + wxPoint(2, 2), nullptr, nullptr, true);
    EXPECT_EQ(split.line->GetP1(), p1);
    EXPECT_NE(split.line->InternalHitTest({0, 0}), PreviewSeparator::RegionButton);
}

TEST(PreviewSeparatorTest, HitRegions) {
    // A free-angle line from (20, 0) to (80, 60): handles at both display ends.
    Split split({20, 0}, {80, kH}, true, wxSize(-1, -1));
    const PreviewSeparator& line = *split.line;
    // The line runs at 45 degrees, so a horizontal offset counts for about 0.71 of itself: (55,
    // 30) is 3.5 pixels away and hits, (56, 30) is 4.2 away and does not. (29, 8) is about 12
    // pixels from the start, too far for its handle, but lies on the line's margin.
    struct Case {
        wxPoint point;
        PreviewSeparator::Region region;
    } cases[] = {
        {{50, 30}, PreviewSeparator::RegionLine},
        {{56, 30}, PreviewSeparator::RegionNone},
        {{55, 30}, PreviewSeparator::RegionLine},
        {{22, 2}, PreviewSeparator::RegionStartHandle},
        {{78, 58}, PreviewSeparator::RegionEndHandle},
        {{29, 8}, PreviewSeparator::RegionLine},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.InternalHitTest(c.point), c.region) << c.point.x << "," << c.point.y;
    }
    // 3 pixels from a vertical line hits, 5 do not (exactly 4 is at the mercy of
    // rounding in the triangle formula).
    Split straight({50, 0}, {50, kH}, false, wxSize(-1, -1));
    EXPECT_EQ(straight.line->InternalHitTest({53, 10}), PreviewSeparator::RegionLine);
    EXPECT_EQ(straight.line->InternalHitTest({55, 10}), PreviewSeparator::RegionNone);

    // Handles only from 20 pixels between the crossings.
    PreviewChildObjectList list(0, wxEmptyString);
    PreviewSeparator shortLine(&list, wxRect(), wxFont(), wxRect(0, 0, kW, 19), wxSize(kW, 19),
                               {5, 0}, {5, 19}, true, wxSize(-1, -1));
    EXPECT_EQ(shortLine.InternalHitTest({5, 1}), PreviewSeparator::RegionLine);
    // One more row puts the crossings 20 apart, and the same point now belongs to the start
    // handle.
    shortLine.SetImageRect(wxRect(0, 0, kW, 20), wxSize(kW, 20));
    EXPECT_EQ(shortLine.InternalHitTest({5, 1}), PreviewSeparator::RegionStartHandle);
}

TEST(PreviewSeparatorTest, DraggingAHandleTurnsOnlyThatEnd) {
    Split split({kW / 2, 0}, {kW / 2, kH}, true, wxSize(-1, -1));
    // The press is 2 pixels above the end at (50, 60), within its handle. The end slides along the
    // bottom edge by the 30 columns dragged.
    split.line->HandleMouseDown({kW / 2, kH - 2}, nullptr, nullptr, true);
    split.line->HandleMouseDrag({kW / 2 + 30, kH - 2}, nullptr, nullptr);
    split.line->HandleMouseUp({kW / 2 + 30, kH - 2}, nullptr, nullptr, true);
    EXPECT_EQ(split.line->GetP1(), wxPoint(kW / 2, 0));
    EXPECT_EQ(split.line->GetP2(), wxPoint(kW / 2 + 30, kH));
}

}  // namespace preview_separator_test
