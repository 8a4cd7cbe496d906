#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"

// Path text without file-system access. "/" and the backslash both separate
// components, except in pathJoin, which only knows "/".
namespace lumo {
namespace filesystem {

typedef lumo::text::FastString<char> Path;

Path pathJoin(const Path& path1, const Path& path2);
// The text after the last separator; empty when the path ends with one.
Path leaf(const Path& path);
// The last component, trailing separators ignored ("a/b/" gives "b").
Path folderName(const Path& path);
// The text before the last separator that does not end the path; "/" for "/x".
Path parentPath(const Path& path);
// From the last "." of the last component, dot included; empty when that
// component has none or starts with it.
Path extension(const Path& path);
Path truncateExtension(const Path& path);
Path normalizePath(const Path& path);
Path normalizePathUnix(const Path& path);
Path normalizePathWin(const Path& path);
// A name usable as a file name: trimmed of blanks, the nine characters
// / \ : * ? " < > | and a leading or trailing "." replaced by `replacement`.
Path replaceSpecialChars(const Path& name, const Path& replacement);
// Splits a command line at blanks, with double quotes and backslash escapes
// of blanks and quotes.
std::vector<Path> parseCommandArgument(const Path& text);

}  // namespace filesystem
}  // namespace lumo
