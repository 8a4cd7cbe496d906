/*
 * Corrects colour fringes tile by tile on the CPU and wraps that step in a filter that can be
 * switched off. The combined filter owns the settings and forwards the correction's parameters to
 * the inner CPU filter, whose result it shows. For an output tile, the source is first asked by
 * inputRect which part of the input it needs; compute then receives those tiles, wraps them and
 * the result as backend tiles in image coordinates, and lets the backend write the corrected
 * pixels.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/CACorrectionFilter.h"

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrChromaticAberration.h"

namespace lumo::kelda {

using filtering::CPUFilter;
using filtering::FilterDataPtr;
using filtering::GenericCPUFilter;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using String = filtering::FilterData::String;

namespace {

constexpr int32_t kBorder = 10;

// Registers a parameter of length 1, so the addresses of the three floats stand in for arrays of
// one element.
void addScalar(filtering::FilterData& f, const char* name, float value, float lo, float hi,
               bool discrete = false) {
    f.addParameter(filtering::FilterData::String(name), 1, &value, &lo, &hi, discrete);
}

class CorrectionTask : public filtering::CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        // Tested before grids[0] and origins[0] are used below; an empty region ends in an
        // exception, not in an unwritten tile.
        if (grids.empty() || grids[0].columns() == 0 || grids[0].rows() == 0) {
            throw lbwrap::LBException(LB_ERROR_EMPTY_REGION);
        }
        lbTileSet* raw = nullptr;
        // The source tiles are described with the result's pixel format. That holds because
        // createResultImage gives the result the format of its source; changing one without the
        // other would misread the samples.
        lbwrap::check(lbwrap::createTileSet(grids[0], &raw, origins[0].x, origins[0].y,
                                            result->pixelFormat()));
        const lbwrap::TileSetPtr source = lbwrap::adoptTileSet(raw);
        const lbwrap::TilePtr out =
            lbwrap::wrapResultTile(result, info().tileRect.mins, result->pixelFormat());
        // The size of the whole image, not of the tile: lateral aberration grows with the distance
        // from the image centre, so the backend has to know where the tile lies in the image. For
        // the same reason both tiles are wrapped with their image positions.
        const Vec2i size = info().layout.imageSize;
        lbwrap::check(lbCorrectChromaticAberrationTileSet(
            source.get(), size.x, size.y, out.get(),
            data->parameterValues(String("redGreenShift"))[0],
            data->parameterValues(String("blueYellowShift"))[0], 1.0));
    }
};

class CorrectionSource : public filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        // The cast relies on the info being a GenericCPUFilter::TaskInfo, as CorrectionTask needs.
        return util::SharedPtr<filtering::FilterTask>(
            new CorrectionTask(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index != 0 || sizes.empty()) {
            LUMO_FAIL("false");
            return outputRect;
        }
        // A tile from (0, 0) to (100, 100) grows to (-10, -10)..(110, 110), and the intersection
        // below cuts that to (0, 0)..(110, 110) in a larger image, so border tiles get less
        // margin.
        const Recti grown(outputRect.mins - Vec2i(kBorder, kBorder),
                          outputRect.maxs + Vec2i(kBorder, kBorder));
        return grown & Recti(sizes[0]);
    }
};

}  // namespace

CACorrectionFilterCPU::CACorrectionFilterCPU() : CPUFilter(0, true) {
    addSource(String("inputImage"));
    addScalar(*this, "redGreenShift", 0.5f, 0, 1);
    addScalar(*this, "blueYellowShift", 0.5f, 0, 1);
    addScalar(*this, "originalWidth", 4096, 1, 16777216, true);
    addScalar(*this, "originalHeight", 3072, 1, 16777216, true);
}

filtering::SharedFilter CACorrectionFilterCPU::create() {
    return makeSharedFilter(new CACorrectionFilterCPU());
}

// A missing first source is reported and gives a null image.
ImagePtr CACorrectionFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return ImagePtr();
    }
    CorrectionSource* source = new CorrectionSource(holder(), resultSize(sources), sources,
                                                    preferredTileSize(), sources[0]->pixelFormat());
    return imaging::Image::create(source->selfRef());
}

CACorrectionCombinedFilter::CACorrectionCombinedFilter() : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    addScalar(*this, "turnOnOff", 1, 0, 1);
    // The inner filter has to exist before it is connected, mapped and set as the result below.
    _correction = CACorrectionFilterCPU::create();
    connectInput(_correction, String("inputImage"), 0);
    for (const char* name :
         {"originalWidth", "originalHeight", "redGreenShift", "blueYellowShift"}) {
        mapParameter(String(name), _correction);
    }
    setResultFilter(_correction);
}

filtering::SharedFilter CACorrectionCombinedFilter::create() {
    return makeSharedFilter(new CACorrectionCombinedFilter());
}

// "turnOnOff" is not mapped to the inner filter but handled here: 0 selects source 0 as the
// result, while a value above 0, such as 0.25 or 1, sets -1 and so brings the correction back. The
// base handler runs for all parameters, the switch included.
void CACorrectionCombinedFilter::parameterChanged(int32_t pidx) {
    if (parameterName(pidx) == String("turnOnOff")) {
        setReferenceSourceIndex(parameterValues(pidx)[0] > 0.0f ? -1 : 0);
    }
    CombinedFilter::parameterChanged(pidx);
}

}  // namespace lumo::kelda
