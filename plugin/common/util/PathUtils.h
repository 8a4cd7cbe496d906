#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common::util {

// Every run of slashes becomes one.
text::FastString<char> collapseSlashes(const text::FastString<char>& path);
// Slashes collapsed, then each "/.." removed together with the component before it
// ("/a/b/../c" gives "/a/c"); a "/.." with no component before it is dropped. Anything that
// begins with two dots counts as the parent reference.
text::FastString<char> simplifyPath(const text::FastString<char>& path);

// The GUI application's resource folder; empty while there is no application.
text::FastString<char> resourcePath();

}  // namespace lumo::plugin_common::util

namespace lumo::plugin_common {

// True on the main (GUI) thread of the running application.
bool isGuiThread();

}  // namespace lumo::plugin_common
