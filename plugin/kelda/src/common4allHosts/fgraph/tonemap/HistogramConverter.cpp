/*
 * Merges fine histograms into chunk histograms and lays them out as rows of an image. Each tile's
 * task repeats the whole conversion from the complete input and then copies out just the rows that
 * fall in its own tile, so tasks share no intermediate result. The reported height is derived from
 * the input's height, and rows without a chunk are filled.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/HistogramConverter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

class HistogramConverter::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>&) override {
        const int32_t m = merge::whole(*data, "tileChunkDim");
        int32_t p = merge::whole(*data, "histPreValue");
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR32>();
        if (!out || out->width() != HISTLENGTH) {
            LUMO_FAIL("dst->width() == HISTLENGTH");
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }

        const GridPtr fine = createGrid(fineHistogramGeometry(grids[0]));
        // From here on the chunk size is what fitChunkSize returns for this grid, which need not
        // be the parameter. Values below 1 are raised to 1 first.
        const int32_t n = fitChunkSize(*fine, std::max(m, 1));
        const GridPtr coarse = createChunkGrid(*fine, n);
        const GridGeometry g = geometryOf(*coarse);
        if (p < 0) {
            // A chunk of 128 x 64 pixels gives 8192 / 512 = 16, while one of 16 x 16 gives 0 and
            // is raised to 1. The product is formed in 64 bits so that large chunks do not
            // overflow.
            p = std::max(1, int32_t(int64_t(g.tileWidth) * g.tileHeight / 512));
        }
        const HistogramBlock fineBins(*fine, 0);
        copyFineHistograms(grids[0], *fine, fineBins.bins());
        // The fine bins start at 0 and the coarse ones at p. The pre-value is thus counted once
        // per coarse bin, however many fine tiles are added to it.
        const HistogramBlock coarseBins(*coarse, p);
        raiseOnError(
            lbLSCAddHistogramsToGrid(fine.get(), coarse.get(), fineBins.bins(), coarseBins.bins()));

        // Row r of the image is row r - top of this tile.
        const Recti rect = info().tileRect;
        const int32_t chunks = tileCount(*coarse);
        const uint32_t header[6] = {uint32_t(g.width),     uint32_t(g.height),
                                    uint32_t(g.tileWidth), uint32_t(g.tileHeight),
                                    uint32_t(g.offsetX),   uint32_t(g.offsetY)};
        for (int32_t y = 0; y < out->height(); ++y) {
            uint32_t* line = out->line(y);
            // Filling first covers what the copies leave out: the columns after the six header
            // values and the rows past the last chunk.
            std::fill(line, line + HISTLENGTH, uint32_t(p));
            const int32_t row = rect.mins.y + y;
            if (row == 0) {
                std::copy(header, header + 6, line);
            } else if (row <= chunks) {
                // Row 0 is the header, so chunk numbers lag by one. The second tile starts at row
                // 256, and its first line holds chunk 255, read from bin 255 * 256 = 65280.
                const int32_t* from = coarseBins.bins() + int64_t(row - 1) * HISTLENGTH;
                std::copy(from, from + HISTLENGTH, line);
            }
        }
    }
};

// The whole input is requested for each tile, because a chunk in any row may draw on fine
// histograms from anywhere in it.
class HistogramConverter::ImageSource
    : public merge::TaskSource<HistogramConverter::Task, merge::SourceRegion::WholeFirstSource> {
public:
    using TaskSource::TaskSource;
};

HistogramConverter::HistogramConverter() : CPUFilter(0, true) {
    addSource(kHistDataImage);
    // The default of -1 selects the automatic pre-value, and a tileChunkDim of 1 asks for chunks
    // of a single fine tile.
    merge::addScalar(*this, "histPreValue", -1.0f, -1.0f, 16383.0f, true);
    merge::addScalar(*this, "tileChunkDim", 1.0f, 1.0f, 1024.0f, true);
}

filtering::SharedFilter HistogramConverter::create() {
    return makeSharedFilter(new HistogramConverter());
}

Vec2i HistogramConverter::resultSize(const std::vector<ImagePtr>& inputs) const {
    // A missing or null input counts as 0 x 0, which the width assertion rejects. The height stays
    // at least 1 to leave room for the header row.
    const Vec2i size = inputs.empty() || !inputs[0] ? Vec2i(0, 0) : inputs[0]->size();
    LUMO_ASSERT_MSG(size.x == HISTLENGTH, "sources[HIST_INDEX]->width() == HISTLENGTH");
    LUMO_ASSERT_MSG(size.y <= SPECIALPURPOSEROWS + MAXTILECOUNT,
                    "sources[HIST_INDEX]->height() <= SPECIALPURPOSEROWS + MAXTILECOUNT");
    return Vec2i(HISTLENGTH, std::max(size.y - 1, 1));
}

Vec2i HistogramConverter::preferredTileSize() const {
    // The tile has to span the full 256 columns, because compute refuses any other width and
    // writes complete rows.
    return Vec2i(HISTLENGTH, HISTLENGTH);
}

ImagePtr HistogramConverter::createResultImage(const std::vector<ImagePtr>& sources) {
    return merge::createTaskImage<ImageSource>(*this, sources, preferredTileSize(), imaging::PfR32);
}

}  // namespace lumo::kelda
