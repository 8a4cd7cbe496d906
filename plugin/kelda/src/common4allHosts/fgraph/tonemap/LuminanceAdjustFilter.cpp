/*
 * Gathers the strengths, the image statistics and three luminance images into the backend's
 * structures and lets computeLuminanceAdjust write the result. The backend works on whole images,
 * so the image source requests every input in full and createResultImage makes the result a single
 * tile. The constructor takes its defaults from the same hdrToneMapParamsInit that the task starts
 * from.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LuminanceAdjustFilter.h"

#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

const String kGaussImage("gaussImage");
const String kLscImage("lscImage");

}  // namespace

class LuminanceAdjustFilter::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        // The defaults go in first because only four fields are set from the filter; the rest keep
        // what hdrToneMapParamsInit gave them.
        hdrToneMapParams p;
        hdrToneMapParamsInit(&p);
        p.strength = merge::scalar(*data, "strength");
        p.strengthModifierBright = merge::scalar(*data, "strengthModifierBright");
        p.strengthModifierDark = merge::scalar(*data, "strengthModifierDark");
        p.lsc.weightReflum = merge::scalar(*data, "weightReflum");
        const MIIRecord record = readStatistics(grids[1]);

        // A source in several tiles is read as one copy of the whole of it.
        hdrToneMapSources in;
        // Cleared first, since only three slots are filled below and the backend receives the
        // whole structure.
        hdrToneMapSourcesClear(&in);
        // Source 1 is the statistics record, which is why the picture sources are numbered 0, 2
        // and 3. The slots take raw pointers, so these three local pointers must live until
        // computeLuminanceAdjust has returned.
        const lbwrap::TilePtr lum = merge::sourceTile(grids, origins, 0, imaging::PfR32F);
        const lbwrap::TilePtr gauss = merge::sourceTile(grids, origins, 2, imaging::PfR32F);
        const lbwrap::TilePtr lsc = merge::sourceTile(grids, origins, 3, imaging::PfR32F);
        in.slots[kToneMapLum] = lum.get();
        in.slots[kToneMapGauss] = gauss.get();
        in.slots[kToneMapLsc] = lsc.get();
        // The origin of the output rectangle is passed along so that the wrapped tile sits at its
        // place in the image.
        const lbwrap::TilePtr out =
            lbwrap::wrapResultTile(result, info().tileRect.mins, imaging::PfR32F);
        raiseOnError(computeLuminanceAdjust(in, record, p, out.get()));
    }
};

class LuminanceAdjustFilter::ImageSource
    : public merge::TaskSource<LuminanceAdjustFilter::Task, merge::SourceRegion::WholeFirstSource> {
public:
    using TaskSource::TaskSource;

    // The output rectangle is ignored: any request asks for the full area of the source. An index
    // beyond the list gives an empty rectangle instead of reading past the sizes.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti&) override {
        return Recti(index < sizes.size() ? sizes[index] : Vec2i(0, 0));
    }
};

LuminanceAdjustFilter::LuminanceAdjustFilter() : CPUFilter(0, true) {
    addSource(kLuminanceImage);
    addSource(kMiiDataImage);
    addSource(kGaussImage);
    addSource(kLscImage);
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    const std::pair<const char*, float> parameters[] = {
        {"strength", p.strength},
        {"strengthModifierDark", p.strengthModifierDark},
        {"strengthModifierBright", p.strengthModifierBright},
        {"surreal", p.surreal},
        {"debug", 0.5f},
        {"weightReflum", p.lsc.weightReflum},
    };
    // All of these share the range 0 to 1, so a default changed in hdrToneMapParamsInit has to
    // stay within it.
    for (const auto& [name, value] : parameters) {
        merge::addScalar(*this, name, value, 0.0f, 1.0f, false);
    }
}

filtering::SharedFilter LuminanceAdjustFilter::create() {
    return makeSharedFilter(new LuminanceAdjustFilter());
}

// With no sources, or an empty first one, the tile size falls back to 1 by 1, so it is not zero
// and the missing pointer is not followed.
ImagePtr LuminanceAdjustFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // One tile of the whole result.
    const Vec2i size = sources.empty() || !sources[0] ? Vec2i(1, 1) : sources[0]->size();
    return merge::createTaskImage<ImageSource>(*this, sources, size, imaging::PfR32F);
}

}  // namespace lumo::kelda
