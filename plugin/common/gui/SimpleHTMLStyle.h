#pragma once

#include <cstdint>
#include <map>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common::html {

using String = text::FastString<char>;

// The style of one tag class of the simple HTML view. Unset fields hold their unset value;
// the decoration 8 and the colour (0, 0, 0, -2) stand for an explicit "reset" in a rule.
struct TextStyle {
    static constexpr int32_t kResetDecoration = 8;

    String family;
    int32_t size = -1;
    // Bits: 1 bold, 2 italic, 4 underline.
    int32_t decoration = -1;
    float color[4] = {0, 0, 0, -1};
    // 1 left to right, 2 right to left.
    int32_t direction = 0;
    int32_t paddingTop = -1;
    int32_t paddingBottom = -1;
    int32_t paddingLeft = -1;
    int32_t paddingRight = -1;
    // The label's minimum height.
    int32_t height = -1;

    bool colorIs(float r, float g, float b, float a) const {
        return color[0] == r && color[1] == g && color[2] == b && color[3] == a;
    }
    void setColor(float r, float g, float b, float a) {
        color[0] = r;
        color[1] = g;
        color[2] = b;
        color[3] = a;
    }
};

// Upper-cased element names ("P") and class keys (".NOTE") to their styles.
using TagClasses = std::map<String, TextStyle>;

// Merges `source` into `target`: set source fields replace the target's; a decoration is
// or-ed in unless `replaceDecoration`; the "reset" values clear the target's.
void merge(TextStyle& target, const TextStyle& source, bool replaceDecoration);
// The style with the defaults in every unset field but the height: Arial, 12 pixels, plain,
// left to right, opaque black, no padding.
TextStyle resolved(TextStyle style);
// The built-in tag classes (P, H1 to H3, A, B, STRONG, I, EM, U).
TagClasses builtInTagClasses();
// The pixels of a CSS size ("12pt", "14px", "7"); 16 with a warning for anything else.
int32_t parseSize(const String& text);
// The rules of a style sheet, keyed by their upper-cased, trimmed selectors.
TagClasses parseStyleSheet(const String& sheet);

}  // namespace lumo::plugin_common::html
