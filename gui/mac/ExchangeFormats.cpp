/*
 * Converts between file paths and the text of a URI list, one "file:" URI to a line. Encoding
 * escapes byte by byte and ends each line with CR LF. Decoding is more lenient: it also takes bare
 * LF and skips lines that name no local file.
 */
#include "gui/mac/ExchangeFormats.h"

namespace lumo::gui {

namespace {

// The slash counts as unreserved here so that path separators stay readable.
bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// A malformed escape is kept as it stands.
std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text: "%41" becomes "A", while "%4" and "%zz" are copied
        // unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexDigitValue(text[i + 1]);
            const int lo = hexDigitValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) {
            return false;
        }
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The path of one "file:" URI, or false.
bool pathOfFileUri(const std::string& uri, std::string& path) {
    if (!startsWithNoCase(uri, "file:")) {
        return false;
    }
    std::string rest = uri.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        if (slash == std::string::npos) {
            return false;
        }
        // The length check is needed because a prefix match alone would accept longer names that
        // begin with "localhost".
        const std::string host = rest.substr(2, slash - 2);
        // Only this machine's files: no host, or exactly "localhost".
        if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, "localhost"))) {
            return false;
        }
        rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/') {
        return false;
    }
    // Decoded last, so that an escaped slash in the host is not taken for the start of the path.
    path = percentDecode(rest);
    return true;
}

}  // namespace

std::string encodeUriList(const std::vector<std::string>& paths) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const std::string& path : paths) {
        out += "file://";
        for (unsigned char c : path) {
            if (isUnreserved(c)) {
                out.push_back(static_cast<char>(c));
            } else {
                out.push_back('%');
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
            }
        }
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> decodeUriList(const std::string& text) {
    std::vector<std::string> paths;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line needs no line end; start then passes the size and the loop stops.
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string path;
        if (line.empty() || line[0] == '#' || !pathOfFileUri(line, path)) {
            continue;
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

// Answers -1 for anything but a hexadecimal digit, which percentDecode tests for.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace lumo::gui
