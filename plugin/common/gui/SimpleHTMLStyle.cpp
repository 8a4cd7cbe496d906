/*
 * Turns CSS text into TextStyle values and combines them. A sheet is cut into selector and block,
 * a block into key and value, and each known property sets fields of a style that starts out
 * unset. merge then lays one style over another, with unset fields letting the lower one show
 * through, and resolved fills what is still unset at the end, so it must come after the merging.
 * Selectors, keys and values are upper-cased on the way in, which is why all comparisons here use
 * upper-case literals.
 */
#include "plugin/common/gui/SimpleHTMLStyle.h"

#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "gui/FontManager.h"

namespace lumo::plugin_common::html {

namespace {

// Strips spaces and tabs but not line breaks, so a sheet has to have its line breaks turned into
// spaces before it is parsed; SimpleHTMLView does this for the whole page.
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string upper(const std::string& s) {
    return std::string(text::upcase(String(s.c_str())).c_str());
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string end(suffix);
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Points to pixels as the browsers' font-size table gives them.
const std::map<double, int32_t>& pointSizes() {
    // Looked up by exact double value, which works because whole and half points have exact binary
    // forms. The table differs from plain arithmetic in places: 11 points give 15 here, while 11 *
    // 4 / 3 cut to an integer would be 14.
    static const std::map<double, int32_t> table{
        {6, 8},   {7, 9},   {7.5, 10}, {8, 11},    {9, 12},  {10, 13},   {10.5, 14},
        {11, 15}, {12, 16}, {13, 17},  {13.5, 18}, {14, 19}, {14.5, 20}, {15, 21},
        {16, 22}, {17, 23}, {18, 24},  {20, 26},   {22, 29}, {24, 32},   {26, 35},
        {27, 36}, {28, 37}, {29, 38},  {30, 40},   {32, 42}, {34, 45},   {36, 48}};
    return table;
}

// A decimal fraction read in the C locale whatever the process's locale is.
double readPoints(const std::string& number) {
    // Created once, at the first call. In a locale with a decimal comma, plain strtod would stop
    // at the point and read "7.5" as 7.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// The common way out for refused sizes: the caller gets 16 and goes on as with a size that was
// read.
int32_t unsupportedSize(const std::string& value) {
    LUMO_LOGF(WARNING, "Unsupported CSS size unit: %*. Defaulting to 16px") % String(value.c_str());
    LUMO_ASSERT(false);
    return 16;
}

// Tells three forms apart by their ending: points, which may have a fraction, pixels, and a bare
// whole number taken as pixels. The results meet in a 64-bit value, so the range check at the end
// can see what would not fit the 32-bit return type.
int32_t parseSizeText(const std::string& value) {
    int64_t size = 0;
    if (endsWith(upper(value), "PT")) {
        const double points = readPoints(value.substr(0, value.size() - 2));
        // Written as a negated test so that NaN, for which both comparisons are false, is refused
        // too. The upper bound keeps the conversion to int64_t below within range.
        if (!(points >= 0 && points <= INT32_MAX)) {
            return unsupportedSize(value);
        }
        const auto found = pointSizes().find(points);
        // Points missing from the table are scaled by 4/3 and cut: 25 points give 33 pixels.
        size = found != pointSizes().end() ? found->second : int64_t(points * 4 / 3);
    } else if (endsWith(upper(value), "PX")) {
        // Reading stops at the first character that isn't a digit, so "12.5px" gives 12. A run of
        // digits too long for 64 bits comes back as the largest value and fails the range check
        // below.
        size = std::strtoll(value.substr(0, value.size() - 2).c_str(), nullptr, 10);
    } else {
        // The index of the first character that has to be a digit, 1 after a sign. An empty value
        // also gets 1, which takes it past the lone-sign test and the loop to a size of 0.
        const size_t digits = value.empty() || value[0] == '+' || value[0] == '-' ? 1 : 0;
        if (value.size() == digits && !value.empty()) {
            return unsupportedSize(value);
        }
        for (size_t i = digits; i < value.size(); ++i) {
            if (value[i] < '0' || value[i] > '9') {
                return unsupportedSize(value);
            }
        }
        size = value.empty() ? 0 : std::strtoll(value.c_str(), nullptr, 10);
    }
    // Sizes past the 32-bit range (a long run of digits) are refused like negative ones.
    if (size < 0 || size > INT32_MAX) {
        return unsupportedSize(value);
    }
    return int32_t(size);
}

// Maps two hex digits to the range 0 to 1: "80" is 128 / 255, about 0.502. A pair with any other
// character gives -1/255, just below that range.
float hexComponent(const std::string& pair) {
    for (const char c : pair) {
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return -1.0f / 255.0f;
        }
    }
    return float(std::strtol(pair.c_str(), nullptr, 16)) / 255.0f;
}

void unsupported(const char* format, const std::string& value) {
    LUMO_LOGF(WARNING, format) % String(value.c_str());
    LUMO_ASSERT(false);
}

void orDecoration(TextStyle& style, int32_t bit) {
    // The unset value -1 has every bit set, so or-ing into it would leave it at -1; it has to
    // become 0 first. Bold and then italic give 0 | 1 = 1 and 1 | 2 = 3.
    style.decoration = (style.decoration == -1 ? 0 : style.decoration) | bit;
}

std::vector<std::string> splitAtSpaces(const std::string& value) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t space = value.find(' ', start);
        // For the last part, space is npos and the count comes out larger than the text left,
        // which substr cuts to the end. The result therefore has at least one part, and one more
        // than there are spaces.
        parts.push_back(value.substr(start, space - start));
        if (space == std::string::npos) {
            return parts;
        }
        start = space + 1;
    }
}

// Follows the CSS shorthand order, clockwise from the top: "1px 2px 3px 4px" sets top 1, right 2,
// bottom 3 and left 4. With three sizes the middle one serves both sides. Other counts leave the
// paddings as they were.
void applyPaddings(TextStyle& style, const std::string& value) {
    const std::vector<std::string> parts = splitAtSpaces(value);
    std::vector<int32_t> sizes;
    for (const std::string& part : parts) {
        sizes.push_back(parseSizeText(part));
    }
    switch (sizes.size()) {
        case 1:
            style.paddingTop = style.paddingBottom = style.paddingLeft = style.paddingRight =
                sizes[0];
            break;
        case 2:
            style.paddingTop = style.paddingBottom = sizes[0];
            style.paddingLeft = style.paddingRight = sizes[1];
            break;
        case 3:
            style.paddingTop = sizes[0];
            style.paddingLeft = style.paddingRight = sizes[1];
            style.paddingBottom = sizes[2];
            break;
        case 4:
            style.paddingTop = sizes[0];
            style.paddingRight = sizes[1];
            style.paddingBottom = sizes[2];
            style.paddingLeft = sizes[3];
            break;
        default:
            unsupported("Unsupported CSS padding/margin sizes: %*", value);
    }
}

// Expects key and value trimmed and upper-cased. A later declaration overwrites an earlier one for
// the same field, but bold, italic and underline add up in the decoration bits. Keys not named
// here are passed over without a warning.
void applyProperty(TextStyle& style, const std::string& key, std::string value) {
    if (key == "FONT-SIZE") {
        style.size = parseSizeText(value);
    } else if (key == "FONT-FAMILY") {
        std::string family;
        for (const char c : value) {
            if (c != '"') {
                family += c;
            }
        }
        gui::FontManager* fonts = gui::fontManager();
        // The size 10 and style 0 serve just to ask whether the family can be had; the font itself
        // isn't kept. Without a font manager the answer counts as no.
        if (!fonts || !fonts->getFont(String(family.c_str()), 10, 0)) {
            LUMO_LOGF(WARNING, "Unsupported CSS font family: %*. Falling back to Arial") %
                String(family.c_str());
            LUMO_ASSERT(false);
            family = "Arial";
        }
        style.family = String(family.c_str());
    } else if (key == "TEXT-DECORATION") {
        if (value == "UNDERLINE") {
            orDecoration(style, 4);
        } else if (value == "INHERIT") {
            style.decoration = TextStyle::kResetDecoration;
        } else {
            unsupported("Unsupported CSS text decoration: %*", value);
        }
    } else if (key == "FONT-STYLE") {
        value == "ITALIC" ? orDecoration(style, 2)
                          : unsupported("Unsupported CSS font style: %*", value);
    } else if (key == "FONT-WEIGHT") {
        value == "BOLD" ? orDecoration(style, 1)
                        : unsupported("Unsupported CSS font weight: %*", value);
    } else if (key == "COLOR") {
        if (value.size() == 7 && value[0] == '#') {
            // "#FF8000" gives red 1, green 128 / 255, blue 0. The length test above lets only the
            // six-digit form in.
            style.setColor(hexComponent(value.substr(1, 2)), hexComponent(value.substr(3, 2)),
                           hexComponent(value.substr(5, 2)), 1.0f);
        } else if (value == "INHERIT") {
            style.setColor(0, 0, 0, -2);
        } else {
            unsupported("Unsupported CSS color value: %*", value);
        }
    } else if (key == "DIRECTION") {
        if (value == "LTR" || value == "RTL") {
            style.direction = value == "LTR" ? 1 : 2;
        } else {
            unsupported("Unsupported CSS direction value: %*", value);
        }
    } else if (key == "PADDING-TOP") {
        style.paddingTop = parseSizeText(value);
    } else if (key == "PADDING-BOTTOM") {
        style.paddingBottom = parseSizeText(value);
    } else if (key == "PADDING-LEFT") {
        style.paddingLeft = parseSizeText(value);
    } else if (key == "PADDING-RIGHT") {
        style.paddingRight = parseSizeText(value);
    } else if (key == "PADDING" || key == "MARGIN") {
        // Margins have no fields of their own, so of a PADDING and a MARGIN in one block the later
        // wins.
        applyPaddings(style, value);
    } else if (key == "HEIGHT") {
        style.height = parseSizeText(value);
    }
}

TextStyle parseDeclarations(const std::string& block) {
    TextStyle style;
    size_t start = 0;
    for (;;) {
        const size_t colon = block.find(':', start);
        if (colon == std::string::npos) {
            return style;
        }
        // Searched from the colon on, so further colons belong to the value. In "color: red;
        // height: 7" the first key is COLOR with the value RED, and the next key starts after the
        // semicolon. Text with no colon after it is dropped.
        const size_t semicolon = block.find(';', colon);
        const std::string key = upper(trimmed(block.substr(start, colon - start)));
        const std::string value = upper(trimmed(
            block.substr(colon + 1, semicolon == std::string::npos ? std::string::npos
                                                                   : semicolon - colon - 1)));
        LUMO_LOGF(DEBUG, "Key: %*, value: %*") % String(key.c_str()) % String(value.c_str());
        applyProperty(style, key, value);
        if (semicolon == std::string::npos) {
            return style;
        }
        start = semicolon + 1;
    }
}

}  // namespace

