/*
 * Converts numbers, truth values, file URLs and byte data to text and back, and splits, joins and
 * escapes text. The public overloads are mostly thin: the integer types end in one digit loop, int
 * parsing goes through one clamping helper, and both split versions share a template. Input that
 * cannot be read mostly yields a fallback such as 0, false or an empty text, so a caller often
 * cannot tell it from a real value. Base64 decoding is the exception, with a separate success
 * result and a measuring call that comes before the decoding call.
 */
#include "common/libs/stdlib/text/convert.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/libs/stdlib/text/ScopedLocale.h"

namespace lumo {
namespace text {

namespace {

// Indexed by digit value. Radix 36 uses the whole table; urlEncode uses the first 16 entries for
// its escapes.
const char s_digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

FastString<char> unsignedToString(unsigned long long magnitude, bool negative, int radix) {
    if (radix < 2 || radix > 36) {
        LUMO_FAIL("radix >= 2 && radix <= 36");
        return FastString<char>();
    }
    // The longest result is 64 binary digits and a minus sign, which leaves one character spare.
    // No terminator is stored, since the length is passed on explicitly.
    char buffer[66];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    const unsigned long long base = static_cast<unsigned long long>(radix);
    // Remainders come out lowest digit first, so the buffer is filled from its end: 254 in radix
    // 16 stores "E", then "F" in front of it. Testing after the step lets 0 produce "0".
    do {
        *--p = s_digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    if (negative) {
        *--p = '-';
    }
    return FastString<char>(p, static_cast<size_t>(end - p), MrmCopy);
}

FastString<char> signedToString(long long value, int radix) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type: 0 - 2^63 wraps to 2^63.
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    return unsignedToString(magnitude, negative, radix);
}

int clampedToInt(long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The C atoi, with values beyond int clamped instead of left undefined.
int atoiClamped(const char* text) {
    // strtol already limits itself to the range of long, so a number of any length ends at the
    // nearest end of int.
    return clampedToInt(std::strtol(text, nullptr, 10));
}

// The locale is handed to the call itself, so no ScopedLocale object is needed as in dtostr. Text
// after the number is ignored, and text without a number gives 0.0.
double strtodIn(const char* text, LocaleSetting setting) {
    return strtod_l(text, nullptr, ScopedLocale::localeFor(setting));
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return 0;
}

template <typename T>
std::list<FastString<T>> splitText(const FastString<T>& text, const FastString<T>& separator) {
    std::list<FastString<T>> pieces;
    // With an empty separator `start` would never move past a hit, so the text comes back whole.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    // `start` is the first character not yet given to a piece. Searching on from behind each hit
    // keeps hits from overlapping: "a,,b" split at "," gives "a", an empty piece and "b".
    size_t start = 0;
    for (size_t hit = text.find(separator, 0); hit != FastString<T>::npos;
         hit = text.find(separator, start)) {
        pieces.push_back(FastString<T>(text, start, hit - start));
        start = hit + separator.length();
    }
    // The rest after the last hit, which is empty when the text ends with the separator.
    pieces.push_back(FastString<T>(text, start));
    return pieces;
}

const char s_base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of one Base64 character, or -1 for a character outside the
// alphabet; "=" counts 0.
int revertBase64Table(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    switch (c) {
        case '+':
            return 62;
        case '/':
            return 63;
        case '=':
            return 0;
        default:
            return -1;
    }
}

// Four characters carry three bytes, and each "=" among the last two takes one off: "QQ==" gives 3
// - 2 = 1. Padding is looked for only when the length is a multiple of four.
size_t base64DecodedSize(const FastString<char>& text) {
    const size_t length = text.length();
    if (length % 4 == 0) {
        size_t size = length / 4 * 3;
        for (size_t i = length >= 2 ? length - 2 : 0; i < length; ++i) {
            if (text[i] == '=') {
                --size;
            }
        }
        return size;
    }
    // Bytes in an unpadded last group, by its number of characters: a single character has just 6
    // bits and gives none, so "QUI" counts 0 * 3 + 2 = 2.
    static const size_t tail[4] = {0, 0, 1, 2};
    return length / 4 * 3 + tail[length % 4];
}

}  // namespace

FastString<char> itostr(int value, int radix) {
    return signedToString(value, radix);
}
FastString<char> itostr(long value, int radix) {
    return signedToString(value, radix);
}
FastString<char> itostr(long long value, int radix) {
    return signedToString(value, radix);
}
FastString<char> itostr(unsigned int value, int radix) {
    return unsignedToString(value, false, radix);
}
FastString<char> itostr(unsigned long value, int radix) {
    return unsignedToString(value, false, radix);
}
FastString<char> itostr(unsigned long long value, int radix) {
    return unsignedToString(value, false, radix);
}

FastString<char> dtostr(double value, LocaleSetting setting) {
    char buffer[32];
    if (setting == LsCLocale) {
        // Locale-free and equal to "%g" of the C locale.
        const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value,
                                                     std::chars_format::general, 6);
        // to_chars writes no terminating zero, so the length comes from its end pointer. The
        // buffer is ample: six significant digits with sign, point and exponent, as in
        // "-1.23457e-308", take 13 characters.
        return FastString<char>(buffer, static_cast<size_t>(r.ptr - buffer), MrmCopy);
    }
    {
        // The block limits the locale change to the one snprintf call that needs it.
        ScopedLocale locale(setting);
        std::snprintf(buffer, sizeof(buffer), "%g", value);
    }
    buffer[sizeof(buffer) - 1] = 0;
    return FastString<char>(buffer, MrmCopy);
}

FastString<char> ptostr(void* pointer) {
    return "0x" + itostr(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)), 16);
}

