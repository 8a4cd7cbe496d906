#include "plugin/kelda/src/common4allHosts/fgraph/merge/InvertFilter.h"

#include "filtering/TypedTiles.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"

namespace lumo::kelda {

namespace {

struct InvertKernel : filtering::FixedFormatKernel<imaging::PfR32F> {
    template <imaging::RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        const math::Recti& rect = tile.inputRects[0];
        const imaging::RowReader<float, 1> in(filtering::typedGrid<PF>(tile.grids[0]), rect);
        std::vector<float> buffer(size_t(rect.width()));
        const auto out =
            tile.result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<PF>();
        for (int32_t y = 0; y < rect.height(); ++y) {
            const float* p = in.row(y, 0, rect.width(), buffer.data());
            float* q = out->line(y);
            for (int32_t x = 0; x < rect.width(); ++x) {
                if (!(p[x] <= 1.0f)) {
                    LUMO_FAIL("val <= 1.0f");
                }
                q[x] = 1.0f - p[x];
            }
        }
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
    return merge::PerPixelSource<InvertKernel>::create(*this, sources, imaging::PfR32F);
}

}  // namespace lumo::kelda
