/*
 * Mixes two images of equal size as if both had exposed one frame. createResultImage checks the
 * sizes and makes an image source, which hands out tasks and asks for the same rectangle of both
 * inputs. Each task runs the kernel, which reads the weights from the filter's parameters and
 * blends its tile row by row. Samples are squared, weighted, added, sent through the tone curve
 * and brought back by a square root.
 */
#include "filters/DoubleExposureBlend.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/PolyPow2.h"
#include "filters/SameSizeSources.h"
#include "filters/TexturePixels.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// y^1.3 through the polynomial log2 and exp2; the sign of y is ignored.
inline float pow13(float y) {
    // Uses y^1.3 = 2^(1.3 log2 y): for y = 0.5 the logarithm is -1, the exponent -1.3 and the
    // result about 0.406.
    return polyExp2(polyLog2(y) * 1.3f);
}

// The factors for the squared samples of "inputImage0" and "inputImage1", in that order. Together
// they add up to the exposure.
struct ExposureWeights {
    float first;
    float second;
};

ExposureWeights weightsOf(const FilterData& data) {
    const float e = clampedParameter(data, FilterData::String("exposure")) / 100.0f;
    const float b = clampedParameter(data, FilterData::String("exposure_balance")) / 100.0f;
    // The balance only shares out the exposure. At 100 and 50 both weights are 0.5; at 200 and 25
    // they are 1.5 and 0.5.
    return {(1.0f - b) * e, b * e};
}

template <RawPixelFormat PF>
void blendTile(const KernelTile& tile, const ExposureWeights& w) {
    using T = SampleOf<PF>;
    constexpr int kN = kChannelsOf<PF>;
    constexpr int kColours = kN == 1 ? 1 : 3;
    const Recti& rect = tile.inputRects[0];
    // The size comes from the first input alone, and the second is read over the same span. That
    // holds because createResultImage refuses sources of different sizes and inputRect clips both
    // alike.
    const int width = std::min(tile.result->width(), rect.width());
    const int height = std::min(tile.result->height(), rect.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const lumo::imaging::RowReader<T, kN> first(typedGrid<PF>(tile.grids[0]), tile.inputRects[0]);
    const lumo::imaging::RowReader<T, kN> second(typedGrid<PF>(tile.grids[1]), tile.inputRects[1]);
    lumo::imaging::RowBuffers<T, kN> buffers(2, width);
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    for (int y = 0; y < height; ++y) {
        const T* s0 = first.row(y, 0, width, buffers[0]);
        const T* s1 = second.row(y, 0, width, buffers[1]);
        T* line = out->line(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < kColours; ++c) {
                const float a = texturekernel::toUnit(s0[kN * x + c]);
                const float b = texturekernel::toUnit(s1[kN * x + c]);
                // With a = 0.6, b = 0.8 and both weights 0.5, v is 0.18 + 0.32 = 0.5. The curve
                // turns this into about 0.585, and the root gives about 0.765.
                const float v = b * b * w.second + a * a * w.first;
                line[kN * x + c] = texturekernel::fromUnit<T>(std::sqrt(doubleExposureCurve(v)));
            }
            if constexpr (kN == 4) {
                line[kN * x + 3] = s0[kN * x + 3];
            }
        }
    }
}

}  // namespace

float doubleExposureCurve(float v) {
    // The quadratic turns down again near 1.46. Two full samples at exposure 200 give v = 2, where
    // it would yield only about 0.87, so bright sums must leave here before it is evaluated.
    if (v > 1.5f) {
        return 1.0f;
    }
    // The quadratic reaches 1.0000001 just below 1.5; held at 1, the S-curve stays below 1.
    const float x = std::min((v * -0.46666655f + 1.3666666f) * v, 1.0f);
    // The halves of the S mirror each other and meet at x = 0.5, where both give 0.5. For x = 0.25
    // the result is about 0.203, for x = 0.75 about 0.797.
    if (x < 0.5f) {
        return 0.5f * pow13(2.0f * x);
    }
    return pow13(2.0f * (1.0f - x)) * -0.5f + 1.0f;
}

struct DoubleExposureKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        // A tile with any other number of inputs is reported and left unwritten. The weights below
        // are worked out once per tile, so all its pixels share one pair.
        if (tile.grids.size() != 2 || tile.inputRects.size() != 2) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        blendTile<PF>(tile, weightsOf(*tile.data));
    }
};

// The order of the sources decides which grid the kernel treats as the photograph, and so which
// weight applies and whose fourth sample is kept.
DoubleExposureCPU::DoubleExposureCPU(bool cacheTiles) : CPUSimdFilter(0, cacheTiles) {
    addSource(String("inputImage0"));
    addSource(String("inputImage1"));
    const ParameterSpec parameters[] = {{"exposure", 100.0f, 50.0f, 200.0f},
                                        {"exposure_balance", 50.0f, 0.0f, 100.0f}};
    addParameters(*this, parameters);
}

SharedFilter DoubleExposureCPU::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new DoubleExposureCPU(cacheTiles));
}

ImagePtr DoubleExposureCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    // The blend reads both exposures at the same pixel: a smaller second one would be read
    // past its edge.
    if (!twoSourcesOfOneSize(sources)) {
        return ImagePtr();
    }
    // The result takes the photograph's pixel format, whatever the format of the second exposure.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> DoubleExposureCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The cast is unchecked: this source must be given a GenericCPUFilter::TaskInfo.
    return lumo::util::SharedPtr<FilterTask>(
        new DoubleExposureCPU::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti DoubleExposureCPU::ImageSource::inputRect(const FilterDataPtr&,
                                                const std::vector<Vec2i>& sourceSizes,
                                                uint32_t index, const Recti& outputRect) {
    if (index > 1 || index >= sourceSizes.size()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // An output pixel depends on the one pixel at its place in each input, so no border is added
    // and the rectangle is only clipped to the image.
    return outputRect & Recti(sourceSizes[index]);
}

DoubleExposureCPU::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
