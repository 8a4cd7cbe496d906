/*
 * Converts text between UTF-8, UTF-16 and UCS-4, and measures it in each form. One loop picks the
 * decoder by the type of the input unit and hands each code point to a writer, which counts its
 * output and stores it only if it has a destination. A conversion can thus run twice on the same
 * path: first without a destination to learn the size, then into an array of that size, as the
 * FastString versions do. utf8_to_ucs2 and the two wide-string functions stand outside this
 * scheme.
 */
#include "common/libs/stdlib/text/utf.h"

#include <cstdint>
#include <functional>

namespace lumo {
namespace text {

namespace {

// Stands for "up to the terminating zero" where a length is expected.
const size_t s_unbounded = static_cast<size_t>(-1);

// Decodes one UTF-8 sequence from at most `available` bytes; a zero byte also
// ends the input. Returns the number of bytes consumed (at least 1) and never
// reads beyond the input.
size_t decodeUtf8(const char* src, size_t available, unsigned& cp) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    const unsigned lead = s[0];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t continuations;
    unsigned codepoint;
    // The number of leading one bits in the first byte gives the length of the sequence; the bits
    // after them begin the code point.
    if ((lead & 0xE0) == 0xC0) {
        continuations = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuations = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuations = 3;
        codepoint = lead & 0x07;
    } else {
        // A continuation byte or a lead from 0xF8 up cannot start a sequence. One byte is consumed
        // and `cp` keeps its old value, so a caller has to set it beforehand, as forEachCodepoint
        // does with 0.
        LUMO_FAIL("false");
        return 1;
    }
    // The whole sequence is checked before it is combined. Stopping at the first zero byte matters
    // for unbounded input, where `available` gives no protection against reading past the
    // terminator.
    for (size_t i = 1; i <= continuations; ++i) {
        if (i >= available || s[i] == 0) {
            LUMO_FAIL("false");
            return 1;
        }
    }
    for (size_t i = 1; i <= continuations; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            LUMO_FAIL("(src[i] & 0xc0) == 0x80");
        }
        // Each continuation byte adds six bits: 0xE2 0x82 0xAC goes from 2 to 0x82 to 0x20AC.
        codepoint = (codepoint << 6) | (s[i] & 0x3F);
    }
    if (!validCodepoint(codepoint)) {
        LUMO_FAIL("validCodepoint(codepoint)");
    }
    cp = codepoint;
    return continuations + 1;
}

// Decodes one code point from at most `available` UTF-16 units, a zero unit
// also ending the input. Returns the units consumed (1 or 2).
size_t decodeUtf16(const unsigned short* src, size_t available, unsigned& cp) {
    const unsigned first = src[0];
    // A unit outside the surrogate range is the code point itself.
    if (first < 0xD800 || first > 0xDFFF) {
        cp = first;
        return 1;
    }
    // With no second unit for the pair, one unit is consumed and `cp` stays as it was.
    if (available < 2 || src[1] == 0) {
        LUMO_FAIL("false");
        return 1;
    }
    const unsigned second = src[1];
    if (!(((first & 0xfc00) == 0xd800) && ((second & 0xfc00) == 0xdc00))) {
        LUMO_FAIL("((src[0] & 0xfc00) == 0xd800) && ((src[1] & 0xfc00) == 0xdc00)");
    }
    // Each surrogate carries ten bits of the value above 0x10000: 0xD83D 0xDE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600.
    const unsigned codepoint = 0x10000 + ((first & 0x3FF) << 10) + (second & 0x3FF);
    if (!validCodepoint(codepoint)) {
        LUMO_FAIL("validCodepoint(codepoint)");
    }
    cp = codepoint;
    return 2;
}

// UTF-8 bytes of a code point, with the old five- and six-byte forms for
// values beyond the standard range; 0 from 0x80000000 (nothing is written).
size_t utf8Bytes(unsigned cp) {
    // Each limit is the first value that needs more payload bits: two bytes hold 5 + 6 = 11 bits,
    // so 0x800 takes three; three hold 16 bits and four hold 21.
    if (cp < 0x80) {
        return 1;
    }
    if (cp < 0x800) {
        return 2;
    }
    if (cp < 0x10000) {
        return 3;
    }
    if (cp < 0x200000) {
        return 4;
    }
    if (cp < 0x4000000) {
        LUMO_FAIL("false");
        return 5;
    }
    if (cp < 0x80000000u) {
        LUMO_FAIL("false");
        return 6;
    }
    LUMO_FAIL("false");
    return 0;
}

// Writes the sequence of `cp` of `bytes` bytes (as given by utf8Bytes).
void encodeUtf8(char* dst, unsigned cp, size_t bytes) {
    // Lead byte marks, indexed by the sequence length. Entries 0 and 1 are placeholders: single
    // bytes return early, and Utf8Writer does not call this for length 0.
    static const unsigned char s_leads[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    if (bytes == 1) {
        dst[0] = static_cast<char>(cp);
        return;
    }
    // Filled from the back, taking six bits each time, so that what remains of `cp` fits the lead.
    // For 0xE9 the last byte is 0xA9 and the remaining 3 makes the lead 0xC3.
    for (size_t i = bytes - 1; i > 0; --i) {
        dst[i] = static_cast<char>(0x80 | (cp & 0x3F));
        cp >>= 6;
    }
    dst[0] = static_cast<char>(s_leads[bytes] | cp);
}

// UTF-16 units of a code point: 1 or 2, and 0 for values beyond 0x10FFFF,
// where counting and converting stop.
size_t utf16Units(unsigned cp) {
    if (cp < 0x10000) {
        return 1;
    }
    if (cp <= 0x10FFFF) {
        return 2;
    }
    LUMO_FAIL("false");
    return 0;
}

unsigned short swap16(unsigned short v) {
    // The shift is done in int, so the cast has to drop the bits above 16: 0x1234 becomes 0x3412.
    return static_cast<unsigned short>((v >> 8) | (v << 8));
}

unsigned swap32(unsigned v) {
    return __builtin_bswap32(v);
}

// These overloads let forEachCodepoint choose the decoder by the unit type alone.
size_t decodeUnit(const char* src, size_t available, unsigned& cp) {
    return decodeUtf8(src, available, cp);
}

size_t decodeUnit(const unsigned short* src, size_t available, unsigned& cp) {
    return decodeUtf16(src, available, cp);
}

size_t decodeUnit(const unsigned int* src, size_t, unsigned& cp) {
    cp = *src;
    return 1;
}

// Calls `sink(cp)` for every step of the decoder of the input's form, up to
// `length` units or, for s_unbounded, the terminating zero; the sink returns
// false to stop. A step that decodes nothing yields 0.
template <typename Unit, typename Sink>
void forEachCodepoint(const Unit* src, size_t length, Sink sink) {
    const bool bounded = length != s_unbounded;
    size_t i = 0;
    // With a length, zero units are ordinary code points and do not end the text, and a length of
    // 0 reads nothing from `src`. Without one, `src` must point to zero-terminated text.
    while (bounded ? i < length : src[i] != 0) {
        unsigned cp = 0;
        // Each decoder consumes at least one unit, even on malformed input, so the loop always
        // advances. Passing the remaining length keeps a cut-off sequence from being read beyond
        // the end.
        i += decodeUnit(src + i, bounded ? length - i : s_unbounded, cp);
        if (!sink(cp)) {
            return;
        }
    }
}

// The UTF-16 writer shared by counting (dst null) and converting.
struct Utf16Writer {
    unsigned short* dst;
    size_t written;

    bool operator()(unsigned cp) {
        // Counting and storing both rely on this size, so the two passes agree.
        const size_t units = utf16Units(cp);
        if (units == 0) {
            return false;
        }
        if (dst != nullptr) {
            if (units == 1) {
                dst[written] = static_cast<unsigned short>(cp);
            } else {
                // The reverse of decodeUtf16: 0x1F600 leaves 0xF600, whose upper bits 0x3D give
                // 0xD83D and whose lower bits 0x200 give 0xDE00.
                const unsigned v = cp - 0x10000;
                dst[written] = static_cast<unsigned short>(0xD800 + (v >> 10));
                dst[written + 1] = static_cast<unsigned short>(0xDC00 + (v & 0x3FF));
            }
        }
        written += units;
        return true;
    }
};

// The UTF-8 counterpart. A value without an encoding adds no bytes and is passed over, whereas
// Utf16Writer stops the loop there.
struct Utf8Writer {
    char* dst;
    size_t written;

    bool operator()(unsigned cp) {
        const size_t bytes = utf8Bytes(cp);
        if (dst != nullptr && bytes != 0) {
            encodeUtf8(dst + written, cp, bytes);
        }
        written += bytes;
        return true;
    }
};

// Writes one unit for each decoder step, including a 0 for a step that decoded nothing. Without
// `hostOrder` the bytes of each unit are swapped.
struct Ucs4Writer {
    unsigned int* dst;
    bool hostOrder;
    size_t written;

    bool operator()(unsigned cp) {
        if (dst != nullptr) {
            dst[written] = hostOrder ? cp : swap32(cp);
        }
        ++written;
        return true;
    }
};

// Ends the two-pass conversions: `dst_len` is the measured length and `reslen` the written one.
// The array must come from new[] with one element more than `dst_len`, for the terminating zero,
// and is handed over to the returned string.
template <typename T>
FastString<T> adoptConverted(T* array, size_t reslen, size_t dst_len) {
    LUMO_ASSERT(reslen == dst_len);
    array[reslen] = 0;
    return FastString<T>(array, reslen, MrmAdopt);
}

}  // namespace

// Reads zero-terminated text. At the terminator it sets `cp` to 0 and returns a pointer past it,
// so callers must stop on 0. A sequence that cannot be decoded advances one byte and leaves `cp`
// unchanged.
const char* next_codepoint(const char* src, unsigned& cp) {
    if (src == nullptr) {
        LUMO_FAIL("src");
        return nullptr;
    }
    return src + decodeUtf8(src, s_unbounded, cp);
}

const unsigned short* next_codepoint(const unsigned short* src, unsigned& cp) {
    if (src == nullptr) {
        LUMO_FAIL("src");
        return nullptr;
    }
    return src + decodeUtf16(src, s_unbounded, cp);
}

size_t utf8_to_utf16(unsigned short* dst, const char* src, size_t srcBytes) {
    Utf16Writer writer{dst, 0};
    // forEachCodepoint takes its sink by value; without std::ref it would count in a copy and
    // `written` here would stay 0.
    forEachCodepoint(src, srcBytes, std::ref(writer));
    return writer.written;
}

size_t utf8_to_ucs4(unsigned int* dst, const char* src, size_t srcBytes, bool hostOrder) {
    Ucs4Writer writer{dst, hostOrder, 0};
    forEachCodepoint(src, srcBytes, std::ref(writer));
    return writer.written;
}

size_t utf16_to_ucs4(unsigned int* dst, const unsigned short* src, size_t srcUnits,
                     bool hostOrder) {
    Ucs4Writer writer{dst, hostOrder, 0};
    forEachCodepoint(src, srcUnits, std::ref(writer));
    return writer.written;
}

size_t utf16_to_utf8(char* dst, const unsigned short* src, size_t srcUnits) {
    if (src == nullptr) {
        LUMO_FAIL("src");
        return 0;
    }
    Utf8Writer writer{dst, 0};
    forEachCodepoint(src, srcUnits, std::ref(writer));
    return writer.written;
}

size_t ucs4_to_utf8(char* dst, const unsigned int* src, size_t count) {
    Utf8Writer writer{dst, 0};
    forEachCodepoint(src, count, std::ref(writer));
    return writer.written;
}

// Has no counting mode, so `dst` must not be null, and `srcBytes` must be a real length. Room for
// `srcBytes` units is enough, since each unit uses up at least one byte.
size_t utf8_to_ucs2(unsigned short* dst, const char* src, size_t srcBytes, bool hostOrder) {
    LUMO_FAIL("false");
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    size_t written = 0;
    size_t i = 0;
    while (i < srcBytes) {
        const unsigned lead = s[i];
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        // Bytes cut off by the end of the input count as zero bits.
        const unsigned b1 = i + 1 < srcBytes ? s[i + 1] & 0x3F : 0;
        const unsigned b2 = i + 2 < srcBytes ? s[i + 2] & 0x3F : 0;
        unsigned unit;
        if (bytes == 1) {
            unit = lead;
        } else if (bytes == 2) {
            unit = ((lead & 0x1F) << 6) | b1;
        } else {
            unit = ((lead & 0x0F) << 12) | (b1 << 6) | b2;
        }
        const unsigned short u = static_cast<unsigned short>(unit);
        dst[written++] = hostOrder ? u : swap16(u);
        i += bytes;
    }
    return written;
}

// The length functions run the conversion without a destination, so they follow its handling of
// malformed input. Results are in units of the target form without a terminator; the versions
// without a length need zero-terminated text.
size_t utf8_len(const unsigned short* src, size_t srcUnits) {
    return utf16_to_utf8(nullptr, src, srcUnits);
}
size_t utf8_len(const unsigned short* src) {
    return utf16_to_utf8(nullptr, src, s_unbounded);
}
size_t utf8_len(const unsigned int* src, size_t count) {
    return ucs4_to_utf8(nullptr, src, count);
}
size_t utf8_len(const unsigned int* src) {
    return ucs4_to_utf8(nullptr, src, s_unbounded);
}
size_t utf16_len(const char* src, size_t srcBytes) {
    return utf8_to_utf16(nullptr, src, srcBytes);
}
size_t utf16_len(const char* src) {
    return utf8_to_utf16(nullptr, src, s_unbounded);
}
// Drives the writer directly, as there is no UCS-4 to UTF-16 conversion here to call.
size_t utf16_len(const unsigned int* src, size_t count) {
    Utf16Writer writer{nullptr, 0};
    forEachCodepoint(src, count, std::ref(writer));
    return writer.written;
}
size_t utf16_len(const unsigned int* src) {
    return utf16_len(src, s_unbounded);
}
size_t ucs4_len(const char* src, size_t srcBytes) {
    return utf8_to_ucs4(nullptr, src, srcBytes, true);
}
size_t ucs4_len(const char* src) {
    return utf8_to_ucs4(nullptr, src, s_unbounded, true);
}
size_t ucs4_len(const unsigned short* src, size_t srcUnits) {
    return utf16_to_ucs4(nullptr, src, srcUnits, true);
}
size_t ucs4_len(const unsigned short* src) {
    return utf16_to_ucs4(nullptr, src, s_unbounded, true);
}

FastString<unsigned short> utf8_to_utf16(const FastString<char>& text) {
    // The first pass measures, the second fills. Five bytes holding 0xE9 and 0x20AC measure 2
    // units, so three are allocated. A length of 0 returns early without allocating.
    const size_t dst_len = utf16_len(text.data(), text.length());
    if (dst_len == 0) {
        return FastString<unsigned short>();
    }
    unsigned short* array = new unsigned short[dst_len + 1];
    return adoptConverted(array, utf8_to_utf16(array, text.data(), text.length()), dst_len);
}

FastString<char> utf16_to_utf8(const FastString<unsigned short>& text) {
    const size_t dst_len = utf8_len(text.data(), text.length());
    if (dst_len == 0) {
        return FastString<char>();
    }
    char* array = new char[dst_len + 1];
    return adoptConverted(array, utf16_to_utf8(array, text.data(), text.length()), dst_len);
}

FastString<unsigned int> utf8_to_ucs4(const FastString<char>& text) {
    const size_t dst_len = ucs4_len(text.data(), text.length());
    if (dst_len == 0) {
        return FastString<unsigned int>();
    }
    unsigned int* array = new unsigned int[dst_len + 1];
    return adoptConverted(array, utf8_to_ucs4(array, text.data(), text.length(), true), dst_len);
}

FastString<unsigned int> utf16_to_ucs4(const FastString<unsigned short>& text) {
    const size_t dst_len = ucs4_len(text.data(), text.length());
    if (dst_len == 0) {
        return FastString<unsigned int>();
    }
    unsigned int* array = new unsigned int[dst_len + 1];
    return adoptConverted(array, utf16_to_ucs4(array, text.data(), text.length(), true), dst_len);
}

FastString<char> ucs4_to_utf8(const FastString<unsigned int>& text) {
    const size_t dst_len = utf8_len(text.data(), text.length());
    if (dst_len == 0) {
        return FastString<char>();
    }
    char* array = new char[dst_len + 1];
    return adoptConverted(array, ucs4_to_utf8(array, text.data(), text.length()), dst_len);
}

FastString<char> ucs4_to_utf8(unsigned int cp) {
    return ucs4_to_utf8(FastString<unsigned int>(1, cp));
}

// Does not decode: each byte becomes one wide character, so 0xC3 0xA9 gives two. The value is
// sign-extended, but its low eight bits are still the byte, which lets wstr_to_utf8 restore the
// text exactly.
std::wstring utf8_to_wstr(const FastString<char>& text) {
    std::wstring result(text.length(), L'\0');
    for (size_t i = 0; i < text.length(); ++i) {
        result[i] = static_cast<wchar_t>(static_cast<signed char>(text[i]));
    }
    return result;
}

// Keeps the low eight bits of each character, the inverse of utf8_to_wstr. It suits only strings
// that hold one byte per character; higher bits are lost.
FastString<char> wstr_to_utf8(const std::wstring& text) {
    std::string bytes(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[i] = static_cast<char>(text[i] & 0xFF);
    }
    return FastString<char>(bytes);
}

}  // namespace text
}  // namespace lumo
