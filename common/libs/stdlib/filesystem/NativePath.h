#pragma once

#include <string>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace filesystem {

// A path in a terminated buffer of its own. FastString::c_str() may hand out the
// thread's one scratch buffer, so a call that needs two paths at once must not
// take both from there.
inline std::string nativePath(const lumo::text::FastString<char>& path) {
    return std::string(path.data(), path.length());
}

}  // namespace filesystem
}  // namespace lumo
