/*
 * Raises RGB and RGBA samples to a power and converts them between six pixel formats. The filter
 * creates an image source, whose createTask makes the task for a tile. GammaKernel is instantiated
 * for the source format, and visitFormat then picks the output format. Row by row, gammaKernel
 * turns samples into floats, raises them in place and packs them into the result. An output pixel
 * depends on the input pixel at the same position alone, so inputRect asks for no border.
 */
#include "filters/GammaFilter.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

// The source and output formats the kernels are built for.
constexpr RawPixelFormat kGammaFormats[6] = {lumo::imaging::PfRGB8,   lumo::imaging::PfRGB16,
                                             lumo::imaging::PfRGB32F, lumo::imaging::PfRGBA8,
                                             lumo::imaging::PfRGBA16, lumo::imaging::PfRGBA32F};

namespace {

// Integer samples are scaled to 0..1 by the reciprocal of their largest value; float samples pass
// unchanged, so they may lie outside that range.
template <typename T>
float toFloat(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return static_cast<float>(v) * 0.003921569f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return static_cast<float>(v) * 0.000015259022f;
    } else {
        return v;
    }
}

// Integer results above the range (only from float samples above 1) saturate.
template <typename T>
T fromFloat(float v) {
    if constexpr (std::is_same_v<T, float>) {
        return v;
    } else {
        constexpr float kMax = std::is_same_v<T, uint8_t> ? 255.0f : 65535.0f;
        // Adding 0.5 makes the truncating cast round to nearest: for 8 bits, 0.5 gives 127.5 + 0.5
        // = 128. The clamp comes before the cast because converting an out-of-range float to an
        // integer is undefined; 1.0 gives 255.5, which is clamped to 255. A NaN fails the first
        // comparison and becomes kMax.
        const float scaled = v * kMax + 0.5f;
        return static_cast<T>(scaled < kMax ? (scaled > 0.0f ? scaled : 0.0f) : kMax);
    }
}

// Source pixels of row y of the input rectangle as D floats each, by the channel rule.
template <RawPixelFormat S, int D>
void gatherRow(const lumo::imaging::RowReader<SampleOf<S>, kChannelsOf<S>>& in, int y, int width,
               SampleOf<S>* buffer, float* out) {
    constexpr int kS = kChannelsOf<S>;
    const SampleOf<S>* row = in.row(y, 0, width, buffer);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < std::min(kS, D); ++c) {
            out[x * D + c] = toFloat(row[x * kS + c]);
        }
        // An RGB source has no alpha, so an RGBA output gets 1 here; in the other direction the
        // min() above drops the source's alpha.
        if (D == 4 && kS == 3) {
            out[x * D + 3] = 1.0f;
        }
    }
}

template <RawPixelFormat S, RawPixelFormat DF>
void gammaKernel(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                 const lumo::imaging::TileArray& grid, const Recti& inputRect, float g,
                 bool vector) {
    using TS = SampleOf<S>;
    using TD = SampleOf<DF>;
    constexpr int kS = kChannelsOf<S>;
    constexpr int kD = kChannelsOf<DF>;
    const TypedGrid<S> tiles = typedGrid<S>(grid);
    const auto out =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<DF>();
    // The smaller of the two sizes is used, so neither the result tile nor the input rectangle is
    // overrun when clipping has made them differ.
    const int width = std::min(result->width(), inputRect.width());
    const int height = std::min(result->height(), inputRect.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const lumo::imaging::RowReader<TS, kS> in(tiles, inputRect);
    lumo::imaging::RowBuffers<TS, kS> sourceRow(1, width);
    // The row of floats starts on a 32-byte boundary for the aligned four-lane loads.
    const auto floats = lumo::imaging::ImageData<float, 4>::create(width * kD / 4 + 1, 1);
    // The buffer is sized in groups of four floats with one to spare: 5 RGB pixels need 15 floats,
    // and 15 / 4 + 1 = 4 groups hold 16.
    float* values = floats->line(0);
    for (int y = 0; y < height; ++y) {
        gatherRow<S, kD>(in, y, width, sourceRow[0], values);
        if (vector) {
            approxPowArray(values, width * kD, g);
        } else {
            for (int k = 0; k < width * kD; ++k) {
                values[k] = approxPow(values[k], g);
            }
        }
        TD* line = out->line(y);
        for (int k = 0; k < width * kD; ++k) {
            line[k] = fromFloat<TD>(values[k]);
        }
    }
}

}  // namespace

GammaFilter::GammaFilter(RawPixelFormat outputFormat, bool cacheTiles)
    : CPUSimdFilter(0, cacheTiles), _outputFormat(outputFormat) {
    addSource(String("inputImage"));
    const ParameterSpec parameters[] = {{"gamma", 1.0f, 0.1f, 10.0f}};
    addParameters(*this, parameters);
}

ImagePtr GammaFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // The new source is passed on through its own shared reference, so nothing here deletes it.
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), _outputFormat);
    return lumo::imaging::Image::create(source->selfRef());
}

// The downcast is unchecked: info has to be a GenericCPUFilter::TaskInfo.
lumo::util::SharedPtr<FilterTask> GammaFilter::ImageSource::createTask(const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new GammaFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti GammaFilter::ImageSource::inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes,
                                          uint32_t index, const Recti& outputRect) {
    if (index != 0 || sizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // Clipped to the source: with a 100-pixel-wide image, an output rectangle spanning x 64 to 128
    // asks for 64 to 100.
    return outputRect & Recti(sizes[0]);
}

struct GammaKernel {
    static constexpr const auto& kFormats = kGammaFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;

    template <RawPixelFormat S>
    static void run(const KernelTile& tile) {
        const float g = tile.data->parameterValues(FilterData::String("gamma"))[0];
        const bool written =
            lumo::imaging::visitFormat<kGammaFormats>(tile.result->pixelFormat(), [&](auto out) {
                gammaKernel<S, decltype(out)::value>(tile.result, tile.grids[0], tile.inputRects[0],
                                                     g, tile.sse2);
            });
        // An output format outside kGammaFormats has no kernel, so the result is left unwritten
        // and the failure reported.
        if (!written) {
            LUMO_FAIL("false");
        }
    }
};

// Defined here, where GammaKernel is a complete type; the header merely declares it.
GammaFilter::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
