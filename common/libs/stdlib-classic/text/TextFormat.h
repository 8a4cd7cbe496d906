#pragma once

#include <sstream>
#include <vector>

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace text {

// A format with positional placeholders: "%1" to "%N" name an argument,
// "%*" the next one, "%%" is a percent sign and "%(comment)" may precede a
// placeholder. Formats belong to the FormatStreams that hold them (one thread).
class TextFormat {
public:
    TextFormat() : _refCount(0) {}
    virtual ~TextFormat() = default;

    virtual void add(const FastString<char>& argument) = 0;
    virtual void cancel() {}
    virtual void finalize() = 0;
    virtual FastString<char> string() const { return FastString<char>(); }

private:
    friend class FormatStream;
    int _refCount;
};

// Expands a format text, which is referenced (not copied) and must outlive
// the format, handing each piece to write().
class StringTextFormat : public TextFormat {
public:
    explicit StringTextFormat(const char* format);

    void add(const FastString<char>& argument) override;
    void finalize() override;
    virtual void write(const FastString<char>& piece) = 0;

    void writeToNextFormatString() {}

private:
    const char* _cursor;
    std::vector<FastString<char>> _arguments;
};

// Handle on a shared format; the last handle expands and deletes it.
class FormatStream {
public:
    explicit FormatStream(const char* format);
    explicit FormatStream(TextFormat* format);
    FormatStream(const FormatStream& other);
    ~FormatStream();
    FormatStream& operator=(const FormatStream&) = delete;

    FormatStream add(const FastString<char>& argument) const;
    FormatStream cancel() const;
    FastString<char> string() const;

    FormatStream operator%(const FastString<char>& argument) const { return add(argument); }
    FormatStream operator%(const char* argument) const { return add(FastString<char>(argument)); }

private:
    TextFormat* _format;
};

}  // namespace text
}  // namespace lumo

// Collects the expanded pieces in a string stream.
class StringBufferTextFormat : public lumo::text::StringTextFormat {
public:
    explicit StringBufferTextFormat(const char* format);

    void write(const lumo::text::FastString<char>& piece) override;
    lumo::text::FastString<char> string() const override;

private:
    std::stringstream _stream;
};
