/*
 * Turns image samples into pseudo-gamma powers stored as 32-bit integers. The image source creates
 * a task for a tile and clips its input area; the kernel then checks and limits gamma, builds the
 * curve and hands both to degammaTile. There each row is spread into four float lanes, sent
 * through the SSE2 or plain curve in place, and rounded into the output.
 */
#include "filters/PseudoDegammaFilter.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/PointRows.h"
#include "filters/PseudoGamma.h"
#include "filters/TexturePixels.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

inline uint32_t outputWord(float y) {
    // The negated test also sends NaN to 0, since converting it to an integer would be undefined.
    // Above 0 the value is rounded to nearest: 0.5 becomes 32767.5 + 0.5 = 32768.
    if (!(y > 0.0f)) {
        return 0;
    }
    return y > 1.0f ? 65535u : uint32_t(y * 65535.0f + 0.5f);
}

template <RawPixelFormat PF>
void degammaTile(const KernelTile& tile, const PseudoGammaCurve& curve) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    // Four lanes per pixel, the row on a 16-byte boundary; the fourth lane stays 0.
    const auto lanes =
        lumo::imaging::ImageData<float, 4>::create(std::max(tile.result->width(), 1), 1);
    float* values = lanes->line(0);
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<lumo::imaging::PfRGBA32>();
    forEachInputRow<PF>(tile, [&](int y, int width, const T* row) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Without the channel limit a one-channel row would take its neighbours' samples
                // as the second and third channel. A fourth source channel is dropped.
                values[4 * x + c] =
                    c < std::min(N, 3) ? texturekernel::toUnit(row[N * x + c]) : 0.0f;
            }
        }
        // The count is a multiple of four and the row is aligned, as the SSE2 form needs. With
        // gamma 4, 0.5 becomes 0.0625 and is stored as 4096; 0.1 lies on the straight foot and is
        // stored as 26.
        if (tile.sse2) {
            pseudoGammaSse2(values, 4 * width, curve);
        } else {
            pseudoGammaPlain(values, 4 * width, curve);
        }
        uint32_t* line = out->line(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                line[4 * x + c] = outputWord(values[4 * x + c]);
            }
            line[4 * x + 3] = 0;
        }
    });
}

}  // namespace

struct PseudoDegammaKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        const FilterData::String name("gamma");
        const float* stored = tile.data->parameterValues(name);
        // Tests the stored value before limiting; the negated form makes NaN fail too.
        if (!stored || !(stored[0] >= 0.25f && stored[0] <= 4.0f)) {
            LUMO_FAIL("gamma >= 0.25f && gamma <= 4.f");
        }
        // Limited to its range once per tile, a stored gamma never reaches the curve.
        degammaTile<PF>(tile, PseudoGammaCurve(clampedParameter(*tile.data, name)));
    }
};

PseudoDegammaFilter::PseudoDegammaFilter(bool cacheTiles) : CPUSimdFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    // Default, lowest and highest value; the limits are repeated in the kernel's check and must
    // change with it.
    const ParameterSpec parameters[] = {{"gamma", 4.0f, 0.25f, 4.0f}};
    addParameters(*this, parameters);
}

SharedFilter PseudoDegammaFilter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new PseudoDegammaFilter(cacheTiles));
}

ImagePtr PseudoDegammaFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // The format must match the data target that degammaTile asks for.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGBA32);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> PseudoDegammaFilter::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new PseudoDegammaFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti PseudoDegammaFilter::ImageSource::inputRect(const FilterDataPtr&,
                                                  const std::vector<Vec2i>& sizes, uint32_t index,
                                                  const Recti& outputRect) {
    // Any other index is reported, but the rectangle below still comes from the first source.
    if (index != 0) {
        LUMO_FAIL("sourceIndex == 0");
    }
    // Without known sizes the output rectangle is returned unclipped.
    return sizes.empty() ? outputRect : outputRect & Recti(sizes[0]);
}

// Defined here, where PseudoDegammaKernel is complete; the header only declares it.
PseudoDegammaFilter::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
