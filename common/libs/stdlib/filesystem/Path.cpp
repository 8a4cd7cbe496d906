/*
 * Cuts and joins path strings purely by position; nothing here asks the file system whether a path
 * exists. leafBegin finds where the last component starts, and leaf, folderName, extension and
 * truncateExtension build on it, while parentPath runs its own scan. parseCommandArgument goes
 * over its text once and hands unquoted pieces to addToken and quoted ones straight to the result.
 */
#include "common/libs/stdlib/filesystem/Path.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace filesystem {

namespace {

using lumo::text::MrmStatic;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Position after the last separator, 0 when there is none.
size_t leafBegin(const Path& path) {
    for (size_t i = path.length(); i > 0; --i) {
        if (isSeparator(path[i - 1])) {
            return i;
        }
    }
    return 0;
}

// `text` with every two-character `escape` turned into its second character.
Path unescape(const Path& text, char escaped) {
    if (text.find(escaped) == Path::npos) {
        return text;
    }
    std::string result;
    result.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i) {
        // Just the backslash is skipped; the next pass appends the character after it. A backslash
        // before anything else is kept.
        if (text[i] == '\\' && i + 1 < text.length() && text[i + 1] == escaped) {
            continue;
        }
        result += text[i];
    }
    return Path(result);
}

void addToken(std::vector<Path>& result, const Path& text, size_t begin, size_t end) {
    const Path token = lumo::text::trim(unescape(Path(text, begin, end - begin), ' '));
    // Runs of blanks and the gap after a closing quote give empty tokens, which are dropped here.
    if (!token.empty()) {
        result.push_back(token);
    }
}

}  // namespace

Path pathJoin(const Path& path1, const Path& path2) {
    if (path1.empty() && path2.empty()) {
        LUMO_FAIL("!path1.empty() || !path2.empty()");
        return Path();
    }
    if (path2.empty()) {
        return path1;
    }
    if (path1.empty()) {
        return path2;
    }
    // At most one "/" is taken from each side of the seam, so "a/" and "/b" give "a/b", and "/"
    // and "b" give "/b".
    const size_t end1 = path1[path1.length() - 1] == '/' ? path1.length() - 1 : path1.length();
    const size_t begin2 = path2[0] == '/' ? 1 : 0;
    return Path(path1, 0, end1) + "/" + Path(path2, begin2);
}

Path leaf(const Path& path) {
    return Path(path, leafBegin(path));
}

Path folderName(const Path& path) {
    size_t end = path.length();
    while (end > 0 && isSeparator(path[end - 1])) {
        --end;
    }
    return leaf(Path(path, 0, end));
}

Path parentPath(const Path& path) {
    // Starts one short of the length so that a separator ending the path is not looked at: "a/b/"
    // gives "a". The empty path starts at 0, since 0 - 1 would wrap around.
    for (size_t i = path.length() - (path.empty() ? 0 : 1); i > 0; --i) {
        if (!isSeparator(path[i - 1])) {
            continue;
        }
        if (i == 1) {
            LUMO_ASSERT(path.length() > 1);
            return Path("/", MrmStatic);
        }
        return Path(path, 0, i - 1);
    }
    LUMO_FAIL("leafBegin > 0");
    return path;
}

Path extension(const Path& path) {
    const size_t begin = leafBegin(path);
    // Stopping at `begin` keeps dots of folder names out: "v1.2/readme" has no extension, while
    // "a.tar.gz" has ".gz".
    for (size_t i = path.length(); i > begin; --i) {
        if (path[i - 1] == '.') {
            return i - 1 == begin ? Path() : Path(path, i - 1);
        }
    }
    return Path();
}

Path truncateExtension(const Path& path) {
    return Path(path, 0, path.length() - extension(path).length());
}

Path normalizePath(const Path& path) {
    return path;
}

Path normalizePathUnix(const Path& path) {
    return path;
}

Path normalizePathWin(const Path& path) {
    if (path.empty()) {
        LUMO_FAIL("!path.empty()");
        return Path();
    }
    std::string result(path.data(), path.length());
    for (char& c : result) {
        if (c == '/') {
            c = '\\';
        }
    }
    return Path(result);
}

Path replaceSpecialChars(const Path& name, const Path& replacement) {
    size_t begin = 0;
    size_t end = name.length();
    // Each loop leaves at least one character, so `begin` equals `end` below just for an empty
    // name.
    while (begin + 1 < end && name[begin] == ' ') {
        ++begin;
    }
    while (end > begin + 1 && name[end - 1] == ' ') {
        --end;
    }
    if (begin == end) {
        return Path();
    }
    static const char kSpecial[] = "/\\:*?\"<>|";
    std::string result;
    for (size_t i = begin; i < end; ++i) {
        const char c = name[i];
        const bool special = c != 0 && std::char_traits<char>::find(kSpecial, 9, c) != nullptr;
        // With "_" as the replacement, ".a:b." becomes "_a_b_"; dots inside the name stay.
        const bool outerDot = c == '.' && (i == begin || i + 1 == end);
        if (special || outerDot) {
            result.append(replacement.data(), replacement.length());
        } else {
            result += c;
        }
    }
    return Path(result);
}

// For `run "a b" c` the blank at 3 adds "run", the quote at 8 adds "a b", the blank at 9 adds
// nothing and the end of the text adds "c".
std::vector<Path> parseCommandArgument(const Path& text) {
    std::vector<Path> result;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        const bool escaped = i > 0 && text[i - 1] == '\\';
        if (c == ' ' && !quoted && !escaped) {
            addToken(result, text, start, i);
            start = i + 1;
        } else if (c == '"' && !escaped) {
            if (quoted) {
                // Pushed without trimming or a check for emptiness, so `""` gives an empty
                // argument.
                result.push_back(unescape(Path(text, start, i - start), '"'));
            }
            quoted = !quoted;
            start = i + 1;
        }
    }
    addToken(result, text, start, text.length());
    if (quoted) {
        LUMO_FAIL("!quoted");
    }
    return result;
}

}  // namespace filesystem
}  // namespace lumo
