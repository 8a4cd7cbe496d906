#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::FilterDataPtr;
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

constexpr RawPixelFormat kToneFormats[2] = {PfRGB8, PfRGB16};

std::vector<int32_t> quantisedAll(const FilterData& data,
                                  const std::vector<FilterData::String>& names) {
    std::vector<int32_t> values;
    values.reserve(names.size());
    for (const FilterData::String& name : names) {
        values.push_back(ColourEffectFilterCPU::quantised(data, name));
    }
    return values;
}

template <RawPixelFormat PF>
int32_t toTone(lumo::imaging::SampleOf<PF> v) {
    if constexpr (PF == PfRGB8) {
        return tone::from8(v);
    } else {
        return tone::from16(v);
    }
}

template <RawPixelFormat PF>
lumo::imaging::SampleOf<PF> fromTone(int32_t t) {
    if constexpr (PF == PfRGB8) {
        return tone::to8(t);
    } else {
        return tone::to16(t);
    }
}

}  // namespace

template <RawPixelFormat PF>
void mapToneTile(const KernelTile& tile, const ColourEffectData& effect, const int32_t* kernel,
                 size_t aligned) {
    using T = lumo::imaging::SampleOf<PF>;
    if (aligned == 0 || tile.grids.size() < aligned || tile.inputRects.size() < aligned) {
        return;
    }
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    int width = tile.result->width();
    int height = tile.result->height();
    std::vector<lumo::filtering::TypedGrid<PF>> grids;
    for (size_t s = 0; s < aligned; ++s) {
        grids.push_back(lumo::filtering::typedGrid<PF>(tile.grids[s]));
        width = std::min(width, tile.inputRects[s].width());
        height = std::min(height, tile.inputRects[s].height());
    }
    if (width <= 0 || height <= 0) {
        return;
    }
    std::vector<lumo::imaging::RowReader<T, 3>> in;
    for (size_t s = 0; s < aligned; ++s) {
        in.emplace_back(grids[s], tile.inputRects[s]);
    }
    lumo::imaging::RowBuffers<T, 3> gathered(1, width);
    const size_t span = size_t(width) * 3;
    std::vector<int32_t> tones(span * aligned);
    for (int y = 0; y < height; ++y) {
        for (size_t s = 0; s < aligned; ++s) {
            const T* row = in[s].row(y, 0, width, gathered[0]);
            int32_t* to = tones.data() + s * span;
            for (size_t k = 0; k < span; ++k) {
                to[k] = toTone<PF>(row[k]);
            }
        }
        effect.mapRow(tones.data(), width, kernel);
        T* line = out->line(y);
        for (int k = 0; k < width * 3; ++k) {
            line[k] = fromTone<PF>(tones[k]);
        }
    }
}

template void mapToneTile<PfRGB8>(const KernelTile&, const ColourEffectData&, const int32_t*,
                                  size_t);
template void mapToneTile<PfRGB16>(const KernelTile&, const ColourEffectData&, const int32_t*,
                                   size_t);

class ColourEffectFilterCPU::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        return lumo::filtering::SourceTileSet();
    }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids&,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        const auto* effect = dynamic_cast<const ColourEffectFilterCPU*>(filter()->unsafeGet());
        if (!effect || !data) {
            LUMO_FAIL("false");
            return previous;
        }
        std::vector<int32_t> key = quantisedAll(*data, effect->keyParameters());
        const auto* old = dynamic_cast<const ColourEffectData*>(previous);
        if (old && old->key == key) {
            return previous;
        }
        ColourEffectData* built = effect->createData(key);
        built->key = std::move(key);
        return built;
    }
    // Every result pixel depends only on the input pixels at its place.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index >= sizes.size()) {
            LUMO_FAIL("false");
            return Recti(Vec2i(0, 0), Vec2i(0, 0));
        }
        return outputRect & Recti(sizes[0]);
    }
};

// What a task carries: the kernel parameters' names, taken from the filter when it is made.
struct ColourEffectState {
    std::vector<FilterData::String> kernelParameters;
};

// Reads each row of the source in the result's format, maps it through the effect and writes it.
struct ColourEffectKernel {
    static constexpr const auto& kFormats = kToneFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile, const ColourEffectState& state) {
        const auto* effect = dynamic_cast<const ColourEffectData*>(tile.preprocessData.get());
        if (!effect || tile.grids.empty() || tile.inputRects.size() != tile.grids.size()) {
            LUMO_FAIL("preprocessData");
            return;
        }
        const std::vector<int32_t> kernel = quantisedAll(*tile.data, state.kernelParameters);
        mapToneTile<PF>(tile, *effect, kernel.data(), tile.grids.size());
    }
};

class ColourEffectFilterCPU::Task
    : public lumo::filtering::KernelTask<ColourEffectKernel, ColourEffectState> {
public:
    using KernelTask<ColourEffectKernel, ColourEffectState>::KernelTask;
};

ColourEffectFilterCPU::ColourEffectFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(FilterData::String("inputImage"));
    const ParameterSpec frame[] = {{"originalWidth", 0.0f, 0.0f, 1000000.0f},
                                   {"originalHeight", 0.0f, 0.0f, 1000000.0f}};
    lumo::filtering::addParameters(*this, frame);
}

int32_t ColourEffectFilterCPU::quantised(const FilterData& data, const FilterData::String& name) {
    const FilterData::ParameterInfo* info = data.parameterInfo(name);
    if (!info) {
        LUMO_FAIL_MSG("false", "Parameter not found");
        return 0;
    }
    const float value = lumo::filtering::clampedParameter(data, name);
    // Declared ranges keep both products far inside the integers; NaN counts as the minimum.
    return info->discrete ? static_cast<int32_t>(value) : static_cast<int32_t>(value * 100.0f);
}

lumo::filtering::ImagePtr ColourEffectFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.empty() || sources.size() != sourceCount() || !sources[0]) {
        LUMO_FAIL("sources.size() == sourceCount()");
        return lumo::filtering::ImagePtr();
    }
    // The sources after the first are read at the same pixels: another size would leave part of
    // each tile unread.
    for (size_t s = 1; s < sources.size(); ++s) {
        if (!sources[s] || sources[s]->size() != sources[0]->size()) {
            LUMO_LOGF(ERROR, "Source %* must have the size of the first") % s;
            return lumo::filtering::ImagePtr();
        }
    }
    const RawPixelFormat format = sources[0]->pixelFormat() == PfRGB8 ? PfRGB8 : PfRGB16;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<lumo::filtering::FilterTask> ColourEffectFilterCPU::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    const auto* effect = dynamic_cast<const ColourEffectFilterCPU*>(filter()->unsafeGet());
    ColourEffectState state;
    if (effect) {
        state.kernelParameters = effect->kernelParameters();
    }
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(new Task(
        this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info), state));
}

}  // namespace pluginfilter
}  // namespace lumo
