/*
 * Builds a filter with one source whose kernel writes 1 minus the input, row by row, with float in
 * and float out; the shared per-pixel image source does the tiling and createResultImage only
 * binds the kernel to it.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/InvertFilter.h"

#include "filtering/TypedTiles.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"

namespace lumo::kelda {

namespace {

struct InvertKernel : filtering::FixedFormatKernel<imaging::PfR32F> {
    template <imaging::RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        merge::mapRows<PF, PF>(tile, [](const float* p, float* q, int32_t width) {
            for (int32_t x = 0; x < width; ++x) {
                // The test is negated so that a NaN is reported too. The subtraction still runs
                // afterwards, so 1.25 gives -0.25.
                if (!(p[x] <= 1.0f)) {
                    LUMO_FAIL("val <= 1.0f");
                }
                q[x] = 1.0f - p[x];
            }
        });
    }
};

}  // namespace

InvertFilter::InvertFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("grayScaleImage"));
}

filtering::SharedFilter InvertFilter::create(bool cacheTiles) {
    return makeSharedFilter(new InvertFilter(cacheTiles));
}

filtering::ImagePtr InvertFilter::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    return merge::createTaskImage<merge::PerPixelSource<InvertKernel>>(*this, sources, {0, 0},
                                                                       imaging::PfR32F);
}

}  // namespace lumo::kelda
