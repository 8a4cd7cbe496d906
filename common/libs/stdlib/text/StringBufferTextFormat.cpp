#include "common/libs/stdlib/text/StringBufferTextFormat.h"

lumo::text::FastString<char> StringBufferTextFormat::string() const {
    const_cast<StringBufferTextFormat*>(this)->finalize();
    return lumo::text::FastString<char>(_stream);
}

void StringBufferTextFormat::write(const lumo::text::FastString<char>& piece) {
    _stream.append(piece.data(), piece.length());
}
