#pragma once

#include <cstddef>

namespace lumo {
namespace xml {

// The deepest nesting of elements in a zero-terminated XML text, stopping early
// once `limit` is passed. The parser descends one call per level, so texts
// beyond a sane depth are refused before parsing rather than exhaust the stack.
size_t nestingDepth(const char* text, size_t limit);

}  // namespace xml
}  // namespace lumo
