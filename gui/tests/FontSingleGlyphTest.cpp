/*
 * Checks text layout and glyph storage of fonts that draw one glyph at a time. A test font
 * supplies fixed metrics and counts how often it is asked to measure or render, so the expected
 * positions can be worked out by hand and repeated work shows up. The layout tests cover advances,
 * positions, fitting, boxes and alignment. The others cover which glyph records are shared, when
 * an image is kept, and what is left when glyphs cannot be made.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/FontSingleGlyph.h"

namespace font_single_glyph_test {

using lumo::gui::FontDescriptor;
using lumo::gui::FontSingleGlyph;
using lumo::gui::GlyphInfo;
using Point = lumo::gui::Font::Point;
using Utf32 = lumo::gui::Font::Utf32;

Utf32 u32(std::vector<unsigned int> cps) {
    return Utf32(cps.data(), cps.size(), lumo::text::MrmCopy);
}

// Glyphs 10 wide with an image 6 x 8 (or `imageWidth` wide); the space 5 wide; "AV" kerned by
// -2; U+F600 has no glyph, U+1F600 has one 12 wide.
class TestFont : public FontSingleGlyph {
public:
    TestFont(lumo::gui::FontManagerSingleGlyph* manager, int size, int steps = 8)
        : FontSingleGlyph(manager, steps) {
        // The expected values below rest on these numbers: a box reaches 8 above the baseline and
        // 2.5 below it, and the three heights 8 + 2.5 + 1.5 add up to 12.
        _size = size;
        _ascent = 8;
        _descent = 2.5;
        _leading = 1.5;
        _capHeight = 6;
    }
    void setLetterSpacing(float s) { _letterSpacing = s; }

    bool hasKerning() const override { return true; }
    int roundedKerning(unsigned int a, unsigned int b) const override {
        return a == 'A' && b == 'V' ? -2 : 0;
    }
    bool measureCodePoint(unsigned int c, GlyphInfo& out, double offset) override {
        ++measures;
        // Measuring goes through renderCodePoint(), so a measurement also adds to renders and
        // offsets. Tests that count renders have to subtract it.
        return renderCodePoint(c, out, offset);
    }
    bool renderCodePoint(unsigned int c, GlyphInfo& out, double offset) override {
        ++renders[c];
        offsets.push_back(offset);
        if (c == 0xF600) {
            // The failure is reported before anything is written to the record, which therefore
            // keeps its initial values.
            return false;
        }
        out.width = imageWidth;
        out.height = 8;
        out.bearingX = c == 'j' ? -2 : 1;
        out.bearingY = 7;
        out.advance = Point(c == ' ' ? 5 : (c == 0x1F600 ? 12 : 10), 0);
        out.imageData = lumo::imaging::ImageData<uint8_t, 4>::create(imageWidth, 8);
        return true;
    }

    int imageWidth = 6;
    int measures = 0;
    std::map<unsigned int, int> renders;
    std::vector<double> offsets;
};

class Manager : public lumo::gui::FontManagerSingleGlyph {
public:
    lumo::gui::Font::Ref createFont(const FontDescriptor& d) override {
        return lumo::gui::Font::Ref(new TestFont(this, d.size));
    }
};

class FontSingleGlyphTest : public ::testing::Test {
protected:
    Manager manager;
    // Declared after the manager because it takes its address; it is also destroyed first.
    TestFont font{&manager, 12};
};

// At size 12 a letter spacing of 0.25 adds 3 to each letter, so "ab" is 2 x 13 = 26 wide. A line
// feed sets x back to 0 and moves down by 12, so what remains in x is the 10 of the last line. A
// combining mark adds no width.
TEST_F(FontSingleGlyphTest, TheGlyphWalkKernsSpacesTabsAndBreaksLines) {
    const struct {
        const char* name;
        Utf32 text;
        float spacing;
        Point advance;
    } cases[] = {
        {"empty", u32({}), 0, Point(0, 0)},
        {"two letters", u32({'a', 'b'}), 0, Point(20, 0)},
        {"kerned pair", u32({'A', 'V'}), 0, Point(18, 0)},
        {"letter spacing", u32({'a', 'b'}), 0.25f, Point(26, 0)},
        {"tab", u32({'a', 9}), 0, Point(26, 0)},
        {"tab with spacing", u32({9}), 0.5f, Point(22, 0)},
        {"line feed", u32({'a', 'b', 10, 'c'}), 0, Point(10, 12)},
        {"combining mark", u32({'a', 0x301, 'b'}), 0, Point(20, 0)},
        {"beyond the basic plane", u32({0x1F600, 'a'}), 0, Point(22, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, as the font is shared. It also shows that spacing is added during the
        // walk and not stored with the glyph, since "a" and "b" were already used without it.
        font.setLetterSpacing(c.spacing);
        EXPECT_EQ(font.textAdvance(c.text), c.advance);
    }
    // Truncated toward zero.
    font.setLetterSpacing(0.06f);
    // 0.06 x 12 = 0.72 per letter, so the sum is 21.44 and becomes 21. Cutting each letter by
    // itself would give 20.
    EXPECT_EQ(font.textAdvance(u32({'a', 'b'})), Point(21, 0));
}

TEST_F(FontSingleGlyphTest, PositionsFittingAndBoxesFollowTheWalk) {
    std::vector<Point> positions;
    font.characterPositions(u32({'a', 0x301, 'b'}), positions);
    // There is one position per code point and one more for the end. The mark shares the position
    // of the letter it belongs to.
    EXPECT_EQ(positions,
              (std::vector<Point>{Point(0, 0), Point(0, 0), Point(10, 0), Point(20, 0)}));
    font.characterPositions(u32({'a', 10, 'b'}), positions);
    // The vector is replaced and not appended to. The line feed is listed at the start of the
    // letter before it, not at x = 10.
    EXPECT_EQ(positions,
              (std::vector<Point>{Point(0, 0), Point(0, 0), Point(0, 12), Point(10, 12)}));

    const Utf32 abc = u32({'a', 'b', 'c'});
    const struct {
        bool roundHalf;
        double width;
        size_t fitting;
    } fits[] = {{false, 20, 2}, {false, 29.9, 2}, {true, 25, 3}, {true, 24.9, 2}, {false, 0, 0}};
    for (const auto& f : fits) {
        EXPECT_EQ(font.charactersFitting(abc, f.roundHalf, f.width), f.fitting) << f.width;
    }
    // A fitting cluster counts only its first code point.
    EXPECT_EQ(font.charactersFitting(u32({'a', 0x301}), false, 100), 1u);

    using Rect = lumo::gui::Font::Rect;
    EXPECT_EQ(font.boundingBox(u32({})), Rect(Point(0, 0), Point(0, 0)));
    // The box is widened to whole pixels: the descent of 2.5 becomes 3.
    EXPECT_EQ(font.boundingBox(abc), Rect(Point(0, -8), Point(30, 3)));
    EXPECT_EQ(font.boundingBox(u32({'j'})), Rect(Point(-2, -8), Point(10, 3)));
    // The second line puts the bottom at 12 + 2.5 = 14.5, which becomes 15.
    EXPECT_EQ(font.boundingBox(u32({'a', 10, 'b'})), Rect(Point(0, -8), Point(10, 15)));
}

TEST_F(FontSingleGlyphTest, TextOriginsPlaceTheBoxByTheAlignment) {
    using Rect = lumo::gui::Font::Rect;
    const Rect r(Point(100, 50), Point(200, 90));
    const Utf32 ab = u32({'a', 'b'});
    // Without flags the text is centred in both directions: x is 150 - 20 / 2 = 140, and y is the
    // middle 70 plus 3, half the cap height.
    EXPECT_EQ(font.textOrigin(r, ab, 0), Point(140, 73));
    // 1 and 4 align left and top, with the baseline at 50 + 8. 2 and 8 below align right and
    // bottom: 200 - 20 = 180 and 90 - 2.5 = 87.5.
    EXPECT_EQ(font.textOrigin(r, ab, 1 | 4), Point(100, 58));
    EXPECT_EQ(font.textOrigin(r, ab, 2 | 8), Point(180, 87.5));
    // A box reaching left of the origin moves one pixel further.
    EXPECT_EQ(font.textOrigin(r, u32({'j'}), 1 | 4), Point(101, 58));
}

TEST_F(FontSingleGlyphTest, GlyphsAreMeasuredOnceAndKeptPerSubPixelPosition) {
    const auto a0 = font.glyphFor(u32({'a'}), 0.0);
    EXPECT_EQ(font.glyphFor(u32({'a'}), 0.1).get(), a0.get()) << "0.1 x 8 is position 0";
    const auto a3 = font.glyphFor(u32({'a'}), 0.4);
    EXPECT_NE(a3.get(), a0.get());
    EXPECT_EQ(font.measures, 2);
    // The font is given the start of the step, 3 / 8, and not the 0.4 that was asked for, so the
    // glyph is valid for the whole step.
    EXPECT_DOUBLE_EQ(font.offsets.back(), 3.0 / 8);
    // The whole code point is the key: U+F600 and U+1F600 are different glyphs.
    LogCapture log;
    const auto emoji = font.glyphFor(u32({0x1F600}), 0.0);
    const auto other = font.glyphFor(u32({0xF600}), 0.0);
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->info().advance.x, 12);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->info().advance.x, 0) << "a record that measured nothing";
    EXPECT_FALSE(other->image());
    EXPECT_TRUE(log.contains("glyph.imageData"));
}

TEST_F(FontSingleGlyphTest, SmallFontsKeepTheirGlyphImagesInTheAtlas) {
    const struct {
        int size;
        int imageWidth;
        bool cached;
    } cases[] = {{50, 6, true}, {51, 6, false}, {50, 512, true}, {50, 513, false}};
    for (const auto& c : cases) {
        // Packs both numbers into the trace: 50513 is size 50 with an image 513 wide.
        SCOPED_TRACE(c.size * 1000 + c.imageWidth);
        TestFont sized(&manager, c.size);
        // Must be set before the glyph is made, because measuring already records the width.
        sized.imageWidth = c.imageWidth;
        const auto glyph = sized.glyphFor(u32({'q'}), 0.0);
        ASSERT_TRUE(glyph);
        const int afterMeasure = sized.renders['q'];
        ASSERT_TRUE(glyph->image());
        ASSERT_TRUE(glyph->image());
        EXPECT_EQ(glyph->hasCachedImage(), c.cached);
        // Two image requests cost one render when the image is kept and two when it is not. This
        // has to come before the next image() call, which would render again for an uncached
        // glyph.
        EXPECT_EQ(sized.renders['q'] - afterMeasure, c.cached ? 1 : 2);
        EXPECT_EQ(glyph->image()->size(), lumo::math::Vec2i(c.imageWidth, 8));
    }
}

TEST_F(FontSingleGlyphTest, MissingSpaceGivesNoTabAndBadStepsAreReported) {
    LogCapture log;
    TestFont broken(&manager, 12, 0);
    EXPECT_TRUE(log.contains("_dispSteps >= 1"));
    // With 0 steps there is no sub-pixel position to file a glyph under, so glyphs come back empty
    // and both the letter and the tab add nothing.
    EXPECT_FALSE(broken.glyphFor(u32({'a'}), 0.0));
    EXPECT_EQ(broken.textAdvance(u32({'a', 9})), Point(0, 0));
}

}  // namespace font_single_glyph_test
