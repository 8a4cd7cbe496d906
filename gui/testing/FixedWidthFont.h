/*
 * Text is measured by arithmetic on the character count alone, so a layout test can work out
 * expected positions by hand. The measuring methods keep no state and agree with one another: box
 * width, advance and last character position are the same number. Both drawing overloads append to
 * one list in call order.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/utf.h"
#include "gui/Font.h"

namespace lumo::gui::testing {

// A font for layout tests: every character 10 wide, ascent 8, descent 2, leading 2 (lines 12
// apart). It draws nothing but remembers what it was asked to draw.
class FixedWidthFont : public Font {
public:
    struct Drawn {
        Rect rect;
        std::string text;
        int32_t flags;
    };

    double ascent() const override { return 8; }
    double descent() const override { return 2; }
    double leading() const override { return 2; }
    Rect boundingBox(const Utf32& t) const override {
        return Rect(Point(0, -8), Point(10.0 * t.length(), 2));
    }
    Point textAdvance(const Utf32& t) const override { return Point(10.0 * t.length(), 0); }
    void characterPositions(const Utf32& t, std::vector<Point>& p) const override {
        p.clear();
        // The loop runs one past the last character, so three characters give 0, 10, 20 and 30,
        // the last being the end of the text.
        for (size_t i = 0; i <= t.length(); ++i) {
            p.emplace_back(10.0 * i, 0);
        }
    }
    // The quotient is cut to whole characters and capped at the text length: for five characters,
    // width 35 gives 3 and width 80 gives 5. Negative widths are caught first because a quotient
    // of -1 or less has no defined conversion to size_t.
    size_t charactersFitting(const Utf32& t, bool, double w) const override {
        return std::min<size_t>(t.length(), size_t(w < 0 ? 0 : w / 10));
    }
    void drawText(Canvas&, const Rect& rect, const Utf32& t, const Color&, int32_t flags) override {
        drawn.push_back(Drawn{rect, text::ucs4_to_utf8(t).c_str(), flags});
    }
    void drawText(Canvas&, const Point& origin, const Utf32& t, const Color&,
                  int32_t flags) override {
        drawn.push_back(Drawn{Rect(origin, origin), text::ucs4_to_utf8(t).c_str(), flags});
    }

    std::vector<Drawn> drawn;
};

}  // namespace lumo::gui::testing
