/*
 * Checks a selection rectangle laid over a 500 by 400 preview: where it appears at a scale, which
 * part of it a point hits, and how mouse input and size limits change it. Each test builds an
 * Overlay, which creates the rectangle for a list with a recording listener attached, and calls
 * the rectangle's handlers directly with a td_PreviewInfo carrying scale and modifier keys.
 * Selections are in image pixels while mouse points are in display pixels, so the two agree only
 * at 1:1. Outcomes are read back from the rectangle or from the updates the listener kept.
 */
#include "classic/preview/PreviewChildRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"

namespace preview_child_rect_test {

const wxRect kBounds(0, 0, 500, 400);

// The visible part equals the whole bounds, so only the scale changes coordinates. num over den is
// display size per image size: with 2 and 1, image column 10 starts at display column 20.
td_PreviewInfo Info(int num = 1, int den = 1, long modifiers = 0) {
    td_PreviewInfo info;
    info.filterRect = kBounds;
    info.visibleRect = kBounds;
    info.scaleNum = num;
    info.scaleDen = den;
    info.modifierKeys = modifiers;
    return info;
}

// Keeps the rectangles and flags of the updates it hears.
class Updates : public PreviewUpdateListener {
public:
    struct Heard {
        wxRect rect;
        bool parChanged;
    };
    std::vector<Heard> heard;
    void PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event, PreviewChildObject*,
                             const wxRect& rect) override {
        // The parameter has the base event type, so its class is checked before the cast; other
        // kinds of event are ignored.
        if (event->IsKindOf(wxCLASSINFO(PreviewChildEventUpdate))) {
            heard.push_back({rect, static_cast<PreviewChildEventUpdate*>(event)->ParChanged()});
        }
    }
};

struct Overlay {
    PreviewChildObjectList list{0, "rects"};
    Updates updates;
    PreviewChildRect* rect;
    explicit Overlay(wxRect selection, wxSize minSize = wxDefaultSize,
                     wxSize maxSize = wxDefaultSize) {
        list.AddListener(&updates);
        // No call here adds the rectangle to the list; it gets the list through its constructor.
        // That is why the list counts 2 after a single Duplicate in the last test.
        rect =
            new PreviewChildRect(&list, kBounds, wxFont(), selection, *wxWHITE, minSize, maxSize);
    }
    ~Overlay() {
        // The listener is declared after the list and so is destroyed before it; it has to be
        // taken off first, which also keeps it from hearing the clearing.
        list.DeleteListener(&updates);
        list.Clear();
    }
    // A press that counts as a real one (a new rectangle's first press grabs
    // its top-left corner wherever it is).
    void Press(wxPoint at, const td_PreviewInfo& info) {
        // The handlers take a pointer to a non-const info, so the caller's const one is copied.
        td_PreviewInfo copy = info;
        rect->HandleMouseMove(at, &copy, nullptr, false);
        rect->HandleMouseDown(at, &copy, nullptr, false);
    }
    // Runs a whole gesture: move, press, one drag step, release. The info comes by value because
    // the handlers need the address of a modifiable one.
    void Drag(wxPoint from, wxPoint to, td_PreviewInfo info = Info()) {
        Press(from, info);
        rect->HandleMouseDrag(to, &info, nullptr);
        rect->HandleMouseUp(to, &info, nullptr, false);
    }
};

TEST(PreviewChildRectTest, TheSelectionOnTheDisplayAtEachScale) {
    Overlay overlay(wxRect(10, 20, 30, 40));
    // Both corners given to wxRect are inclusive. The selection's last column is 10 + 30 - 1 = 39;
    // at 2:1 that image pixel fills display columns 78 and 79, so the shown rectangle ends at 79.
    struct Case {
        int num, den;
        wxRect shown;
    } cases[] = {
        {1, 1, wxRect(wxPoint(10, 20), wxPoint(39, 59))},
        {2, 1, wxRect(wxPoint(20, 40), wxPoint(79, 119))},
        {1, 2, wxRect(wxPoint(5, 10), wxPoint(19, 29))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlay.rect->DisplayRect(Info(c.num, c.den)), c.shown) << c.num << "/" << c.den;
    }
}

