/*
 * Checks how a preview mode divides a pane between two image areas and how its split line maps to
 * a coordinate and back. Modes are made from a kind code or a category together with an earlier
 * mode, which hands on its orientations and, for the same kind, its split. Most tests build such a
 * mode, feed it rectangles and compare the results with tables. Kinds 1 and 2 divide one picture,
 * 3 and 4 put two side by side, and 0 shows a single one.
 */
#include "plugin/common/gui/PreviewMode.h"

#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/util/Exception.h"

namespace {

namespace pc = lumo::plugin_common;
using Mode = pc::PreviewMode;
using Rect = Mode::Rect;
using Vec = Mode::Vec;

// The casts cut fractions off, so the layout test compares the whole part of each edge.
std::string text(const Rect& r) {
    return "(" + std::to_string(int(r.mins.x)) + ", " + std::to_string(int(r.mins.y)) + ", " +
           std::to_string(int(r.maxs.x)) + ", " + std::to_string(int(r.maxs.y)) + ")";
}

// A mode of `kind` with its split taken from a line at `split` of a 100-pixel picture.
Mode::Ptr modeWithSplit(int kind, double split) {
    // The picture spans 0 to 100 on both axes, so one coordinate serves horizontal and vertical
    // divides: 0.25 becomes 25 and is read back as 0.25.
    Mode::Ptr mode = Mode::fromKindCode(*Mode::defaultPreviewMode(), kind);
    mode->takeSplitFromCoordinate(Rect(0, 0, 100, 100), split * 100);
    return mode;
}

// The picture is centred in the pane and cut to it: in 1001 x 601 the centre is (500, 300), so 400
// x 300 covers (300, 150, 700, 450). Side by side, each half has its own centre, 250 and 750, and
// a gap of 20 stays free between them: a width of 600 would reach from -50 to 550 and is cut to 0
// to 490.
TEST(PreviewModeTest, LayoutPlacesBothAreasForEveryMode) {
    struct Case {
        const char* name;
        int kind;
        double split;
        Vec pane, content;
        const char* first;
        const char* second;
        Vec secondOffset;
    };
    // A single picture uses the second area and leaves the first empty. In a divide, the second
    // offset is minus the extent of the first area, so the picture runs on across the line: 150
    // rows above it give -150. At split 0 the first area still keeps one row.
    const Case cases[] = {
        {"single", 0, 0.5, {1001, 601}, {400, 300}, "(0, 0, 0, 0)", "(300, 150, 700, 450)", {0, 0}},
        {"single, larger than the pane",
         0,
         0.5,
         {1001, 601},
         {2000, 1000},
         "(0, 0, 0, 0)",
         "(0, 0, 1001, 601)",
         {0, 0}},
        {"single in an empty pane",
         0,
         0.5,
         {0, 0},
         {400, 300},
         "(0, 0, 0, 0)",
         "(0, 0, 0, 0)",
         {0, 0}},
        {"horizontal divide",
         1,
         0.5,
         {1001, 601},
         {400, 300},
         "(300, 150, 700, 300)",
         "(300, 300, 700, 450)",
         {0, -150}},
        {"horizontal divide at the top",
         1,
         0.0,
         {1001, 601},
         {400, 300},
         "(300, 150, 700, 151)",
         "(300, 151, 700, 450)",
         {0, -1}},
        {"horizontal divide at the bottom",
         1,
         1.0,
         {1001, 601},
         {400, 300},
         "(300, 150, 700, 450)",
         "(300, 450, 700, 450)",
         {0, -300}},
        {"vertical divide",
         2,
         0.5,
         {1001, 601},
         {400, 300},
         "(300, 150, 500, 450)",
         "(500, 150, 700, 450)",
         {-200, 0}},
        {"vertical divide, cut by the pane",
         2,
         0.25,
         {400, 300},
         {1000, 1000},
         "(0, 0, 100, 300)",
         "(100, 0, 400, 300)",
         {-100, 0}},
        {"horizontal side by side",
         3,
         0.5,
         {1001, 601},
         {400, 300},
         "(50, 150, 450, 450)",
         "(550, 150, 950, 450)",
         {0, 0}},
        {"horizontal side by side, odd centre",
         3,
         0.5,
         {1003, 601},
         {400, 300},
         "(50, 150, 450, 450)",
         "(551, 150, 951, 450)",
         {0, 0}},
        {"horizontal side by side, wider than half",
         3,
         0.5,
         {1001, 601},
         {600, 300},
         "(0, 150, 490, 450)",
         "(510, 150, 1000, 450)",
         {0, 0}},
        {"vertical side by side",
         4,
         0.5,
         {1001, 601},
         {400, 300},
         "(300, 0, 700, 290)",
         "(300, 310, 700, 600)",
         {0, 0}},
    };
    for (const Case& c : cases) {
        const Mode::Ptr mode = modeWithSplit(c.kind, c.split);
        pc::PreviewLayout layout;
        // The content rectangle is centred on the origin; placing it in the pane is the mode's
        // task.
        layout.content =
            Rect(Vec(-c.content.x / 2, -c.content.y / 2), Vec(c.content.x / 2, c.content.y / 2));
        layout.areas[1].offset = Vec(7, 7);  // whatever an earlier layout left
        mode->layout(layout, c.pane.x, c.pane.y);
        EXPECT_EQ(c.first, text(layout.areas[0].rect)) << c.name;
        EXPECT_EQ(c.second, text(layout.areas[1].rect)) << c.name;
        // Modes that need no shift must write zero here, or the 7 set above would remain.
        EXPECT_EQ(c.secondOffset, layout.areas[1].offset) << c.name;
    }
}

// The line lies on the last row or column of the first part, so a split of 0.5 over 150 to 450
// gives 299. The upper limit is 449, one less than the picture's end. Modes without a line report
// 0 and return a coordinate unclamped.
TEST(PreviewModeTest, SplitCoordinateAndItsClampFollowTheSplitAxis) {
    const Rect picture(Vec(300, 150), Vec(700, 450));
    struct Case {
        int kind;
        double split;
        double coordinate;
        double below, above;  // clamps of a coordinate far before and far after the picture
    };
    const Case cases[] = {
        {1, 0.0, 150, 150, 449}, {1, 0.5, 299, 150, 449}, {1, 1.0, 449, 150, 449},
        {2, 0.0, 300, 300, 699}, {2, 0.5, 499, 300, 699}, {2, 1.0, 699, 300, 699},
        {0, 0.5, 0, -1e9, 1e9},  {3, 0.5, 0, -1e9, 1e9},  {4, 0.5, 0, -1e9, 1e9},
    };
    for (const Case& c : cases) {
        const Mode::Ptr mode = modeWithSplit(c.kind, c.split);
        EXPECT_EQ(c.coordinate, mode->splitCoordinate(picture)) << c.kind << " at " << c.split;
        EXPECT_EQ(c.below, mode->clampSplitCoordinate(picture, -1e9)) << c.kind;
        EXPECT_EQ(c.above, mode->clampSplitCoordinate(picture, 1e9)) << c.kind;
    }
}

// The split is the distance from the picture's top divided by its height: (150 - 100) / 200 =
// 0.25. Centres above or below the picture end at 0 or 1.
TEST(PreviewModeTest, SplitTakenFromTheLineStaysWithinThePicture) {
    const Rect picture(Vec(0, 100), Vec(400, 300));
    struct Case {
        double centre;
        double split;
    };
    const Case cases[] = {{150, 0.25}, {-1000, 0.0}, {5000, 1.0}, {100, 0.0}, {300, 1.0}};
    for (const Case& c : cases) {
        const Mode::Ptr mode = Mode::fromKindCode(*Mode::defaultPreviewMode(), 1);
        mode->takeSplitFromCoordinate(picture, c.centre);
        EXPECT_EQ(c.split, mode->split()) << c.centre;
    }
    // A picture without height gives no split outside 0 to 1.
    const Mode::Ptr mode = Mode::fromKindCode(*Mode::defaultPreviewMode(), 1);
    // Dividing by the height would be a division by zero here; the expected result is a plain 0.
    mode->takeSplitFromCoordinate(Rect(Vec(0, 100), Vec(400, 100)), 100);
    EXPECT_EQ(0.0, mode->split());
}

TEST(PreviewModeTest, NewModesKeepTheOrientationsAndTheSplitOfTheirKind) {
    // A split other than 0.5 makes it visible whether a new mode kept it or started from the
    // middle.
    const Mode::Ptr divided = modeWithSplit(1, 0.3);
    ASSERT_EQ(0.3, divided->split());

    // Divide, side by side and back: the line is in the middle, still horizontal.
    const Mode::Ptr back = Mode::fromCategory(*Mode::fromCategory(*divided, 2), 1);
    EXPECT_EQ(Mode::HorizontalDivide, back->kind());
    EXPECT_EQ(0.5, back->split());
    // The same kind keeps its split.
    EXPECT_EQ(0.3, Mode::fromCategory(*divided, 1)->split());
    // Turning the horizontal divide gives the vertical one with the line in the middle.
    const Mode::Ptr turned = divided->rotated();
    EXPECT_EQ(Mode::VerticalDivide, turned->kind());
    EXPECT_EQ(0.5, turned->split());
    EXPECT_FALSE(turned->divideHorizontal());
    // Turning twice leads back to the first orientation.
    EXPECT_EQ(Mode::HorizontalDivide, turned->rotated()->kind());

    // After the vertical side by side, the next side-by-side choice is vertical again.
    const Mode::Ptr vertical = Mode::fromKindCode(*Mode::defaultPreviewMode(), 4);
    EXPECT_FALSE(vertical->sideBySideHorizontal());
    const Mode::Ptr single = Mode::fromCategory(*vertical, 0);
    // The single mode has no orientation of its own to show, yet it carries the vertical choice on
    // to the next mode.
    EXPECT_EQ(Mode::VerticalSideBySide, Mode::fromCategory(*single, 2)->kind());
    EXPECT_EQ(Mode::HorizontalSideBySide, vertical->rotated()->kind());

    // The single mode turns into a copy of itself.
    const Mode::Ptr singleTurned = single->rotated();
    EXPECT_NE(single.get(), singleTurned.get());
    EXPECT_EQ(Mode::Single, singleTurned->kind());
    EXPECT_FALSE(singleTurned->sideBySideHorizontal());
    EXPECT_EQ(single->split(), singleTurned->split());
}

// Side-by-side modes give an image half the pane, in width for kind 3 and in height for kind 4,
// without taking off the gap used by the layout. A divide keeps the full pane because both parts
// belong to one picture.
TEST(PreviewModeTest, KindsCategoriesAndWhatEachShows) {
    struct Case {
        int kind, category;
        bool twoImages;
        const char* knob;
        Vec area;  // image area of a 1000 x 600 pane
    };
    const Case cases[] = {
        {0, 0, false, "HistorySliderKnobSingle", {1000, 600}},
        {1, 1, true, "HistorySliderKnobSplit", {1000, 600}},
        {2, 1, true, "HistorySliderKnobSplit", {1000, 600}},
        {3, 2, true, "HistorySliderKnobSideBySide", {500, 600}},
        {4, 2, true, "HistorySliderKnobSideBySide", {1000, 300}},
    };
    for (const Case& c : cases) {
        const Mode::Ptr mode = Mode::fromKindCode(*Mode::defaultPreviewMode(), c.kind);
        EXPECT_EQ(c.kind, mode->kind());
        EXPECT_EQ(c.category, mode->category()) << c.kind;
        EXPECT_EQ(c.twoImages, mode->showsTwoImages()) << c.kind;
        EXPECT_EQ(c.twoImages, mode->showsRotateButton()) << c.kind;
        EXPECT_STREQ(c.knob, mode->historyKnobPart()) << c.kind;
        EXPECT_EQ(c.area, mode->imageAreaSize(1000, 600)) << c.kind;
    }
    // The two factories treat a bad number differently: an unknown kind throws, while an unknown
    // category falls back to the single mode.
    for (int bad : {-1, 5, 7}) {
        EXPECT_THROW(Mode::fromKindCode(*Mode::defaultPreviewMode(), bad), lumo::Exception);
        EXPECT_EQ(Mode::Single, Mode::fromCategory(*Mode::defaultPreviewMode(), bad)->kind());
    }
    const Mode::Ptr initial = Mode::defaultPreviewMode();
    EXPECT_EQ(Mode::Single, initial->kind());
    // The two orientations are stored separately and start out different: a divide begins
    // vertical, side by side begins horizontal.
    EXPECT_FALSE(initial->divideHorizontal());
    EXPECT_TRUE(initial->sideBySideHorizontal());
    EXPECT_EQ(0.5, initial->split());
}

}  // namespace
