/*
 * Settles the path a helper keeps and gives the base answer about children.
 */
#include "eos/src/Core/AbstractDirHelper.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::eos {

AbstractDirHelper::AbstractDirHelper(const text::FastString<char>& path) {
    properties.fullPath = path;
    const std::size_t length = path.length();
    // "/a/" has length 3 and keeps its slash; "/ab/" becomes "/ab".
    if (length > 3 && path[length - 1] == '/') {
        properties.fullPath = text::FastString<char>(path, 0, length - 1);
    }
}

bool AbstractDirHelper::containsChildren(bool) {
    LUMO_FAIL("false");
    return false;
}

}  // namespace lumo::eos
