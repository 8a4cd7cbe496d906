/*
 * Upper-cases Unicode text and compares it without regard to letter case, using arithmetic on code
 * point ranges in toUniUpper. The UTF-8 upcase decodes to code points, maps those and encodes them
 * again, while stricmp maps code points one by one as its own loose decoder yields them. Range
 * tests for combining marks and byte-wise copies to and from wide strings complete the set.
 */
#include "common/libs/stdlib-classic/text/Utf.h"

namespace lumo {
namespace text {

namespace {

bool inRange(unsigned int c, unsigned int first, unsigned int last) {
    return c >= first && c <= last;
}

// The simple decoder of stricmp: one byte below 0x80, a 110xxxxx lead with one
// following byte, any other lead with two; nothing is validated.
unsigned int nextLooseCodepoint(const FastString<char>& text, unsigned long& at) {
    // Positions past the end read as 0, so a sequence cut off by the end of the text still yields
    // a value, and the position may then pass the length.
    auto byteAt = [&](unsigned long i) -> unsigned int {
        return i < text.length() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned int lead = byteAt(at);
    unsigned int codepoint;
    if (lead < 0x80) {
        codepoint = lead;
        at += 1;
    } else if ((lead & 0xe0) == 0xc0) {
        // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
        codepoint = ((lead & 0x1f) << 6) | (byteAt(at + 1) & 0x3f);
        at += 2;
    } else {
        codepoint =
            ((lead & 0x0f) << 12) | ((byteAt(at + 1) & 0x3f) << 6) | (byteAt(at + 2) & 0x3f);
        at += 3;
    }
    return codepoint;
}

}  // namespace

unsigned int toUniUpper(const unsigned int& codepoint) {
    const unsigned int c = codepoint;
    if (inRange(c, 0x61, 0x7A) || inRange(c, 0xE0, 0xF6) || inRange(c, 0xF8, 0xFE) ||
        inRange(c, 0x430, 0x44F) || inRange(c, 0xFF41, 0xFF5A)) {
        return c - 32;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // Has to precede the even/odd rule below, which would turn 0x131 into 0x130.
    if (c == 0x131) {
        return 0x49;
    }
    if (c == 0x17F) {
        return 0x53;
    }
    // Capitals are even here with the small letter right after, so clearing the lowest bit maps
    // 0x101 to 0x100.
    if (inRange(c, 0x100, 0x137) || inRange(c, 0x14A, 0x177) || inRange(c, 0x200, 0x217) ||
        inRange(c, 0x460, 0x47F)) {
        return c & ~1u;
    }
    // Here the capitals are the odd values: 0x13A becomes 0x139.
    if (inRange(c, 0x139, 0x148) || inRange(c, 0x179, 0x17E)) {
        return (c & 1u) ? c : c - 1;
    }
    if (inRange(c, 0x451, 0x45C) || c == 0x45E || c == 0x45F) {
        return c - 80;
    }
    if (inRange(c, 0x561, 0x586)) {
        return c - 48;
    }
    return c;
}

bool isUniUpper(const unsigned int& codepoint) {
    // toUniUpper leaves digits and punctuation unchanged, so the comparison below would count them
    // as capitals; ASCII needs its own test.
    if (codepoint <= 127) {
        return codepoint >= 'A' && codepoint <= 'Z';
    }
    return toUniUpper(codepoint) == codepoint;
}

FastString<unsigned int> upcase(const FastString<unsigned int>& text) {
    // The text ends at its first NUL even when length() is greater, and the result has the shorter
    // length.
    unsigned long length = 0;
    while (length < text.length() && text[length] != 0) {
        ++length;
    }
    unsigned int* out;
    FastString<unsigned int> result = FastString<unsigned int>::createBuffer(length, out);
    for (unsigned long i = 0; i < length; ++i) {
        const unsigned int c = text[i];
        if (c >= 'a' && c <= 'z') {
            out[i] = c - 32;
        } else if (c > 127) {
            out[i] = toUniUpper(c);
        } else {
            out[i] = c;
        }
    }
    return result;
}

FastString<char> upcase(const FastString<char>& text) {
    return ucs4_to_utf8(upcase(utf8_to_ucs4(text)));
}

int stricmp(const FastString<char>& a, const FastString<char>& b) {
    unsigned long atA = 0;
    unsigned long atB = 0;
    while (atA < a.length() && atB < b.length()) {
        const unsigned int ca = toUniUpper(nextLooseCodepoint(a, atA));
        const unsigned int cb = toUniUpper(nextLooseCodepoint(b, atB));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // No difference was found before one text ran out, so the lengths in bytes decide: "ab" orders
    // before "ABC".
    if (a.length() == b.length()) {
        return 0;
    }
    return a.length() < b.length() ? -1 : 1;
}

bool isUniCombiningChar(unsigned int c) {
    return inRange(c, 0x300, 0x36F) || inRange(c, 0x1DC0, 0x1DFF) || inRange(c, 0x20D0, 0x20FF) ||
           inRange(c, 0xFE20, 0xFE2F);
}

bool isUniDoubleCombiningChar(unsigned int c) {
    return c == 0x34F || inRange(c, 0x35C, 0x362) || c == 0x1DCD;
}

// Widens each byte to one wide character with its sign, without decoding; wstr_to_utf8 keeps the
// low eight bits, so 0xC3 becomes -61 and then 0xC3 again.
std::wstring utf8_to_wstr(const FastString<char>& text) {
    std::wstring wide;
    wide.reserve(text.length());
    for (char c : text) {
        wide.push_back(static_cast<wchar_t>(static_cast<signed char>(c)));
    }
    return wide;
}

FastString<char> wstr_to_utf8(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return FastString<char>(bytes);
}

}  // namespace text
}  // namespace lumo
