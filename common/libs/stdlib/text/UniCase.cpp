/*
 * Upper-cases code points by range arithmetic and builds text conversion and caseless comparison
 * on that one mapping. Upper-casing UTF-8 decodes it to UCS-4, maps the code points and encodes
 * them again, while the comparison decodes both texts as it goes and stops at the first
 * difference. The functions share no state.
 */
#include "common/libs/stdlib/text/UniCase.h"

#include "common/libs/stdlib/text/utf.h"

namespace lumo {
namespace text {

namespace {

// For blocks where the capital has the even code and its small letter the odd one after it: 0x101
// gives 0x100, and 0x100 stays.
unsigned toEven(unsigned cp) {
    return cp & ~1u;
}

// For blocks paired the other way round, with odd capitals: 0x13A gives 0x139.
unsigned toOdd(unsigned cp) {
    return (cp & 1u) ? cp : cp - 1;
}

bool within(unsigned cp, unsigned first, unsigned last) {
    return cp >= first && cp <= last;
}

// Reads one code point of up to three bytes, as the comparison has always
// done (a lead from 0xF0 takes three bytes); bytes beyond the text count as
// zero bits and are not read.
size_t readShortSequence(const FastString<char>& text, size_t i, unsigned& cp) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    const auto continuation = [&](size_t k) -> unsigned {
        return i + k < text.length() ? static_cast<unsigned char>(text[i + k]) & 0x3F : 0;
    };
    if (bytes == 1) {
        cp = lead;
    } else if (bytes == 2) {
        // For example, 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
        cp = ((lead & 0x1Fu) << 6) | continuation(1);
    } else {
        cp = ((lead & 0x0Fu) << 12) | (continuation(1) << 6) | continuation(2);
    }
    return bytes;
}

}  // namespace

unsigned toUniUpper(const unsigned& cp) {
    if (cp < 0x61) {
        return cp;
    }
    if (cp <= 0x7A) {
        return cp - 0x20;
    }
    if (cp <= 0xDF || cp == 0xF7) {
        return cp;
    }
    if (cp <= 0xFE) {
        return cp - 0x20;
    }
    if (cp == 0xFF) {
        return 0x178;
    }
    // Must come before the range 0x100 to 0x137, whose even-code rule would turn 0x131 into 0x130.
    if (cp == 0x131) {
        return 0x49;
    }
    if (within(cp, 0x100, 0x137)) {
        return toEven(cp);
    }
    if (within(cp, 0x139, 0x148)) {
        return toOdd(cp);
    }
    if (within(cp, 0x14A, 0x177)) {
        return toEven(cp);
    }
    if (within(cp, 0x179, 0x17E)) {
        return toOdd(cp);
    }
    if (cp == 0x17F) {
        return 0x53;
    }
    if (within(cp, 0x200, 0x217)) {
        return toEven(cp);
    }
    if (within(cp, 0x430, 0x44F)) {
        return cp - 0x20;
    }
    if (within(cp, 0x451, 0x45C) || cp == 0x45E || cp == 0x45F) {
        return cp - 0x50;
    }
    if (within(cp, 0x460, 0x47F)) {
        return toEven(cp);
    }
    if (within(cp, 0x561, 0x586)) {
        return cp - 0x30;
    }
    if (within(cp, 0xFF41, 0xFF5A)) {
        return cp - 0x20;
    }
    return cp;
}

bool isUniUpper(const unsigned& cp) {
    if (cp <= 127) {
        return cp >= 'A' && cp <= 'Z';
    }
    return toUniUpper(cp) == cp;
}

FastString<unsigned int> upcase(const FastString<unsigned int>& text) {
    if (text.empty()) {
        return text;
    }
    // The mapping is one to one, so the length is known beforehand; the extra element holds the
    // terminating zero.
    unsigned int* array = new unsigned int[text.length() + 1];
    for (size_t i = 0; i < text.length(); ++i) {
        const unsigned cp = text[i];
        if (cp >= 'a' && cp <= 'z') {
            array[i] = cp - 0x20;
        } else if (cp >= 128) {
            array[i] = toUniUpper(cp);
        } else {
            array[i] = cp;
        }
    }
    array[text.length()] = 0;
    return FastString<unsigned int>(array, text.length(), MrmAdopt);
}

// The byte length can change: 0x131 takes two bytes, its capital "I" only one.
FastString<char> upcase(const FastString<char>& text) {
    return ucs4_to_utf8(upcase(utf8_to_ucs4(text)));
}

int stricmp(const FastString<char>& a, const FastString<char>& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.length() && j < b.length()) {
        unsigned ca = 0;
        unsigned cb = 0;
        // The positions advance separately, because equal capitals can come from sequences of
        // different byte lengths.
        i += readShortSequence(a, i, ca);
        j += readShortSequence(b, j, cb);
        const unsigned ua = toUniUpper(ca);
        const unsigned ub = toUniUpper(cb);
        if (ua != ub) {
            return ua < ub ? -1 : 1;
        }
    }
    if (a.length() == b.length()) {
        return 0;
    }
    return a.length() > b.length() ? 1 : -1;
}

bool isUniCombiningChar(unsigned cp) {
    return within(cp, 0x300, 0x36F) || within(cp, 0x1DC0, 0x1DFF) || within(cp, 0x20D0, 0x20FF) ||
           within(cp, 0xFE20, 0xFE2F);
}

// Each code point accepted here is also accepted by isUniCombiningChar, so a caller that tells the
// two kinds apart has to ask this one first.
bool isUniDoubleCombiningChar(unsigned cp) {
    return cp == 0x34F || within(cp, 0x35C, 0x362) || cp == 0x1DCD;
}

}  // namespace text
}  // namespace lumo
