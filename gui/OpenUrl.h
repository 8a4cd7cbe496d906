#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::gui {

// Hands a web address, or a file path when isFilePath is set, to the desktop's opener; true
// when the opener was started. It returns without waiting for the opener to end. The text is
// one argument of the opener, never read by a shell.
bool openUrl(const text::FastString<char>& target, bool isFilePath);

}  // namespace lumo::gui
