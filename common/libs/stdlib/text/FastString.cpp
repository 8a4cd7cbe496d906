/*
 * Supplies the parts of the string that are not templates: the per-thread scratch memory behind
 * c_str and the trimming of char strings.
 */
#include "common/libs/stdlib/text/FastString.h"

#include "common/libs/stdlib/thread/ScratchPad.h"

namespace lumo {
namespace text {

namespace detail {

void* scratchBuffer(size_t bytes) {
    return lumo::thread::globalScratchPad()->getBuffer(bytes);
}

}  // namespace detail

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

FastString<char> trim(const FastString<char>& text) {
    size_t first = 0;
    size_t last = text.length();
    while (first < last && isBlank(text[first])) {
        ++first;
    }
    // Stopping at first keeps the length from going below zero; a text of blanks only ends with
    // both equal and gives an empty string.
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    return FastString<char>(text, first, last - first);
}

}  // namespace text
}  // namespace lumo
