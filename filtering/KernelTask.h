#pragma once

#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/CPUSimdFilter.h"
#include "imaging/ImageTile.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

// What a tile kernel receives: the arguments of a CPU filter's compute methods and whether the
// four-lane SSE2 path was chosen.
struct KernelTile {
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result;
    const std::vector<lumo::imaging::TileArray>& grids;
    const FilterDataPtr& data;
    const PreprocessDataPtr& preprocessData;
    const std::vector<lumo::math::Recti>& inputRects;
    const std::vector<lumo::math::Vec2i>& inputOrigins;
    bool sse2;
};

// How a kernel treats a first source in a format it does not list.
enum class UnlistedFormat {
    // Reported with the kernel dispatch's assertion, then computed as float RGB.
    AsFloatRgb,
    // Reported with the assertion "false"; the tile stays unwritten.
    Refused,
};

// The pixel format of the first tile of a grid, or PfInvalid for a grid without tiles.
inline lumo::imaging::RawPixelFormat firstTileFormat(const lumo::imaging::TileArray& tiles) {
    for (uint64_t i = 0; i < tiles.columns() * tiles.rows(); ++i) {
        const auto& tile = tiles(i % tiles.columns(), i / tiles.columns());
        if (tile) {
            return tile->pixelFormat();
        }
    }
    return lumo::imaging::PfInvalid;
}

// The task of a CPU filter whose kernel is one function templated on the pixel format of its
// first source. `Kernel` provides
//   static constexpr const auto& kFormats;   // constant array of the formats it is built for
//   static constexpr UnlistedFormat kUnlisted;
//   template <RawPixelFormat PF> static void run(const KernelTile& tile);
// and the task selects the instantiation once per tile, for the plain and the SSE2 path alike.
template <class Kernel>
class KernelTask : public CPUSimdFilter::Task {
public:
    using CPUSimdFilter::Task::Task;

    void computeSse2(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                     const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                     const PreprocessDataPtr& preprocessData,
                     const std::vector<lumo::math::Recti>& inputRects,
                     const std::vector<lumo::math::Vec2i>& inputOrigins) override {
        run(KernelTile{result, grids, data, preprocessData, inputRects, inputOrigins, true});
    }
    void computePlain(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                      const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                      const PreprocessDataPtr& preprocessData,
                      const std::vector<lumo::math::Recti>& inputRects,
                      const std::vector<lumo::math::Vec2i>& inputOrigins) override {
        run(KernelTile{result, grids, data, preprocessData, inputRects, inputOrigins, false});
    }

private:
    static void run(const KernelTile& tile) {
        if (tile.grids.empty() || tile.inputRects.empty()) {
            LUMO_FAIL("false");
            return;
        }
        const auto visit = [&](auto tag) { Kernel::template run<decltype(tag)::value>(tile); };
        const lumo::imaging::RawPixelFormat format = firstTileFormat(tile.grids[0]);
        if constexpr (Kernel::kUnlisted == UnlistedFormat::AsFloatRgb) {
            lumo::imaging::dispatchKernelFormat<Kernel::kFormats>(format, visit);
        } else if (!lumo::imaging::visitFormat<Kernel::kFormats>(format, visit)) {
            LUMO_FAIL("false");
        }
    }
};

}  // namespace filtering
}  // namespace lumo
