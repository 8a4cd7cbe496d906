#include "common/libs/stdlib/debug/LogFormat.h"

#include <cstring>

#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/text/UniCase.h"

namespace lumo {
namespace debug {

namespace {

bool isAscii(const char* text) {
    for (; *text != 0; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80) {
            return false;
        }
    }
    return true;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
}

// Offset of "SRC" in the ASCII upper case of the text; byte for byte the
// same as searching the full upper case.
size_t findSrcAscii(const char* text) {
    for (size_t i = 0; text[i] != 0; ++i) {
        // A terminating zero fails its comparison, so nothing past it is read.
        if (asciiUpper(text[i]) == 'S' && asciiUpper(text[i + 1]) == 'R' &&
            asciiUpper(text[i + 2]) == 'C') {
            return i;
        }
    }
    return lumo::text::FastString<char>::npos;
}

}  // namespace

const char* reportedPath(const char* file) {
    typedef lumo::text::FastString<char> String;
    size_t offset;
    if (isAscii(file)) {
        offset = findSrcAscii(file);
    } else {
        offset = lumo::text::upcase(String(file, lumo::text::MrmBorrow))
                     .find(String("SRC", lumo::text::MrmStatic), 0);
    }
    // Upper-casing never lengthens a text, so the offset lies inside it.
    if (offset == String::npos || offset > std::strlen(file)) {
        return file;
    }
    return file + offset;
}

void LogFormat::finalize() {
    // A line below the minimum level would be dropped by the logger anyway;
    // testing first spares its formatting.
    if (_cancelled || _level < Logger::instance().minLevel()) {
        return;
    }
    StringTextFormat::finalize();
    Logger::instance().log(_file, _line, _level, _stream.c_str());
}

void LogFormat::write(const lumo::text::FastString<char>& piece) {
    _stream.append(piece.data(), piece.length());
}

lumo::text::FormatStream logf(const char* file, int line, LogLevel level, const char* format) {
    return lumo::text::FormatStream(new LogFormat(reportedPath(file), line, level, format));
}

}  // namespace debug
}  // namespace lumo
