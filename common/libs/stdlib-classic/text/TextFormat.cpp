/*
 * Expands format texts with placeholders such as %*, %2, %(note)1 and %%. FormatStream is a
 * counted handle: its copies share one TextFormat, add() collects arguments there, and the last
 * handle to go runs finalize() and deletes the format. StringTextFormat::finalize walks the format
 * and passes the pieces to write(), which StringBufferTextFormat implements by collecting them for
 * string(). Mistakes in a format show up as error markers in the output.
 */
#include "common/libs/stdlib-classic/text/TextFormat.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace lumo {
namespace text {

namespace {

const char kClampMissing[] = "(ERR CLAMP MISSING IN FORMAT)";
const char kIndexExpected[] = "(ERR ARG INDEX EXPECTED";
const char kInvalidIndex[] = "(ERR INVALID ARG INDEX)";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Keeps the pointer and not a copy, so the format text must outlive this object; null counts as an
// empty format.
StringTextFormat::StringTextFormat(const char* format) : _cursor(format ? format : "") {}

void StringTextFormat::add(const FastString<char>& argument) {
    _arguments.push_back(argument);
}

// Moves _cursor forward as it writes, so a second call finds the end and adds nothing. Arguments
// have to be added before the first call.
void StringTextFormat::finalize() {
    long automatic = 0;
    while (*_cursor) {
        const char* percent = std::strchr(_cursor, '%');
        if (!percent) {
            write(FastString<char>(_cursor, MRM_REFERENCE));
            _cursor += std::strlen(_cursor);
            return;
        }
        write(FastString<char>(_cursor, static_cast<unsigned long>(percent - _cursor),
                               MRM_REFERENCE));
        const char* placeholder = percent + 1;
        if (*placeholder == '(') {
            const char* close = std::strchr(percent, ')');
            if (!close) {
                write(FastString<char>(kClampMissing, MRM_REFERENCE));
                _cursor += std::strlen(_cursor);
                return;
            }
            // The text in parentheses is only a note and is left out of the output.
            placeholder = close + 1;
        } else if (*placeholder == '%') {
            write(FastString<char>("%", MRM_REFERENCE));
            _cursor = placeholder + 1;
            continue;
        }

        long index;
        if (*placeholder == '*') {
            index = automatic;
            _cursor = placeholder + 1;
        } else if (isDigit(*placeholder)) {
            long number = 0;
            for (_cursor = placeholder; isDigit(*_cursor); ++_cursor) {
                number = number * 10 + (*_cursor - '0');
            }
            // Placeholders count from 1 and the arguments from 0.
            index = number - 1;
        } else {
            write(FastString<char>(kIndexExpected, MRM_REFERENCE));
            // The cursor stays on the unexpected character, so it is printed as ordinary text
            // after the marker.
            _cursor = placeholder;
            continue;
        }
        // "%0" arrives here as -1; it prints nothing and leaves the automatic index alone.
        if (index < 0) {
            continue;
        }
        if (static_cast<unsigned long>(index) < _arguments.size()) {
            write(_arguments[static_cast<std::size_t>(index)]);
        } else {
            write(FastString<char>(kInvalidIndex, MRM_REFERENCE));
        }
        // "%*" continues after the highest index so far, and a repeated number advances it too: in
        // "%1 %1 %*" the star takes the third argument.
        automatic = (automatic > index ? automatic : index) + 1;
    }
}

FormatStream::FormatStream(const char* format) : FormatStream(new StringBufferTextFormat(format)) {}

// The last handle deletes the format, so it must come from new and the caller must not delete it.
FormatStream::FormatStream(TextFormat* format) : _format(format) {
    ++_format->_refCount;
}

FormatStream::FormatStream(const FormatStream& other) : _format(other._format) {
    ++_format->_refCount;
}

FormatStream::~FormatStream() {
    // Compares the count before the decrement: 1 means this was the last handle.
    if (_format->_refCount-- > 1) {
        return;
    }
    // Destructors must not throw: a failing final expansion (a log writer
    // that throws, for one) is reported here and the format still released.
    try {
        // Has to run before the delete, while the derived object that implements write() still
        // exists.
        _format->finalize();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FormatStream: final expansion failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "FormatStream: final expansion failed: unknown exception\n");
    }
    delete _format;
}

// The returned handle shares the format, so in a chain of add() calls on temporaries the expansion
// waits until the full expression ends.
FormatStream FormatStream::add(const FastString<char>& argument) const {
    _format->add(argument);
    return FormatStream(*this);
}

FormatStream FormatStream::cancel() const {
    _format->cancel();
    return FormatStream(*this);
}

FastString<char> FormatStream::string() const {
    return _format->string();
}

}  // namespace text
}  // namespace lumo

StringBufferTextFormat::StringBufferTextFormat(const char* format)
    : lumo::text::StringTextFormat(format) {}

void StringBufferTextFormat::write(const lumo::text::FastString<char>& piece) {
    // Pieces may point into the middle of the format with no NUL behind them, so the length limits
    // the write.
    _stream.write(piece.data(), static_cast<std::streamsize>(piece.length()));
}

lumo::text::FastString<char> StringBufferTextFormat::string() const {
    // The expansion consumes the format, so asking twice gives the same text.
    const_cast<StringBufferTextFormat*>(this)->finalize();
    return lumo::text::FastString<char>(_stream.str());
}
