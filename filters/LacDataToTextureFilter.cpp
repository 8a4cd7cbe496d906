#include "filters/LacDataToTextureFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;
using Preprocess = LevelsAndCurvesPreprocess;

constexpr int kTableSize = Preprocess::kTableSize;

class LacDataToTextureFilter::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    SourceTileSet preprocessInputTiles(const FilterDataPtr&) override { return SourceTileSet(); }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids&,
                                     FilterPreprocessData* previous,
                                     const SourceTileMap&) override {
        return Preprocess::computeSingle(data, previous);
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti&) override {
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
};

// The curve table computed by the preprocessing, copied into the 256 x 1 float image.
struct LacTableKernel : FixedFormatKernel<lumo::imaging::PfR32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (!tile.grids.empty()) {
            LUMO_FAIL("sources.size() == 0");
        }
        const auto* table =
            dynamic_cast<const Preprocess::PreprocessData*>(tile.preprocessData.get());
        if (!table) {
            LUMO_FAIL("tile.preprocessData");
            return;
        }
        const Recti& rect = tile.info.tileRect;
        if (rect.width() != kTableSize) {
            LUMO_FAIL("info().dstRect.width() == LevelsAndCurvesPreprocess::NUM_POINTS");
        }
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfR32F>();
        const int width = std::min({rect.width(), tile.result->width(), kTableSize});
        for (int y = 0; y < std::min(rect.height(), tile.result->height()); ++y) {
            std::copy(table->table, table->table + std::max(width, 0), out->line(y));
        }
    }
};

class LacDataToTextureFilter::Task : public KernelTask<LacTableKernel> {
public:
    using KernelTask<LacTableKernel>::KernelTask;
};

LacDataToTextureFilter::LacDataToTextureFilter(bool) : CPUFilter(0, true) {
    Preprocess::addCurveParameters(*this);
}

ImagePtr LacDataToTextureFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    ImageSource* source = new ImageSource(holder(), Vec2i(kTableSize, 1), sources,
                                          Vec2i(kTableSize, 1), lumo::imaging::PfR32F);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> LacDataToTextureFilter::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(new LacDataToTextureFilter::Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

}  // namespace filtering
}  // namespace lumo