// Order matters: the reset values are tested first, or 8 would be or-ed in as a bit and -2 copied
// as an alpha. With bold (1) in the target and italic (2) in the source the result is 3, or 2 with
// replaceDecoration; a reset source gives -1, unset again.
void merge(TextStyle& target, const TextStyle& source, bool replaceDecoration) {
    if (!source.family.empty()) {
        target.family = source.family;
    }
    if (source.size != -1) {
        target.size = source.size;
    }
    if (source.decoration == TextStyle::kResetDecoration) {
        target.decoration = -1;
    } else if (source.decoration != -1) {
        target.decoration = replaceDecoration || target.decoration == -1
                                ? source.decoration
                                : target.decoration | source.decoration;
    }
    if (source.direction != 0) {
        target.direction = source.direction;
    }
    // Exact comparison of floats works here because the markers are small whole numbers that are
    // stored and copied without arithmetic.
    if (source.colorIs(0, 0, 0, -2)) {
        target.setColor(0, 0, 0, -1);
    } else if (!source.colorIs(0, 0, 0, -1)) {
        target.setColor(source.color[0], source.color[1], source.color[2], source.color[3]);
    }
    for (auto field : {&TextStyle::paddingTop, &TextStyle::paddingBottom, &TextStyle::paddingLeft,
                       &TextStyle::paddingRight, &TextStyle::height}) {
        if (source.*field != -1) {
            target.*field = source.*field;
        }
    }
}

