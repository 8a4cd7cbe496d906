#include "common/libs/stdlib/text/StringBuffer.h"

#include <algorithm>
#include <cstring>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo {
namespace text {

StringBuffer::StringBuffer(const char* str) {
    if (str == nullptr) {
        LUMO_FAIL("str");
        return;
    }
    _string = str;
}

StringBuffer::StringBuffer(const char* str, size_t length) {
    if (str == nullptr) {
        LUMO_FAIL("str");
        return;
    }
    _string.assign(str, length);
}

StringBuffer::StringBuffer(int value) : _string(std::to_string(value)) {}

void StringBuffer::vappend(const char* fmt, va_list args) {
    char* text = str::vformat(fmt, args);
    _string += text;
    str::freeString(text);
}

void StringBuffer::format(const char* fmt, ...) {
    _string.clear();
    va_list args;
    va_start(args, fmt);
    vappend(fmt, args);
    va_end(args);
}

void StringBuffer::appendFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vappend(fmt, args);
    va_end(args);
}

str::wchar16* StringBuffer::toWide() const {
    return str::utf82wc(_string.c_str());
}

StringBuffer& StringBuffer::operator=(const char* str) {
    if (str == nullptr) {
        LUMO_FAIL("str");
        _string.clear();
        return *this;
    }
    _string = str;
    return *this;
}

StringBuffer& StringBuffer::operator=(char c) {
    _string.assign(1, c);
    return *this;
}

StringBuffer& StringBuffer::append(char c) {
    _string += c;
    return *this;
}

StringBuffer& StringBuffer::append(const char* str) {
    if (str == nullptr) {
        LUMO_FAIL("str");
        return *this;
    }
    _string += str;
    return *this;
}

StringBuffer& StringBuffer::append(const StringBuffer& other) {
    _string += other._string;
    return *this;
}

StringBuffer& StringBuffer::append(const char* str, size_t length) {
    if (str == nullptr) {
        LUMO_FAIL("str");
        return *this;
    }
    _string.append(str, length);
    return *this;
}

StringBuffer& StringBuffer::appendInt(int value) {
    const FastString<char> digits = itostr(value, 10);
    _string.append(digits.data(), digits.length());
    return *this;
}

StringBuffer& StringBuffer::appendHex(int value) {
    const FastString<char> digits = itostr(value, 16);
    _string.append(digits.data(), digits.length());
    return *this;
}

void StringBuffer::removeChar(char c) {
    _string.erase(std::remove(_string.begin(), _string.end(), c), _string.end());
}

void StringBuffer::removeChars(const char* set) {
    if (set == nullptr) {
        LUMO_FAIL("set");
        set = "";
    }
    _string.erase(
        std::remove_if(_string.begin(), _string.end(),
                       [set](char c) { return c == 0 || std::strchr(set, c) != nullptr; }),
        _string.end());
}

void StringBuffer::removeWhitespace() {
    removeChars(" \t\r\n");
}

void StringBuffer::deleteFirst(size_t numberOfCharsToDelete) {
    if (numberOfCharsToDelete > getSize()) {
        LUMO_FAIL("size_t(numberOfCharsToDelete) <= getSize()");
        numberOfCharsToDelete = getSize();
    }
    _string.erase(0, numberOfCharsToDelete);
}

void StringBuffer::deleteLast(size_t numberOfCharsToDelete) {
    if (numberOfCharsToDelete > getSize()) {
        LUMO_FAIL("size_t(numberOfCharsToDelete) <= getSize()");
        numberOfCharsToDelete = getSize();
    }
    _string.erase(getSize() - numberOfCharsToDelete);
}

size_t StringBuffer::count(char c) const {
    return static_cast<size_t>(std::count(_string.begin(), _string.end(), c));
}

bool StringBuffer::contains(char c) const {
    return _string.find(c) != std::string::npos;
}

bool StringBuffer::containsAnyOf(const char* set) const {
    if (set == nullptr) {
        LUMO_FAIL("set");
        return false;
    }
    return _string.find_first_of(set) != std::string::npos;
}

void StringBuffer::replace(char from, char to) {
    std::replace(_string.begin(), _string.end(), from, to);
}

bool StringBuffer::equals(const char* cs) const {
    if (cs == nullptr) {
        LUMO_FAIL("cs");
        return _string.empty();
    }
    return _string.compare(cs) == 0;
}

bool StringBuffer::startsWith(const char* cs) const {
    if (cs == nullptr) {
        LUMO_FAIL("cs");
        return true;
    }
    const size_t n = std::strlen(cs);
    return n <= _string.size() && _string.compare(0, n, cs) == 0;
}

bool StringBuffer::endsWith(const char* cs) const {
    if (cs == nullptr) {
        LUMO_FAIL("cs");
        return true;
    }
    const size_t n = std::strlen(cs);
    return n <= _string.size() && _string.compare(_string.size() - n, n, cs) == 0;
}

StringBuffer StringBuffer::left(size_t n) const {
    return StringBuffer(_string.substr(0, n));
}

StringBuffer StringBuffer::right(size_t n) const {
    return n >= _string.size() ? *this : StringBuffer(_string.substr(_string.size() - n));
}

int32_t StringBuffer::find(const char* pattern) const {
    if (pattern == nullptr) {
        LUMO_FAIL("pattern");
        return 0;
    }
    const size_t pos = _string.find(pattern);
    return pos == std::string::npos ? -1 : static_cast<int32_t>(pos);
}

uint32_t StringBuffer::hash() const {
    uint32_t value = 0xA4508269u;
    for (char c : _string) {
        value = (value << 1) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    }
    return value;
}

StringBuffer StringBuffer::xmlEncoded() const {
    return StringBuffer(xmlEncode(_string));
}

bool StringBuffer::operator==(const StringBuffer& other) const {
    return std::strcmp(c_str(), other.c_str()) == 0;
}

bool StringBuffer::operator==(const char* buf) const {
    if (buf == nullptr) {
        LUMO_FAIL("buf");
        return _string.empty();
    }
    return std::strcmp(c_str(), buf) == 0;
}

const StringBuffer& StringBuffer::emptyBuffer() {
    static const StringBuffer empty;
    return empty;
}

const StringBuffer& StringBuffer::lineFeed() {
    static const StringBuffer lf("\n");
    return lf;
}

StringBuffer operator+(const StringBuffer& a, const char* b) {
    return StringBuffer(a).append(b);
}

StringBuffer operator+(const char* a, const StringBuffer& b) {
    return StringBuffer(a).append(b);
}

StringBuffer operator+(const StringBuffer& a, const StringBuffer& b) {
    return StringBuffer(a).append(b);
}

}  // namespace text
}  // namespace lumo
