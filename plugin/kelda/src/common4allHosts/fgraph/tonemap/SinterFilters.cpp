/*
 * Makes equalizing transfer tables from chunk histograms, either as a 16-bit transfer image for a
 * separate filter to apply or inside a single filter that also maps the picture. Both ways run the
 * shared transfer task templates with SinterRule, which turns the filter parameters into table
 * settings and fills the tables. The two filters must therefore both declare the parameters that
 * the rule reads.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/SinterFilters.h"

#include <algorithm>

#include "imaging/ImageSource.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TransferTasks.h"

namespace lumo::kelda {

using filtering::ImagePtr;
using math::Vec2i;
using namespace tonemap;

namespace {

// The parameters are converted before they are stored, so equality is judged on the converted
// values: two settings that convert to the same numbers count as equal, and tables made for one
// serve the other.
struct SinterRule {
    struct Values {
        double radius;
        int32_t matp;
        int32_t lemmings;
        int32_t chunk;
        // A radius that is not a number never matches, so its tables are always made anew.
        bool operator==(const Values& o) const {
            return radius == o.radius && matp == o.matp && lemmings == o.lemmings &&
                   chunk == o.chunk;
        }
    };
    static constexpr int32_t kChunkPreValue = 1;

    static Values read(const filtering::FilterData& data) {
        Values v;
        v.radius = sinterRadiusFromParam(merge::scalar(data, "radiusParam"));
        v.matp = sinterMatpFromParam(merge::scalar(data, "matpParam"));
        v.lemmings = sinterLemmingsFromParam(merge::scalar(data, "lemmingsParam"));
        // The dimension is at least 1: a filter without "tileChunkDim" gets 1, and a stored 0 is
        // raised to 1.
        v.chunk = data.hasParameter(String("tileChunkDim"))
                      ? std::max(merge::whole(data, "tileChunkDim"), 1)
                      : 1;
        return v;
    }
    // The radius is compared as a double but narrowed to float for the backend, so two radii that
    // differ only beyond float precision count as different settings.
    static void fill(const lbLSCTileInfo& grid, const int32_t* bins, uint16_t* tables,
                     const Values& v) {
        lbLSCFillEqualizingTransferFunctions(&grid, bins, v.matp, v.lemmings, tables,
                                             float(v.radius));
    }
};

// Shared by both constructors because SinterRule::read fetches these two values without first
// checking that they exist, unlike "tileChunkDim".
void addSinterParameters(filtering::FilterData& filter) {
    merge::addScalar(filter, "matpParam", 1.0f, 0.0f, 1.0f, false);
    merge::addScalar(filter, "lemmingsParam", 1.0f, 0.0f, 1.0f, false);
}

}  // namespace

class SinterHist2TransferFilter::Task : public Hist2TransferTask<SinterRule> {
public:
    using Hist2TransferTask::Hist2TransferTask;
};

class SinterHist2TransferFilter::ImageSource
    : public Hist2TransferSource<SinterRule, SinterHist2TransferFilter::Task> {
public:
    using Hist2TransferSource::Hist2TransferSource;
};

SinterHist2TransferFilter::SinterHist2TransferFilter() : CPUFilter(0, true) {
    addSource(kHistDataImage);
    merge::addScalar(*this, "radiusParam", 0.5f, 0.0f, 1.0f, false);
    addSinterParameters(*this);
}

filtering::SharedFilter SinterHist2TransferFilter::create() {
    return makeSharedFilter(new SinterHist2TransferFilter());
}

Vec2i SinterHist2TransferFilter::resultSize(const std::vector<ImagePtr>& inputs) const {
    return transferImageSize(inputs);
}

// createResultImage passes this same size on, so the image's tiles and the filter's stated
// preference stay equal.
Vec2i SinterHist2TransferFilter::preferredTileSize() const {
    return Vec2i(HISTLENGTH, HISTLENGTH);
}

ImagePtr SinterHist2TransferFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return merge::createTaskImage<ImageSource>(*this, sources, preferredTileSize(), imaging::PfR16);
}

class SinterFilter::Task : public CachedTransferTask<SinterRule> {
public:
    using CachedTransferTask::CachedTransferTask;
};

// The input picture is requested at the output rectangle, the histograms and statistics whole, as
// StageSource does by default. The picture must therefore stay source 0.
class SinterFilter::ImageSource : public StageSource<SinterFilter::Task> {
public:
    using StageSource::StageSource;
};

SinterFilter::SinterFilter() : CPUFilter(0, true) {
    addSource(kInputImage);
    addSource(kHistDataImage);
    addSource(kMiiDataImage);
    merge::addScalar(*this, "radiusParam", 0.5f, 0.0f, 1.0f, false);
    // Declared here and not in SinterHist2TransferFilter, so this is the filter where the chunk
    // size can be chosen, from 1 to 1024.
    merge::addScalar(*this, "tileChunkDim", 1.0f, 1.0f, 1024.0f, true);
    addSinterParameters(*this);
}

filtering::SharedFilter SinterFilter::create() {
    return makeSharedFilter(new SinterFilter());
}

// The result holds mapped luminance in 32-bit floats, unlike the table image of
// SinterHist2TransferFilter, and so uses the ordinary CPU tile size.
ImagePtr SinterFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return merge::createTaskImage<ImageSource>(*this, sources, imaging::preferredCPUTileSize(),
                                               imaging::PfR32F);
}

}  // namespace lumo::kelda
