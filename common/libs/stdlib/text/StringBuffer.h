#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "common/libs/stdlib/text/CString.h"

namespace lumo {
namespace text {

// A growable, mutable text with printf-style formatting. The text may hold zero
// bytes; operations that take or compare C strings stop at the first one. A null
// C-string argument is reported and treated as the empty text.
class StringBuffer {
public:
    StringBuffer() = default;
    StringBuffer(const StringBuffer& other) = default;
    explicit StringBuffer(const std::string& text) : _string(text) {}
    StringBuffer(const char* str);
    StringBuffer(const char* str, size_t length);
    explicit StringBuffer(int value);

    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void appendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // A new zero-terminated array of UTF-16 units; free it with str::freeString.
    str::wchar16* toWide() const;

    void clear() { _string.clear(); }
    void setEmpty() { _string.clear(); }

    StringBuffer& operator=(const char* str);
    StringBuffer& operator=(const StringBuffer& other) = default;
    StringBuffer& operator=(char c);

    StringBuffer& append(char c);
    StringBuffer& append(const char* str);
    StringBuffer& append(const StringBuffer& other);
    StringBuffer& append(const char* str, size_t length);
    StringBuffer& operator+=(char c) { return append(c); }
    StringBuffer& operator+=(const char* str) { return append(str); }
    StringBuffer& operator+=(const StringBuffer& other) { return append(other); }
    StringBuffer& appendInt(int value);
    StringBuffer& appendHex(int value);

    void removeChar(char c);
    // Removes every character of `set`, and every zero byte.
    void removeChars(const char* set);
    void removeWhitespace();
    void deleteFirst(size_t numberOfCharsToDelete);
    void deleteLast(size_t numberOfCharsToDelete);

    size_t count(char c) const;
    bool contains(char c) const;
    bool containsAnyOf(const char* set) const;
    void replace(char from, char to);

    bool equals(const StringBuffer& other) const { return _string == other._string; }
    bool equals(const char* cs) const;
    bool startsWith(const char* cs) const;
    bool endsWith(const char* cs) const;

    StringBuffer left(size_t n) const;
    StringBuffer right(size_t n) const;
    // Position of the first occurrence, 0 for an empty pattern, -1 when absent.
    int32_t find(const char* pattern) const;
    uint32_t hash() const;
    StringBuffer xmlEncoded() const;

    bool operator==(const StringBuffer& other) const;
    bool operator==(const char* buf) const;
    bool operator!=(const StringBuffer& other) const { return !(*this == other); }
    bool operator!=(const char* buf) const { return !(*this == buf); }

    size_t getSize() const { return _string.size(); }
    bool empty() const { return _string.empty(); }
    const char* c_str() const { return _string.c_str(); }
    const std::string& string() const { return _string; }
    char operator[](size_t i) const { return _string[i]; }

    static const StringBuffer& emptyBuffer();
    static const StringBuffer& lineFeed();

private:
    void vappend(const char* fmt, va_list args);

    std::string _string;
};

StringBuffer operator+(const StringBuffer& a, const char* b);
StringBuffer operator+(const char* a, const StringBuffer& b);
StringBuffer operator+(const StringBuffer& a, const StringBuffer& b);

}  // namespace text
}  // namespace lumo
