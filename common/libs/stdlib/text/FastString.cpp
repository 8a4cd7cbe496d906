#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace text {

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
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    return FastString<char>(text, first, last - first);
}

}  // namespace text
}  // namespace lumo
