#pragma once

#include <cstdint>

namespace lumo {
namespace imaging {

// How a region copy places the rows it copies; the flags combine.
enum RegionCopyFlags : uint32_t { MirrorRows = 2, FlipRows = 4 };

// The region copy flags of one copy, or'ed together; 0 copies as it is.
using RegionCopyMode = uint32_t;

// The mode that mirrors rows when `mirror` and reverses their order when `flip`.
constexpr RegionCopyMode regionCopyMode(bool mirror, bool flip) {
    return (mirror ? MirrorRows : 0u) | (flip ? FlipRows : 0u);
}

}  // namespace imaging
}  // namespace lumo
