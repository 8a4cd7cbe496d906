/*
 * Blends a textured photo back into the plain photo, pixel by pixel, under the influence of
 * control points. A CPU and a GPU filter declare the same four inputs and the same "handleCount",
 * and an automatic switch filter wraps the pair. Either one first checks the photo's format and
 * then creates a lazy image source for the result. On the CPU, tiles are computed by
 * TextureBlendKernel, which relies on the order in which the inputs were declared.
 */
#include "plugin/sorrel/src/common/filtering/TextureSamplerBlendFilter.h"

#include <algorithm>
#include <type_traits>

#include "common/libs/stdlib/debug/Log.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointShaderSource.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointTable.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using String = lumo::filtering::FilterData::String;

namespace {

constexpr RawPixelFormat kBlendFormats[4] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGB16,
                                             lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA16};

// The background point: strength 1 with this weight.
constexpr float kBackground = 0.0000013f;

// Called by both filters so that they stay interchangeable. The order matters: the kernel takes
// grid 0 as photo, 1 as textured photo, 2 as denoised photo and 3 as point rows.
void declareBlendInputs(lumo::filtering::FilterData& data) {
    for (const char* name : {"inputImage", "processedImage", "denoisedImage", "cpParameterImage"}) {
        data.addSource(String(name));
    }
    const float zero = 0.0f;
    const float top = 64.0f;
    data.addParameter(String("handleCount"), 1, &zero, &zero, &top);
}

// The photo's format when the filter reads it, else empty with the refusal logged.
bool readsFormat(const std::vector<lumo::filtering::ImagePtr>& sources) {
    // The count is tested first, so an empty list is never indexed.
    if (sources.size() != 4 || !sources[0]) {
        LUMO_FAIL("sources.size() == 4");
        return false;
    }
    if (!lumo::imaging::listsFormat<kBlendFormats>(sources[0]->pixelFormat())) {
        LUMO_LOGF(ERROR, "Texture blend: a %* image is not read") %
            lumo::imaging::pixelFormatToString(sources[0]->pixelFormat());
        return false;
    }
    return true;
}

}  // namespace

struct TextureBlendKernel {
    static constexpr const auto& kFormats = kBlendFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;

    template <RawPixelFormat PF>
    static void run(const lumo::filtering::KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr int kN = lumo::imaging::PixelFormatTraits<PF>::channels;
        constexpr float kMax = std::is_same_v<T, uint8_t> ? 255.0f : 65535.0f;
        if (tile.grids.size() != 4) {
            LUMO_FAIL("sources.size() == 4");
            return;
        }
        const std::vector<ControlPointEntry> points =
            readControlPoints(tile.grids[3], tile.inputRects[3],
                              lumo::filtering::clampedParameter(*tile.data, String("handleCount")));
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<PF>();
        // The smallest of the tile, the output storage and the photo's rectangle, so that neither
        // the writes nor the alpha copy run past an edge.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        const lumo::imaging::RowReader<T, kN> photo(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                    tile.inputRects[0]);
        const lumo::imaging::RowReader<T, kN> textured(
            lumo::filtering::typedGrid<PF>(tile.grids[1]), tile.inputRects[1]);
        // Read as 16-bit RGB whatever the photo's format, hence the step of 3 per pixel below
        // instead of kN.
        const lumo::imaging::RowReader<uint16_t, 3> denoised(
            lumo::filtering::typedGrid<lumo::imaging::PfRGB16>(tile.grids[2]), tile.inputRects[2]);
        // A negative width would turn into a huge size_t; held at 0 it gives empty buffers, and
        // the pixel loop does not run.
        const size_t n = size_t(std::max(width, 0));
        std::vector<T> photoRow(n * kN);
        std::vector<T> texturedRow(n * kN);
        std::vector<uint16_t> colourRow(n * 3);
        for (int j = 0; j < height; ++j) {
            // Rows are read relative to the tile, but points are weighed at image coordinates, so
            // that neighbouring tiles agree: in a tile starting at x = 512, i = 3 is weighed at
            // 515.
            const float y = float(rect.mins.y + j);
            const T* a = photo.row(j, 0, width, photoRow.data());
            const T* b = textured.row(j, 0, width, texturedRow.data());
            // Without points h stays 1 and the result is the textured photo, so the denoised row
            // is not fetched.
            const uint16_t* colours =
                points.empty() ? nullptr : denoised.row(j, 0, width, colourRow.data());
            T* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                float h = 1.0f;
                if (!points.empty()) {
                    float f[3];
                    denoisedCoordinates(colours + 3 * i, f);
                    // Both sums start with the background point. Where the weights are all 0 this
                    // gives h = 1 and avoids 0 / 0. A single point of strength 0.2 gives about 0.2
                    // at weight 1, and 0.6 where its weight equals kBackground.
                    float num = kBackground;
                    float den = kBackground;
                    const float x = float(rect.mins.x + i);
                    for (const ControlPointEntry& point : points) {
                        const float w = point.row.weight(x, y, f);
                        den += w;
                        num += w * point.strength;
                    }
                    h = num / den;
                }
                for (int c = 0; c < 3; ++c) {
                    // With h = 0.25, an 8-bit photo value of 100 and a textured value of 200 give
                    // 50 + 75 = 125. The 0.5 added below rounds to the nearest step, since the
                    // cast cuts off.
                    const float v =
                        float(b[kN * i + c]) / kMax * h + float(a[kN * i + c]) / kMax * (1.0f - h);
                    // Written so that a NaN gives 0.
                    line[kN * i + c] = v > 1.0f ? T(kMax) : v > 0.0f ? T(v * kMax + 0.5f) : T(0);
                }
                if constexpr (kN == 4) {
                    line[kN * i + 3] = a[kN * i + 3];
                }
            }
        }
    }
};

TextureSamplerBlendFilterCPU::TextureSamplerBlendFilterCPU(bool cacheTiles)
    : CPUFilter(64, cacheTiles) {
    declareBlendInputs(*this);
}

lumo::filtering::ImagePtr TextureSamplerBlendFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!readsFormat(sources)) {
        return lumo::filtering::ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

TextureSamplerBlendFilterGPU::TextureSamplerBlendFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/texture_sampler_control_points"), cacheTiles,
                     lumo::imaging::PfRGBA16F, 64) {
    declareBlendInputs(*this);
    addShaderProperty(String("handleCount"), String("handleCount"), Conversion(), 0);
}

lumo::filtering::ImagePtr TextureSamplerBlendFilterGPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!readsFormat(sources)) {
        return lumo::filtering::ImagePtr();
    }
    // The shader works in half floats, but the result image is given the photo's own format, as on
    // the CPU side.
    return lumo::filtering::createShaderImage<ControlPointShaderSource<4>>(
        *this, sources, sources[0]->pixelFormat());
}

// The CPU filter goes first and the GPU filter second; both have the same base type, so swapping
// them would still compile.
lumo::filtering::SharedFilter makeTextureSamplerBlendFilter(bool cacheTiles) {
    return Filter::makeSharedFilter(new lumo::filtering::GPUAutoSwitchFilter(
        Filter::makeSharedFilter(new TextureSamplerBlendFilterCPU(cacheTiles)),
        Filter::makeSharedFilter(new TextureSamplerBlendFilterGPU(cacheTiles)), false));
}

}  // namespace sorrel
}  // namespace lumo