TEST(PreviewChildRectTest, HitRegionsOfEdgesAndCorners) {
    using R = PreviewChildRect::Region;
    // A corner square reaches 3 pixels outward and 4 inward, counting the corner pixel: for a left
    // edge at 10 that is columns 7 to 13. The sides between corners have no resize region of their
    // own and count as inside, with the same 3 pixel margin.
    struct Case {
        const char* what;
        wxRect selection;
        wxPoint point;
        long modifiers;
        R region;
    } cases[] = {
        // Display columns 10-39, rows 20-59.
        {"middle", {10, 20, 30, 40}, {25, 40}, 0, PreviewChildRect::RegionInside},
        {"top-left corner", {10, 20, 30, 40}, {10, 20}, 0, PreviewChildRect::RegionTopLeft},
        {"3 outside the top-left corner",
         {10, 20, 30, 40},
         {7, 17},
         0,
         PreviewChildRect::RegionTopLeft},
        {"4 outside the left edge", {10, 20, 30, 40}, {6, 40}, 0, PreviewChildRect::RegionNone},
        {"3 outside the left edge moves",
         {10, 20, 30, 40},
         {7, 40},
         0,
         PreviewChildRect::RegionInside},
        {"top-right corner", {10, 20, 30, 40}, {42, 23}, 0, PreviewChildRect::RegionTopRight},
        {"bottom-left corner", {10, 20, 30, 40}, {13, 56}, 0, PreviewChildRect::RegionBottomLeft},
        {"bottom-right corner", {10, 20, 30, 40}, {39, 59}, 0, PreviewChildRect::RegionBottomRight},
        {"just inside the top-left square",
         {10, 20, 30, 40},
         {13, 23},
         0,
         PreviewChildRect::RegionTopLeft},
        {"just past the top-left square",
         {10, 20, 30, 40},
         {14, 23},
         0,
         PreviewChildRect::RegionInside},
        {"a corner with Alt moves",
         {10, 20, 30, 40},
         {10, 20},
         PreviewKeyAlt,
         PreviewChildRect::RegionInside},
        // Columns and rows 10-13: the corners split at the midlines 11 and 11.
        {"4 by 4: top-left", {10, 10, 4, 4}, {11, 11}, 0, PreviewChildRect::RegionTopLeft},
        {"4 by 4: top-right", {10, 10, 4, 4}, {12, 11}, 0, PreviewChildRect::RegionTopRight},
        {"4 by 4: bottom-left", {10, 10, 4, 4}, {11, 12}, 0, PreviewChildRect::RegionBottomLeft},
        {"4 by 4: bottom-right", {10, 10, 4, 4}, {12, 12}, 0, PreviewChildRect::RegionBottomRight},
        // 8 wide (10-17): the corner squares cover every column.
        {"8 by 8: no inside", {10, 10, 8, 8}, {14, 14}, 0, PreviewChildRect::RegionBottomRight},
        {"9 by 9: a band between the corners",
         {10, 10, 9, 9},
         {14, 14},
         0,
         PreviewChildRect::RegionInside},
    };
    for (const Case& c : cases) {
        Overlay overlay(c.selection);
        EXPECT_EQ(overlay.rect->InternalHitTest(c.point, Info(1, 1, c.modifiers)), c.region)
            << c.what;
    }
    Overlay fixed(wxRect(10, 20, 30, 40));
    // With resizing off, a corner is still a hit but moves the rectangle, as with Alt.
    fixed.rect->SetMouseCanChangeSize(false);
    EXPECT_EQ(fixed.rect->InternalHitTest({10, 20}, Info()), PreviewChildRect::RegionInside)
        << "resizing forbidden";
}

TEST(PreviewChildRectTest, AFirstPressGrabsTheTopLeftCorner) {
    Overlay overlay(wxRect(100, 100, 50, 50));
    td_PreviewInfo info = Info();
    // A press in the middle of a new rectangle: the drag resizes from the top left.
    overlay.rect->HandleMouseDown({125, 125}, &info, nullptr, false);
    EXPECT_TRUE(overlay.rect->IsSelected());
    // The drag goes by (-10, 10), so the top-left corner moves from (100, 100) to (90, 110). The
    // last column and row stay at 149, which gives 60 by 40.
    overlay.rect->HandleMouseDrag({115, 135}, &info, nullptr);
    EXPECT_EQ(overlay.rect->GetSelectionRect(), wxRect(90, 110, 60, 40));
}

