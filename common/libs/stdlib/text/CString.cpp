/*
 * Implements copying, comparing, searching, converting and formatting of zero-terminated strings.
 * Bounded copies meet in the four-argument copy, conversions to UTF-16 in decodeCodePage and
 * formatting in vsformat, so their limits are kept in one place each. Forms that fill a caller's
 * buffer cut the text to fit, and the converting and formatting ones report this by returning
 * false. Forms that return a pointer to new text allocate with new[], and the caller releases it.
 * Comparisons and searches hand their pointers straight to the C library, so these must not be
 * null.
 */
#include "common/libs/stdlib/text/CString.h"

#include <iconv.h>
#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "common/libs/stdlib/text/utf.h"

namespace str {

namespace {

[[noreturn]] void invalidArgument() {
    throw std::runtime_error("invalid argument");
}
[[noreturn]] void invalidArguments() {
    throw std::runtime_error("invalid arguments");
}

// UTF-16 units of a text in a code page, or false when the code page is unknown
// to the system's converter or the text is not valid in it.
bool decodeCodePage(const char* s, int codePage, std::vector<wchar16>& units) {
    const size_t bytes = std::strlen(s);
    // UTF-8 goes through the library's own converter and needs no iconv.
    if (codePage == 0 || codePage == 65001) {
        units.resize(lumo::text::utf16_len(s, bytes));
        lumo::text::utf8_to_utf16(units.data(), s, bytes);
        return true;
    }
    // Code page 1252 becomes the converter name "CP1252".
    const std::string name = "CP" + std::to_string(codePage);
    // The byte order is named to match the machine, because plain "UTF-16" may put a byte order
    // mark before the text.
    iconv_t converter = iconv_open(
        __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "UTF-16LE" : "UTF-16BE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    // Every byte of a code page gives at most one surrogate pair.
    units.resize(2 * bytes);
    char* in = const_cast<char*>(s);
    size_t inLeft = bytes;
    char* out = reinterpret_cast<char*>(units.data());
    size_t outLeft = units.size() * sizeof(wchar16);
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    // Closed before the result is examined, so the failing path releases the converter too.
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) {
        return false;
    }
    // Drops the units that were not filled. Three ASCII bytes reserve 6 units or 12 bytes, 6 bytes
    // stay unused, and 6 - 6 / 2 = 3 units remain.
    units.resize(units.size() - outLeft / sizeof(wchar16));
    return true;
}

// Adds the terminator that the vector does not hold; the caller releases the array with
// freeString.
wchar16* newUnits(const std::vector<wchar16>& units) {
    wchar16* result = new wchar16[units.size() + 1];
    std::copy(units.begin(), units.end(), result);
    result[units.size()] = 0;
    return result;
}

}  // namespace

void copy(char* dst, size_t size, const char* src) {
    copy(dst, size, src, size);
}

void copy(char* dst, size_t size, const char* src, size_t n) {
    if (dst == nullptr || src == nullptr || size == 0) {
        invalidArguments();
    }
    // One place is kept for the terminator. With size 4, n 10 and "hello", the limit is 3 and the
    // result "hel". The source is searched for its end only within that limit.
    const size_t count = len(src, n < size - 1 ? n : size - 1);
    // memmove allows source and destination to overlap.
    std::memmove(dst, src, count);
    dst[count] = 0;
}

void concat(char* dst, size_t size, const char* src) {
    if (dst == nullptr || src == nullptr || size == 0) {
        invalidArguments();
    }
    const size_t used = len(dst, size);
    // No terminator within the buffer means there is no end to append to, so this throws instead
    // of writing beyond it.
    if (used == size) {
        invalidArguments();
    }
    // With size 8 and "abc" present, 5 places are left for up to 4 characters and the terminator;
    // a longer text is cut without notice.
    copy(dst + used, size - used, src);
}

// Gives max when no zero lies within the first max bytes, so it also serves unterminated buffers.
size_t len(const char* s, size_t max) {
    const void* end = std::memchr(s, 0, max);
    return end ? static_cast<size_t>(static_cast<const char*>(end) - s) : max;
}

size_t len(const char* s) {
    return std::strlen(s);
}

bool equals(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}
bool equals(const char* a, const char* b, size_t n) {
    return std::strncmp(a, b, n) == 0;
}
int compare(const char* a, const char* b) {
    return std::strcmp(a, b);
}
int compare(const char* a, const char* b, size_t n) {
    return std::strncmp(a, b, n);
}
// The caseless functions fold single bytes by the current C locale, as strcasecmp does.
bool caseequals(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}
bool caseequals(const char* a, const char* b, size_t n) {
    return strncasecmp(a, b, n) == 0;
}
int casecompare(const char* a, const char* b) {
    return strcasecmp(a, b);
}
int casecompare(const char* a, const char* b, size_t n) {
    return strncasecmp(a, b, n);
}
int casecmp(const char* a, const char* b) {
    return strcasecmp(a, b);
}
int casecmp(const char* a, const char* b, size_t n) {
    return strncasecmp(a, b, n);
}

void upper(const char* s) {
    if (s == nullptr) {
        invalidArgument();
    }
}

void upr(char* s) {
    if (s == nullptr) {
        return;
    }
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which bytes above 127 would be where char is signed.
    for (; *s != 0; ++s) {
        *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
    }
}

char* alloc(size_t n) {
    return new char[n + 1];
}

char* duplicate(const char* s) {
    if (s == nullptr) {
        invalidArgument();
    }
    const size_t n = std::strlen(s);
    char* result = alloc(n);
    std::memcpy(result, s, n + 1);
    return result;
}

char* xduplicate(const char* s) {
    return s ? duplicate(s) : nullptr;
}

// Insists on a real pointer, whereas xfree and freeString accept null, for which delete[] does
// nothing.
void free(char* p) {
    if (p == nullptr) {
        invalidArgument();
    }
    delete[] p;
}

void xfree(char* p) {
    delete[] p;
}
void freeString(char* p) {
    delete[] p;
}
void freeString(wchar16* p) {
    delete[] p;
}

const char* find(const char* s, char c) {
    // Searching for 0 finds the terminator, not null.
    return std::strchr(s, c);
}

const char* find(const char* s, const char* set) {
    // The second argument is a set of characters, not a substring: "b,c" with the set ",;" gives
    // ",c".
    return std::strpbrk(s, set);
}

const char* findLast(const char* s, char c) {
    return std::strrchr(s, c);
}

bool wc2mb(char* dst, size_t size, const wchar16* units, size_t count) {
    if (dst == nullptr || size == 0 || (units == nullptr && count > 0)) {
        invalidArguments();
    }
    const size_t needed = lumo::text::utf8_len(units, count);
    // Equality counts as too long, because the terminator needs a byte of its own.
    if (needed >= size) {
        std::vector<char> whole(needed + 1);
        lumo::text::utf16_to_utf8(whole.data(), units, count);
        // Cut before a character that does not fit whole.
        size_t cut = size - 1;
        // A byte of the form 10xxxxxx at the cut would mean splitting a character. For "a" and
        // U+20AC (61 E2 82 AC) with size 4, the cut moves from 3 to 1, and "a" remains.
        while (cut > 0 && (static_cast<unsigned char>(whole[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        copy(dst, size, whole.data(), cut);
        return false;
    }
    lumo::text::utf16_to_utf8(dst, units, count);
    dst[needed] = 0;
    return true;
}

char* wc2mb(const wchar16* units, size_t count) {
    // Room for the worst case: 2 units give 3 * 2 + 1 = 7 bytes, so the bounded form does not have
    // to cut.
    const size_t size = mbNeededLength(units, count) + 1;
    char* result = alloc(size - 1);
    wc2mb(result, size, units, count);
    return result;
}

bool mb2wc(wchar16* dst, size_t size, const char* s, int codePage) {
    if (dst == nullptr || s == nullptr || size == 0) {
        invalidArguments();
    }
    std::vector<wchar16> units;
    if (!decodeCodePage(s, codePage, units)) {
        // A failed conversion still leaves a terminated, empty destination.
        dst[0] = 0;
        return false;
    }
    // Five units with size 4 store three and the terminator, and the call returns false.
    const size_t count = units.size() < size ? units.size() : size - 1;
    std::copy(units.begin(), units.begin() + static_cast<ptrdiff_t>(count), dst);
    dst[count] = 0;
    return count == units.size();
}

bool mb2wc(wchar16* dst, size_t size, const char* s) {
    return mb2wc(dst, size, s, 0);
}

wchar16* mb2wc(const char* s, int codePage) {
    if (s == nullptr) {
        invalidArgument();
    }
    std::vector<wchar16> units;
    decodeCodePage(s, codePage, units);
    return newUnits(units);
}

wchar16* utf82wc(const char* s) {
    return mb2wc(s, 65001);
}

size_t mbNeededLength(const wchar16* units, size_t count) {
    // A unit gives at most three bytes; a surrogate pair four for two units.
    return 3 * count;
}

size_t wcNeededLength(const char* s, int codePage) {
    if (s == nullptr) {
        invalidArgument();
    }
    std::vector<wchar16> units;
    decodeCodePage(s, codePage, units);
    // The terminator is not counted, so a buffer for mb2wc needs one unit more.
    return units.size();
}

bool vsformat(char* buf, size_t size, const char* fmt, va_list args) {
    if (buf == nullptr || fmt == nullptr || size == 0) {
        invalidArgument();
    }
    const int n = std::vsnprintf(buf, size, fmt, args);
    buf[size - 1] = 0;
    // vsnprintf returns the length the whole text would have. With size 4, "abcd" gives 4, which
    // is not below 4, so "abc" is stored and the result is false.
    return n >= 0 && static_cast<size_t>(n) < size;
}

bool sformat(char* buf, size_t size, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const bool fitted = vsformat(buf, size, fmt, args);
    va_end(args);
    return fitted;
}

char* vformat(const char* fmt, va_list args) {
    char buffer[1024];
    va_list again;
    // Formatting uses up a va_list, so a copy is taken before the first attempt. Measuring takes
    // another, which leaves this one fresh for the final pass.
    va_copy(again, args);
    const bool fitted = vsformat(buffer, sizeof(buffer), fmt, args);
    if (fitted) {
        va_end(again);
        return duplicate(buffer);
    }
    // Longer texts get an array of their own size, so callers always receive the formatted
    // text and never a piece of the format.
    va_list measure;
    va_copy(measure, again);
    const int n = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (n < 0) {
        va_end(again);
        // Even when formatting fails the caller gets an array to release, here an empty one.
        return duplicate("");
    }
    char* result = alloc(static_cast<size_t>(n));
    std::vsnprintf(result, static_cast<size_t>(n) + 1, fmt, again);
    va_end(again);
    return result;
}

char* format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    char* result = vformat(fmt, args);
    va_end(args);
    return result;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop would not advance past it properly.
    if (from.empty()) {
        return;
    }
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues behind the inserted text, so replacing "a" with "aa" does not find its own
        // output again.
        pos += to.size();
    }
}

void convert_newlines(std::string& text) {
    // Pairs must go first. If "\n" were replaced before them, "\r\n" would become "\r\r" and one
    // line break would turn into two.
    replaceAll(text, "\r\n", "\r");
    replaceAll(text, "\n", "\r");
}

bool convert_newlines(char* buf, size_t size) {
    if (buf == nullptr || size == 0) {
        invalidArguments();
    }
    std::string text(buf, len(buf, size));
    convert_newlines(text);
    // Replacing cannot lengthen the text, so this fails only for a buffer without a terminator in
    // which no pair shrank. The buffer is then left unchanged.
    if (text.size() + 1 > size) {
        return false;
    }
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace str
