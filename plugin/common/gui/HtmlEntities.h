#pragma once

#include <cstddef>
#include <string>

namespace lumo::plugin_common::html {

// The code point of a named character reference ("copy" for "&copy;"), -1 for an unknown one.
int namedReference(const std::string& name);
size_t namedReferenceCount();

}  // namespace lumo::plugin_common::html
