#pragma once

#include <atomic>
#include <cstdint>

#include "imaging/ImageSource.h"
#include "imaging/tests/PlaneStorage.h"

namespace lumo {
namespace imaging {
namespace testing {

// The value every consumer must see at image pixel (x, y).
inline uint32_t patternAt(int x, int y) {
    return uint32_t(x) * 2654435761u ^ (uint32_t(y) * 40503u + 0x9E37u);
}

// A leaf source whose tiles are computed by its tile jobs: each tile is filled with the
// pattern, and `hook`, when set, runs first in every computation (to block, fail or nest).
class PatternSource : public ImageSource {
public:
    using Hook = lumo::util::Function2<void, int32_t, int32_t>;

    static lumo::util::SharedPtr<PatternSource> create(const Vec2i& size, const Vec2i& tileSize,
                                                       const Hook& hook = Hook()) {
        PlaneStorage::registerKind();
        return (new PatternSource(size, tileSize, hook))->selfRef().static_cast_to<PatternSource>();
    }

    TileLayout tileLayout() const override {
        return TileLayout(size(), _tileSize, Vec2i(0, 0), size());
    }

    lumo::util::SharedPtr<const ImageTile> storedTile(int column, int row) override {
        hook(column, row);
        computations.fetch_add(1);
        const Recti rect = tileRect(column, row);
        const lumo::util::SharedPtr<ImageTile> tile =
            ImageTile::create(rect.size(), pixelFormat(), drawParameters());
        const lumo::util::SharedPtr<PlaneStorage> plane = planeForWriting(tile);
        for (int y = 0; y < rect.height(); ++y) {
            uint32_t* out = plane->row(y);
            for (int x = 0; x < rect.width(); ++x) {
                out[x] = patternAt(rect.mins.x + x, rect.mins.y + y);
            }
        }
        return tile;
    }

    Hook hook;
    std::atomic<int> computations{0};

private:
    PatternSource(const Vec2i& size, const Vec2i& tileSize, const Hook& h)
        : ImageSource(size, PfRGBA8), hook(h), _tileSize(tileSize) {}

    Vec2i _tileSize;
};

}  // namespace testing
}  // namespace imaging
}  // namespace lumo
