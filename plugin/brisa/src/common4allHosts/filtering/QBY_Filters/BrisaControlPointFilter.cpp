/*
 * Blends a processed image over the input with a weight computed per pixel from control points.
 * The switch filter owns a CPU and a GPU side, and each side maps its parameters onto a kernel and
 * bypasses it when the blend would return the processed image unchanged. Both kernels declare the
 * same inputs through declareKernelInputs. On the CPU, createResultImage picks the sample format,
 * and ControlPointBlendKernel then fills the result tile by tile.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointFilter.h"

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
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::sorrel::ControlPointEntry;
using String = lumo::filtering::FilterData::String;

namespace {

constexpr RawPixelFormat kBlendFormats[2] = {PfRGB8, PfRGB16};

// Mapped by name onto the kernel, so these must match the handle parameters added in
// declareKernelInputs.
const char* const kHandleParameters[5] = {"center", "diameter", "activated", "inking", "strength"};

// The sources, parameters and handle parameters both kernels declare.
void declareKernelInputs(lumo::filtering::FilterData& data) {
    // The order is a contract: the CPU kernel reads these sources as grids 0 to 3, and the
    // reference source index 1 means "processedImage".
    for (const char* name : {"inputImage", "processedImage", "denoisedImage", "cpParameterImage"}) {
        data.addSource(String(name));
    }
    // Two elements long because "center" takes two values; the single-valued parameters read just
    // the first.
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    const float far = 1000000.0f;
    data.addParameter(String("originalWidth"), 1, zero, zero, &far);
    data.addParameter(String("originalHeight"), 1, zero, zero, &far);
    declareCountAndBaseFill(data);
    const float diameter = 0.2f;
    data.addHandleParameter(String("center"), 2, zero, zero, one);
    data.addHandleParameter(String("diameter"), 1, &diameter, zero, one);
    data.addHandleParameter(String("activated"), 1, one, zero, one);
    data.addHandleParameter(String("inking"), 1, zero, zero, one);
    data.addHandleParameter(String("strength"), 1, zero, zero, one);
}

// v in 0 .. 1 to a sample of `max`, rounded to nearest; a NaN gives 0.
template <class T>
inline T toSample(float v, float max) {
    // The limits are tested before the cast, so the conversion to int sees only values inside the
    // sample range. For 8 bits, 0.5 becomes int(127.5 + 0.5) = 128.
    return v > 1.0f ? T(max) : v > 0.0f ? T(int(v * max + 0.5f)) : T(0);
}

}  // namespace

BrisaControlPointFilter::BrisaControlPointFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new BrisaControlPointFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new BrisaControlPointFilterGPU(cacheTiles)),
                          false) {}

BrisaControlPointFilterSide::BrisaControlPointFilterSide(
    const lumo::filtering::SharedFilter& kernel)
    : ControlPointKernelSide(
          kernel, {"inputImage", "processedImage", "denoisedImage", "cpParameterImage"}) {
    for (const char* name : {"originalWidth", "originalHeight", "baseFill"}) {
        mapParameter(String(name), kernel, String(), Transform());
    }
    for (const char* name : kHandleParameters) {
        mapHandleParameter(String(name), kernel, String(), Transform());
    }
    // Settles the bypass for the starting values, once "baseFill" has been mapped and can be read.
    updateReferenceSource();
}

// Adding the first point or removing the last one changes whether the kernel can be bypassed.
void BrisaControlPointFilterSide::handlesCounted() {
    updateReferenceSource();
}

void BrisaControlPointFilterSide::parameterChanged(int32_t pidx) {
    ControlPointKernelSide::parameterChanged(pidx);
    if (pidx == parameterIndex(String("baseFill"), false)) {
        updateReferenceSource();
    }
}

// With no points the blend weight is "baseFill" alone, so at exactly 1 each pixel equals the
// processed one and source 1 can stand in for the result. At 0.99 the input still contributes a
// hundredth, so the kernel has to run. A null "baseFill" also counts as no bypass, which is index
// -1.
void BrisaControlPointFilterSide::updateReferenceSource() {
    const float* baseFill = parameterValues(String("baseFill"));
    const bool identity = handleCount() == 0 && baseFill && baseFill[0] == 1.0f;
    setReferenceSourceIndex(identity ? 1 : -1);
}

BrisaControlPointFilterCPU::BrisaControlPointFilterCPU(bool cacheTiles)
    : BrisaControlPointFilterSide(Filter::makeSharedFilter(new ControlPointCpuFilter(cacheTiles))) {
}

BrisaControlPointFilterGPU::BrisaControlPointFilterGPU(bool cacheTiles)
    : BrisaControlPointFilterSide(Filter::makeSharedFilter(new ControlPointGpuFilter(cacheTiles))) {
}

// The blend for one tile, instantiated for each format in kFormats. The result's format picks the
// instance, and createResultImage declares only those two formats.
struct ControlPointBlendKernel {
    static constexpr const auto& kFormats = kBlendFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr float kMax = PF == PfRGB8 ? 255.0f : 65535.0f;
        // Checked before anything indexes the grids, as all four are used below.
        if (tile.grids.size() != 4 || tile.inputRects.size() != 4) {
            LUMO_FAIL("sources.size() == 4");
            return;
        }
        const float b = lumo::filtering::clampedParameter(*tile.data, String("baseFill"));
        const std::vector<ControlPointEntry> points =
            tileControlPoints(*tile.data, tile.grids[3], tile.inputRects[3]);
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<PF>();
        // The smallest of the tile, the output storage and the input rectangle, so that neither
        // writing a line nor reading the input runs past its end.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        if (width <= 0 || height <= 0) {
            return;
        }
        const lumo::imaging::RowReader<T, 3> input(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                   tile.inputRects[0]);
        const lumo::imaging::RowReader<T, 3> processed(
            lumo::filtering::typedGrid<PF>(tile.grids[1]), tile.inputRects[1]);
        // Read as 16 bits even when the blend runs in 8, because denoisedCoordinates takes 16-bit
        // samples.
        const lumo::imaging::RowReader<uint16_t, 3> denoised(
            lumo::filtering::typedGrid<PfRGB16>(tile.grids[2]), tile.inputRects[2]);
        const size_t n = size_t(width) * 3;
        std::vector<T> inputRow(n);
        std::vector<T> processedRow(n);
        std::vector<uint16_t> colourRow(n);
        // The blend weight where no control point is kept: the base point's alone.
        const float baseOnly = b * kBaseWeight / kBaseWeight;
        for (int j = 0; j < height; ++j) {
            const float y = float(rect.mins.y + j);
            const T* in = input.row(j, 0, width, inputRow.data());
            const T* fx = processed.row(j, 0, width, processedRow.data());
            // Without points the colours have no use, so the denoised row is not fetched and the
            // null pointer sends each pixel to baseOnly.
            const uint16_t* colours =
                points.empty() ? nullptr : denoised.row(j, 0, width, colourRow.data());
            T* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                float t = baseOnly;
                if (colours) {
                    float k[3];
                    lumo::sorrel::denoisedCoordinates(colours + 3 * i, k);
                    const float x = float(rect.mins.x + i);
                    // The base point opens both sums, so it pulls every pixel toward "baseFill".
                    // With "baseFill" 0 and one point of strength 0.8 weighing three times the
                    // base, t = 0.8 * 3 / 4 = 0.6; the heavier the point, the closer t comes to
                    // 0.8.
                    float weightSum = kBaseWeight;
                    float weighted = b * kBaseWeight;
                    for (const ControlPointEntry& point : points) {
                        const float w =
                            point.row.weight(x, y, k, lumo::sorrel::kEffectColourFactors);
                        weightSum += w;
                        weighted += w * point.strength;
                    }
                    t = weighted / weightSum;
                }
                for (int c = 0; c < 3; ++c) {
                    // Linear mix in the 0 to 1 range: an input of 100 and a processed value of 200
                    // at t = 0.6 give 160. toSample then rounds and limits it.
                    const float v =
                        float(fx[3 * i + c]) / kMax * t + float(in[3 * i + c]) / kMax * (1.0f - t);
                    line[3 * i + c] = toSample<T>(v, kMax);
                }
            }
        }
    }
};

ControlPointCpuFilter::ControlPointCpuFilter(bool cacheTiles) : CPUFilter(64, cacheTiles) {
    declareKernelInputs(*this);
}

lumo::filtering::ImagePtr ControlPointCpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    // Without its four sources the filter yields an empty image pointer, which the caller has to
    // expect.
    if (!hasSources(sources, 4)) {
        return lumo::filtering::ImagePtr();
    }
    // Only the first source decides: an 8-bit input makes the blend 8-bit even if the processed
    // image has more depth.
    const RawPixelFormat format = sources[0]->pixelFormat() == PfRGB8 ? PfRGB8 : PfRGB16;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

ControlPointGpuFilter::ControlPointGpuFilter(bool cacheTiles)
    : ShaderFilterGT(String("filters/BrisaControlPointFilter"), cacheTiles,
                     lumo::imaging::PfRGBA16F, 64) {
    declareKernelInputs(*this);
    // Only these whole-image values go in as shader properties; the values of the single handles
    // are not among them.
    for (const char* name : {"originalWidth", "originalHeight", "baseFill", "handleCount"}) {
        addShaderProperty(String(name), String(name), Conversion(), 0);
    }
}

lumo::filtering::ImagePtr ControlPointGpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!hasSources(sources, 4)) {
        return lumo::filtering::ImagePtr();
    }
    // The format repeats the one given to the base constructor, and the 4 matches the sources
    // declared; change them together.
    return lumo::filtering::createShaderImage<lumo::sorrel::ControlPointShaderSource<4>>(
        *this, sources, lumo::imaging::PfRGBA16F);
}

}  // namespace brisa
}  // namespace lumo
