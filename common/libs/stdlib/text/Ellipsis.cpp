/*
 * Replaces runs of three dots with the single ellipsis character, building the result from slices
 * of the source and the encoded mark.
 */
#include "common/libs/stdlib/text/Ellipsis.h"

#include "common/libs/stdlib/text/utf.h"

namespace lumo {
namespace text {

FastString<char> ellipsis() {
    return ucs4_to_utf8(FastString<unsigned int>(1, 0x2026u));
}

FastString<char> normalizeEllipsis(const FastString<char>& text) {
    const FastString<char> dots("...", MrmStatic);
    size_t hit = text.find(dots, 0);
    if (hit == FastString<char>::npos) {
        // Without a match the text is returned as it came, with no search result to assemble.
        return text;
    }
    const FastString<char> mark = ellipsis();
    FastString<char> result;
    size_t start = 0;
    while (hit != FastString<char>::npos) {
        result = result + FastString<char>(text, start, hit - start) + mark;
        // Matches do not overlap: in "a....b" the first three dots are replaced, and the search
        // goes on at index 4, leaving ".b".
        start = hit + dots.length();
        hit = text.find(dots, start);
    }
    return result + FastString<char>(text, start);
}

}  // namespace text
}  // namespace lumo
