#pragma once
// The two tasks that local structure contrast and sinter share, over the rule that turns a
// merged histogram into a transfer table: converted histograms into a transfer image, and the
// single filter's task that builds its tables from the fine histograms and keeps them while
// its inputs and values stay the same. A rule gives its values, their reading, the pre-value of
// its chunk histograms and its table fill.

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "filtering/CPUFilter.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda::tonemap {

template <class Rule>
class Hist2TransferTask : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const filtering::FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<math::Recti>&,
                 const std::vector<math::Vec2i>&) override {
        const typename Rule::Values values = Rule::read(*data);
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR16>();
        if (!out || out->width() != HISTLENGTH) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        const GridGeometry geometry = convertedHistogramGeometry(grids[0]);
        const GridPtr grid = createGrid(geometry);
        const HistogramBlock bins(*grid, 0);
        copyConvertedHistograms(grids[0], *grid, bins.bins());
        const TransferTables tables(*grid);
        Rule::fill(*grid, bins.bins(), tables.levels(), values);
        const int32_t top = info().tileRect.mins.y;
        for (int32_t y = 0; y < out->height(); ++y) {
            writeTransferRow(top + y, geometry, tables, out->line(y));
        }
    }
};

template <class Rule>
class CachedTransferTask : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const filtering::FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<math::Recti>&,
                 const std::vector<math::Vec2i>& origins) override {
        const MIIRecord record = readStatistics(grids[2]);
        const double scale = levelScale(levelSize(*this), record);
        const typename Rule::Values values = Rule::read(*data);

        // A task computes again for later versions of its inputs: the tables are kept only
        // while the fine histograms themselves are unchanged, not only their geometry.
        const GridGeometry geometry = fineHistogramGeometry(grids[1]);
        GridPtr fine = createGrid(geometry);
        std::vector<int32_t> bins(size_t(tileCount(*fine)) * HISTLENGTH);
        copyFineHistograms(grids[1], *fine, bins.data());
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_cache || !(_cache->geometry == geometry) || _cache->bins != bins ||
            !(_cache->values == values)) {
            _cache.reset();
            _cache.emplace(std::move(fine), geometry, std::move(bins), values);
        }
        applyTransferTables(*_cache->chunks, _cache->tables, grids[0], origins[0],
                            imaging::PfRGBA32F, 3, result, info().tileRect, record, scale);
    }

private:
    struct Cache {
        GridPtr fine;
        GridGeometry geometry;
        std::vector<int32_t> bins;
        typename Rule::Values values;
        GridPtr chunks;
        TransferTables tables;

        Cache(GridPtr fineGrid, const GridGeometry& g, std::vector<int32_t> fineBins,
              const typename Rule::Values& v)
            : fine(std::move(fineGrid)),
              geometry(g),
              bins(std::move(fineBins)),
              values(v),
              chunks(createChunkGrid(*fine, fitChunkSize(*fine, v.chunk))),
              tables(*chunks) {
            const HistogramBlock chunkBins(*chunks, Rule::kChunkPreValue);
            raiseOnError(
                lbLSCAddHistogramsToGrid(fine.get(), chunks.get(), bins.data(), chunkBins.bins()));
            Rule::fill(*chunks, chunkBins.bins(), tables.levels(), values);
        }
    };

    std::mutex _mutex;
    std::optional<Cache> _cache;
};

}  // namespace lumo::kelda::tonemap
