/*
 * Measures element nesting in one flat scan, with neither recursion nor allocation, so measuring
 * costs no stack however deep the text goes. The scan jumps from one '<' to the next and passes
 * over comments, CDATA sections and processing instructions whole, because a '<' inside them opens
 * no element.
 */
#include "common/libs/stdlib/xml/NestingDepth.h"

#include <cstring>

namespace lumo {
namespace xml {

namespace {

// The position after `end`, or the terminating zero when it never comes.
const char* skipPast(const char* at, const char* end) {
    const char* found = std::strstr(at, end);
    return found ? found + std::strlen(end) : at + std::strlen(at);
}

// The position after the '>' of a tag, honouring quoted attribute values; sets
// `selfClosing` for "/>".
const char* skipTag(const char* at, bool& selfClosing) {
    char quote = 0;
    for (; *at != 0; ++at) {
        if (quote != 0) {
            if (*at == quote) {
                quote = 0;
            }
        } else if (*at == '"' || *at == '\'') {
            quote = *at;
        } else if (*at == '>') {
            // The caller starts one past the '<', so at[-1] is still within the text even when the
            // '>' follows at once.
            selfClosing = at[-1] == '/';
            return at + 1;
        }
    }
    selfClosing = false;
    return at;
}

}  // namespace

size_t nestingDepth(const char* text, size_t limit) {
    size_t depth = 0;
    size_t deepest = 0;
    const char* at = text;
    while ((at = std::strchr(at, '<')) != nullptr) {
        if (std::strncmp(at, "<!--", 4) == 0) {
            at = skipPast(at + 4, "-->");
        } else if (std::strncmp(at, "<![CDATA[", 9) == 0) {
            at = skipPast(at + 9, "]]>");
        } else if (at[1] == '?') {
            at = skipPast(at + 2, "?>");
        } else if (at[1] == '/') {
            // A stray closing tag at depth 0 leaves the unsigned count at 0 instead of wrapping
            // it.
            depth -= depth > 0 ? 1 : 0;
            at += 2;
        } else if (at[1] == '!') {
            at = skipPast(at + 2, ">");
        } else {
            bool selfClosing = false;
            at = skipTag(at + 1, selfClosing);
            if (!selfClosing) {
                ++depth;
            }
        }
        if (depth > deepest) {
            deepest = depth;
            // With limit 2, three nested opening tags raise the depth to 1, 2 and 3, and the scan
            // returns 3 at the third.
            if (deepest > limit) {
                return deepest;
            }
        }
    }
    return deepest;
}

}  // namespace xml
}  // namespace lumo
