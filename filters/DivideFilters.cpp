/*
 * Divides one image by another, pixel by pixel, on the CPU or through a shader. Both halves
 * declare their sources through one helper, so index 0 is the numerator and index 1 the
 * denominator, and the kernel relies on that order. On the CPU, createResultImage wraps the
 * sources in a pointwise image whose tasks run DivideKernel tile by tile.
 */
#include "filters/DivideFilters.h"

#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {

namespace {

void declareOperands(FilterData& data) {
    data.addSource(FilterData::String("numerator"));
    data.addSource(FilterData::String("denominator"));
}

}  // namespace

DivideFilter::DivideFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new DivideFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new DivideFilterGPU(cacheTiles)), false) {}

DivideFilterCPU::DivideFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    declareOperands(*this);
}

ImagePtr DivideFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return createPointwiseImage<ImageSource>(*this, sources);
}

struct DivideKernel : FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        // More than two grids are reported and the first two are still divided. With fewer than
        // two, the pixel loop would read a missing in[1], so the tile throws.
        if (tile.grids.size() != 2) {
            LUMO_FAIL("sources.size() == 2");
            if (tile.grids.size() < 2) {
                throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                                      "division without a denominator",
                                                      "filters/DivideFilters");
            }
        }
        mapPixels<2>(tile.result, tile.info.tileRect, tile.grids, tile.inputRects,
                     [](int, const float* const* in, float* out) {
                         for (int c = 0; c < 4; ++c) {
                             // With a denominator of 0, a numerator of 0.001 gives 0.001 / 0.00001
                             // = 100, held at 1, and a numerator of 0 gives 0.
                             const float q = in[0][c] / (in[1][c] + 1e-5f);
                             out[c] = q > 0.0f ? (q < 1.0f ? q : 1.0f) : 0.0f;
                         }
                     });
    }
};

DivideFilterCPU::Task::Task(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info)
    : KernelTask<DivideKernel>(source, info) {}

DivideFilterCPU::Task::~Task() = default;

DivideFilterGPU::DivideFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/Divide"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    declareOperands(*this);
}

}  // namespace filtering
}  // namespace lumo
