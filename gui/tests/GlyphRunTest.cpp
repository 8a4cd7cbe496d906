/*
 * Checks how FontSingleGlyph turns text into glyph runs and draws them, with a fake shaper in
 * place of a real font. RunFont gives every character fixed metrics, `layout` collects the runs
 * that layoutGlyphRuns hands to its callback, and ImageCanvas keeps the drawn images so that their
 * pixels can be read afterwards. The expected numbers follow from RunFont's advance of 10, its
 * metrics and its id-based coverage.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/FontSingleGlyph.h"
#include "gui/testing/RecordingCanvas.h"

namespace glyph_run_test {

using lumo::gui::FontSingleGlyph;
using lumo::gui::GlyphInfo;
using lumo::gui::GlyphRun;
using Point = lumo::gui::Font::Point;
using Utf32 = lumo::gui::Font::Utf32;

Utf32 u32(std::vector<unsigned int> cps) {
    return Utf32(cps.data(), cps.size(), lumo::text::MrmCopy);
}

// Shapes every character into the glyph of the same id, 10 wide; glyph images are `width`
// wide, start at the pen and hold the coverage 100 + id in every channel. With `shapes` false
// the base (no shaper) answers.
class RunFont : public FontSingleGlyph {
public:
    // Ascent, descent and leading add up to 12, the y that the layout test expects for its second
    // line.
    explicit RunFont(lumo::gui::FontManagerSingleGlyph* m) : FontSingleGlyph(m, 1) {
        _size = 10;
        _ascent = 8;
        _descent = 2;
        _leading = 2;
    }
    void setLetterSpacing(float s) { _letterSpacing = s; }
    bool hasKerning() const override { return false; }
    int roundedKerning(unsigned int, unsigned int) const override { return 0; }
    bool renderCodePoint(unsigned int, GlyphInfo&, double) override { return false; }
    bool glyphIdForCodePoint(unsigned int c, int32_t& id) const override {
        id = int32_t(c);
        return true;
    }
    bool renderGlyphId(int32_t id, GlyphInfo& out, double) override {
        out.width = width;
        out.height = 4;
        out.bearingY = 4;
        out.advance = Point(10, 0);
        out.imageData = lumo::imaging::ImageData<uint8_t, 4>::create(width, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    // The sum has to fit a byte, so ids up to 155 stay distinguishable: id 100
                    // gives 200 and id 20 gives 120.
                    out.imageData->pixel(x, y)[c] = uint8_t(100 + id);
                }
            }
        }
        return true;
    }
    bool shapeLine(const Utf32& line, std::vector<int32_t>& ids, std::vector<Point>& advances,
                   std::vector<Point>& positions, std::vector<int32_t>& indices) override {
        if (!shapes) {
            return FontSingleGlyph::shapeLine(line, ids, advances, positions, indices);
        }
        // Clearing first keeps the four vectors parallel, with one entry per character, whatever
        // they held before.
        ids.clear();
        advances.clear();
        positions.clear();
        indices.clear();
        for (size_t i = 0; i < line.length(); ++i) {
            ids.push_back(int32_t(line[i]));
            advances.emplace_back(10, 0);
            positions.emplace_back(0, 0);
            indices.push_back(int32_t(i));
        }
        return true;
    }
    // Changes only the drawn image; the advance stays 10, so a width above 10 makes neighbouring
    // glyphs overlap.
    int width = 10;
    bool shapes = true;
};

class Manager : public lumo::gui::FontManagerSingleGlyph {
public:
    lumo::gui::Font::Ref createFont(const lumo::gui::FontDescriptor&) override {
        return lumo::gui::Font::Ref();
    }
};

// Keeps the images that the runs draw.
class ImageCanvas : public lumo::gui::testing::RecordingCanvas {
public:
    void drawImageTiles(const ImagePtr& image, const Rect& rect, bool,
                        const lumo::gui::CornerColors&, int) override {
        images.push_back(image);
        rects.push_back(rect);
    }
    std::vector<ImagePtr> images;
    std::vector<Rect> rects;
};

// The callback writes to a local by reference, so the result relies on it being called before
// layoutGlyphRuns returns. Without a call the vector stays empty, which is what the case without a
// shaper expects.
std::vector<GlyphRun> layout(RunFont& font, const Utf32& text) {
    std::vector<GlyphRun> runs;
    font.layoutGlyphRuns(text,
                         lumo::util::Function1<void, std::vector<GlyphRun>>(
                             [&](const std::vector<GlyphRun>& r) { runs = r; }),
                         nullptr);
    return runs;
}

// Ranges are half-open: an end of 20 and a start of 20 only touch, while an end of 21 overlaps by
// one. Groups hold input indices ordered by start, so the range at 10 (index 1) comes before the
// one at 20 (index 0).
TEST(GlyphRunTest, OverlappingRangesFormGroupsTouchingOnesDoNot) {
    const struct {
        std::vector<int> starts, ends;
        std::vector<std::vector<size_t>> groups;
    } cases[] = {
        {{10, 20}, {20, 30}, {{0}, {1}}},
        {{10, 20}, {21, 30}, {{0, 1}}},
        {{20, 10, 40}, {30, 25, 45}, {{1, 0}, {2}}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FontSingleGlyph::groupOverlapping(c.starts, c.ends), c.groups);
    }
}

TEST(GlyphRunTest, LinesAreShapedIntoRunsWithTabsAndLetterSpacing) {
    Manager manager;
    RunFont font(&manager);
    font.setLetterSpacing(0.1f);
    const auto runs = layout(font, u32({'a', 9, 'b', 10, 'c'}));
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0][1].glyphId, ' ') << "a TAB is drawn with the space";
    // The advance of 10 plus a letter spacing of 0.1 times the size 10 gives 11.
    EXPECT_EQ(runs[0][1].position, Point(11, 0));
    EXPECT_EQ(runs[0][2].position, Point(11 + 16 + 1, 0));
    // The index counts through the whole text, TAB and newline included, and does not restart on
    // each line.
    EXPECT_EQ(runs[1][0].charIndex, 4);
    EXPECT_EQ(runs[1][0].position, Point(0, 12));

    size_t walked = 0;
    font.forEachRunGlyph(
        [&](size_t, const Utf32& id, const Point&, lumo::gui::Glyph&) { walked += id.length(); },
        runs);
    // Three glyphs on the first line and one on the second; the newline yields none.
    EXPECT_EQ(walked, 4u);

    font.shapes = false;
    LogCapture log;
    EXPECT_TRUE(layout(font, u32({'a', 10, 'b'})).empty());
    EXPECT_TRUE(log.contains("shapeLine"));
}

TEST(GlyphRunTest, OverlappingGlyphsAreComposedKeepingTheLargerCoverage) {
    Manager manager;
    RunFont font(&manager);
    ImageCanvas canvas;
    font.width = 10;
    // The ids 1 and 2 stay clear of 9 and 10, which layout treats as TAB and newline.
    font.drawGlyphRuns(layout(font, u32({1, 2})), canvas, lumo::gui::CanvasColor(1, 1, 1, 1), 4);
    EXPECT_EQ(canvas.images.size(), 2u) << "[0, 10) and [10, 20) only touch";

    RunFont wide(&manager);
    wide.width = 14;
    ImageCanvas composed;
    // The glyphs cover [0, 14) and [10, 24), so one image 24 wide replaces both. The stronger
    // glyph comes first: if the later one simply overwrote it, pixel 12 would read 120.
    wide.drawGlyphRuns(layout(wide, u32({100, 20})), composed, lumo::gui::CanvasColor(1, 1, 1, 1),
                       4);
    ASSERT_EQ(composed.images.size(), 1u);
    EXPECT_EQ(composed.images[0]->size(), lumo::math::Vec2i(24, 4));
    const auto pixels = composed.images[0]->getTile(0, 0, false)->getDataRGBA8();
    EXPECT_EQ(pixels->pixel(12, 1)[0], 200) << "200 over 120";
    EXPECT_EQ(pixels->pixel(2, 1)[1], 200);
    EXPECT_EQ(pixels->pixel(20, 1)[2], 120);
}

}  // namespace glyph_run_test
