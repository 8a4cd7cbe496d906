#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/TextLayout.h"
#include "gui/testing/FixedWidthFont.h"

namespace text_layout_test {

using lumo::gui::Font;
using lumo::gui::TextLine;
using lumo::gui::TextStyle;
using Rect = lumo::math::GenRect<double>;
using Point = Font::Point;
using Utf8 = lumo::text::FastString<char>;

using MonoFont = lumo::gui::testing::FixedWidthFont;

// The rectangle starts at (100, 50) rather than at the origin, so a layout that forgot to add the
// offset would show in the position checks. The default flags 5 mean left and top.
std::vector<std::string> layout(const std::string& text, double w, double h, int mode,
                                int flags = 5, std::vector<TextLine>* out = nullptr) {
    TextStyle style;
    style.font = Font::Ref(new MonoFont());
    style.flags = flags;
    std::vector<TextLine> lines;
    lumo::gui::layoutText(Rect(Point(100, 50), Point(100 + w, 50 + h)),
                          Utf8(text.c_str(), lumo::text::MrmCopy), style, mode, lines);
    std::vector<std::string> texts;
    for (const TextLine& l : lines) {
        texts.emplace_back(l.text.c_str());
    }
    // The records are copied out for tests that look at rectangles; a null pointer means that the
    // texts are enough.
    if (out) {
        *out = lines;
    }
    return texts;
}

using Texts = std::vector<std::string>;

TEST(TextLayoutTest, WrapModesBreakAndElideLinesThatAreTooWide) {
    using namespace lumo::gui;
    // At 10 a character, a width of 60 holds six, and the ellipsis takes three of them:
    // \"abcdefghij\" becomes \"abc...\" or \"...hij\". In the centre mode the remaining 30 are
    // split into 15 a side, room for one character each, hence \"a...j\". The path mode drops
    // leading parts: \".../share\" is 90 wide and fits into 100, whereas a last part that cannot
    // fit leaves the path as it was.
    const struct {
        const char* name;
        std::string text;
        double width;
        int mode;
        Texts lines;
    } cases[] = {
        {"empty text", "", 50, WrapNone, {""}},
        {"line feeds only", "a\nb\n", 5, WrapNone, {"a", "b", ""}},
        {"unknown mode", "abcdefgh", 20, 42, {"abcdefgh"}},
        {"words", "aaa bbb", 50, WrapWord, {"aaa", "bbb"}},
        {"long word", "abcdefghij", 40, WrapWord, {"abcd", "efgh", "ij"}},
        {"nothing fits a word", "abc", 5, WrapWord, {"abc"}},
        {"nothing fits a character", "abc", 5, WrapChar, {"a", "b", "c"}},
        {"characters", "abcdefg", 30, WrapChar, {"abc", "def", "g"}},
        {"back", "abcdefghij", 60, WrapBackEllipsis, {"abc..."}},
        {"back fits", "abcdef", 60, WrapBackEllipsis, {"abcdef"}},
        {"front", "abcdefghij", 60, WrapFrontEllipsis, {"...hij"}},
        {"centre", "abcdefghij", 60, WrapCenterEllipsis, {"a...j"}},
        {"path", "/usr/local/share", 100, WrapPathEllipsis, {".../share"}},
        {"path whose last part is too long",
         "/a/verylongname",
         80,
         WrapPathEllipsis,
         {"/a/verylongname"}},
        {"each line alone", "abcdefghij\nab", 60, WrapBackEllipsis, {"abc...", "ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout(c.text, c.width, 100, c.mode), c.lines);
    }
}

TEST(TextLayoutTest, RectanglesNarrowerThanTheEllipsisKeepOnlyTheEllipsis) {
    using namespace lumo::gui;
    // The ellipsis needs 30 and the width is 20. The text has two lines, yet a single ellipsis is
    // expected for the whole of it.
    for (int mode : {WrapFrontEllipsis, WrapBackEllipsis, WrapCenterEllipsis, WrapPathEllipsis}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(layout("abcdef\n/x/y/zzz", 20, 100, mode), Texts{"..."});
    }
    // Nothing too wide: nothing elided, except by the path mode, which checks first.
    EXPECT_EQ(layout("ab", 20, 100, WrapBackEllipsis), Texts{"ab"});
    EXPECT_EQ(layout("ab", 20, 100, WrapPathEllipsis), Texts{"..."});
}

TEST(TextLayoutTest, WordEllipsisDropsLinesBelowTheHeightAndMarksTheLastOne) {
    using namespace lumo::gui;
    // At width 50 the three words take a line each. Height 22 is exactly 2 * 12 - 2, so two lines
    // fit; 21 leaves room for one, and 5 is less than a single line, so nothing is returned.
    const struct {
        double height;
        Texts lines;
    } cases[] = {
        {34, {"aaa", "bbb", "ccc"}},  // three lines exactly
        {22, {"aaa", "bb..."}},       // two line heights minus leading
        {21, {"aa..."}},
        {5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(layout("aaa bbb ccc", 50, c.height, WrapWordEllipsis), c.lines);
    }
    // Elided even where the shortened line would have fitted.
    EXPECT_EQ(layout("a b c", 50, 22, WrapWordEllipsis), (Texts{"a b c"}));
    // Six characters fit a line. The third line, \"cc\", is lost to the height, so the second
    // gives up three characters to show that text is missing.
    EXPECT_EQ(layout("aaaaaa bbbbbb cc", 60, 22, WrapWordEllipsis), (Texts{"aaaaaa", "bbb..."}));
}

TEST(TextLayoutTest, LinesArePlacedByTheAlignmentFlags) {
    // Bits 1 and 2 choose left and right, 4 and 8 top and bottom. No horizontal bit centres, no
    // vertical bit means top, and 12, both vertical bits, centres. The two lines are 22 high,
    // leaving 38 of the 60 free: bottom starts at 50 + 38 = 88, the middle at 50 + 19 = 69.
    const struct {
        int flags;
        double firstX;
        double firstY;
    } cases[] = {
        {5, 100, 50},                         // left, top
        {0, 100 + (100 - 20) / 2.0, 50},      // centred, top
        {2 | 8, 200 - 20, 50 + 60 - 24 + 2},  // right, bottom
        {12 | 1, 100, 50 + (60 - 24 + 2) / 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        std::vector<TextLine> lines;
        layout("ab\ncdef", 100, 60, lumo::gui::WrapNone, c.flags, &lines);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[0].rect.mins.x, c.firstX);
        EXPECT_DOUBLE_EQ(lines[0].rect.mins.y, c.firstY);
        EXPECT_DOUBLE_EQ(lines[0].rect.width(), 20);
        EXPECT_DOUBLE_EQ(lines[0].rect.height(), 10);
        EXPECT_DOUBLE_EQ(lines[1].rect.mins.y, c.firstY + 12);
    }
}

TEST(TextLayoutTest, InvalidUtf8AndAStyleWithoutFontDoNotCrash) {
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one
    // of them.
    EXPECT_EQ(layout("a\xff\xfe"
                     "b",
                     100, 100, lumo::gui::WrapChar)
                  .size(),
              1u);
    // These three bytes encode a surrogate, which UTF-8 does not allow.
    EXPECT_EQ(layout("\xed\xa0\x80", 100, 100, lumo::gui::WrapNone).size(), 1u);
    std::vector<TextLine> lines;
    lumo::gui::layoutText(Rect(Point(0, 0), Point(10, 10)), Utf8("x", lumo::text::MrmStatic),
                          TextStyle(), lumo::gui::WrapNone, lines);
    EXPECT_TRUE(lines.empty());
}

}  // namespace text_layout_test
