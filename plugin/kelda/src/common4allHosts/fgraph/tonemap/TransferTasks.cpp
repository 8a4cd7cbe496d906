/*
 * Makes transfer tables from converted histogram tiles, and copies a preprocessing grid into the
 * tile array this starts from. Geometry, grid, histogram copy and table allocation run in that
 * order because each step uses what came before.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TransferTasks.h"

#include <atomic>

namespace lumo::kelda::tonemap {

namespace {

std::atomic<uint64_t> tableSetsMade{0};

}  // namespace

ConvertedTables* makeConvertedTables(const imaging::TileArray& histograms, const TableFill& fill) {
    auto* made = new ConvertedTables;
    try {
        made->geometry = convertedHistogramGeometry(histograms);
        made->grid = createGrid(made->geometry);
        const HistogramBlock bins(*made->grid, 0);
        copyConvertedHistograms(histograms, *made->grid, bins.bins());
        made->tables.reset(new TransferTables(*made->grid));
        fill(*made->grid, bins.bins(), made->tables->levels());
    } catch (...) {
        // Whatever was built before the throw stays in the object, so readers must check failure
        // before they use grid or tables.
        made->failure = std::current_exception();
    }
    // Failed sets count too.
    ++tableSetsMade;
    return made;
}

imaging::TileArray denseGrid(const filtering::InputGrid& grid) {
    imaging::TileArray tiles(grid.columns, grid.rows);
    for (uint64_t row = 0; row < grid.rows; ++row) {
        for (uint64_t column = 0; column < grid.columns; ++column) {
            tiles(column, row) = grid.tile(column, row);
        }
    }
    return tiles;
}

uint64_t convertedTableSetsMade() {
    return tableSetsMade.load();
}

}  // namespace lumo::kelda::tonemap
