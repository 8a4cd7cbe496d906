#include "classic/params/ParamText.h"

#include <cstring>

#include <wx/string.h>

ParamText& ParamText::operator<<(const char* text) {
    _text += text;
    return *this;
}

ParamText& ParamText::operator<<(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    _text.append(utf8.data(), utf8.length());
    return *this;
}

ParamText& ParamText::operator<<(long value) {
    _text += std::to_string(value);
    return *this;
}

ParamText& ParamText::AddNul() {
    _text += '\0';
    return *this;
}

const unsigned char* ParamText::Pascal() {
    _pascal[0] = static_cast<unsigned char>(_text.size() + 1);
    std::memcpy(_pascal + 1, _text.data(), _text.size());
    _pascal[_text.size() + 1] = 0;
    return _pascal;
}