int strtoi(const FastString<char>& text) {
    return atoiClamped(text.c_str());
}

int strtoi(const std::string& text) {
    return atoiClamped(text.c_str());
}

int strtoi(const char* text, int length) {
    if (length >= 50) {
        return -1;
    }
    // The source need not be zero-terminated, while strtol needs a terminator. The length check
    // above leaves at most 49 characters, so the closing zero fits. A zero or negative length
    // copies nothing and gives 0.
    char copy[50];
    int n = 0;
    while (n < length && text[n] != 0) {
        copy[n] = text[n];
        ++n;
    }
    copy[n] = 0;
    return atoiClamped(copy);
}

// Reads from the last character to the first; digits, then letters of either
// case, give 0 to 35 and every other character 0. Each value is weighted by
// the radix raised to its position from the right, without an overflow check.
// An invalid digit ends the reading with the sum of the digits to its right.
unsigned long long strtoui64(const FastString<char>& text, int radix) {
    LUMO_ASSERT(radix <= 16);
    unsigned long long result = 0;
    unsigned long long weight = 1;
    for (size_t i = text.length(); i-- > 0;) {
        const int digit = digitValue(text[i]);
        if (!(digit >= 0 && digit < radix)) {
            LUMO_FAIL("digit >= 0 && digit < radix");
            return result;
        }
        // For example, "1F" in radix 16 adds 15 * 1 and then 1 * 16, which makes 31.
        result += static_cast<unsigned long long>(digit) * weight;
        weight *= static_cast<unsigned long long>(radix);
    }
    return result;
}

double strtod(const FastString<char>& text, LocaleSetting setting) {
    return strtodIn(text.c_str(), setting);
}

double strtod(const std::string& text, LocaleSetting setting) {
    return strtodIn(text.c_str(), setting);
}

double frstrtod(const std::string& text) {
    // Parsing stops at the slash by itself, so "1/250" gives 1 here and 250 from the text behind
    // the slash, hence 0.004. A zero numerator returns the same 0.0 as text that is no fraction.
    const int numerator = atoiClamped(text.c_str());
    if (numerator == 0) {
        return 0.0;
    }
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return 0.0;
    }
    const int denominator = atoiClamped(text.c_str() + slash + 1);
    if (denominator == 0) {
        return 0.0;
    }
    // The cast comes before the division; dividing the two ints would cut 1/250 to 0.
    return static_cast<double>(numerator) / denominator;
}

bool strtob(const std::string& text) {
    if (text == "1") {
        return true;
    }
    static const char s_true[] = "true";
    if (text.size() != 4) {
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        // tolower is defined only for unsigned char values and EOF, so a negative char must be
        // converted first.
        if (std::tolower(static_cast<unsigned char>(text[i])) != s_true[i]) {
            return false;
        }
    }
    return true;
}

FastString<char> urlToLocalPath(const FastString<char>& url) {
    static const char s_prefix[] = "file:///";
    if (url.length() > 7 && std::memcmp(url.data(), s_prefix, 8) == 0) {
        return FastString<char>(url, 7);
    }
    return FastString<char>();
}

FastString<char> localPathToUrl(const FastString<char>& path) {
    if (path.empty()) {
        return FastString<char>();
    }
    return (path[0] == '/' ? "file://" : "file:///") + path;
}

std::list<FastString<char>> split(const FastString<char>& text, const FastString<char>& separator) {
    return splitText(text, separator);
}

std::list<FastString<unsigned int>> split(const FastString<unsigned int>& text,
                                          const FastString<unsigned int>& separator) {
    return splitText(text, separator);
}

FastString<char> join(const std::vector<FastString<char>>& pieces,
                      const FastString<char>& separator) {
    if (pieces.empty()) {
        return FastString<char>();
    }
    // Starting with the first piece puts separators only between pieces; it needs the check for an
    // empty vector above.
    std::string joined(pieces.front().data(), pieces.front().length());
    for (size_t i = 1; i < pieces.size(); ++i) {
        joined.append(separator.data(), separator.length());
        joined.append(pieces[i].data(), pieces[i].length());
    }
    return FastString<char>(joined);
}

FastString<char> splitStrRel2Sep(const FastString<char>& text, const FastString<char>& separator) {
    const size_t hit = text.find(separator, 0);
    return hit == FastString<char>::npos ? text : FastString<char>(text, 0, hit);
}

