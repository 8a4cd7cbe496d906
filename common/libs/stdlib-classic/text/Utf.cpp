/*
 * Converts between UTF-8, UTF-16 and UCS-4 one code point at a time: a decoder reads one and
 * returns the next position, then an encoder or a plain store writes it. The inner converters take
 * a limit counted in output elements. The raw buffer forms pass kNoLimit and rely on the caller's
 * sizing, while the whole-string forms count the output first, allocate that much and pass the
 * count as the limit. Counting and converting must therefore follow the same rules; where
 * malformed input makes them differ, the limit keeps writes inside the allocation.
 */
#include "common/libs/stdlib-classic/text/Utf.h"

#include <cstring>

namespace lumo {
namespace text {

namespace {

// The largest unsigned long, so the limit checks in the converters do not trigger for the raw
// buffer forms.
const unsigned long kNoLimit = static_cast<unsigned long>(-1);

// Surrogates (0xD800 to 0xDFFF) are only halves of a UTF-16 pair, and 0x10FFFF is the highest
// value a pair can express.
bool validCodepoint(unsigned int codepoint) {
    return codepoint <= 0x10FFFF && (codepoint < 0xD800 || codepoint > 0xDFFF);
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// Decodes one code point; bytes at or after end (when given) read as NUL, so
// a sequence cut by the end of the input is never read past it.
const char* decodeUtf8(const char* src, const char* end, unsigned int& codepoint) {
    LUMO_ASSERT(src);
    if (!src) {
        return nullptr;
    }
    auto byteAt = [&](int i) -> unsigned char {
        return end && src + i >= end ? 0 : static_cast<unsigned char>(src[i]);
    };
    const unsigned char lead = byteAt(0);
    const char* next;
    if (lead < 0x80) {
        codepoint = lead;
        next = src + 1;
    } else if ((lead & 0xe0) == 0xc0) {
        // A missing or NUL trailing byte skips the lead byte only, so decoding resumes at the byte
        // after it. codepoint is left as the caller passed it, which is why many callers set it to
        // 0 before each call.
        if (byteAt(1) == 0) {
            LUMO_ASSERT(false);
            return src + 1;
        }
        // A trailing byte without the 10 prefix raises the assertion, but its low six bits are
        // still used and both bytes are consumed.
        LUMO_ASSERT((byteAt(1) & 0xc0) == 0x80);
        // C3 A9: 0x03 << 6 is 0xC0, and with 0x29 that gives U+00E9.
        codepoint = ((lead & 0x1fu) << 6) | (byteAt(1) & 0x3fu);
        next = src + 2;
    } else if ((lead & 0xf0) == 0xe0) {
        if (byteAt(1) == 0 || byteAt(2) == 0) {
            LUMO_ASSERT(false);
            return src + 1;
        }
        LUMO_ASSERT((byteAt(1) & 0xc0) == 0x80 && (byteAt(2) & 0xc0) == 0x80);
        // E2 82 AC: 0x2000 | 0x80 | 0x2C gives U+20AC.
        codepoint = ((lead & 0x0fu) << 12) | ((byteAt(1) & 0x3fu) << 6) | (byteAt(2) & 0x3fu);
        next = src + 3;
    } else if ((lead & 0xf8) == 0xf0) {
        if (byteAt(1) == 0 || byteAt(2) == 0 || byteAt(3) == 0) {
            LUMO_ASSERT(false);
            return src + 1;
        }
        LUMO_ASSERT(isContinuation(byteAt(1)) && isContinuation(byteAt(2)) &&
                    isContinuation(byteAt(3)));
        // F0 9F 98 80: 0x1F << 12 is 0x1F000 and 0x18 << 6 is 0x600, together U+1F600. Three lead
        // bits allow values up to 0x1FFFFF, so callers can receive more than U+10FFFF.
        codepoint = ((lead & 0x07u) << 18) | ((byteAt(1) & 0x3fu) << 12) |
                    ((byteAt(2) & 0x3fu) << 6) | (byteAt(3) & 0x3fu);
        next = src + 4;
    } else {
        // Either a stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above. One byte is
        // skipped and codepoint stays unchanged.
        LUMO_ASSERT(false);
        return src + 1;
    }
    // An out-of-range or surrogate value is reported here but still handed to the caller.
    LUMO_ASSERT(validCodepoint(codepoint));
    return next;
}

// Takes a unit outside the surrogate range as the code point itself, and joins any surrogate with
// the unit after it. As in decodeUtf8, a null end means terminated input, and a failed decode
// moves on by one unit without setting codepoint.
const unsigned short* decodeUtf16(const unsigned short* src, const unsigned short* end,
                                  unsigned int& codepoint) {
    LUMO_ASSERT(src);
    if (!src) {
        return nullptr;
    }
    const unsigned int first = src[0];
    if (first < 0xD800 || first > 0xDFFF) {
        codepoint = first;
        return src + 1;
    }
    const unsigned int second = end && src + 1 >= end ? 0 : src[1];
    if (second == 0) {
        LUMO_ASSERT(false);
        return src + 1;
    }
    LUMO_ASSERT(((first & 0xfc00) == 0xd800) && ((second & 0xfc00) == 0xdc00));
    // D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives U+1F600.
    codepoint = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    LUMO_ASSERT(validCodepoint(codepoint));
    return src + 2;
}

// Bytes of the RFC 2279 form; 0 (after an assertion) for a value with the top bit set.
unsigned encodeUtf8(char* out, unsigned int codepoint) {
    unsigned count;
    unsigned char lead;
    if (codepoint < 0x80) {
        out[0] = static_cast<char>(codepoint);
        return 1;
    } else if (codepoint < 0x800) {
        count = 2;
        lead = 0xc0;
    } else if (codepoint < 0x10000) {
        count = 3;
        lead = 0xe0;
    } else if (codepoint < 0x200000) {
        count = 4;
        lead = 0xf0;
    } else if (codepoint < 0x4000000) {
        count = 5;
        lead = 0xf8;
    } else if (codepoint < 0x80000000u) {
        count = 6;
        lead = 0xfc;
    } else {
        LUMO_ASSERT(false);
        return 0;
    }
    // Fills the trailing bytes from the last to the first, six bits each, until only the bits of
    // the lead byte remain. For U+20AC, out[2] becomes AC, out[1] becomes 82, and the remaining 2
    // joins 0xE0 as E2.
    for (unsigned i = count - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (codepoint & 0x3f));
        codepoint >>= 6;
    }
    out[0] = static_cast<char>(lead | codepoint);
    return count;
}

// Must keep the same bounds as encodeUtf8, since the whole-string forms allocate by this size.
// Five and six byte forms raise an assertion but are still counted, because encodeUtf8 writes
// them.
unsigned utf8Size(unsigned int codepoint) {
    if (codepoint < 0x80) {
        return 1;
    } else if (codepoint < 0x800) {
        return 2;
    } else if (codepoint < 0x10000) {
        return 3;
    } else if (codepoint < 0x200000) {
        return 4;
    } else if (codepoint < 0x4000000) {
        LUMO_ASSERT(false);
        return 5;
    } else if (codepoint < 0x80000000u) {
        LUMO_ASSERT(false);
        return 6;
    }
    LUMO_ASSERT(false);
    return 0;
}

unsigned int ordered32(unsigned int value, bool nativeOrder) {
    return nativeOrder ? value : __builtin_bswap32(value);
}

// Cuts the value to its low 16 bits before any swap; 0x20AC is stored as 0xAC20 when the order is
// not native.
unsigned short ordered16(unsigned int value, bool nativeOrder) {
    unsigned short unit = static_cast<unsigned short>(value);
    return nativeOrder ? unit : __builtin_bswap16(unit);
}

// Writes one or two units; false for a code point beyond U+10FFFF, which ends
// a conversion to UTF-16 as it ends the unit count.
bool putUtf16(unsigned short* dst, unsigned long& written, unsigned long limit,
              unsigned int codepoint) {
    if (codepoint <= 0xFFFF) {
        if (written + 1 > limit) {
            return false;
        }
        dst[written++] = static_cast<unsigned short>(codepoint);
        return true;
    }
    // Room for both units is checked before either is written, so a pair is never split at the
    // limit.
    if (codepoint > 0x10FFFF || written + 2 > limit) {
        return false;
    }
    // U+1F600: 0xF600 >> 10 is 0x3D, giving D83D, and the low ten bits 0x200 give DE00. The low
    // half needs no subtraction because 0x10000 has no bits within the mask.
    dst[written++] = static_cast<unsigned short>(0xD800 + ((codepoint - 0x10000) >> 10));
    dst[written++] = static_cast<unsigned short>(0xDC00 + (codepoint & 0x3FF));
    return true;
}

// resetEach settles what is written when the decoder fails: U+0000 if set, otherwise the preceding
// code point once more. The bytes 61 C3 give 0061 0000 with it and 0061 0061 without. The
// whole-string form sets it because utf16_len also resets: repeating a U+1F600 would take two
// units where one was counted.
unsigned long utf8ToUtf16(unsigned short* dst, const char* src, unsigned long length,
                          unsigned long limit, bool resetEach) {
    unsigned long written = 0;
    unsigned int codepoint = 0;
    const char* end = src + length;
    for (const char* p = src; p < end && written < limit;) {
        if (resetEach) {
            codepoint = 0;
        }
        p = decodeUtf8(p, end, codepoint);
        if (!putUtf16(dst, written, limit, codepoint)) {
            break;
        }
    }
    return written;
}

// Writes exactly one value per decoding step; a failed step writes 0, because codepoint is reset
// on each turn.
unsigned long utf8ToUcs4(unsigned int* dst, const char* src, unsigned long length,
                         unsigned long limit, bool nativeOrder) {
    unsigned long written = 0;
    const char* end = src + length;
    for (const char* p = src; p < end && written < limit;) {
        unsigned int codepoint = 0;
        p = decodeUtf8(p, end, codepoint);
        dst[written++] = ordered32(codepoint, nativeOrder);
    }
    return written;
}

unsigned long utf16ToUcs4(unsigned int* dst, const unsigned short* src, unsigned long length,
                          unsigned long limit, bool nativeOrder) {
    unsigned long written = 0;
    const unsigned short* end = src + length;
    for (const unsigned short* p = src; p < end && written < limit;) {
        unsigned int codepoint = 0;
        p = decodeUtf16(p, end, codepoint);
        dst[written++] = ordered32(codepoint, nativeOrder);
    }
    return written;
}

// Appends the UTF-8 form unless it would pass the limit; false then.
bool putUtf8(char* dst, unsigned long& written, unsigned long limit, unsigned int codepoint) {
    // Six bytes is the longest form encodeUtf8 produces. Encoding here first leaves dst untouched
    // when the sequence does not fit, so output never ends in part of a character.
    char bytes[6];
    unsigned count = encodeUtf8(bytes, codepoint);
    if (written + count > limit) {
        return false;
    }
    // A count of 0, from a value with the top bit set, copies nothing and still returns true, so
    // the conversion drops that value and goes on.
    std::memcpy(dst + written, bytes, count);
    written += count;
    return true;
}

unsigned long utf16ToUtf8(char* dst, const unsigned short* src, unsigned long length,
                          unsigned long limit) {
    LUMO_ASSERT(src);
    if (!src) {
        return 0;
    }
    unsigned long written = 0;
    unsigned int codepoint = 0;
    const unsigned short* end = src + length;
    for (const unsigned short* p = src; p < end && written < limit;) {
        p = decodeUtf16(p, end, codepoint);
        if (!putUtf8(dst, written, limit, codepoint)) {
            break;
        }
    }
    return written;
}

unsigned long ucs4ToUtf8(char* dst, const unsigned int* src, unsigned long length,
                         unsigned long limit) {
    unsigned long written = 0;
    for (unsigned long i = 0; i < length && written < limit; ++i) {
        if (!putUtf8(dst, written, limit, src[i])) {
            break;
        }
    }
    return written;
}

// Counts elements before the first 0. src must not be null and must contain a terminator, as
// nothing else stops the loop.
template <typename T>
unsigned long terminatedLength(const T* src) {
    unsigned long length = 0;
    while (src[length] != 0) {
        ++length;
    }
    return length;
}

// Allocates the counted length once, converts and adopts the array.
template <typename To, typename Convert>
FastString<To> convertWhole(unsigned long dst_len, Convert convert) {
    // The extra element holds the terminator, which is outside the limit given to convert.
    To* out = new To[dst_len + 1];
    unsigned long reslen = convert(out, dst_len);
    LUMO_ASSERT(reslen == dst_len);
    // Terminator and string length both follow what was actually written, so a conversion shorter
    // than the count leaves no uninitialised elements in the string.
    out[reslen] = 0;
    return FastString<To>::adopt(out, reslen);
}

}  // namespace

// With no end given, src must be terminated. Decoding the terminator yields 0 and a position
// beyond it, so a caller has to stop there. A null src raises an assertion and returns null.
const char* next_codepoint(const char* src, unsigned int& codepoint) {
    return decodeUtf8(src, nullptr, codepoint);
}

const unsigned short* next_codepoint(const unsigned short* src, unsigned int& codepoint) {
    return decodeUtf16(src, nullptr, codepoint);
}

// Passes resetEach as false, so a failed decode repeats the preceding code point in dst.
unsigned long utf8_to_utf16(unsigned short* dst, const char* src, unsigned long length) {
    return utf8ToUtf16(dst, src, length, kNoLimit, false);
}

unsigned long utf8_to_ucs4(unsigned int* dst, const char* src, unsigned long length,
                           bool nativeOrder) {
    return utf8ToUcs4(dst, src, length, kNoLimit, nativeOrder);
}

unsigned long utf16_to_ucs4(unsigned int* dst, const unsigned short* src, unsigned long length,
                            bool nativeOrder) {
    return utf16ToUcs4(dst, src, length, kNoLimit, nativeOrder);
}

unsigned long utf16_to_utf8(char* dst, const unsigned short* src, unsigned long length) {
    return utf16ToUtf8(dst, src, length, kNoLimit);
}

unsigned long ucs4_to_utf8(char* dst, const unsigned int* src, unsigned long length) {
    return ucs4ToUtf8(dst, src, length, kNoLimit);
}

unsigned long utf8_to_ucs2(unsigned short* dst, const char* src, unsigned long length,
                           bool nativeOrder) {
    // Each call raises this assertion, and the conversion then still runs.
    LUMO_ASSERT(false);
    unsigned long written = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    const unsigned char* end = p + length;
    // Trailing bytes beyond the end count as 0. p itself may step past end on a cut sequence,
    // which the loop condition accepts.
    auto byteAt = [&](int i) -> unsigned { return p + i < end ? p[i] : 0u; };
    while (p < end) {
        unsigned value;
        if (p[0] < 0x80) {
            value = p[0];
            p += 1;
        } else if (p[0] < 0xE0) {
            value = ((p[0] & 0x1fu) << 6) | (byteAt(1) & 0x3fu);
            p += 2;
        } else {
            // Every lead from 0xE0 up takes this branch, four-byte leads included.
            value = ((p[0] & 0x0fu) << 12) | ((byteAt(1) & 0x3fu) << 6) | (byteAt(2) & 0x3fu);
            p += 3;
        }
        dst[written++] = ordered16(value, nativeOrder);
    }
    return written;
}

// Decodes in the same steps as utf16ToUtf8 and adds up the encoded sizes. A surrogate cut off by
// the end leaves codepoint at 0 and counts as one byte.
unsigned long utf8_len(const unsigned short* src, unsigned long length) {
    unsigned long bytes = 0;
    const unsigned short* end = src + length;
    for (const unsigned short* p = src; p < end;) {
        unsigned int codepoint = 0;
        p = decodeUtf16(p, end, codepoint);
        bytes += utf8Size(codepoint);
    }
    return bytes;
}

unsigned long utf8_len(const unsigned short* src) {
    return utf8_len(src, terminatedLength(src));
}

// A value with the top bit set adds 0, in line with encodeUtf8 writing nothing for it.
unsigned long utf8_len(const unsigned int* src, unsigned long length) {
    unsigned long bytes = 0;
    for (unsigned long i = 0; i < length; ++i) {
        bytes += utf8Size(src[i]);
    }
    return bytes;
}

unsigned long utf8_len(const unsigned int* src) {
    return utf8_len(src, terminatedLength(src));
}

unsigned long utf16_len(const char* src, unsigned long length) {
    unsigned long units = 0;
    const char* end = src + length;
    for (const char* p = src; p < end;) {
        unsigned int codepoint = 0;
        p = decodeUtf8(p, end, codepoint);
        // Stops where putUtf16 ends the conversion, so count and output break off at the same code
        // point. Four-byte sequences can decode to such values.
        if (codepoint > 0x10FFFF) {
            LUMO_ASSERT(false);
            break;
        }
        units += codepoint > 0xFFFF ? 2 : 1;
    }
    return units;
}

unsigned long utf16_len(const char* src) {
    return utf16_len(src, std::strlen(src));
}

unsigned long utf16_len(const unsigned int* src, unsigned long length) {
    unsigned long units = 0;
    for (unsigned long i = 0; i < length; ++i) {
        // The same cut-off as in putUtf16: nothing from this value on is counted.
        if (src[i] > 0x10FFFF) {
            LUMO_ASSERT(false);
            break;
        }
        units += src[i] > 0xFFFF ? 2 : 1;
    }
    return units;
}

unsigned long utf16_len(const unsigned int* src) {
    return utf16_len(src, terminatedLength(src));
}

// Steps from lead byte to lead byte without looking at the trailing ones. For 61 E2 82 AC, i goes
// 0, 1, 4 and the count is 2. A sequence cut by the end still counts as one, matching the single 0
// that utf8ToUcs4 writes for a lone lead byte there.
unsigned long ucs4_len(const char* src, unsigned long length) {
    unsigned long count = 0;
    for (unsigned long i = 0; i < length; ++count) {
        const unsigned char lead = static_cast<unsigned char>(src[i]);
        if (lead < 0x80) {
            i += 1;
        } else if ((lead & 0xe0) == 0xc0) {
            i += 2;
        } else if ((lead & 0xf0) == 0xe0) {
            i += 3;
        } else if ((lead & 0xf8) == 0xf0) {
            i += 4;
        } else {
            LUMO_ASSERT(false);
            // Leaving the loop here skips ++count, so the result covers only what came before this
            // byte.
            break;
        }
    }
    return count;
}

unsigned long ucs4_len(const char* src) {
    return ucs4_len(src, std::strlen(src));
}

// A surrogate is counted together with the unit after it, whichever half it is, just as
// decodeUtf16 consumes two. A lone one at the end still counts as one code point.
unsigned long ucs4_len(const unsigned short* src, unsigned long length) {
    unsigned long count = 0;
    for (unsigned long i = 0; i < length; ++count) {
        i += src[i] >= 0xD800 && src[i] <= 0xDFFF ? 2 : 1;
    }
    return count;
}

unsigned long ucs4_len(const unsigned short* src) {
    return ucs4_len(src, terminatedLength(src));
}

FastString<unsigned int> utf8_to_ucs4(const FastString<char>& text) {
    return convertWhole<unsigned int>(
        ucs4_len(text.data(), text.length()), [&](unsigned int* out, unsigned long limit) {
            return utf8ToUcs4(out, text.data(), text.length(), limit, true);
        });
}

FastString<char> ucs4_to_utf8(const FastString<unsigned int>& text) {
    return convertWhole<char>(utf8_len(text.data(), text.length()),
                              [&](char* out, unsigned long limit) {
                                  return ucs4ToUtf8(out, text.data(), text.length(), limit);
                              });
}

FastString<unsigned short> utf8_to_utf16(const FastString<char>& text) {
    return convertWhole<unsigned short>(
        utf16_len(text.data(), text.length()), [&](unsigned short* out, unsigned long limit) {
            // The limit is the unit count from utf16_len, and true makes failed decodes become
            // U+0000 as they were counted.
            return utf8ToUtf16(out, text.data(), text.length(), limit, true);
        });
}

FastString<char> utf16_to_utf8(const FastString<unsigned short>& text) {
    return convertWhole<char>(utf8_len(text.data(), text.length()),
                              [&](char* out, unsigned long limit) {
                                  return utf16ToUtf8(out, text.data(), text.length(), limit);
                              });
}

FastString<unsigned int> utf16_to_ucs4(const FastString<unsigned short>& text) {
    return convertWhole<unsigned int>(
        ucs4_len(text.data(), text.length()), [&](unsigned int* out, unsigned long limit) {
            return utf16ToUcs4(out, text.data(), text.length(), limit, true);
        });
}

FastString<char> ucs4_to_utf8(unsigned int codepoint) {
    char bytes[6];
    unsigned count = encodeUtf8(bytes, codepoint);
    return FastString<char>(bytes, count);
}

}  // namespace text
}  // namespace lumo
