/*
 * Blends several equally sized images by weight, on the CPU or the GPU. The public filter builds
 * one switch stage holding both implementations, and links its own sources, weights and
 * "normalize" to that stage by name. Before any pixels are read, usesSource drops inputs whose
 * weight is negligible. The CPU kernel then adds up the remaining rows in float and converts them
 * to the result format. All of this relies on the shared naming helpers and on one zero test, so
 * that the stages agree on which inputs count.
 */
#include "filters/WeightedSumFilter.h"

#include <cmath>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// The distance from 1 to the next larger float. It serves both as the smallest weight that counts
// and as the tolerance for a sum of 1.
constexpr float kEpsilon = 1.1920929e-7f;

// Read twice: the kernel is instantiated for these formats, and createResultImage picks the result
// format from them. A format added here must work with both.
constexpr RawPixelFormat kSumFormats[5] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGB16,
                                           lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA16,
                                           lumo::imaging::PfRGBA32F};

// Index 0 gives "source0". The public filter connects its sources to the stage by these names, so
// every declaration has to go through this helper.
FilterData::String sumSourceName(uint32_t i) {
    return FilterData::String("source") + lumo::text::itostr(int(i), 10);
}

FilterData::String weightName(uint32_t i) {
    return FilterData::String("sourceWeight") + lumo::text::itostr(int(i), 10);
}

// An undeclared parameter reads as 0, so a source without a weight counts as unweighted.
float valueOf(const FilterData& data, const FilterData::String& name) {
    const float* v = data.parameterValues(name);
    return v ? v[0] : 0.0f;
}

// Tests the magnitude, so negative weights take part as well.
bool weighted(float w) {
    return std::fabs(w) >= kEpsilon;
}

