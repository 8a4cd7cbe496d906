/*
 * Takes path texts apart and joins them by scanning characters, and also makes file-name-safe text
 * and splits command lines. The splitting functions scan from the end and accept both slash kinds
 * through isSeparator, whereas pathJoin looks at "/" alone. extension and truncateExtension share
 * extensionDot, so for one path the two results always add up to the original text.
 */
#include "common/libs/stdlib-classic/filesystem/PathText.h"

#include <cstring>
#include <string>

#include "common/libs/stdlib-classic/text/Convert.h"

namespace lumo {
namespace filesystem {

using text::FastString;

namespace {

typedef FastString<char> Text;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Position of the dot that starts the extension, or npos.
unsigned long extensionDot(const Text& path) {
    // The scan stops at the first separator from the right, so a dot in a folder name is not
    // taken: "dir.d/file" has no extension, and "a/b.tar.gz" yields the dot before "gz".
    for (unsigned long i = path.length(); i > 0; --i) {
        const char c = path[i - 1];
        if (isSeparator(c)) {
            return Text::npos;
        }
        if (c == '.') {
            const unsigned long dot = i - 1;
            // A dot that opens the name, as in "dir/.profile", belongs to the name itself.
            return dot == 0 || isSeparator(path[dot - 1]) ? Text::npos : dot;
        }
    }
    return Text::npos;
}

// Every backslash directly before ch is dropped.
std::string unescapeChar(const std::string& text, char ch) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ch) {
            out += ch;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

Text normalizePath(const Text& path) {
    return path;
}

Text normalizePathUnix(const Text& path) {
    return path;
}

Text normalizePathWin(const Text& path) {
    LUMO_ASSERT(!path.empty());
    std::string out = path.str();
    for (char& c : out) {
        if (c == '/') {
            c = '\\';
        }
    }
    return Text(out);
}

Text pathJoin(const Text& path1, const Text& path2) {
    LUMO_ASSERT(!path1.empty() || !path2.empty());
    if (path1.empty()) {
        return path2;
    }
    if (path2.empty()) {
        return path1;
    }
    // Drops at most one "/" from the end of path1, and skip does the same at the start of path2.
    // For "a/" and "/b", first is 1 and skip is 1, so the buffer holds 1 + 1 + 2 - 1 = 3
    // characters: "a/b".
    const unsigned long first =
        path1[path1.length() - 1] == '/' ? path1.length() - 1 : path1.length();
    const unsigned long skip = path2[0] == '/' ? 1 : 0;
    char* out;
    Text joined = Text::createBuffer(first + 1 + path2.length() - skip, out);
    std::memcpy(out, path1.data(), first);
    out[first] = '/';
    std::memcpy(out + first + 1, path2.data() + skip, path2.length() - skip);
    return joined;
}

Text leaf(const Text& path) {
    for (unsigned long i = path.length(); i > 0; --i) {
        if (isSeparator(path[i - 1])) {
            // i is one past the separator, so "a/b" gives "b" and "a/" gives an empty text.
            return Text(path, i);
        }
    }
    return path;
}

Text folderName(const Text& path) {
    unsigned long end = path.length();
    // Unlike leaf, this passes over trailing separators first: "a/b//" gives "b", and a path made
    // of separators alone gives an empty text.
    while (end > 0 && isSeparator(path[end - 1])) {
        --end;
    }
    unsigned long begin = end;
    while (begin > 0 && !isSeparator(path[begin - 1])) {
        --begin;
    }
    return Text(path, begin, end - begin);
}

Text parentPath(const Text& path) {
    unsigned long leafBegin = 0;
    // Starting one short of the end keeps a trailing separator from counting, so "/a/" has the
    // parent "/". Paths shorter than two characters skip the loop.
    for (unsigned long i = path.length() >= 2 ? path.length() - 1 : 0; i > 0; --i) {
        if (isSeparator(path[i - 1])) {
            leafBegin = i;
            break;
        }
    }
    // The path must have a separator before its last character; where the assertion lets execution
    // continue, the path comes back unchanged.
    LUMO_ASSERT(leafBegin > 0);
    if (leafBegin == 0) {
        return path;
    }
    // The one separator found is the root itself, and cutting it off would leave an empty text.
    if (leafBegin == 1) {
        return Text("/", text::MRM_REFERENCE);
    }
    return Text(path, 0, leafBegin - 1);
}

Text extension(const Text& path) {
    const unsigned long dot = extensionDot(path);
    return dot == Text::npos ? Text() : Text(path, dot);
}

Text truncateExtension(const Text& path) {
    const unsigned long dot = extensionDot(path);
    return dot == Text::npos ? path : Text(path, 0, dot);
}

Text replaceSpecialChars(const Text& text, const Text& replacement) {
    if (text.empty()) {
        return Text();
    }
    unsigned long begin = 0;
    unsigned long end = text.length();
    // Outer spaces are trimmed, but one character is always kept, so a text of spaces becomes a
    // single space.
    while (end - begin > 1 && text[begin] == ' ') {
        ++begin;
    }
    while (end - begin > 1 && text[end - 1] == ' ') {
        --end;
    }
    static const char kReserved[] = "/\\:*?\"<>|";
    std::string out;
    for (unsigned long i = begin; i < end; ++i) {
        const char c = text[i];
        // Edges are those of the trimmed text: " .a:b. " with replacement "_" becomes "_a_b_",
        // while an inner dot survives.
        const bool edgeDot = c == '.' && (i == begin || i == end - 1);
        if (edgeDot || std::strchr(kReserved, c)) {
            out.append(replacement.data(), replacement.length());
        } else {
            out += c;
        }
    }
    return Text(out);
}

std::vector<Text> parseCommandArgument(const Text& line) {
    std::vector<Text> arguments;
    const std::string all = line.str();
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= all.size(); ++i) {
        // One step past the end acts as a space, which flushes the last argument without a
        // separate step after the loop.
        const char c = i < all.size() ? all[i] : ' ';
        const bool escaped = i > 0 && i < all.size() && all[i - 1] == '\\';
        if (c == ' ' && !quoted && !escaped) {
            Text argument = text::trim(Text(unescapeChar(all.substr(start, i - start), ' ')));
            if (!argument.empty()) {
                arguments.push_back(argument);
            }
            start = i + 1;
        } else if (c == '"' && !escaped) {
            if (!quoted) {
                quoted = true;
                start = i + 1;
            } else {
                quoted = false;
                // Quoted text is neither trimmed nor dropped when empty, so "" passes an empty
                // argument.
                arguments.push_back(Text(unescapeChar(all.substr(start, i - start), '"')));
                start = i + 1;
            }
        }
    }
    // Every opening quote needs its closing one; text after an unclosed quote has not been added
    // to the result.
    LUMO_ASSERT(!quoted);
    return arguments;
}

}  // namespace filesystem
}  // namespace lumo
