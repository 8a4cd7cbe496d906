#pragma once

#include <string>

class wxString;

// One parameter text of a scripting descriptor: kind prefix, name, "=", value,
// stored as a Pascal string whose length byte also counts a closing NUL. The
// whole string must fit the 256 bytes of the host's string: at most 254 bytes
// of text. A text that does not fit is never written.
class ParamText {
public:
    explicit ParamText(const char* prefix) : _text(prefix) {}

    ParamText& operator<<(const char* text);
    ParamText& operator<<(const wxString& text);  // as UTF-8
    ParamText& operator<<(long value);
    // A second NUL inside the counted length (the unknown kind's text).
    ParamText& AddNul();

    bool Fits() const { return _text.size() + 1 <= kMaxLength; }
    // The Pascal string: length byte, the text, its NUL. Only when Fits().
    const unsigned char* Pascal();

    static constexpr size_t kMaxLength = 255;

private:
    std::string _text;
    unsigned char _pascal[kMaxLength + 1];
};
