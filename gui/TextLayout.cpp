/*
 * Breaks text into placed lines for a given rectangle. layout() cuts the text at line feeds, lets
 * a Layout object wrap or shorten the list in place, and only then computes positions, because
 * vertical alignment depends on the final number of lines. The Layout methods share the
 * rectangle's width and the ellipsis width, measured once at construction. The UTF-8 entry point
 * converts to code points and back, so that no cut splits a multi-byte character.
 */
#include "gui/TextLayout.h"

#include <list>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/utf.h"

namespace lumo::gui {

namespace {

using Text = text::FastString<unsigned int>;
using Lines = std::list<Text>;

Text sub(const Text& s, size_t begin, size_t end) {
    return Text(s, begin, end - begin);
}

Text cat(const Text& a, const Text& b) {
    Text out = a;
    out += b;
    return out;
}

class Layout {
public:
    Layout(const Font& font, double width) : _font(font), _width(width) {
        const unsigned int dots[] = {'.', '.', '.', 0};
        _ellipsis = Text(dots, 3, text::MrmCopy);
        _ew = _font.boundingBox(_ellipsis).width();
    }

    void wrap(Lines& lines, int mode) {
        switch (mode) {
            case WrapChar:
                breakLines(lines, false);
                break;
            case WrapWord:
                breakLines(lines, true);
                break;
            case WrapFrontEllipsis:
                elideEach(lines, [this](Text& line) { return elideFront(line); });
                break;
            case WrapBackEllipsis:
                elideEach(lines, [this](Text& line) {
                    if (_ew >= _width) {
                        return false;
                    }
                    line = cat(sub(line, 0, fitting(line, _width - _ew)), _ellipsis);
                    return true;
                });
                break;
            case WrapCenterEllipsis:
                elideEach(lines, [this](Text& line) {
                    if (_ew >= _width) {
                        return false;
                    }
                    elideCenter(line);
                    return true;
                });
                break;
            case WrapPathEllipsis:
                elidePaths(lines);
                break;
            default:
                break;
        }
    }

    // Drops the lines below the height and ends the last one kept with the ellipsis.
    void dropOverflow(Lines& lines, double height, double lineHeight, double leading) {
        // The last line needs no leading after it: with a line height of 12 that includes 2 of
        // leading, three lines take 34.
        auto overflows = [&] { return double(lines.size()) * lineHeight - leading > height; };
        if (!overflows()) {
            return;
        }
        while (!lines.empty() && overflows()) {
            lines.pop_back();
        }
        if (!lines.empty()) {
            Text& last = lines.back();
            last = cat(sub(last, 0, fitting(last, _width - _ew)), _ellipsis);
        }
    }

private:
    size_t fitting(const Text& line, double width) const {
        return _font.charactersFitting(line, false, width);
    }
    double widthOf(const Text& line) const { return _font.textAdvance(line).x; }

    // Splits each line until its remainder fits. The head goes in before the iterator, which keeps
    // pointing at the remainder; this relies on std::list, whose insertions leave iterators and
    // references such as `line` valid.
    void breakLines(Lines& lines, bool atSpaces) {
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            for (;;) {
                Text& line = *it;
                size_t k = fitting(line, _width);
                // When not one character fits, word wrapping leaves the line too wide, while
                // character wrapping takes one character per line so that each round shortens the
                // remainder.
                if (atSpaces && k == 0) {
                    break;
                }
                if (k == 0) {
                    k = 1;
                }
                if (k >= line.length()) {
                    break;
                }
                size_t cut = k;
                size_t rest = k;
                if (atSpaces) {
                    // The search runs backwards from index k, so a space right after the fitting
                    // characters counts: "hello world" with k = 5 becomes "hello" and "world", the
                    // space being dropped. Without a space the word itself is cut at k.
                    for (size_t i = std::min(k + 1, line.length()); i-- > 0;) {
                        if (line[i] == ' ') {
                            cut = i;
                            rest = i + 1;
                            break;
                        }
                    }
                }
                lines.insert(it, sub(line, 0, cut));
                line = sub(line, rest, line.length());
            }
        }
    }

    // Shortens every line wider than the rectangle; `elide` answers false when the whole list
    // is to become the ellipsis, because not even the ellipsis fits.
    template <class Elide>
    void elideEach(Lines& lines, Elide elide) {
        for (Text& line : lines) {
            if (widthOf(line) > _width && !elide(line)) {
                // assign() destroys the elements being iterated, so the loop has to end here.
                lines.assign(1, _ellipsis);
                return;
            }
        }
    }

