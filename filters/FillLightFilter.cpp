/*
 * Brightens shadows by comparing each pixel's luminance with a one-channel base image and raising
 * it along a curve set by the strength. FillLightFilter wires the graph: the base comes from an
 * LSCFilter it builds or from a second source, and goes with the image into a brighten stage that
 * has a CPU and a shader variant. On the CPU, createResultImage sets up an image source whose
 * tasks run the kernel tile by tile. The image has to be source 0 and the base source 1, because
 * the kernel reads its grids by position.
 */
#include "filters/FillLightFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/LSCFilter.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Shared by the kernel and createResultImage, so a format added here reaches both. It needs at
// least three channels, since the kernel reads samples 0 to 2 of each pixel.
constexpr RawPixelFormat kBrightenFormats[5] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGB16,
                                                lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA16,
                                                lumo::imaging::PfRGBA32F};
// The weights add up to 1, so a grey pixel's luminance equals its channel value.
const float kWeights[3] = {0.2f / 0.6f, 0.3f / 0.6f, 0.1f / 0.6f};

// Both variants declare their inputs through this function, which keeps the source order and names
// the same for the graph that connects them.
void declareBrightenInputs(FilterData& data) {
    data.addSource(FilterData::String("inputImage"));
    data.addSource(FilterData::String("lscImage"));
    const float half = 0.5f, zero = 0.0f, one = 1.0f;
    data.addParameter(FilterData::String("strength"), 1, &half, &zero, &one);
}

// The lifted colour of `rgb` against the base `d`.
void brighten(const float rgb[3], float d, float s, float out[3]) {
    const float L = kWeights[0] * rgb[0] + kWeights[1] * rgb[1] + kWeights[2] * rgb[2];
    // A smooth ramp from 0 at d = 0 to about 1 at d = 1. The cosine stays within -1 to 1, so pow
    // never gets a negative base from a finite d.
    const float e = std::pow(0.5f - 0.5f * std::cos(3.1415f * d), 0.4f);
    // h is the lifted base. At s = 0 the bracket is 1 and h equals d, so the colour stays almost
    // unchanged. At s = 1 a base of 0.1 gives 0.111 + 0.227 = 0.338 and h = 1 - 0.9 * 0.338, about
    // 0.70. Bases of 0 and 1 stay where they are.
    const float h = std::min(
        std::max(1.0f - (1.0f - d) * ((1.0f / (800.0f * d * d + 1.0f) + e) * s + 1.0f - s), 0.0f),
        1.0f);
    // Scales the pixel's difference from the base by h / d, so local contrast grows with the lift
    // and t comes to about h * L / d. The small constant avoids dividing by zero at d = 0.
    const float t = h / (d + 0.000001f) * (L - d) + h;
    // Must come before the division by L and the logarithm below, which both break down as L nears
    // 0.
    if (double(L) < 0.001) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    const float k = t / L;
    const double lnL = std::log(double(L));
    for (int c = 0; c < 3; ++c) {
        // Averages a power curve with plain scaling by k. For L = 0.25, t = 0.5 and a channel of
        // 0.5, the exponent is 0.5, the power 0.707 and the scaled value 1.0, giving 0.854. A
        // channel equal to L gives t in both halves. Near L = 1, lnL approaches 0 and the exponent
        // would blow up, so only the scaling is used.
        const float v = double(L) > 0.999
                            ? rgb[c] * k
                            : float(0.5 * std::pow(double(t), std::log(double(rgb[c])) / lnL) +
                                    0.5 * rgb[c] * k);
        // A NaN (a base that is not a number) reads black.
        out[c] = v == v ? std::min(std::max(v, 0.0f), 1.0f) : 0.0f;
    }
}

}  // namespace

