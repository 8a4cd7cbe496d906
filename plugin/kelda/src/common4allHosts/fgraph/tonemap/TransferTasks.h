#pragma once
// The two tasks that local structure contrast and sinter share, over the rule that turns a
// merged histogram into a transfer table: converted histograms into a transfer image (whose
// source makes the tables once per version), and the single filter's task that builds its
// tables from the fine histograms and keeps them while its inputs and values stay the same. A
// rule gives its values, their reading, the pre-value of its chunk histograms and its table
// fill.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/FilterImageSource.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda::tonemap {

// The tables of one converted histogram image, made once per version of the transfer image's
// source and shared by the tasks of all its tiles. What making them threw is kept and thrown
// again by each task, so that every tile fails as it would have failed alone.
struct ConvertedTables : filtering::FilterPreprocessData {
    GridGeometry geometry;
    GridPtr grid;
    std::unique_ptr<TransferTables> tables;
    std::exception_ptr failure;
};

using TableFill = std::function<void(const lbLSCTileInfo&, const int32_t*, uint16_t*)>;

// Reads the grid and its histograms from the converted histogram tiles and fills its tables.
ConvertedTables* makeConvertedTables(const imaging::TileArray& histograms, const TableFill& fill);
// The tiles a preprocessing step read of one source, as the grid a task receives.
imaging::TileArray denseGrid(const filtering::InputGrid& grid);
// The table sets made so far in this process (a diagnostic).
uint64_t convertedTableSetsMade();

template <class Rule>
class Hist2TransferTask : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    // Writes this tile's rows of the tables its source made for the version.
    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>&, const filtering::FilterDataPtr&,
                 const filtering::PreprocessDataPtr& preprocessed, const std::vector<math::Recti>&,
                 const std::vector<math::Vec2i>&) override {
        const auto* made = dynamic_cast<const ConvertedTables*>(preprocessed.get());
        if (!made) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        if (made->failure) {
            std::rethrow_exception(made->failure);
        }
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR16>();
        if (!out || out->width() != HISTLENGTH) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        const int32_t top = info().tileRect.mins.y;
        for (int32_t y = 0; y < out->height(); ++y) {
            writeTransferRow(top + y, made->geometry, *made->tables, out->line(y));
        }
    }
};

// The transfer image's source: its one preprocessing step per version reads every converted
// histogram tile and makes the tables under the version's values.
template <class Rule, class TaskT>
class Hist2TransferSource : public merge::TaskSource<TaskT, merge::SourceRegion::WholeFirstSource> {
public:
    using merge::TaskSource<TaskT, merge::SourceRegion::WholeFirstSource>::TaskSource;

    filtering::SourceTileSet preprocessInputTiles(const filtering::FilterDataPtr&) override {
        std::vector<filtering::ImagePtr> inputs;
        this->appendInputImages(inputs);
        filtering::SourceTileSet tiles;
        if (inputs.empty() || !inputs[0]) {
            return tiles;
        }
        const math::Vec2i count = inputs[0]->tileLayout().tileCount;
        for (int32_t row = 0; row < count.y; ++row) {
            for (int32_t column = 0; column < count.x; ++column) {
                tiles.insert(filtering::SourceTile(0, column, row));
            }
        }
        return tiles;
    }
    bool needsPreprocessing(const filtering::FilterDataPtr&) override { return true; }
    filtering::FilterPreprocessData* preprocess(const filtering::FilterDataPtr& data,
                                                const filtering::InputGrids& grids,
                                                filtering::FilterPreprocessData*,
                                                const filtering::SourceTileMap&) override {
        const typename Rule::Values values = Rule::read(*data);
        return makeConvertedTables(
            grids.empty() ? imaging::TileArray(0, 0) : denseGrid(grids[0]),
            [&values](const lbLSCTileInfo& grid, const int32_t* bins, uint16_t* tables) {
                Rule::fill(grid, bins, tables, values);
            });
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
