#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

#include <algorithm>
#include <cmath>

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
void mapToneTile(const KernelTile& tile, const ColourEffectData& effect, const int32_t* kernel) {
    using T = lumo::imaging::SampleOf<PF>;
    if (tile.grids.empty() || tile.inputRects.empty()) {
        return;
    }
    const auto grid = lumo::filtering::typedGrid<PF>(tile.grids[0]);
    const Recti& rect = tile.inputRects[0];
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    const int width = std::min(tile.result->width(), rect.width());
    const int height = std::min(tile.result->height(), rect.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const lumo::imaging::RowReader<T, 3> in(grid, rect);
    lumo::imaging::RowBuffers<T, 3> gathered(1, width);
    std::vector<int32_t> tones(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const T* row = in.row(y, 0, width, gathered[0]);
        for (int k = 0; k < width * 3; ++k) {
            tones[k] = toTone<PF>(row[k]);
        }
        effect.mapRow(tones.data(), width, kernel);
        T* line = out->line(y);
        for (int k = 0; k < width * 3; ++k) {
            line[k] = fromTone<PF>(tones[k]);
        }
    }
}

template void mapToneTile<PfRGB8>(const KernelTile&, const ColourEffectData&, const int32_t*);
template void mapToneTile<PfRGB16>(const KernelTile&, const ColourEffectData&, const int32_t*);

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
    // Every result pixel depends only on the input pixel at its place.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index != 0 || sizes.empty()) {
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
        if (tile.grids.size() != 1) {
            LUMO_FAIL("sources.size() == 1");
        }
        const auto* effect = dynamic_cast<const ColourEffectData*>(tile.preprocessData.get());
        if (!effect || tile.grids.empty() || tile.inputRects.empty()) {
            LUMO_FAIL("preprocessData");
            return;
        }
        const std::vector<int32_t> kernel = quantisedAll(*tile.data, state.kernelParameters);
        mapToneTile<PF>(tile, *effect, kernel.data());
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
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return lumo::filtering::ImagePtr();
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
