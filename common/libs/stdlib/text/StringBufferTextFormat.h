#pragma once

#include <string>

#include "common/libs/stdlib/text/StringTextFormat.h"

// The format of a plain FormatStream: collects the pieces into a string.
class StringBufferTextFormat : public lumo::text::StringTextFormat {
public:
    explicit StringBufferTextFormat(const char* format) : StringTextFormat(format) {
        _stream.reserve(64);
    }

    // Finalizes first, so it returns the whole message each time.
    lumo::text::FastString<char> string() const override;
    void write(const lumo::text::FastString<char>& piece) override;

private:
    std::string _stream;
};
