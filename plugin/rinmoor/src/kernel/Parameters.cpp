#include "plugin/rinmoor/src/kernel/Parameters.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace LUMO_STD {

int cParameter::scripting_counter = 0;

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int escapedLength(const unsigned char* bytes, size_t count, bool binary) {
    int total = 0;
    for (size_t i = 0; i < count; ++i) {
        unsigned char c = bytes[i];
        total += (c == '"' || c == '\\' || (binary && c == 0)) ? 2 : 1;
    }
    return total;
}

char* appendEscaped(char* out, const unsigned char* bytes, size_t count, bool binary) {
    for (size_t i = 0; i < count; ++i) {
        unsigned char c = bytes[i];
        if (c == '"' || c == '\\') {
            *out++ = '\\';
            *out++ = static_cast<char>(c);
        } else if (binary && c == 0) {
            *out++ = '\\';
            *out++ = '0';
        } else {
            *out++ = static_cast<char>(c);
        }
    }
    return out;
}

char* appendText(char* out, const std::string& text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

cParameter::cParameter(void* d, unsigned int len, const char* n, bool s)
    : scripted(s), name(n), data(d), length(len), saved(new unsigned char[len]()) {}

cParameter::cParameter(void** h, unsigned int len, const char* n, bool s)
    : cParameter(*h, len, n, s) {
    holder = h;
}

cParameter::~cParameter() {
    delete[] saved;
}

bool cParameter::Changed() {
    return data && length && std::memcmp(data, saved, length) != 0;
}

void cParameter::Change() {
    if (data && length) {
        std::memcpy(saved, data, length);
    }
}

void cParameter::Rewatch(void* newData, unsigned int newLength) {
    data = newData;
    if (newLength != length) {
        delete[] saved;
        saved = new unsigned char[newLength]();
        length = newLength;
    }
}

std::string cParameter::EntryName(int number) const {
    if (name) {
        return name;
    }
    return "Parameter" + std::to_string(number);
}

// Names are matched whole (bounded by blanks or the ends of the text): a bare substring
// search would take Parameter50 for a missing Parameter5 and skip every entry between.
char* cParameter::FindEntry(char* text, int number) const {
    std::string wanted = EntryName(number);
    if (wanted.empty()) {
        return nullptr;
    }
    for (char* at = std::strstr(text, wanted.c_str()); at;
         at = std::strstr(at + 1, wanted.c_str())) {
        char after = at[wanted.size()];
        bool startsWhole = at == text || isBlank(at[-1]);
        bool endsWhole = after == '\0' || isBlank(after);
        if (startsWhole && endsWhole) {
            return at + wanted.size();
        }
    }
    return nullptr;
}

bool cParameter::ReadQuoted(char* text, char* from, char** cursor, std::string& value,
                            bool bytes) const {
    char* open = std::strchr(from, quote);
    if (!open) {
        *cursor = text;
        return false;
    }
    value.clear();
    for (char* at = open + 1;; ++at) {
        if (*at == '\0') {
            break;
        }
        if (*at == quote) {
            *cursor = at + 1;
            return true;
        }
        if (*at == escape) {
            ++at;
            if (*at == '\0') {
                break;
            }
            value.push_back(bytes && *at == zeroMarker ? zeroByte : *at);
        } else {
            value.push_back(*at);
        }
    }
    *cursor = open;
    return false;
}

void cParameter::ReadScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (!scripted) {
        return;
    }
    char* after = FindEntry(text, number++);
    std::string value;
    if (!after || !ReadQuoted(text, after, cursor, value, true)) {
        return;
    }
    if (holder && !*holder && !value.empty()) {
        *holder = std::calloc(value.size(), 1);
        Rewatch(*holder, static_cast<unsigned int>(value.size()));
    }
    if (data) {
        std::memcpy(data, value.data(), std::min<size_t>(value.size(), length));
    }
}

void cParameter::WriteScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (!scripted) {
        return;
    }
    char* out = text;
    *out++ = ' ';
    out = appendText(out, EntryName(number++));
    *out++ = ' ';
    *out++ = quote;
    if (data) {
        out = appendEscaped(out, static_cast<unsigned char*>(data), length, true);
    }
    *out++ = quote;
    *out++ = ' ';
    *cursor = out;
}

int cParameter::GetScriptSize() {
    if (!scripted) {
        return 0;
    }
    int room = name ? static_cast<int>(std::strlen(name)) + 20 : 40;
    return room + (data ? escapedLength(static_cast<unsigned char*>(data), length, true) : 0);
}

cIntParameter::cIntParameter(int* v, const char* n, bool s) : cParameter(v, 4, n, s), value(v) {}

void cIntParameter::ReadScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (!scripted) {
        return;
    }
    char* at = FindEntry(text, number++);
    if (!at) {
        return;
    }
    while (isBlank(*at)) {
        ++at;
    }
    bool negative = *at == '-';
    if (*at == '-' || *at == '+') {
        ++at;
    }
    std::uint64_t magnitude = 0;
    while (*at >= '0' && *at <= '9') {
        magnitude = magnitude * 10 + static_cast<unsigned>(*at++ - '0');
    }
    std::uint32_t truncated = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    *value = static_cast<int>(truncated);
    *cursor = at;
}

void cIntParameter::WriteScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (!scripted) {
        return;
    }
    std::string entry = " " + EntryName(number++) + " " + std::to_string(*value) + " ";
    *cursor = appendText(text, entry);
}

int cIntParameter::GetScriptSize() {
    return name ? static_cast<int>(std::strlen(name)) + 100 : 119;
}

cStringParameter::cStringParameter(char* s, int cap, const char* n, bool sc)
    : cParameter(s, cap > 0 ? static_cast<unsigned int>(cap) : 0, n, sc),
      string(s),
      stringHolder(nullptr),
      capacity(cap) {}

cStringParameter::cStringParameter(char** h, int cap, const char* n, bool sc)
    : cStringParameter(*h, cap, n, sc) {
    stringHolder = h;
}

bool cStringParameter::Changed() {
    return string && cParameter::Changed();
}

void cStringParameter::ReadScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (!scripted) {
        return;
    }
    char* after = FindEntry(text, number++);
    std::string value;
    if (!after || !ReadQuoted(text, after, cursor, value, false)) {
        return;
    }
    if (stringHolder && !*stringHolder) {
        *stringHolder = static_cast<char*>(std::calloc(value.size() + 2, 1));
        string = *stringHolder;
        capacity = static_cast<int>(value.size()) + 1;
        Rewatch(string, static_cast<unsigned int>(capacity));
    }
    if (!string || capacity <= 0) {
        return;
    }
    size_t count = std::min(value.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(string, value.data(), count);
    string[count] = '\0';
}

void cStringParameter::WriteScripting(char* text, char** cursor, int& number) {
    *cursor = text;
    if (!scripted) {
        return;
    }
    char* out = text;
    *out++ = ' ';
    out = appendText(out, EntryName(number++));
    *out++ = ' ';
    *out++ = '"';
    if (string) {
        out = appendEscaped(out, reinterpret_cast<unsigned char*>(string),
                            strnlen(string, static_cast<size_t>(capacity)), false);
    }
    *out++ = '"';
    *out++ = ' ';
    *cursor = out;
}

int cStringParameter::GetScriptSize() {
    int room = name ? static_cast<int>(std::strlen(name)) + 10 : 30;
    int text = string ? escapedLength(reinterpret_cast<unsigned char*>(string),
                                      strnlen(string, static_cast<size_t>(capacity)), false)
                      : 0;
    return room + text + 10;
}

}  // namespace LUMO_STD
