#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CrossScaleFilterCPU.h"

#include <cmath>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "lbase/lbTileView.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrCrossScale.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

enum : uint32_t { kLum = 0, kMii = 1, kToneMapped = 2, kMask = 3 };

std::vector<std::pair<const char*, float*>> fields(hdrToneMapParams& p) {
    hdrCrossScaleParams& c = p.crossScale;
    return {{"strength", &p.strength},
            {"surreal", &p.surreal},
            {"structureStrength", &p.structureStrength},
            {"crossScaleA", &c.crossScaleA},
            {"crossScaleB", &c.crossScaleB},
            {"crossScaleC", &c.crossScaleC},
            {"crossScaleD", &c.crossScaleD},
            {"crossScaleSelector", &c.crossScaleSelector},
            {"crossScaleE", &c.crossScaleE},
            {"crossScaleF", &c.crossScaleF},
            {"crossScaleG", &c.crossScaleG},
            {"crossScaleH", &c.crossScaleH},
            {"crossScaleI", &c.crossScaleI},
            {"crossScaleJ", &c.crossScaleJ},
            {"crossScaleStrength", &c.crossScaleStrength}};
}

// The level's diagonal over the full image's; a full size not set (a side of 0) or not finite
// counts as scale 1, the largest reach any level has.
double levelScaleOr1(const Vec2i& level, double fullWidth, double fullHeight) {
    if (!(fullWidth > 0.0 && fullHeight > 0.0)) {
        return 1.0;
    }
    const double full = std::sqrt(fullWidth * fullWidth + fullHeight * fullHeight);
    const double scale = std::sqrt(double(level.x) * level.x + double(level.y) * level.y) / full;
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

int32_t borderOf(double scale, float strength) {
    return radiusToBorder(double(crossScaleExtent(strength, float(scale))));
}

}  // namespace

class CrossScaleFilterCPU::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>& rects,
                 const std::vector<Vec2i>& origins) override {
        const MIIRecord mii = readStatistics(grids[kMii]);
        hdrToneMapParams p;
        hdrToneMapParamsInit(&p);
        for (const auto& [name, field] : fields(p)) {
            *field = merge::scalar(*data, name);
        }
        const Vec2i level = levelSize(*this);
        const double scale = levelScaleOr1(level, mii.width, mii.height);
        const int32_t b = borderOf(scale, p.crossScale.crossScaleStrength);
        const Recti rect = info().tileRect;
        // The working region: what the tile needs that the luminance request covers.
        const Recti region = rect.extendedBy(b) & (rects[kLum] + origins[kLum]);

        const auto copyOf = [&](uint32_t index, imaging::RawPixelFormat format,
                                lbChannelDetails channels) {
            const lbwrap::TilePtr source = merge::sourceTile(grids, origins, index, format);
            const lbwrap::TilePtr copy =
                lbwrap::createTile(lbwrap::Rect(region), LB_SAMPLE_FLOAT32, channels);
            lbwrap::copyTile2Tile(source, copy, lbwrap::Rect(region), 0, 0);
            return copy;
        };
        const lbwrap::TilePtr lum = copyOf(kLum, imaging::PfR32F, LB_CHANNELS_GRAY);
        const lbwrap::TilePtr toneMapped = copyOf(kToneMapped, imaging::PfR32F, LB_CHANNELS_GRAY);
        const lbwrap::TilePtr mask = copyOf(kMask, imaging::PfRGBA32F, LB_CHANNELS_RGBA);

        const lbwrap::TilePtr out = lbwrap::wrapResultTile(result, rect.mins, imaging::PfR32F);
        const lbwrap::Rect r(rect);
        lbTile cutout;
        raiseOnError(lbGetTileCutout(out.get(), &r, &cutout));
        raiseOnError(crossScaleTransform(lum.get(), toneMapped.get(), mask.get(), nullptr, p,
                                         &cutout, scale));
    }
};

class CrossScaleFilterCPU::ImageSource : public filtering::CPUFilter::ImageSource {
public:
    using filtering::CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new Task(this, static_cast<const TaskInfo&>(info)));
    }
    Recti inputRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        const Vec2i size = index < sizes.size() ? sizes[index] : Vec2i(0, 0);
        if (index == kMii || sizes.empty()) {
            return Recti(size);
        }
        const double scale =
            levelScaleOr1(sizes[kLum], merge::scalar(*data, "crossScaleOriginalWidth"),
                          merge::scalar(*data, "crossScaleOriginalHeight"));
        const int32_t b = borderOf(scale, merge::scalar(*data, "crossScaleStrength"));
        return outputRect.extendedBy(b) & Recti(size);
    }
};

CrossScaleFilterCPU::CrossScaleFilterCPU(bool cacheTiles) : CPUFilter(64, cacheTiles) {
    for (const char* name : {"lumImg", "miiImg", "tlumImg", "cpmask1Img"}) {
        addSource(String(name));
    }
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    for (const auto& [name, field] : fields(p)) {
        merge::addScalar(*this, name, *field, 0.0f, 1.0f, false);
    }
    merge::addScalar(*this, "crossScaleOriginalWidth", 0.0f, 0.0f, 1.0e6f, false);
    merge::addScalar(*this, "crossScaleOriginalHeight", 0.0f, 0.0f, 1.0e6f, false);
}

filtering::SharedFilter CrossScaleFilterCPU::create(bool cacheTiles) {
    return makeSharedFilter(new CrossScaleFilterCPU(cacheTiles));
}

ImagePtr CrossScaleFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return createStageImage<ImageSource>(*this, sources, 4, imaging::PfR32F);
}

}  // namespace lumo::kelda
