#include "common/libs/stdlib/text/FormatStream.h"

#include <exception>

#include "common/libs/stdlib/text/StringBufferTextFormat.h"

namespace lumo {
namespace text {

namespace {

// A failure while a message is emitted must not end the program from a
// destructor; it is reported and the message is dropped.
void reportFinalizeFailure(const char* what) {
    try {
        const FastString<char> text =
            "Exception while finalizing a text format: " + FastString<char>(what, MrmBorrow);
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, text.c_str());
    } catch (...) {
    }
}

}  // namespace

FormatStream::FormatStream(const char* format) : _format(new StringBufferTextFormat(format)) {
    _format->_streamCount = 1;
}

FormatStream::FormatStream(TextFormat* format) : _format(format) {
    ++_format->_streamCount;
}

FormatStream::FormatStream(const FormatStream& other) : _format(other._format) {
    ++_format->_streamCount;
}

FormatStream::~FormatStream() {
    if (--_format->_streamCount > 0) {
        return;
    }
    try {
        _format->finalize();
    } catch (const std::exception& e) {
        reportFinalizeFailure(e.what());
    } catch (...) {
        reportFinalizeFailure("unknown exception");
    }
    delete _format;
}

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
