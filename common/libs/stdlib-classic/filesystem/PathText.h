#pragma once

#include <vector>

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace filesystem {

// Path texts; none of these touches the disk. leaf, folderName, parentPath,
// extension and truncateExtension take the backslash as a separator too.
text::FastString<char> normalizePath(const text::FastString<char>& path);
text::FastString<char> normalizePathUnix(const text::FastString<char>& path);
text::FastString<char> normalizePathWin(const text::FastString<char>& path);
// Joins with exactly one "/" in between.
text::FastString<char> pathJoin(const text::FastString<char>& path1,
                                const text::FastString<char>& path2);
// The text after the last separator: empty for a path that ends in one.
text::FastString<char> leaf(const text::FastString<char>& path);
// The last name once trailing separators are dropped.
text::FastString<char> folderName(const text::FastString<char>& path);
text::FastString<char> parentPath(const text::FastString<char>& path);
// With its dot; a leading dot of a name starts no extension.
text::FastString<char> extension(const text::FastString<char>& path);
text::FastString<char> truncateExtension(const text::FastString<char>& path);
// A file-name-safe form: reserved characters and a leading or trailing dot replaced.
text::FastString<char> replaceSpecialChars(const text::FastString<char>& text,
                                           const text::FastString<char>& replacement);
// A command line split into arguments, with double quotes and backslash escapes.
std::vector<text::FastString<char>> parseCommandArgument(const text::FastString<char>& text);

}  // namespace filesystem
}  // namespace lumo
