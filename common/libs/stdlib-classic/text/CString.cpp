#include "common/libs/stdlib-classic/text/CString.h"

#include <ctype.h>
#include <iconv.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/libs/stdlib-classic/text/Convert.h"
#include "common/libs/stdlib-classic/text/Utf.h"

namespace str {

namespace {

const unsigned long kFirstFormatSize = 1024;
const unsigned long kLargeFormatSize = 131072;

void invalidArguments() {
    throw std::runtime_error("invalid arguments");
}

void invalidArgument() {
    throw std::runtime_error("invalid argument");
}

wchar_t* newWideText(const unsigned int* codepoints, unsigned long count) {
    wchar_t* wide = new wchar_t[count + 1];
    for (unsigned long i = 0; i < count; ++i) {
        wide[i] = static_cast<wchar_t>(codepoints[i]);
    }
    wide[count] = 0;
    return wide;
}

// Code-page text to UCS-4 through iconv; code page 0 is the Western default.
std::vector<unsigned int> decodeCodePage(const char* text, unsigned int codePage) {
    std::vector<unsigned int> out;
    if (!text) {
        return out;
    }
    std::string name = codePage == 0 ? "WINDOWS-1252" : "CP" + std::to_string(codePage);
    iconv_t converter = iconv_open("UCS-4LE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return out;
    }
    std::size_t inLeft = strlen(text);
    std::vector<unsigned int> buffer(inLeft + 1);
    char* in = const_cast<char*>(text);
    char* outBytes = reinterpret_cast<char*>(buffer.data());
    std::size_t outLeft = buffer.size() * sizeof(unsigned int);
    iconv(converter, &in, &inLeft, &outBytes, &outLeft);
    iconv_close(converter);
    std::size_t produced = (buffer.size() * sizeof(unsigned int) - outLeft) / sizeof(unsigned int);
    out.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(produced));
    return out;
}

}  // namespace

void copy(char* destination, unsigned long size, const char* source) {
    if (size == 0) {
        invalidArguments();
    }
    strncpy(destination, source, size - 1);
    destination[size - 1] = 0;
}

void copy(char* destination, unsigned long size, const char* source, unsigned long count) {
    unsigned long n = count + 1 < size ? count + 1 : size;
    if (n == 0) {
        invalidArguments();
    }
    unsigned long length = strnlen(source, n - 1);
    memcpy(destination, source, length);
    destination[length] = 0;
    destination[n - 1] = 0;
}

void concat(char* destination, unsigned long size, const char* source) {
    if (size == 0) {
        invalidArguments();
    }
    const void* end = memchr(destination, 0, size);
    if (!end) {
        invalidArguments();
    }
    unsigned long length = static_cast<unsigned long>(static_cast<const char*>(end) - destination);
    unsigned long room = size - length - 1;
    unsigned long appended = strnlen(source, room);
    memcpy(destination + length, source, appended);
    destination[length + appended] = 0;
    destination[size - 1] = 0;
}

unsigned long len(const char* text) {
    return strlen(text);
}

unsigned long len(const char* text, unsigned long max) {
    return strnlen(text, max);
}

bool equals(const char* a, const char* b) {
    return strcmp(a, b) == 0;
}
bool equals(const char* a, const char* b, unsigned long count) {
    return strncmp(a, b, count) == 0;
}
int compare(const char* a, const char* b) {
    return strcmp(a, b);
}
int compare(const char* a, const char* b, unsigned long count) {
    return strncmp(a, b, count);
}
bool caseequals(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}
bool caseequals(const char* a, const char* b, unsigned long count) {
    return strncasecmp(a, b, count) == 0;
}
int casecompare(const char* a, const char* b) {
    return strcasecmp(a, b);
}
int casecompare(const char* a, const char* b, unsigned long count) {
    return strncasecmp(a, b, count);
}
int casecmp(const char* a, const char* b) {
    return strcasecmp(a, b);
}
int casecmp(const char* a, const char* b, unsigned long count) {
    return strncasecmp(a, b, count);
}

const char* find(const char* text, char c) {
    return strchr(text, c);
}

