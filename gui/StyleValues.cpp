/*
 * Turns attribute strings of a style sheet into colours, rectangles, margins, flags and modes. The
 * list parsers cut the text at ";" through pieces(); the numeric ones go on through numbers() and
 * check how many values came out before they index them. A wrong count or an unknown wrap mode
 * ends in a StyleException, while unknown alignment words are let through as zero bits.
 */
#include "gui/StyleValues.h"

#include <vector>

#include "common/libs/stdlib/text/convert.h"

namespace lumo::gui {

namespace {

using String = Style::String;

std::vector<String> pieces(const String& text) {
    const auto parts = text::split(text, String(";", text::MrmStatic));
    return std::vector<String>(parts.begin(), parts.end());
}

std::vector<double> numbers(const String& text, size_t* count) {
    std::vector<double> out;
    for (const String& piece : pieces(text)) {
        out.push_back(parseNumber(piece));
    }
    *count = out.size();
    return out;
}

}  // namespace

double parseNumber(const String& text) {
    // The fixed C locale keeps "0.5" readable on systems whose locale writes a decimal comma.
    return text::strtod(text, text::LsCLocale);
}

Style::Color parseColorLiteral(const String& text) {
    size_t count = 0;
    const std::vector<double> v = numbers(text, &count);
    if (count != 4) {
        throw StyleException("invalid color format.");
    }
    return Style::Color(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
}

math::GuiRect parseRect(const String& text) {
    size_t count = 0;
    const std::vector<double> v = numbers(text, &count);
    if (count != 4) {
        throw StyleException("invalid rect format");
    }
    return math::GuiRect(math::GenVec<double, 2>(v[0], v[1]), math::GenVec<double, 2>(v[2], v[3]));
}

math::Recti parseIntRect(const String& text) {
    const math::GuiRect r = parseRect(text);
    return math::Recti(math::Vec2i(int(r.mins.x), int(r.mins.y)),
                       math::Vec2i(int(r.maxs.x), int(r.maxs.y)));
}

Margins parseMargins(const String& text) {
    size_t count = 0;
    const std::vector<double> v = numbers(text, &count);
    // Two values repeat per axis: "4;2" gives left and right 4, top and bottom 2. Three values are
    // rejected.
    switch (count) {
        case 1:
            return Margins{v[0], v[0], v[0], v[0]};
        case 2:
            return Margins{v[0], v[1], v[0], v[1]};
        case 4:
            return Margins{v[0], v[1], v[2], v[3]};
        default:
            throw StyleException("invalid margins format");
    }
}

Margins marginsFromRect(const math::GuiRect& rect) {
    return Margins{rect.mins.x, rect.mins.y, rect.maxs.x, rect.maxs.y};
}

int parseTextFlags(const String& text) {
    // The combined words are unions of the single ones: "center" is 1|2 and "middle" is 4|8, so
    // "right;middle" gives 14 and "left;right" equals "center".
    static const struct {
        const char* word;
        int bits;
    } kWords[] = {{"left", 1}, {"right", 2},  {"center", 3},
                  {"top", 4},  {"bottom", 8}, {"middle", 12}};
    int flags = 0;
    for (const String& word : pieces(text)) {
        for (const auto& known : kWords) {
            if (word == known.word) {
                flags |= known.bits;
            }
        }
    }
    return flags;
}

int parseWrapMode(const String& text) {
    static const char* const kModes[] = {
        "WrapNone",         "WrapChar",           "WrapWord",         "WrapFrontEllipsis",
        "WrapBackEllipsis", "WrapCenterEllipsis", "WrapPathEllipsis", "WrapWordEllipsis"};
    // The index is the result, so the names must stay in the order of the WrapMode values and the
    // bound must match their number.
    for (int mode = 0; mode < 8; ++mode) {
        if (text == kModes[mode]) {
            return mode;
        }
    }
    throw StyleException(std::string("Unknown text wrap mode: ") + text.c_str());
}

IconPosition parseIconPosition(const String& text) {
    const std::vector<String> parts = pieces(text);
    if (parts.size() != 4) {
        throw StyleException("invalid pos format");
    }
    IconPosition position;
    // The word "center" means 3 in the first place and 12 in the second, so order matters:
    // "right;center;4;2" gives flags 14 and offset (4, 2).
    position.flags |= parts[0] == "left"     ? 1
                      : parts[0] == "right"  ? 2
                      : parts[0] == "center" ? 3
                                             : 0;
    position.flags |= parts[1] == "top"      ? 4
                      : parts[1] == "bottom" ? 8
                      : parts[1] == "center" ? 12
                                             : 0;
    position.offset = math::Vec2i(text::strtoi(parts[2]), text::strtoi(parts[3]));
    return position;
}

}  // namespace lumo::gui
