/*
 * Checks how labels and icons measure, resize and paint themselves against a recording style and
 * viewport instead of a real screen. Expected sizes follow from the test font, in which each
 * character is 10 wide and a line is 10 high, so "four" measures 40 x 10. A widget gets its font,
 * named colour and icon size from the style once it is under `root`, so most tests attach first
 * and measure afterwards. `style->drawn` keeps growing within a test, so its expected sizes are
 * running totals.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/Icon.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace label_test {

using lumo::gui::Icon;
using lumo::gui::Label;
using namespace widgets_testing;

using LabelTest = WidgetsTest;

TEST_F(LabelTest, CaptionChangesResizeRepaintAndAnnounceOnce) {
    Label label;
    root->addChild(&label);
    std::vector<Vec> seen;
    label.OnCaptionChanged.connect([&] { seen.push_back(label.size()); });
    label.setCaption(str("four"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Vec(40, 10));  // the slot sees the new size
    // Emptied here so that the check below sees only repaints caused by setting the same caption
    // again.
    viewport.redrawRects.clear();
    label.setCaption(str("four"));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(viewport.redrawRects.empty());

    // Without auto-resize the size stays, but the label is repainted.
    label.setAutoResize(false);
    // Eighteen characters would need a width of 180, so an unchanged 40 shows that the caption no
    // longer drives the size.
    label.setCaption(str("a much longer text"));
    EXPECT_EQ(label.size(), Vec(40, 10));
    EXPECT_FALSE(viewport.redrawRects.empty());
}

// `bounds` is the space offered to `preferredSizeFor`, and `size` is the answer expected for it.
struct MeasureCase {
    int wrapMode;
    const char* caption;
    Vec bounds;
    Vec size;
};

// Only the ellipsis and word modes respect the offered width: six characters stay 60 wide in 20
// under `WrapChar` and `WrapNone`, but are cut to 20 under `WrapBackEllipsis`. The bounds are a
// limit and not a size to fill, so "ab" stays 20 wide in 200. "aaa bbb" needs 70, so in 40 it
// breaks into two lines of 30, with a height of 12 + 10 = 22.
TEST_F(LabelTest, MeasuresByWrapMode) {
    const MeasureCase cases[] = {
        {lumo::gui::WrapChar, "abcdef", {20, 10}, {60, 10}},
        {lumo::gui::WrapNone, "abcdef", {20, 10}, {60, 10}},
        {lumo::gui::WrapBackEllipsis, "abcdef", {20, 10}, {20, 10}},
        {lumo::gui::WrapCenterEllipsis, "ab", {200, 10}, {20, 10}},
        {lumo::gui::WrapWord, "", {100, 100}, {0, 10}},         // one empty line
        {lumo::gui::WrapWord, "aaa bbb", {40, 100}, {30, 22}},  // lines 12 apart
    };
    for (const MeasureCase& c : cases) {
        // A new label for each case, so no wrap mode or cached measurement carries over.
        Label label;
        root->addChild(&label);
        label.setWrapMode(c.wrapMode);
        label.setCaption(str(c.caption));
        EXPECT_EQ(label.preferredSizeFor(c.bounds), c.size) << c.wrapMode << " " << c.caption;
        root->removeChild(&label);
    }
}

TEST_F(LabelTest, WordWrappingLabelGrowsInHeightNotWidth) {
    Label label;
    label.setWrapMode(lumo::gui::WrapWord);
    root->addChild(&label);
    label.resize(100, 10);
    // On one line these 33 characters would be 330 wide; the label's current width of 100 is what
    // they wrap to.
    label.setCaption(str("one two three four five six seven"));
    EXPECT_LE(label.width(), 100);
    EXPECT_GT(label.height(), 10);
}

TEST_F(LabelTest, MeasurementsAreCachedByWhatTheyDependOn) {
    Label label;
    root->addChild(&label);
    label.setCaption(str("abc"));
    // Taken as a baseline because attaching and setting the caption may measure too; only the
    // differences from it matter.
    const int after = label.measurements();
    label.preferredSizeFor(Vec(5, 5));
    label.preferredSizeFor(Vec(5, 5));
    EXPECT_EQ(label.measurements(), after + 1);
    // Flags and colour do not affect the size, so the result for the same bounds is reused, while
    // a new wrap mode forces one more measurement.
    label.setTextFlags(3);
    label.setColor({1, 0, 0, 1});
    label.preferredSizeFor(Vec(5, 5));
    EXPECT_EQ(label.measurements(), after + 1);
    label.setWrapMode(lumo::gui::WrapWord);
    label.preferredSizeFor(Vec(5, 5));
    EXPECT_EQ(label.measurements(), after + 2);
}

TEST_F(LabelTest, FontsAndColoursByNameWaitForTheStyle) {
    style->colors["Accent"] = {0.1f, 0.2f, 0.3f, 1};
    Label label(str("Default"), {0, 0, 0, 1}, 0, false, false);
    label.setColorName(str("Accent"));
    label.setCaption(str("ab"));
    EXPECT_FALSE(static_cast<bool>(label.font()));
    root->addChild(&label);
    // Attaching resolves the font and "Accent", which replaces the black given to the constructor,
    // and sizes the label to its two characters.
    ASSERT_TRUE(static_cast<bool>(label.font()));
    EXPECT_EQ(label.color(), lumo::gui::Label::TextColor(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(label.size(), Vec(20, 10));

    // An unknown font leaves the label without one: it measures through its part, or as 0 x 0.
    label.setFontName(str("Unknown"));
    EXPECT_FALSE(static_cast<bool>(label.font()));
    EXPECT_EQ(label.preferredSize(), Vec(0, 0));
    label.setStylePart(str("LabelPart"));
    style->partSizeAnswer = Vec(7, 8);
    // The part's answer is returned as it is, even though it exceeds the 1 x 1 bounds.
    EXPECT_EQ(label.preferredSizeFor(Vec(1, 1)), Vec(7, 8));
}

TEST_F(LabelTest, PaintsThroughTheStylePartOrItsOwnFont) {
    Label label;
    root->addChild(&label);
    label.setCaption(str("hi"));
    lumo::gui::testing::RecordingCanvas canvas;
    label.paint(canvas);  // own font: drawn by the font, not the style
    EXPECT_TRUE(style->drawn.empty());
    // The label still has its font here, so this shows that a style part takes precedence over it.
    label.setStylePart(str("Title"));
    label.paint(canvas);
    ASSERT_EQ(style->drawn.size(), 1u);
    EXPECT_EQ(style->drawn[0].part, "Title");
    EXPECT_EQ(style->drawn[0].text, "hi");

    // Neither a part nor a font: nothing is drawn and nothing fails.
    Label bare(str("Missing"), {0, 0, 0, 1}, 0, false, false);
    root->addChild(&bare);
    bare.setCaption(str("x"));
    bare.paint(canvas);
    EXPECT_EQ(style->drawn.size(), 1u);
}

TEST_F(LabelTest, LongAndBrokenCaptionsAreElidedToTheBounds) {
    Label label;
    root->addChild(&label);
    label.setWrapMode(lumo::gui::WrapBackEllipsis);
    // The last two bytes begin a three-byte UTF-8 sequence that never ends, so measuring and
    // painting both have to cope with a broken tail.
    label.setCaption(String(std::string(10000, 'w') + "\xe2\x82"));
    EXPECT_EQ(label.preferredSizeFor(Vec(120, 20)).x, 120);
    label.setAutoResize(false);
    label.resize(120, 20);
    lumo::gui::testing::RecordingCanvas canvas;
    // Nothing is expected of the drawing itself; the test passes here if painting returns.
    label.paint(canvas);
}

TEST_F(LabelTest, IconsTakeTheStyleSizeAndPaintByNameOrImage) {
    style->icons["gear"] = {16, 12};
    Icon icon(str("gear"));
    // Before it is attached the icon has no style to ask for a size, so it reports 0 x 0.
    EXPECT_EQ(icon.preferredSize(), Vec(0, 0));
    root->addChild(&icon);
    EXPECT_EQ(icon.preferredSize(), Vec(16, 12));
    icon.resize(16, 12);
    lumo::gui::testing::RecordingCanvas canvas;
    icon.paint(canvas);
    ASSERT_EQ(style->drawn.size(), 1u);
    EXPECT_EQ(style->drawn[0].part, "icon:gear");
    icon.setIconName(str("unknown"));
    EXPECT_EQ(icon.preferredSize(), Vec(0, 0));

    LogCapture log;
    // A null image is reported in the log exactly once.
    icon.setIconImage(lumo::util::SharedPtr<lumo::gui::LogicalImage>());
    EXPECT_EQ(log.count("iconImage"), 1);
}

}  // namespace label_test