const char* find(const char* text, const char* set) {
    return strpbrk(text, set);
}

char* find(char* text, const char* set) {
    return strpbrk(text, set);
}

void upper(const char* text) {
    if (!text) {
        invalidArgument();
    }
}

void upr(char* text) {
    if (!text) {
        return;
    }
    for (; *text; ++text) {
        *text = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
    }
}

char* alloc(unsigned long n) {
    return new char[n + 1];
}

char* duplicate(const char* text) {
    if (!text) {
        invalidArgument();
    }
    unsigned long length = strlen(text);
    char* copy = alloc(length);
    memcpy(copy, text, length + 1);
    return copy;
}

char* xduplicate(const char* text) {
    return text ? duplicate(text) : nullptr;
}

void free(const char* text) {
    if (!text) {
        invalidArgument();
    }
    delete[] text;
}

void xfree(const char* text) {
    delete[] text;
}

void freeString(char* text) {
    delete[] text;
}

void freeString(wchar_t* text) {
    delete[] text;
}

bool sformat(char* buffer, unsigned long size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    bool fitted;
    try {
        fitted = vsformat(buffer, size, format, arguments);
    } catch (...) {
        va_end(arguments);
        throw;
    }
    va_end(arguments);
    return fitted;
}

bool vsformat(char* buffer, unsigned long size, const char* format, va_list arguments) {
    if (!buffer || size == 0 || !format) {
        invalidArgument();
    }
    int length = vsnprintf(buffer, size, format, arguments);
    buffer[size - 1] = 0;
    return length >= 0 && static_cast<unsigned long>(length) < size;
}

char* format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char* text = vformat(format, arguments);
    va_end(arguments);
    return text;
}

char* vformat(const char* format, va_list arguments) {
    // The second pass needs its own copy: a va_list is used up by the first.
    va_list again;
    va_copy(again, arguments);
    char first[kFirstFormatSize];
    int length = vsnprintf(first, sizeof first, format, arguments);
    if (length >= 0 && static_cast<unsigned long>(length) < sizeof first) {
        va_end(again);
        return duplicate(first);
    }
    std::vector<char> large(kLargeFormatSize);
    vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    large.back() = 0;
    return duplicate(large.data());
}

bool convert_newlines(char* buffer, unsigned long size) {
    std::string text(buffer);
    replaceAll(text, "\r\n", "\r");
    replaceAll(text, "\n", "\r");
    if (text.size() >= size) {
        return false;
    }
    memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

wchar_t* utf82wc(const char* text) {
    if (!text) {
        return nullptr;
    }
    lumo::text::FastString<unsigned int> codepoints =
        lumo::text::utf8_to_ucs4(lumo::text::FastString<char>(text));
    return newWideText(codepoints.data(), codepoints.length());
}

wchar_t* mb2wc(const char* text, unsigned int codePage) {
    std::vector<unsigned int> codepoints = decodeCodePage(text, codePage);
    return newWideText(codepoints.data(), codepoints.size());
}

int mb2wc(wchar_t* destination, int count, const char* text) {
    if (!destination || count <= 0) {
        return 0;
    }
    std::vector<unsigned int> codepoints = decodeCodePage(text, 0);
    int written = 0;
    for (; written < count - 1 && written < static_cast<int>(codepoints.size()); ++written) {
        destination[written] = static_cast<wchar_t>(codepoints[static_cast<std::size_t>(written)]);
    }
    destination[written] = 0;
    return written;
}

char* wc2mb(wchar_t* text, int count) {
    std::vector<unsigned int> codepoints;
    for (int i = 0; text && i < count; ++i) {
        codepoints.push_back(static_cast<unsigned int>(text[i]));
    }
    // Six bytes is the largest UTF-8 form of a code point.
    char* out = new char[codepoints.size() * 6 + 1];
    unsigned long written =
        codepoints.empty() ? 0
                           : lumo::text::ucs4_to_utf8(out, codepoints.data(), codepoints.size());
    out[written] = 0;
    return out;
}

}  // namespace str
