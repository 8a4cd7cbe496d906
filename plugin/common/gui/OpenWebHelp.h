#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// Opens the product's help pages in the user's browser; the argument is not used. The
// outcome is not checked: the log line is the only trace.
void openWebHelp(const text::FastString<char>& topic);

// Opens the product family's web page.
void openWebPage();

}  // namespace lumo::plugin_common
