/*
 * Checks fonts that keep a base font and make further variants of it at other sizes for other
 * canvas scales. An inner manager records the requests that reach it and can refuse chosen sizes,
 * which shows when a variant is made, reused or missing. Drawing is checked by the positions that
 * arrive at the base font or the variant. The last test covers the manager that wraps an inner
 * one, and what its fonts do once it is gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/FontMultiRes.h"
#include "gui/testing/FixedWidthFont.h"
#include "gui/testing/RecordingCanvas.h"

namespace font_multi_res_test {

using lumo::gui::Font;
using lumo::gui::FontDescriptor;
using lumo::gui::FontMultiRes;
using Point = Font::Point;
using Utf8 = lumo::text::FastString<char>;

class SizedFont : public lumo::gui::testing::FixedWidthFont {
public:
    explicit SizedFont(const FontDescriptor& d) : descriptor(d) {}
    FontDescriptor descriptor;
};

// Makes fonts of every size but those in `refused`, counting its attempts.
class Inner : public lumo::gui::FontManager {
public:
    // Refused requests are recorded as well, so attempts counts what was asked for and not what
    // was made.
    Font::Ref createFont(const FontDescriptor& d) override {
        ++attempts;
        made.push_back(d);
        return refused.count(d.size) ? Font::Ref() : Font::Ref(new SizedFont(d));
    }
    std::set<int> refused;
    int attempts = 0;
    std::vector<FontDescriptor> made;
};

FontDescriptor request(int size, int leading) {
    FontDescriptor d;
    d.family = Utf8("Sans", lumo::text::MrmStatic);
    d.size = size;
    d.leadingOffset = leading;
    d.letterSpacing = 0.5f;
    d.flags = 4;
    return d;
}

TEST(FontMultiResTest, VariantsAreMadeOncePerScaleWithTruncatedSizes) {
    Inner inner;
    FontMultiRes font(&inner, request(11, 3));
    EXPECT_EQ(font.onScaleChanged(1.0).get(), font.onScaleChanged(1.0).get());
    // Two requests at scale 1 cost one font in total, so no separate variant is made for it.
    EXPECT_EQ(inner.attempts, 1) << "scale 1 is the base font";
    const struct {
        int size;
        int leading;
        double scale;
        int variantSize;
        int variantLeading;
    } cases[] = {{11, 3, 1.5, 16, 4}, {11, -3, 1.5, 16, -4}, {12, 0, 2, 24, 0}, {10, 1, 0.5, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Inner fresh;
        FontMultiRes f(&fresh, request(c.size, c.leading));
        const Font::Ref v = f.onScaleChanged(c.scale);
        ASSERT_TRUE(v);
        EXPECT_EQ(f.onScaleChanged(c.scale).get(), v.get());
        const FontDescriptor& d = static_cast<SizedFont&>(*v).descriptor;
        EXPECT_EQ(d.size, c.variantSize);
        EXPECT_EQ(d.leadingOffset, c.variantLeading);
        EXPECT_EQ(d.flags, 4u);
        // Letter spacing is passed on unscaled, unlike the size and the leading.
        EXPECT_EQ(d.letterSpacing, 0.5f);
        // The base font and one variant: the repeated request for the same scale made nothing new.
        EXPECT_EQ(fresh.attempts, 2);
    }
    LogCapture log;
    // A scale of 0 is refused with an empty font and a logged condition.
    EXPECT_FALSE(font.onScaleChanged(0));
    EXPECT_TRUE(log.contains("scale != 0"));
}

TEST(FontMultiResTest, DrawingCancelsTheCanvasScaleAndFallsBackToTheBaseFont) {
    Inner inner;
    // 36 is 18 x 2, so the size 18 font has no variant at scale 2, while the size 12 font gets its
    // 24.
    inner.refused = {36};
    FontMultiRes twelve(&inner, request(12, 0));
    FontMultiRes eighteen(&inner, request(18, 0));
    lumo::gui::testing::RecordingCanvas canvas;
    canvas.setPixelScale(2);
    lumo::gui::GuiTransform zoom;
    zoom.postScale(2);
    canvas.pushTransform(zoom);
    const Utf8 text("ab", lumo::text::MrmStatic);
    twelve.drawText(canvas, Point(5, 7), text, Font::Color(0, 0, 0, 1), 0);
    // Asking again returns the variant that was drawn with. The reference outlives the temporary
    // pointer because the multi-resolution font keeps the variant.
    const auto& variant = static_cast<SizedFont&>(*twelve.onScaleChanged(2));
    ASSERT_EQ(variant.drawn.size(), 1u);
    // The variant is twice as large, so the canvas scale is undone and the position is doubled
    // instead: (5, 7) becomes (10, 14).
    EXPECT_EQ(variant.drawn[0].rect.mins, Point(10, 14)) << "device pixels";
    EXPECT_TRUE(canvas.transform().scale() == Point(2, 2)) << "the cancelling step is popped";

    LogCapture log;
    eighteen.drawText(canvas, Point(5, 7), text, Font::Color(0, 0, 0, 1), 0);
    eighteen.drawText(canvas, Point(5, 7), text, Font::Color(0, 0, 0, 1), 0);
    // Two draws give two messages, so the failure is not remembered and the variant is tried again
    // at the next draw.
    EXPECT_EQ(log.count("Could not create Higer/Lower resolution font with size 18 Scale 2"), 2);
    EXPECT_EQ(log.count("Reverting back to normal font"), 2);
    EXPECT_EQ(log.count("f != Font::Ref()"), 2);
    const auto& base = static_cast<SizedFont&>(*eighteen.onScaleChanged(1));
    ASSERT_EQ(base.drawn.size(), 2u);
    EXPECT_EQ(base.drawn[0].rect.mins, Point(5, 7)) << "in the canvas's own units";
}

TEST(FontMultiResTest, TheManagerForwardsAndItsReleaseEmptiesFontsStillHeld) {
    auto* inner = new Inner();
    // Refusing size 0 makes the base font itself fail, which getFont() has to answer with an empty
    // pointer.
    inner->refused = {0};
    Font::Ref held;
    {
        lumo::gui::FontManagerMultiRes manager(inner);
        EXPECT_FALSE(manager.includeFontFile(Utf8("x.ttf", lumo::text::MrmStatic)));
        LogCapture log;
        EXPECT_FALSE(manager.getFont(Utf8("Sans", lumo::text::MrmStatic), 0));
        EXPECT_TRUE(log.contains("failed with 'Could not load base font in FontMultiRes'",
                                 lumo::debug::TRACE));
        held = manager.getFont(Utf8("Sans", lumo::text::MrmStatic), 12);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->ascent(), 8);
        // A font made directly and dropped before the release is not reached by it.
        manager.createFont(request(13, 0));
    }
    // The manager is destroyed here while the test still holds the font. The font must answer with
    // zeros instead of reaching for the inner font.
    EXPECT_EQ(held->ascent(), 0);
    EXPECT_EQ(held->textAdvance(Utf8("ab", lumo::text::MrmStatic)), Point(0, 0));
    lumo::gui::testing::RecordingCanvas canvas;
    // Nothing is checked afterwards: the call just has to return.
    held->drawText(canvas, Point(0, 0), Utf8("ab", lumo::text::MrmStatic), Font::Color(), 0);
}

}  // namespace font_multi_res_test
