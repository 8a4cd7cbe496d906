#pragma once

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo {
namespace filtering {

// A CPU filter whose task runs the AVX, SSE4.1, SSE2 or plain variant of its kernel, by what
// the processor offers and the limit the developer setting imposes, tested on every call. A
// variant a kind does not override falls through to the next lower one.
class CPUSimdFilter : public CPUFilter {
public:
    class ImageSource;
    class Task;

    CPUSimdFilter(uint64_t maxHandleCount, bool cacheTiles)
        : CPUFilter(maxHandleCount, cacheTiles) {}
};

class CPUSimdFilter::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;
};

#define LUMO_CPU_SIMD_VARIANT(NAME)                                                       \
    virtual void NAME(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,      \
                      const std::vector<lumo::imaging::TileArray>& grids,                 \
                      const FilterDataPtr& data, const PreprocessDataPtr& preprocessData, \
                      const std::vector<lumo::math::Recti>& inputRects,                   \
                      const std::vector<lumo::math::Vec2i>& inputOrigins)

class CPUSimdFilter::Task : public CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    void compute(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                 const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocessData,
                 const std::vector<lumo::math::Recti>& inputRects,
                 const std::vector<lumo::math::Vec2i>& inputOrigins) override;
    LUMO_CPU_SIMD_VARIANT(computeAvx);
    LUMO_CPU_SIMD_VARIANT(computeSse41);
    LUMO_CPU_SIMD_VARIANT(computeSse2);
    LUMO_CPU_SIMD_VARIANT(computePlain) = 0;
};

#undef LUMO_CPU_SIMD_VARIANT

}  // namespace filtering
}  // namespace lumo
