#pragma once
// What the tone-mapping stage filters share: the result codes of the image base library turned
// into exceptions, the local-contrast grids and histogram blocks they own, the grid geometry
// the histogram and transfer images carry in their first row, the fine histograms read across
// all tiles of a histogram image, and the statistics record with the scale of a pyramid level.

#include <cstdint>
#include <memory>
#include <vector>

#include "filtering/FilterData.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imaging/TileRequestExecutor.h"
#include "lbase/lbBlock.h"
#include "lbase/lsc/lbLSC.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrImageStats.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"

namespace lumo::kelda::tonemap {

// Width of every histogram and transfer image, and the bins of one histogram.
constexpr int32_t HISTLENGTH = 256;
// The fine histogram image: a geometry row and a whole-image row before the tiles' rows.
constexpr int32_t SPECIALPURPOSEROWS = 2;
constexpr int32_t MAXTILECOUNT = 4094;

using String = filtering::FilterData::String;

// Source names shared by the stages and the graphs that connect them.
extern const String kHistDataImage;   // "histdataimg"
extern const String kMiiDataImage;    // "miidataimg"
extern const String kInputImage;      // "inputImage"
extern const String kLuminanceImage;  // "luminanceImage"
extern const String kTransferImage;   // "transferImage"

// Nothing for 0; 1 as LBException without a log line; 5 as std::bad_alloc and every other
// code as LBException, both after logging.
void raiseOnError(lbError rc);

struct GridGeometry {
    int32_t width = 0, height = 0;
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t offsetX = 0, offsetY = 0;
    bool operator==(const GridGeometry& o) const;
};

struct GridDeleter {
    void operator()(lbLSCTileInfo* grid) const { lbLSCDestroyTileInfo(grid); }
};
using GridPtr = std::unique_ptr<lbLSCTileInfo, GridDeleter>;

// The grid of the geometry; invalid geometry throws the library's code.
GridPtr createGrid(const GridGeometry& geometry);
GridGeometry geometryOf(const lbLSCTileInfo& grid);
int32_t tileCount(const lbLSCTileInfo& grid);
// The square chunk edge the grid fits for a request: the smaller of the two fitted sizes.
int32_t fitChunkSize(const lbLSCTileInfo& grid, int32_t requested);
// The grid whose tiles are n x n tiles of `grid`.
GridPtr createChunkGrid(const lbLSCTileInfo& grid, int32_t n);

// 256 bins per tile of a grid in one block of the library's allocator, locked while it lives.
class HistogramBlock {
public:
    // Every bin `preValue`; a negative one is max(1, tile area / 512).
    HistogramBlock(const lbLSCTileInfo& grid, int32_t preValue);
    ~HistogramBlock();
    HistogramBlock(const HistogramBlock&) = delete;
    HistogramBlock& operator=(const HistogramBlock&) = delete;

    int32_t* bins() const { return _bins; }
    int64_t count() const { return _count; }

private:
    lbBlockHandle _block = nullptr;
    int32_t* _bins = nullptr;
    int64_t _count = 0;
};

// The transfer tables of a grid extended by two tiles on every side, 256 levels each.
class TransferTables {
public:
    explicit TransferTables(const lbLSCTileInfo& grid);
    ~TransferTables();
    TransferTables(const TransferTables&) = delete;
    TransferTables& operator=(const TransferTables&) = delete;

    uint16_t* levels() const { return _levels; }
    // The number of tables.
    int64_t count() const { return _count; }

private:
    uint16_t* _levels = nullptr;
    int64_t _count = 0;
};

// The fine grid geometry of a fine histogram image (the first two channels of pixels 0 to 2
// of row 0), from the grid of tiles a task received.
GridGeometry fineHistogramGeometry(const imaging::TileArray& tiles);
// The six geometry values of pixels 0 to 5 of a converted histogram image.
GridGeometry convertedHistogramGeometry(const imaging::TileArray& tiles);
// Fills the grid's histograms from the fourth channel of rows 2 on, walking every tile of the
// column; refused (514) when the image holds fewer rows than the grid has tiles.
void copyFineHistograms(const imaging::TileArray& tiles, const lbLSCTileInfo& grid, int32_t* bins);
// The same for a converted histogram image: one channel, rows 1 on.
void copyConvertedHistograms(const imaging::TileArray& tiles, const lbLSCTileInfo& grid,
                             int32_t* bins);

// Transfer images: row 0 the six geometry values as 32-bit integers over pixels 0 to 11 (in
// the machine's byte order), the tables from row 1 on. `row` is the image row of `line`.
void writeTransferRow(int32_t row, const GridGeometry& geometry, const TransferTables& tables,
                      uint16_t* line);
GridGeometry transferGeometry(const imaging::TileArray& tiles);
// Fills the tables from rows 1 on across every tile; refused (514) for too few rows.
void readTransferTables(const imaging::TileArray& tiles, const TransferTables& tables);
// Rows a transfer image needs at most for a converted histogram image of `histogramRows`:
// (columns + 4) x (rows + 4) tables of at most that many chunks, after the geometry row.
int32_t transferImageHeight(int32_t histogramRows);
// 256 by that height for the converted histogram image among `inputs`.
math::Vec2i transferImageSize(const std::vector<util::SharedPtr<imaging::Image>>& inputs);

// Maps channel `channel` (-1: the only one) of the luminance tiles a task received (cell
// (0, 0) at `origin`) through the tables into the task's rectangle `rect` of its result tile,
// the tiles that do not meet it skipped. The first failing code is raised.
void applyTransferTables(const lbLSCTileInfo& grid, const TransferTables& tables,
                         const imaging::TileArray& luminance, const math::Vec2i& origin,
                         imaging::RawPixelFormat format, int32_t channel,
                         const util::SharedPtr<imaging::ImageTile>& result, const math::Recti& rect,
                         const MIIRecord& record, double scale);

// The record of a "miidataimg" task grid.
MIIRecord readStatistics(const imaging::TileArray& tiles);
// The black-and-white point record of a "bawImg" task grid (one tile, ten floats in row 0).
BAWRecord readBlackAndWhitePoint(const imaging::TileArray& tiles);
// What the kernels take of it: the adjusted image's points as targets, and where they lie in
// the sinter image.
hdrBlackAndWhitePoints kernelPoints(const BAWRecord& record);

// The diagonal of a level against the full image's; NaN when the record has no size.
double levelScale(const math::Vec2i& levelSize, const MIIRecord& record);

}  // namespace lumo::kelda::tonemap