TEST(PreviewChildRectTest, DraggingMovesAndResizesWithinTheLimits) {
    // A resize keeps the corner opposite the dragged one in place and counts both end pixels.
    // Dragging the top-left corner to (180, 170) past (149, 149) spans columns 149 to 180, so 32,
    // and rows 149 to 170, so 22. The maximum of 120 by 100 measured back from (149, 149) starts
    // at column 30 and row 50.
    struct Case {
        const char* what;
        wxRect start;
        wxPoint from, to;
        int num, den;
        wxRect result;
        wxSize minSize = wxDefaultSize, maxSize = wxDefaultSize;
    } cases[] = {
        // clang-format off
        {"move", {100, 100, 50, 50}, {125, 125}, {135, 105}, 1, 1, {110, 80, 50, 50}},
        {"move at 2:1 is half as far", {100, 100, 50, 50}, {250, 250}, {270, 230}, 2, 1,
         {110, 90, 50, 50}},
        {"move clamped at the bounds, size kept", {100, 100, 50, 50}, {125, 125}, {-200, 900}, 1, 1,
         {0, 350, 50, 50}},
        {"bottom-right corner grows", {100, 100, 50, 50}, {149, 149}, {169, 159}, 1, 1,
         {100, 100, 70, 60}},
        {"top-left corner past the opposite corner turns over", {100, 100, 50, 50}, {100, 100},
         {180, 170}, 1, 1, {149, 149, 32, 22}},
        {"below the minimum, kept from the fixed corner", {100, 100, 50, 50}, {149, 149},
         {110, 110}, 1, 1, {100, 100, 16, 16}, {16, 16}, {256, 256}},
        {"minimum toward the moving corner", {100, 100, 50, 50}, {149, 149}, {95, 95}, 1, 1,
         {85, 85, 16, 16}, {16, 16}, {256, 256}},
        {"above the maximum keeps the fixed corner", {100, 100, 50, 50}, {100, 100},
         {-100, -100}, 1, 1, {30, 50, 120, 100}, {16, 16}, {120, 100}},
        // clang-format on
    };
    for (const Case& c : cases) {
        Overlay overlay(c.start, c.minSize, c.maxSize);
        // For the minimum, the side the pointer ends on decides the direction. Releasing at 110
        // leaves columns 100 to 110, which grow to 100 to 115; releasing at 95 leaves 95 to 100,
        // which grow to 85 to 100.
        overlay.Drag(c.from, c.to, Info(c.num, c.den));
        EXPECT_EQ(overlay.rect->GetSelectionRect(), c.result) << c.what;
    }
}

TEST(PreviewChildRectTest, ReleasingAlwaysAnnouncesTheFinalRectangle) {
    Overlay overlay(wxRect(100, 100, 50, 50));
    td_PreviewInfo info = Info();
    overlay.Press({125, 125}, info);
    // Updates from the setup and the press are dropped, so whatever is heard below comes from the
    // release alone, although the rectangle has not moved.
    overlay.updates.heard.clear();
    overlay.rect->HandleMouseUp({125, 125}, &info, nullptr, false);
    ASSERT_FALSE(overlay.updates.heard.empty());
    EXPECT_EQ(overlay.updates.heard.front().rect, wxRect(100, 100, 50, 50));
    EXPECT_TRUE(overlay.updates.heard.front().parChanged);
}

TEST(PreviewChildRectTest, SizeLimitsAndTheirDefaults) {
    // A minimum larger than the bounds becomes the bounds' size.
    Overlay huge(wxRect(0, 0, 10, 10), wxSize(900, 900), wxDefaultSize);
    huge.rect->SetSelectionRect(wxRect(0, 0, 10, 10), true);
    EXPECT_EQ(huge.rect->GetSelectionRect(), kBounds);

    // A rectangle past the bounds' right edge is clipped, then grown back to
    // the minimum against that edge.
    Overlay edge(wxRect(0, 0, 20, 20), wxSize(16, 16), wxSize(256, 256));
    // Columns 490 to 509 are cut to 490 to 499, only 10 wide; growing to 16 must then go left, to
    // 484. The height of 20 is already within the limits.
    edge.rect->SetSelectionRect(wxRect(490, 10, 20, 20), false);
    EXPECT_EQ(edge.rect->GetSelectionRect(), wxRect(484, 10, 16, 20));
    // The left edge goes from 484 to 482, but the right edge is already at the last column, 499,
    // so the width becomes 18 and not 20.
    EXPECT_EQ(edge.rect->GetRect(), wxRect(482, 8, 18, 24)) << "grown by 2, inside the bounds";

    // A copy keeps colour, limits and selection and joins the same list.
    PreviewChildObject* copy = edge.rect->Duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(edge.list.GetCount(), 2u);
    auto* copied = static_cast<PreviewChildRect*>(copy);
    EXPECT_EQ(copied->GetSelectionRect(), edge.rect->GetSelectionRect());
    // No limits are passed to the copy here, so raising 4 to 16 and cutting 400 to 256 proves that
    // it took them from its source.
    copied->SetSelectionRect(wxRect(0, 0, 4, 400), false);
    EXPECT_EQ(copied->GetSelectionRect(), wxRect(0, 0, 16, 256));
}

}  // namespace preview_child_rect_test