struct BrightenShadowsKernel {
    static constexpr const auto& kFormats = kBrightenFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr int kN = lumo::imaging::PixelFormatTraits<PF>::channels;
        constexpr float kMax = sampleScale<T>();
        if (tile.grids.size() != 2 || tile.grids[0].columns() == 0 ||
            tile.grids[1].columns() == 0) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        // Without a "strength" value 0.5 is used. The clamp keeps s a blend factor between no lift
        // and the full curve.
        const float* strength = tile.data->parameterValues(FilterData::String("strength"));
        const float s = strength ? std::min(std::max(strength[0], 0.0f), 1.0f) : 0.5f;
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<PF>();
        // The loops take the smallest of the tile, the result and both input rectangles, so a
        // smaller input shortens the written area instead of being read past its end.
        const int width = std::min(
            {rect.width(), out->width(), tile.inputRects[0].width(), tile.inputRects[1].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height(),
                                     tile.inputRects[1].height()});
        if (width <= 0 || height <= 0) {
            return;
        }
        // The image is read in the result's own format PF, while the base is read as one float per
        // pixel whatever PF is.
        const lumo::imaging::RowReader<T, kN> input(typedGrid<PF>(tile.grids[0]),
                                                    tile.inputRects[0]);
        const lumo::imaging::RowReader<float, 1> base(
            typedGrid<lumo::imaging::PfR32F>(tile.grids[1]), tile.inputRects[1]);
        std::vector<T> row(size_t(width) * kN);
        std::vector<float> baseRow(static_cast<size_t>(width), 0.0f);
        for (int j = 0; j < height; ++j) {
            const T* px = input.row(j, 0, width, row.data());
            const float* d = base.row(j, 0, width, baseRow.data());
            T* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                const float rgb[3] = {float(px[kN * i]) / kMax, float(px[kN * i + 1]) / kMax,
                                      float(px[kN * i + 2]) / kMax};
                float o[3];
                brighten(rgb, d[i], s, o);
                for (int c = 0; c < 3; ++c) {
                    if constexpr (std::is_same_v<T, float>) {
                        line[kN * i + c] = o[c];
                    } else {
                        // Rounds to nearest: with a kMax of 255, 0.5 gives floor(128.0) = 128.
                        // Since o is already within 0 to 1, the result cannot exceed kMax.
                        line[kN * i + c] = T(std::floor(o[c] * kMax + 0.5f));
                    }
                }
                if constexpr (kN == 4) {
                    // The input's alpha is not carried over; the result is fully opaque.
                    line[kN * i + 3] = T(kMax);
                }
            }
        }
    }
};

class LSCBrightenRinmoorShadowsCPU::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti& outputRect) override {
        // Each output pixel needs just the pixel at the same place in both inputs. The kernel
        // relies on this when it uses one i and j for all of them.
        return outputRect;
    }
};

class LSCBrightenRinmoorShadowsCPU::Task : public KernelTask<BrightenShadowsKernel> {
public:
    using KernelTask<BrightenShadowsKernel>::KernelTask;
};

// Defined after Task because creating one needs the complete type. The cast is unchecked, so
// `info` has to be a GenericCPUFilter::TaskInfo.
lumo::util::SharedPtr<FilterTask> LSCBrightenRinmoorShadowsCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(new LSCBrightenRinmoorShadowsCPU::Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

LSCBrightenRinmoorShadowsCPU::LSCBrightenRinmoorShadowsCPU(bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    declareBrightenInputs(*this);
}

ImagePtr LSCBrightenRinmoorShadowsCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    // A listed input format is kept for the result, so 8-bit input gives 8-bit output; others get
    // 32-bit float RGBA.
    RawPixelFormat format = sources[0]->pixelFormat();
    if (!lumo::imaging::listsFormat<kBrightenFormats>(format)) {
        LUMO_FAIL_MSG("false", "Pixel format not handled! Defaulting to PfRGBA32F");
        format = lumo::imaging::PfRGBA32F;
    }
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

LSCBrightenRinmoorShadowsGPU::LSCBrightenRinmoorShadowsGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/LSCBrightenShadows"), cacheTiles, lumo::imaging::PfRGBA16F,
                     0) {
    declareBrightenInputs(*this);
    addShaderProperty(String("strength"), String("strength"), Conversion(), 1);
}

LSCBrightenRinmoorShadows::LSCBrightenRinmoorShadows(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new LSCBrightenRinmoorShadowsCPU(cacheTiles)),
                          Filter::makeSharedFilter(new LSCBrightenRinmoorShadowsGPU(cacheTiles)),
                          false) {}

// The number passed to connectInput follows the addSource order: 0 is "inputImage" and 1 is "lsc",
// which exists only when `ownLsc` is false.
FillLightFilter::FillLightFilter(bool cacheTiles, bool ownLsc) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    _brighten = Filter::makeSharedFilter(new LSCBrightenRinmoorShadows(cacheTiles));
    connectInput(_brighten, String("inputImage"), 0);
    if (ownLsc) {
        _lsc = Filter::makeSharedFilter(new LSCFilter(true, 0));
        connectInput(_lsc, String("inputImage"), 0);
        // These four parameters belong to the inner LSCFilter, so they are mapped only when it is
        // built. "strength" is mapped in both cases.
        for (const char* name : {"histogramWidth", "sigma2", "tileSize", "rgbMode"}) {
            mapParameter(String(name), _lsc);
        }
        connect(_brighten, String("lscImage"), _lsc);
    } else {
        addSource(String("lsc"));
        connectInput(_brighten, String("lscImage"), 1);
    }
    setResultFilter(_brighten);
    mapParameter(String("strength"), _brighten);
}

}  // namespace filtering
}  // namespace lumo
