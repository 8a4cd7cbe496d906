/*
 * Converts numbers, pointers and truth values to text and back. The integer itostr overloads and
 * ptostr meet in unsignedToText, which works on a magnitude and a separate sign flag.
 * Floating-point conversions run while a ScopedThreadLocale is in place, because the locale
 * decides the decimal separator. Most parsers hand a NUL-terminated text to the C library, but
 * strtoui64 adds up its digits itself.
 */
#include "common/libs/stdlib-classic/text/Convert.h"

#include <stdio.h>
#include <stdlib.h>
#include <strings.h>

#include <cstring>
#include <type_traits>

#include "common/libs/stdlib-classic/text/ThreadLocale.h"

namespace lumo {
namespace text {

namespace {

char digitChar(unsigned d) {
    return d < 10 ? static_cast<char>('0' + d) : static_cast<char>('A' + d - 10);
}

// Counts the digits first, then writes them from the last to the first, since the remainder yields
// the lowest digit first. For 255 in radix 16 the count is 2, and both remainders are 15, giving
// "FF".
template <typename U>
FastString<char> unsignedToText(U magnitude, bool negative, unsigned radix, const char* prefix) {
    // Starting at 1 makes the value 0 come out as "0" and not as an empty text.
    unsigned digits = 1;
    for (U rest = magnitude; rest >= radix; rest /= radix) {
        ++digits;
    }
    char buffer[64];
    std::size_t prefixLength = std::strlen(prefix);
    std::memcpy(buffer, prefix, prefixLength);
    char* start = buffer + prefixLength;
    if (negative) {
        *start++ = '-';
    }
    char* end = start + digits;
    for (char* out = end; out > start; magnitude /= radix) {
        *--out = digitChar(static_cast<unsigned>(magnitude % radix));
    }
    // The length is passed along, so the buffer needs no NUL.
    return FastString<char>(buffer, static_cast<unsigned long>(end - buffer));
}

template <typename S>
FastString<char> signedToText(S value, int radix) {
    typedef typename std::make_unsigned<S>::type U;
    // Negating in the unsigned type keeps the most negative value correct.
    U magnitude = value < 0 ? static_cast<U>(0) - static_cast<U>(value) : static_cast<U>(value);
    return unsignedToText(magnitude, value < 0, static_cast<unsigned>(radix), "");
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

}  // namespace

FastString<char> itostr(int value, int radix) {
    return signedToText(value, radix);
}
FastString<char> itostr(long value, int radix) {
    return signedToText(value, radix);
}
FastString<char> itostr(long long value, int radix) {
    return signedToText(value, radix);
}
FastString<char> itostr(unsigned int value, int radix) {
    return unsignedToText(value, false, static_cast<unsigned>(radix), "");
}
FastString<char> itostr(unsigned long value, int radix) {
    return unsignedToText(value, false, static_cast<unsigned>(radix), "");
}
FastString<char> itostr(unsigned long long value, int radix) {
    return unsignedToText(value, false, static_cast<unsigned>(radix), "");
}

// A null pointer gives "0x0".
FastString<char> ptostr(void* pointer) {
    return unsignedToText(reinterpret_cast<std::uintptr_t>(pointer), false, 16, "0x");
}

FastString<char> dtostr(double value, LocaleSetting locale) {
    char buffer[64];
    int length;
    {
        ScopedThreadLocale scoped(locale);
        // "%g" keeps six significant digits: 1234567.0 becomes "1.23457e+06" in the "C" locale.
        length = snprintf(buffer, sizeof buffer, "%g", value);
    }
    if (length < 0) {
        return FastString<char>();
    }
    return FastString<char>(buffer, static_cast<unsigned long>(length));
}

int strtoi(const FastString<char>& text) {
    // A FastString may be a substring with no NUL behind it, so terminated() supplies one, if need
    // be in the thread's scratch buffer.
    return atoi(text.terminated());
}

int strtoi(const std::string& text) {
    return atoi(text.c_str());
}

int strtoi(const char* text, int count) {
    // This -1 looks the same to the caller as a parsed "-1".
    if (count >= 50) {
        return -1;
    }
    char buffer[64];
    // Reads no further than count characters or the first NUL, so the text itself need not be
    // terminated; the copy gets the NUL that atoi needs.
    std::size_t length = strnlen(text, static_cast<std::size_t>(count));
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
    return atoi(buffer);
}

// Works from the last character to the first, with place holding the weight of the current digit:
// "1F" in radix 16 is 15 * 1 + 1 * 16 = 31. An empty text gives 0, and a value beyond 64 bits
// wraps around.
unsigned long long strtoui64(const FastString<char>& text, int radix) {
    LUMO_ASSERT(radix <= 16);
    unsigned long long result = 0;
    unsigned long long place = 1;
    for (unsigned long i = text.length(); i > 0; --i) {
        int digit = digitValue(text[i - 1]);
        if (!(digit >= 0 && digit < radix)) {
            LUMO_ASSERT(digit >= 0 && digit < radix);
            break;
        }
        result += static_cast<unsigned long long>(digit) * place;
        place *= static_cast<unsigned long long>(radix);
    }
    return result;
}

double strtod(const FastString<char>& text, LocaleSetting locale) {
    const char* terminated = text.terminated();
    ScopedThreadLocale scoped(locale);
    // The result is computed before scoped is destroyed, so the parsing still sees the chosen
    // locale.
    return ::strtod(terminated, nullptr);
}

double strtod(const std::string& text, LocaleSetting locale) {
    ScopedThreadLocale scoped(locale);
    return ::strtod(text.c_str(), nullptr);
}

// "3/4" gives 0.75: atoi stops at the slash for the numerator and starts again right after it for
// the denominator.
double frstrtod(const std::string& text) {
    int numerator = atoi(text.c_str());
    if (numerator == 0) {
        return 0.0;
    }
    std::string::size_type slash = text.find('/');
    if (slash == std::string::npos) {
        return 0.0;
    }
    int denominator = atoi(text.c_str() + slash + 1);
    if (denominator == 0) {
        return 0.0;
    }
    // Both parts become double first; an integer division would turn 3/4 into 0.
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

bool strtob(const std::string& text) {
    return strcasecmp(text.c_str(), "true") == 0 || text == "1";
}

}  // namespace text
}  // namespace lumo