FastString<char> rsplitStrRel2Sep(const FastString<char>& text, char separator) {
    // Testing before decrementing lets the unsigned index reach 0 without wrapping. For "a.b.c"
    // and "." the first hit is at 3 and gives "a.b".
    for (size_t i = text.length(); i-- > 0;) {
        if (text[i] == separator) {
            return FastString<char>(text, 0, i);
        }
    }
    return text;
}

FastString<char> urlEncode(const FastString<char>& text, bool spaceAsPercent) {
    // Works byte by byte, so a character of two UTF-8 bytes gives two escapes: 0xC3 0xA9 becomes
    // "%C3%A9". Three characters for each byte is the worst case, which the reservation covers.
    std::string encoded;
    encoded.reserve(text.length() * 3);
    for (size_t i = 0; i < text.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            encoded += spaceAsPercent ? "%20" : "+";
        } else if (std::isalnum(c) && c < 0x80) {
            // The limit of 0x80 keeps out high bytes that isalnum may accept in some locales.
            encoded += static_cast<char>(c);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            const char escape[3] = {'%', s_digits[c >> 4], s_digits[c & 15]};
            encoded.append(escape, 3);
        }
    }
    return FastString<char>(encoded);
}

// One pass over the input, so the "&" of an inserted entity is not escaped again. Text that is
// already escaped is escaped once more: "&lt;" becomes "&amp;lt;".
std::string xmlEncode(const std::string& text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '"':
                encoded += "&quot;";
                break;
            case '&':
                encoded += "&amp;";
                break;
            case '\'':
                encoded += "&apos;";
                break;
            case '<':
                encoded += "&lt;";
                break;
            case '>':
                encoded += "&gt;";
                break;
            default:
                encoded += c;
                break;
        }
    }
    return encoded;
}

FastString<char> base64Encode(const unsigned char* data, size_t length) {
    if (length == 0) {
        return FastString<char>();
    }
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 = 2 groups, so 8 characters.
    const size_t size = (length + 2) / 3 * 4;
    char* out = new char[size + 1];
    char* p = out;
    for (size_t i = 0; i < length; i += 3) {
        const size_t n = length - i < 3 ? length - i : 3;
        const unsigned b0 = data[i];
        // Bytes missing from the last group count as zero bits. The single byte 0x41 gives 16 and
        // 1 * 16, both "Q", and then padding: "QQ==".
        const unsigned b1 = n > 1 ? data[i + 1] : 0;
        const unsigned b2 = n > 2 ? data[i + 2] : 0;
        *p++ = s_base64Alphabet[b0 >> 2];
        *p++ = s_base64Alphabet[(b0 & 3) * 16 + (b1 >> 4)];
        *p++ = n > 1 ? s_base64Alphabet[(b1 & 15) * 4 + (b2 >> 6)] : '=';
        *p++ = n > 2 ? s_base64Alphabet[b2 & 63] : '=';
    }
    *p = 0;
    return FastString<char>(out, size, MrmAdopt);
}

bool base64Decode(const FastString<char>& text, unsigned char* out, size_t* size) {
    if (size == nullptr) {
        return false;
    }
    const size_t decodedSize = base64DecodedSize(text);
    // A measuring call looks only at the length and padding, so an invalid character shows up only
    // when decoding.
    if (*size == 0) {
        *size = decodedSize;
        return true;
    }
    if (out == nullptr) {
        return false;
    }
    // Limited by the caller's room and by the decoded size, which drops the zero bytes that
    // padding produces. *size is not changed when decoding.
    const size_t allowed = *size < decodedSize ? *size : decodedSize;
    size_t written = 0;
    for (size_t i = 0; i < text.length(); i += 4) {
        const size_t n = text.length() - i < 4 ? text.length() - i : 4;
        int v[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < n; ++k) {
            v[k] = revertBase64Table(text[i + k]);
            if (v[k] < 0) {
                return false;
            }
        }
        // Joins four 6-bit values into three bytes; the casts cut off bits that belong to the byte
        // before. "QUI=" has the values 16, 20, 8 and 0 and gives 0x41, 0x42 and a zero byte that
        // the size limit drops.
        const unsigned char bytes[3] = {
            static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4)),
            static_cast<unsigned char>((v[1] << 4) | (v[2] >> 2)),
            static_cast<unsigned char>((v[2] << 6) | v[3]),
        };
        // A group of n characters holds n - 1 whole bytes.
        for (size_t k = 0; k + 1 < n && written < allowed; ++k) {
            out[written++] = bytes[k];
        }
    }
    return true;
}

bool base64Decode(const FastString<char>& text, FastString<char>& result) {
    size_t size = 0;
    if (!base64Decode(text, nullptr, &size)) {
        return false;
    }
    // Must return here: a second call with size 0 would only measure again. `result` is assigned
    // only on success.
    if (size == 0) {
        result = FastString<char>();
        return true;
    }
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    if (!base64Decode(text, bytes.get(), &size)) {
        return false;
    }
    result = FastString<char>(reinterpret_cast<const char*>(bytes.get()), size, MrmCopy);
    return true;
}

}  // namespace text
}  // namespace lumo
