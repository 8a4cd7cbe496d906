/*
 * Renders a grey mask of how strongly the inked control points act. The front switches between a
 * CPU and a GPU side; both wrap a kernel with the same three sources, the handle count and the
 * base fill. The CPU kernel decodes the points from the parameter image and takes a weighted
 * average at each pixel, using its position and its denoised colour. The GPU kernel leaves the
 * computation to a shader program and passes it the count and the fill as properties.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaInkingFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ControlPointKernelInputs.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointShaderSource.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::math::Recti;
using lumo::sorrel::ControlPointEntry;
using String = lumo::filtering::FilterData::String;

namespace {

// Both kernels share this order, and the CPU kernel reads by position: 1 is the denoised image and
// 2 the parameter image. Reordering the names would make it decode the wrong image.
void declareKernelInputs(lumo::filtering::FilterData& data) {
    for (const char* name : {"processedImage", "denoisedImage", "cpParameterImage"}) {
        data.addSource(String(name));
    }
    declareCountAndBaseFill(data);
}

}  // namespace

BrisaInkingFilter::BrisaInkingFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new BrisaInkingFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new BrisaInkingFilterGPU(cacheTiles)), false) {}

BrisaInkingFilterSide::BrisaInkingFilterSide(const lumo::filtering::SharedFilter& kernel)
    : ControlPointKernelSide(kernel, {"processedImage", "denoisedImage", "cpParameterImage"}) {
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    addHandleParameter(String("center"), 2, zero, zero, one);
    mapParameter(String("baseFill"), kernel);
}

BrisaInkingFilterCPU::BrisaInkingFilterCPU(bool cacheTiles)
    : BrisaInkingFilterSide(Filter::makeSharedFilter(new InkingCpuFilter(cacheTiles))) {}

BrisaInkingFilterGPU::BrisaInkingFilterGPU(bool cacheTiles)
    : BrisaInkingFilterSide(Filter::makeSharedFilter(new InkingGpuFilter(cacheTiles))) {}

struct InkingMaskKernel : lumo::filtering::FixedFormatKernel<PfRGB8> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const lumo::filtering::KernelTile& tile) {
        // Indices 1 and 2 are used below, so a task with another number of inputs is reported and
        // left before any of them is touched.
        if (tile.grids.size() != 3 || tile.inputRects.size() != 3) {
            LUMO_FAIL("sources.size() == 3");
            return;
        }
        const float b = lumo::filtering::clampedParameter(*tile.data, String("baseFill"));
        // Decoded once for the tile, since the points are the same for every pixel in it.
        const std::vector<ControlPointEntry> points =
            tileControlPoints(*tile.data, tile.grids[2], tile.inputRects[2]);
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->lockedGetDataTarget<PfRGB8>();
        // The smallest of the tile, the output and the denoised input, so that the loops stay
        // inside both the rows they read and the lines they write.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[1].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[1].height()});
        if (width <= 0 || height <= 0) {
            return;
        }
        const lumo::imaging::RowReader<uint16_t, 3> denoised(
            lumo::filtering::typedGrid<PfRGB16>(tile.grids[1]), tile.inputRects[1]);
        std::vector<uint16_t> colourRow(size_t(width) * 3);
        for (int j = 0; j < height; ++j) {
            // Image coordinates, not tile coordinates: the points' weights depend on the place in
            // the whole image, and a tile-local position would make the mask jump at tile borders.
            const float y = float(rect.mins.y + j);
            const uint16_t* colours = denoised.row(j, 0, width, colourRow.data());
            uint8_t* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                float k[3];
                lumo::sorrel::denoisedCoordinates(colours + 3 * i, k);
                const float x = float(rect.mins.x + i);
                // The base fill takes part like one more point of constant weight. Without points
                // v is therefore just b, and where the points' weights fade out the mask returns
                // to b.
                float weightSum = kBaseWeight;
                float valueSum = b * kBaseWeight;
                for (const ControlPointEntry& point : points) {
                    const float w = point.row.weight(x, y, k, lumo::sorrel::kEffectColourFactors);
                    weightSum += w;
                    // An inked point pulls toward its own strength, any other toward the base
                    // fill. With b at 0 and two equally heavy points, one inked at strength 1, v
                    // comes out a little below 0.5 because the base weight still counts.
                    valueSum += (point.inked ? point.strength : b) * w;
                }
                const float v = valueSum / weightSum;
                // Clamps before the conversion, since a value above 1 would wrap in 8 bits.
                // Rounding is to nearest, so 0.5 gives 128, and a NaN fails both tests and gives
                // 0.
                const uint8_t grey = v > 1.0f   ? uint8_t(255)
                                     : v > 0.0f ? uint8_t(int(v * 255.0f + 0.5f))
                                                : 0;
                line[3 * i] = grey;
                line[3 * i + 1] = grey;
                line[3 * i + 2] = grey;
            }
        }
    }
};

InkingCpuFilter::InkingCpuFilter(bool cacheTiles) : CPUFilter(64, cacheTiles) {
    declareKernelInputs(*this);
}

// Returns a null image when the source check fails; otherwise the mask is 8-bit RGB and its tiles
// are filled by InkingMaskKernel.
lumo::filtering::ImagePtr InkingCpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!hasSources(sources, 3)) {
        return lumo::filtering::ImagePtr();
    }
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), PfRGB8);
    return lumo::imaging::Image::create(source->selfRef());
}

InkingGpuFilter::InkingGpuFilter(bool cacheTiles)
    : ShaderFilterGT(String("filters/BrisaInking"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    declareKernelInputs(*this);
    // The shader properties carry the same names as the parameters that declareKernelInputs has
    // just declared, so that call has to come first.
    for (const char* name : {"handleCount", "baseFill"}) {
        addShaderProperty(String(name), String(name), Conversion(), 0);
    }
}

lumo::filtering::ImagePtr InkingGpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!hasSources(sources, 3)) {
        return lumo::filtering::ImagePtr();
    }
    // The 3 is the number of sources checked above, and the format repeats the one given to the
    // base constructor.
    return lumo::filtering::createShaderImage<lumo::sorrel::ControlPointShaderSource<3>>(
        *this, sources, lumo::imaging::PfRGBA16F);
}

}  // namespace brisa
}  // namespace lumo
