#pragma once

namespace lumo {
namespace filtering {

// -1, 0 or 1 by address: the key by which equal jobs of a filter kind meet in a job graph.
inline int compareAddresses(const void* a, const void* b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace filtering
}  // namespace lumo
