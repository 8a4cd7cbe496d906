#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/CPUSimdFilter.h"
#include "imaging/ImageTile.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

// What a tile kernel receives: the arguments of a CPU filter's compute methods, whether the
// four-lane SSE2 path was chosen and the task's tile (its rectangle and layouts).
struct KernelTile {
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result;
    const std::vector<lumo::imaging::TileArray>& grids;
    const FilterDataPtr& data;
    const PreprocessDataPtr& preprocessData;
    const std::vector<lumo::math::Recti>& inputRects;
    const std::vector<lumo::math::Vec2i>& inputOrigins;
    bool sse2;
    const GenericCPUFilter::TaskInfo& info;
};

// The state of a task whose kernel needs nothing beyond its tile.
struct NoTaskState {};

namespace detail {
template <class Kernel, class = void>
struct KernelFormatSource : std::integral_constant<size_t, 0> {};
template <class Kernel>
struct KernelFormatSource<Kernel, std::void_t<decltype(Kernel::kFormatSource)>>
    : std::integral_constant<size_t, size_t(Kernel::kFormatSource)> {};

template <class Kernel, class = void>
struct KernelSelectsFormat : std::false_type {};
template <class Kernel>
struct KernelSelectsFormat<
    Kernel, std::void_t<decltype(Kernel::formatOf(std::declval<const KernelTile&>()))>>
    : std::true_type {};

template <class Kernel, class = void>
struct KernelChecksSources : std::false_type {};
template <class Kernel>
struct KernelChecksSources<
    Kernel, std::void_t<decltype(Kernel::checkSources(std::declval<const KernelTile&>()))>>
    : std::true_type {};
}  // namespace detail

// How a kernel treats a first source in a format it does not list.
enum class UnlistedFormat {
    // Reported with the kernel dispatch's assertion, then computed as float RGB.
    AsFloatRgb,
    // Reported with the assertion "false"; the tile stays unwritten.
    Refused,
    // Read converted to float RGBA, unreported: the kernel lists the formats it reads directly.
    ReadAsFloatRgba,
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

// The kernel of a CPU filter that reads its sources in the format PF whatever theirs (converted
// on demand) or reads none, and writes the result in its own fixed format: one instantiation,
// selected for every tile.
template <lumo::imaging::RawPixelFormat PF>
struct FixedFormatKernel {
    static constexpr lumo::imaging::RawPixelFormat kFixedFormats[] = {PF};
    static constexpr const auto& kFormats = kFixedFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;
    static lumo::imaging::RawPixelFormat formatOf(const KernelTile&) { return PF; }
};

// The task of a CPU filter whose kernel is one function templated on the pixel format of one
// of its sources. `Kernel` provides
//   static constexpr const auto& kFormats;   // constant array of the formats it is built for
//   static constexpr UnlistedFormat kUnlisted;
//   template <RawPixelFormat PF> static void run(const KernelTile& tile);
//   (or, with a `State`, run(const KernelTile& tile, const State& state))
// and may provide
//   static constexpr size_t kFormatSource;   // the source whose first tile selects (else 0)
//   static RawPixelFormat formatOf(const KernelTile& tile);   // the format that selects, in
//       place of a source's first tile (the result's, a fixed one); the kernel checks its sources
//   static void checkSources(const KernelTile& tile);   // run first; reports and throws
// The task selects the instantiation once per tile, for the plain and the SSE2 path alike.
// `State` is what the task carries from its image source to the kernel beyond the tile (a
// level, a plan): built when the task is, read only while it runs.
template <class Kernel, class State = NoTaskState>
class KernelTask : public CPUSimdFilter::Task {
public:
    KernelTask(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info,
               State state = State())
        : CPUSimdFilter::Task(source, info), _state(std::move(state)) {}

    void computeSse2(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                     const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                     const PreprocessDataPtr& preprocessData,
                     const std::vector<lumo::math::Recti>& inputRects,
                     const std::vector<lumo::math::Vec2i>& inputOrigins) override {
        run(KernelTile{result, grids, data, preprocessData, inputRects, inputOrigins, true,
                       info()});
    }
    void computePlain(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                      const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                      const PreprocessDataPtr& preprocessData,
                      const std::vector<lumo::math::Recti>& inputRects,
                      const std::vector<lumo::math::Vec2i>& inputOrigins) override {
        run(KernelTile{result, grids, data, preprocessData, inputRects, inputOrigins, false,
                       info()});
    }

private:
    void run(const KernelTile& tile) const {
        if constexpr (detail::KernelChecksSources<Kernel>::value) {
            Kernel::checkSources(tile);
        }
        lumo::imaging::RawPixelFormat format = lumo::imaging::PfInvalid;
        if constexpr (detail::KernelSelectsFormat<Kernel>::value) {
            format = Kernel::formatOf(tile);
        } else {
            constexpr size_t source = detail::KernelFormatSource<Kernel>::value;
            if (tile.grids.size() <= source || tile.inputRects.size() <= source) {
                LUMO_FAIL("false");
                return;
            }
            format = firstTileFormat(tile.grids[source]);
        }
        const auto visit = [&](auto tag) {
            if constexpr (std::is_same_v<State, NoTaskState>) {
                Kernel::template run<decltype(tag)::value>(tile);
            } else {
                Kernel::template run<decltype(tag)::value>(tile, _state);
            }
        };
        if constexpr (Kernel::kUnlisted == UnlistedFormat::AsFloatRgb) {
            lumo::imaging::dispatchKernelFormat<Kernel::kFormats>(format, visit);
        } else if constexpr (Kernel::kUnlisted == UnlistedFormat::ReadAsFloatRgba) {
            if (!lumo::imaging::visitFormat<Kernel::kFormats>(format, visit)) {
                visit(lumo::imaging::KernelFormatTag<lumo::imaging::PfRGBA32F>());
            }
        } else if (!lumo::imaging::visitFormat<Kernel::kFormats>(format, visit)) {
            LUMO_FAIL("false");
        }
    }

    State _state;
};

}  // namespace filtering
}  // namespace lumo
