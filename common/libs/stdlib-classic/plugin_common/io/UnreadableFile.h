#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace plugin_common {

// Renames a settings file that could not be read to the same name with ".bad"
// appended (replacing an older one), so that a fresh file does not destroy it.
// False, with a warning logged, when it cannot be moved: the file must then stay.
bool keepUnreadableFileAside(const text::FastString<char>& path);

}  // namespace plugin_common
}  // namespace lumo
