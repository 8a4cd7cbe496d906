#include <cstdlib>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace text {
namespace detail {

void* scratchBuffer(size_t bytes) {
    thread_local std::vector<char> buffer;
    if (buffer.size() < bytes) {
        buffer.resize(bytes);
    }
    return buffer.data();
}

}  // namespace detail
}  // namespace text
}  // namespace lumo