// The sources, "normalize" and the weights of one stage.
void declareStage(FilterData& data, uint32_t count) {
    const float zero = 0.0f, one = 1.0f;
    data.addParameter(FilterData::String("normalize"), 1, &zero, &zero, &one, true);
    for (uint32_t i = 0; i < count; ++i) {
        data.addSource(sumSourceName(i));
        data.addParameter(weightName(i), 1, &zero, &zero, &one);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The CPU stage

struct WeightedSumKernel {
    static constexpr const auto& kFormats = kSumFormats;
    // createResultImage has already replaced an unlisted format, so tiles made through it arrive
    // here in a listed one.
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;
    // The result's own format: the sources are converted to it on reading.
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr int kN = lumo::imaging::PixelFormatTraits<PF>::channels;
        // Samples are divided by this before summing and integer results multiplied by it
        // afterwards. The float branch does not multiply back, so it relies on a scale of 1 for
        // float.
        constexpr float kMax = lumo::filtering::sampleScale<T>();
        const FilterData& data = *tile.data;
        const float* normalizeValue = data.parameterValues(FilterData::String("normalize"));
        if (!normalizeValue) {
            LUMO_FAIL("param");
        }
        // The pointer is tested again so that normalizing stays off for a missing parameter if
        // LUMO_FAIL returns.
        const bool normalize = normalizeValue && normalizeValue[0] > 0.0f;
        const Recti& rect = tile.info.tileRect;
        const Vec2i size(rect.width(), rect.height());

        struct Read {
            float weight;
            lumo::imaging::RowReader<T, kN> reader;
            std::vector<T> row;
        };
        std::vector<Read> reads;
        float sum = 0.0f;
        for (uint32_t i = 0; i < tile.grids.size(); ++i) {
            const float w = valueOf(data, weightName(i));
            // An input that has no tiles or does not cover the whole tile is left out together
            // with its weight. With weights 0.5 and 0.5 and the second input empty, sum is 0.5 and
            // normalizing scales the first one by 2, back to full strength.
            if (!weighted(w) || tile.grids[i].columns() == 0 ||
                tile.inputRects[i].width() < size.x || tile.inputRects[i].height() < size.y) {
                continue;
            }
            reads.push_back(Read{
                w,
                lumo::imaging::RowReader<T, kN>(typedGrid<PF>(tile.grids[i]), tile.inputRects[i]),
                std::vector<T>(size_t(size.x) * kN)});
            sum += w;
        }
        // Also reached when no input was usable, and checked whether or not "normalize" is on.
        if (!weighted(sum)) {
            LUMO_FAIL("!isZero(sumWeights)");
        }
        // No weight to divide by: the sum itself, which is then near 0.
        const float scale = normalize && weighted(sum) ? 1.0f / sum : 1.0f;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<PF>();
        // Limited to the target's own size, so that no write goes past its rows.
        const int width = std::min(size.x, out->width());
        const int height = std::min(size.y, out->height());
        // Four floats per pixel whatever kN is, which keeps the index 4 * i + c valid for RGB and
        // RGBA alike. The max keeps a negative width from turning into a huge size.
        std::vector<float> acc(size_t(std::max(width, 0)) * 4);
        for (int j = 0; j < height; ++j) {
            std::fill(acc.begin(), acc.end(), 0.0f);
            for (Read& r : reads) {
                const T* px = r.reader.row(j, 0, width, r.row.data());
                for (int i = 0; i < width; ++i) {
                    for (int c = 0; c < kN; ++c) {
                        // Summing in float means rounding happens once, at the end, and partial
                        // sums may leave 0 to 1. With kMax 255, samples 200 and 100 and weights 1
                        // and 3 give 500 / 255, about 1.96; normalizing by 1 / 4 gives 0.49,
                        // stored as 125.
                        acc[4 * i + c] += r.weight * (float(px[kN * i + c]) / kMax);
                    }
                }
            }
            T* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                for (int c = 0; c < kN; ++c) {
                    const float v = acc[4 * i + c] * scale;
                    // Float results keep values below 0 and above 1; integer ones are clamped,
                    // then rounded to the nearest step.
                    if constexpr (std::is_same_v<T, float>) {
                        line[kN * i + c] = v;
                    } else {
                        line[kN * i + c] =
                            v < 0.0f ? T(0) : (v > 1.0f ? T(kMax) : T(std::floor(v * kMax + 0.5f)));
                    }
                }
            }
        }
    }
};

class WeightedSumFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    // Each output pixel depends only on the same pixel of the inputs, so every input is asked for
    // exactly the output's region.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti& outputRect) override {
        return outputRect;
    }
};

class WeightedSumFilterCPU::Task : public KernelTask<WeightedSumKernel> {
public:
    using KernelTask<WeightedSumKernel>::KernelTask;
};

// Defined after Task, which must be a complete type to be created here. The cast is unchecked:
// info has to be a GenericCPUFilter::TaskInfo.
lumo::util::SharedPtr<FilterTask> WeightedSumFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new WeightedSumFilterCPU::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

WeightedSumFilterCPU::WeightedSumFilterCPU(uint32_t sourceCount, bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    declareStage(*this, sourceCount);
}

ImagePtr WeightedSumFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() > 0");
        return ImagePtr();
    }
    // Source 0 decides the format even when its own weight is 0, so it must always be present.
    RawPixelFormat format = sources[0]->pixelFormat();
    if (!lumo::imaging::listsFormat<kSumFormats>(format)) {
        LUMO_FAIL_MSG("false", "Pixel format not handled! Defaulting to PfRGBA32F");
        format = lumo::imaging::PfRGBA32F;
    }
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

// The kernel applies the same test, so an input refused here is not missed there.
bool WeightedSumFilterCPU::usesSource(const FilterDataPtr& data, const std::vector<Vec2i>&,
                                      uint32_t index) const {
    return weighted(valueOf(*data, weightName(index)));
}

// ---------------------------------------------------------------------------------------------
// The GPU stage

