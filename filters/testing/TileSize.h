#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/Filter.h"
#include "filtering/TiledFilter.h"

namespace lumo {
namespace filtering {
namespace kit {

namespace detail {
// The tiled kinds choose their tile size from their sources' sizes, the others from nothing.
template <class Kind, bool BySources = std::is_base_of_v<TiledFilter, Kind>>
class TileSizeOverride;

template <class Kind>
class TileSizeOverride<Kind, false> : public Kind {
public:
    template <class... Args>
    explicit TileSizeOverride(lumo::math::Vec2i tile, Args&&... args)
        : Kind(std::forward<Args>(args)...), _tile(tile) {}
    lumo::math::Vec2i preferredTileSize() const override { return _tile; }

private:
    lumo::math::Vec2i _tile;
};

template <class Kind>
class TileSizeOverride<Kind, true> : public Kind {
public:
    template <class... Args>
    explicit TileSizeOverride(lumo::math::Vec2i tile, Args&&... args)
        : Kind(std::forward<Args>(args)...), _tile(tile) {}
    lumo::math::Vec2i preferredTileSize(const std::vector<lumo::math::Vec2i>&) const override {
        return _tile;
    }

private:
    lumo::math::Vec2i _tile;
};
}  // namespace detail

// The filter `Kind` made with `args`, computing output tiles of `tile` pixels in place of the
// size it prefers: what the tiling and invariance tests vary.
template <class Kind>
using WithTileSize = detail::TileSizeOverride<Kind>;

// A shared `WithTileSize<Kind>`.
template <class Kind, class... Args>
SharedFilter withTileSize(lumo::math::Vec2i tile, Args&&... args) {
    return Filter::makeSharedFilter(new WithTileSize<Kind>(tile, std::forward<Args>(args)...));
}

}  // namespace kit
}  // namespace filtering
}  // namespace lumo