    bool elideFront(Text& line) {
        std::vector<Font::Point> p;
        _font.characterPositions(line, p);
        // The width to remove from the front: a line of 130 in a width of 100 with an ellipsis of
        // 10 gives 40, and the text is kept from the first character that starts at 40 or later.
        const double t = widthOf(line) - (_width - _ew);
        size_t j = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i].x >= t) {
                j = i;
                break;
            }
        }
        if (j < line.length()) {
            if (_ew >= _width) {
                return false;
            }
            line = cat(_ellipsis, sub(line, j, line.length()));
        }
        return true;
    }

    void elideCenter(Text& line) {
        std::vector<Font::Point> p;
        _font.characterPositions(line, p);
        // Head and tail may each take half of the width left by the ellipsis. With a width of 100,
        // an ellipsis of 10 and a line of 200, a is 45 and b is 155.
        const double a = _width / 2 - _ew / 2;
        const double b = widthOf(line) - a;
        size_t c1 = 0;
        size_t c2 = 0;
        size_t j = 0;
        while (j < p.size() && p[j].x < a) {
            ++j;
        }
        if (j < p.size()) {
            // Character j - 1 starts before a but may reach past it, so the head ends in front of
            // it.
            c1 = j == 0 ? 0 : j - 1;
            for (size_t m = j + 1; m < p.size(); ++m) {
                if (p[m].x >= b) {
                    c2 = m;
                    break;
                }
            }
        }
        c1 = std::min(c1, line.length());
        c2 = std::min(c2, line.length());
        line = cat(cat(sub(line, 0, c1), _ellipsis), sub(line, c2, line.length()));
    }

    void elidePaths(Lines& lines) {
        if (_ew >= _width) {
            lines.assign(1, _ellipsis);
            return;
        }
        for (Text& line : lines) {
            if (line.empty() || fitting(line, _width) == line.length()) {
                continue;
            }
            // Slashes are tried from the left, so the first candidate that fits keeps the longest
            // tail: "/usr/lib/a.txt" is tried as ".../usr/lib/a.txt", then ".../lib/a.txt", then
            // ".../a.txt". If none fits, the line stays as it is.
            for (size_t i = line.find('/'); i != Text::npos; i = line.find('/', i + 1)) {
                const Text candidate = cat(_ellipsis, sub(line, i, line.length()));
                if (fitting(candidate, _width) == candidate.length()) {
                    line = candidate;
                    break;
                }
            }
        }
    }

    const Font& _font;
    double _width;
    Text _ellipsis;
    double _ew = 0;
};

void layout(const math::GenRect<double>& r, const Text& text, const TextStyle& style, int mode,
            std::vector<TextLine32>& out) {
    if (!style.font) {
        LUMO_FAIL("style.font");
        return;
    }
    const Font& font = *style.font;
    const double width = r.width();
    const double height = r.height();
    Lines lines;
    size_t start = 0;
    // The index runs one past the last character so that the final piece is stored too; empty text
    // gives one empty line.
    for (size_t i = 0; i <= text.length(); ++i) {
        if (i == text.length() || text[i] == '\n') {
            lines.push_back(sub(text, start, i));
            start = i + 1;
        }
    }
    Layout wrapper(font, width);
    // wrap() has no case for WrapWordEllipsis, so it wraps at words here and the overflow is cut
    // afterwards, once the line count is known.
    wrapper.wrap(lines, mode == WrapWordEllipsis ? int(WrapWord) : mode);
    const double leading = font.leading();
    const double lh = font.ascent() + font.descent() + leading;
    if (mode == WrapWordEllipsis) {
        wrapper.dropOverflow(lines, height, lh, leading);
    }

    const int flags = style.flags;
    const double count = double(lines.size());
    double y = r.mins.y;
    // The block is count * lh minus one leading: two lines of 12 with 2 of leading take 22, so a
    // height of 50 centres them at an offset of 14.
    if ((flags & AlignVMask) == AlignVCenter) {
        y += (height - count * lh + leading) / 2;
    } else if (flags & AlignBottom) {
        y += height - count * lh + leading;
    }
    for (const Text& line : lines) {
        math::GenRect<double> b = font.boundingBox(line);
        const double bw = b.width();
        // Centring applies when neither side matches; a line wider than the rectangle then sticks
        // out equally on both sides.
        double x = r.mins.x + (width - bw) / 2;
        if ((flags & AlignHMask) == AlignLeft) {
            x = r.mins.x;
        } else if ((flags & AlignHMask) == AlignRight) {
            x = r.maxs.x - bw;
        }
        b.moveTo(x, y);
        out.push_back(TextLine32{b, line});
        y += lh;
    }
}

}  // namespace

void layoutText(const math::GenRect<double>& rect, const text::FastString<unsigned int>& text,
                const TextStyle& style, int wrapMode, std::vector<TextLine32>& lines) {
    layout(rect, text, style, wrapMode, lines);
}

void layoutText(const math::GenRect<double>& rect, const text::FastString<char>& text,
                const TextStyle& style, int wrapMode, std::vector<TextLine>& lines) {
    std::vector<TextLine32> wide;
    layout(rect, text::utf8_to_ucs4(text), style, wrapMode, wide);
    for (const TextLine32& line : wide) {
        lines.push_back(TextLine{line.rect, text::ucs4_to_utf8(line.text)});
    }
}

}  // namespace lumo::gui