WeightedSumFilterGPU::WeightedSumFilterGPU(uint32_t sourceCount, bool cacheTiles)
    : ShaderFilter(String("filters/WeightedSum"), cacheTiles, lumo::imaging::PfRGBA16F) {
    const float zero = 0.0f, one = 1.0f;
    addParameter(String("normalize"), 1, &zero, &zero, &one, true);
    // The shader reads each value under the same name as the filter parameter.
    addShaderProperty(String("normalize"), String("normalize"), Conversion(), 1);
    for (uint32_t i = 0; i < sourceCount; ++i) {
        addSource(sumSourceName(i));
        addParameter(weightName(i), 1, &zero, &zero, &one);
        addShaderProperty(weightName(i), weightName(i), Conversion(), 1);
    }
}

bool WeightedSumFilterGPU::usesSource(const FilterDataPtr& data, const std::vector<Vec2i>& sizes,
                                      uint32_t index) const {
    // The constructor declares one weight per source plus "normalize", so 3 sources go with 4
    // parameters.
    if (data->parameterCount() != sizes.size() + 1) {
        LUMO_FAIL("data->getParameterCount() == sourceSizes.size() + 1");
    }
    // The same test as the CPU side, so that both read the same inputs.
    return weighted(valueOf(*data, weightName(index)));
}

// ---------------------------------------------------------------------------------------------
// The stage switch and the public filter

WeightedSumSwitchFilter::WeightedSumSwitchFilter(uint32_t sourceCount, bool cacheTiles)
    : GPUAutoSwitchFilter(
          Filter::makeSharedFilter(new WeightedSumFilterCPU(sourceCount, cacheTiles)),
          Filter::makeSharedFilter(new WeightedSumFilterGPU(sourceCount, cacheTiles)), false) {}

WeightedSumFilter::WeightedSumFilter(uint32_t sourceCount, bool cacheTiles)
    : CombinedFilter(0, false), _sourceCount(sourceCount) {
    if (sourceCount == 0) {
        LUMO_FAIL("sourceCount > 0");
        return;
    }
    if (sourceCount > kMaxSources) {
        LUMO_FAIL("sourceCount <= gpu::Texture::MAX_UNITS");
        // With a count of 0, later parameter changes find no weights to examine and choose no
        // pass-through.
        _sourceCount = 0;
        return;
    }
    const float zero = 0.0f, one = 1.0f;
    addParameter(String("normalize"), 1, &zero, &zero, &one);
    const SharedFilter stage =
        Filter::makeSharedFilter(new WeightedSumSwitchFilter(sourceCount, cacheTiles));
    for (uint32_t i = 0; i < sourceCount; ++i) {
        addSource(sumSourceName(i));
        connectInput(stage, sumSourceName(i), int32_t(i));
        mapParameter(weightName(i), stage);
    }
    mapParameter(String("normalize"), stage);
    setResultFilter(stage);
    // Must come after the weights are mapped, because it reads them through this filter.
    choosePassThrough();
}

// Runs for every parameter, since the weights and "normalize" both affect the choice.
void WeightedSumFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    choosePassThrough();
}

void WeightedSumFilter::choosePassThrough() {
    int32_t only = -1;
    int count = 0;
    float sum = 0.0f;
    for (uint32_t i = 0; i < _sourceCount; ++i) {
        const float w = valueOf(*this, weightName(i));
        if (weighted(w)) {
            only = int32_t(i);
            ++count;
            sum += w;
        }
    }
    // A single weight of 0.7 passes its input through while normalizing, as 0.7 / 0.7 is 1.
    // Without normalizing it differs from 1 by 0.3, so the stage has to run and the index becomes
    // -1.
    const bool unchanged = count == 1 && (valueOf(*this, String("normalize")) != 0.0f ||
                                          std::fabs(sum - 1.0f) < kEpsilon);
    const int32_t reference = unchanged ? only : -1;
    if (reference != referenceSourceIndex()) {
        setReferenceSourceIndex(reference);
    }
}

}  // namespace filtering
}  // namespace lumo
