/*
 * Text helpers for paths, URLs, XML, lists and typography. Functions that cut a text, such as trim
 * and split, return FastString substrings, which share the source's block unless the source is
 * borrowed. Functions that build new text either measure it first and fill one buffer, as join
 * does, or append to a growing stream or string.
 */
#include <cctype>
#include <sstream>

#include "common/libs/stdlib-classic/text/Convert.h"
#include "common/libs/stdlib-classic/text/Utf.h"

namespace lumo {
namespace text {

namespace {

const char kFileUrl[] = "file:///";

template <typename T>
std::list<FastString<T>> splitText(const FastString<T>& text, const FastString<T>& separator) {
    std::list<FastString<T>> pieces;
    unsigned long start = 0;
    // An empty separator would match at start again and again without moving on, so the whole text
    // becomes the only piece.
    if (!separator.empty()) {
        for (unsigned long at = text.find(separator, 0); at != FastString<T>::npos;
             at = text.find(separator, start)) {
            pieces.push_back(FastString<T>(text, start, at - start));
            start = at + separator.length();
        }
    }
    // The rest is added even when empty, so the list has at least one piece; "a,,b," split at ","
    // gives "a", "", "b" and "".
    pieces.push_back(FastString<T>(text, start));
    return pieces;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// Returns an empty text for anything that does not begin with the prefix. Percent escapes are not
// decoded.
FastString<char> urlToLocalPath(const FastString<char>& url) {
    const unsigned long prefix = sizeof kFileUrl - 1;
    if (url.length() < prefix || std::memcmp(url.data(), kFileUrl, prefix) != 0) {
        return FastString<char>();
    }
    return FastString<char>(url, prefix - 1);
}

FastString<char> localPathToUrl(const FastString<char>& path) {
    if (path.empty()) {
        return FastString<char>();
    }
    return FastString<char>(path[0] == '/' ? "file://" : kFileUrl, MRM_REFERENCE) + path;
}

FastString<char> urlEncode(const FastString<char>& text, bool spaceAsPercent20) {
    static const char kHex[] = "0123456789ABCDEF";
    std::ostringstream out;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // The test against 0x80 keeps the locale out of the choice, so bytes of multi-byte
        // characters get escaped: C3 A9 becomes "%C3%A9".
        if ((byte < 0x80 && std::isalnum(byte)) || c == '-' || c == '.' || c == '_' || c == '~') {
            out << c;
        } else if (c == ' ') {
            out << (spaceAsPercent20 ? "%20" : "+");
        } else {
            out << '%' << kHex[byte >> 4] << kHex[byte & 0xF];
        }
    }
    return FastString<char>(out.str());
}

std::list<FastString<char>> split(const FastString<char>& text, const FastString<char>& separator) {
    return splitText(text, separator);
}

std::list<FastString<unsigned int>> split(const FastString<unsigned int>& text,
                                          const FastString<unsigned int>& separator) {
    return splitText(text, separator);
}

FastString<char> join(const std::vector<FastString<char>>& pieces,
                      const FastString<char>& separator) {
    // Without this return, pieces.size() - 1 below would wrap around for an empty vector.
    if (pieces.empty()) {
        return FastString<char>();
    }
    unsigned long length = separator.length() * (pieces.size() - 1);
    for (const FastString<char>& piece : pieces) {
        length += piece.length();
    }
    char* out;
    FastString<char> result = FastString<char>::createBuffer(length, out);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            std::memcpy(out, separator.data(), separator.length());
            out += separator.length();
        }
        std::memcpy(out, pieces[i].data(), pieces[i].length());
        out += pieces[i].length();
    }
    return result;
}

FastString<char> rsplitStrRel2Sep(const FastString<char>& text, char separator) {
    unsigned long at = text.rfind(separator);
    if (at == FastString<char>::npos) {
        return text;
    }
    // "a/b/c" with '/' gives "a/b"; a separator found only at position 0 gives an empty text.
    return FastString<char>(text, 0, at);
}

std::string xmlEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Stops at the first NUL, so text behind an embedded one is dropped. An ampersand that already
    // begins an entity is escaped again.
    for (const char* c = text.c_str(); *c; ++c) {
        switch (*c) {
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += *c;
                break;
        }
    }
    return out;
}

FastString<char> trim(const FastString<char>& text) {
    unsigned long first = 0;
    while (first < text.length() && isBlank(text[first])) {
        ++first;
    }
    unsigned long last = text.length();
    // The bound last > first keeps an all-blank text from being cut twice; it ends with length 0.
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    return FastString<char>(text, first, last - first);
}

FastString<char> ellipsis() {
    return ucs4_to_utf8(0x2026u);
}

FastString<char> normalizeEllipsis(const FastString<char>& text) {
    const FastString<char> dots("...", MRM_REFERENCE);
    const FastString<char> replacement = ellipsis();
    FastString<char> result(text);
    // The search resumes at the inserted character, whose three bytes E2 80 A6 contain no dot and
    // so cannot match. Four dots become the ellipsis and one dot.
    for (unsigned long at = result.find(dots, 0); at != FastString<char>::npos;
         at = result.find(dots, at)) {
        result = FastString<char>(result, 0, at) + replacement + FastString<char>(result, at + 3);
    }
    return result;
}

}  // namespace text
}  // namespace lumo

void replaceAll(std::string& text, const char* from, const char* to) {
    const std::size_t fromLength = std::strlen(from);
    // An empty pattern is found at every position, so the loop below would never end.
    if (fromLength == 0) {
        return;
    }
    const std::size_t toLength = std::strlen(to);
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + toLength)) {
        text.replace(at, fromLength, to);
    }
}
