/*
 * Picks the SIMD variant of a kernel at run time and gives a default to the variants a kind does
 * not supply. compute() asks IntrinsicsSupport for the path and makes one virtual call; the
 * default bodies then step down from AVX to SSE4.1, SSE2 and plain until an override takes the
 * call. The arguments pass through unchanged, and nothing is stored here between calls.
 */
#include "filtering/CPUSimdFilter.h"

#include "common/libs/stdlib/math/IntrinsicsSupport.h"

namespace lumo {
namespace filtering {

using lumo::imaging::ImageTile;
using lumo::imaging::TileArray;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

void CPUSimdFilter::Task::compute(const SharedPtr<ImageTile>& result,
                                  const std::vector<TileArray>& grids, const FilterDataPtr& data,
                                  const PreprocessDataPtr& preprocessData,
                                  const std::vector<Recti>& inputRects,
                                  const std::vector<Vec2i>& inputOrigins) {
    using lumo::math::IntrinsicsSupport;
    switch (IntrinsicsSupport::getInstance()->simdPath()) {
        case IntrinsicsSupport::PathAvx:
            computeAvx(result, grids, data, preprocessData, inputRects, inputOrigins);
            break;
        case IntrinsicsSupport::PathSse41:
            computeSse41(result, grids, data, preprocessData, inputRects, inputOrigins);
            break;
        case IntrinsicsSupport::PathSse2:
            computeSse2(result, grids, data, preprocessData, inputRects, inputOrigins);
            break;
        // A path value without its own case lands here. That works for every concrete task,
        // because computePlain is pure virtual and has to be supplied.
        default:
            computePlain(result, grids, data, preprocessData, inputRects, inputOrigins);
            break;
    }
}

void CPUSimdFilter::Task::computeAvx(const SharedPtr<ImageTile>& result,
                                     const std::vector<TileArray>& grids, const FilterDataPtr& data,
                                     const PreprocessDataPtr& preprocessData,
                                     const std::vector<Recti>& inputRects,
                                     const std::vector<Vec2i>& inputOrigins) {
    // The call is unqualified and therefore virtual, so it reaches the override of a derived task.
    // With computeSse2 and computePlain overridden, the AVX path runs computeAvx, computeSse41 and
    // then the overridden computeSse2; computePlain does not run unless that override calls it.
    computeSse41(result, grids, data, preprocessData, inputRects, inputOrigins);
}

void CPUSimdFilter::Task::computeSse41(const SharedPtr<ImageTile>& result,
                                       const std::vector<TileArray>& grids,
                                       const FilterDataPtr& data,
                                       const PreprocessDataPtr& preprocessData,
                                       const std::vector<Recti>& inputRects,
                                       const std::vector<Vec2i>& inputOrigins) {
    computeSse2(result, grids, data, preprocessData, inputRects, inputOrigins);
}

void CPUSimdFilter::Task::computeSse2(const SharedPtr<ImageTile>& result,
                                      const std::vector<TileArray>& grids,
                                      const FilterDataPtr& data,
                                      const PreprocessDataPtr& preprocessData,
                                      const std::vector<Recti>& inputRects,
                                      const std::vector<Vec2i>& inputOrigins) {
    // The last step down: computePlain has no default, so the chain ends in a kernel of the
    // derived class.
    computePlain(result, grids, data, preprocessData, inputRects, inputOrigins);
}

}  // namespace filtering
}  // namespace lumo