// Works on its own copy. The height stays -1 when unset, as addLeaf takes that to mean no minimum
// height.
TextStyle resolved(TextStyle style) {
    if (style.family.empty()) {
        style.family = String("Arial");
    }
    if (style.size == -1) {
        style.size = 12;
    }
    if (style.decoration == -1) {
        style.decoration = 0;
    }
    if (style.direction == 0) {
        style.direction = 1;
    }
    if (style.colorIs(0, 0, 0, -1)) {
        style.setColor(0, 0, 0, 1);
    }
    for (auto field : {&TextStyle::paddingTop, &TextStyle::paddingBottom, &TextStyle::paddingLeft,
                       &TextStyle::paddingRight}) {
        if (style.*field == -1) {
            style.*field = 0;
        }
    }
    return style;
}

// Each entry sets just what its tag changes; the other fields stay unset, so that a B inside a
// heading keeps the heading's size.
TagClasses builtInTagClasses() {
    TagClasses classes;
    classes[String("P")].paddingTop = 16;
    classes[String("P")].paddingBottom = 16;
    const struct {
        const char* name;
        int32_t size;
        int32_t padding;
    } headings[] = {{"H1", 32, 21}, {"H2", 24, 20}, {"H3", 19, 18}};
    for (const auto& h : headings) {
        TextStyle& style = classes[String(h.name)];
        style.decoration = 1;
        style.size = h.size;
        style.paddingTop = style.paddingBottom = h.padding;
    }
    TextStyle& link = classes[String("A")];
    link.decoration = 4;
    link.setColor(0, 0, 0.933f, 1);
    classes[String("B")].decoration = 1;
    classes[String("STRONG")].decoration = 1;
    classes[String("I")].decoration = 2;
    classes[String("EM")].decoration = 2;
    classes[String("U")].decoration = 4;
    return classes;
}

int32_t parseSize(const String& text) {
    return parseSizeText(std::string(text.c_str(), text.length()));
}

// A selector is the text between the last closing brace and the next opening one. When it occurs
// twice, the later block replaces the earlier one whole, without merging. A block with no closing
// brace runs to the end of the sheet and is the last one read.
TagClasses parseStyleSheet(const String& sheet) {
    const std::string css(sheet.c_str(), sheet.length());
    TagClasses rules;
    size_t start = 0;
    for (size_t open = css.find('{'); open != std::string::npos; open = css.find('{', start)) {
        const size_t close = css.find('}', open);
        const std::string selector = upper(trimmed(css.substr(start, open - start)));
        const std::string block =
            css.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        LUMO_LOGF(DEBUG, "TagClass: %*, style: %*") % String(selector.c_str()) %
            String(block.c_str());
        rules[String(selector.c_str())] = parseDeclarations(block);
        if (close == std::string::npos) {
            break;
        }
        start = close + 1;
    }
    return rules;
}

}  // namespace lumo::plugin_common::html
