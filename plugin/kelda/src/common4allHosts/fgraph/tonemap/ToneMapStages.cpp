/*
 * Carries grids, histograms and transfer tables between the images the tone-mapping stages
 * exchange and the structures the image base library works on. These images describe their grid in
 * row 0, so the geometry has to be read first: the grid built from it decides how many bins or
 * tables are allocated and how many rows a copy must find. The copies walk a column of tiles with
 * a running row number, since one image may arrive split over several tiles. Filled tables end in
 * applyTransferTables, which filters luminance into a result tile. Failures leave as exceptions,
 * and the calls share no mutable state.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"
#include "lbase/lbTileView.h"
#include "plugin/kelda/src/common4allHosts/backend/LBException.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda::tonemap {

const String kHistDataImage("histdataimg");
const String kMiiDataImage("miidataimg");
const String kInputImage("inputImage");
const String kLuminanceImage("luminanceImage");
const String kTransferImage("transferImage");

namespace {

// Tells a missing tile (null argument) from one whose pixels can't be had (lock failed). It throws
// directly instead of through raiseOnError, so neither case logs a line here.
template <imaging::RawPixelFormat PF>
imaging::ImageTile::DataPtr<PF> dataOf(const util::SharedPtr<const imaging::ImageTile>& tile) {
    if (!tile) {
        throw lbwrap::LBException(LB_ERROR_NULL_ARGUMENT);
    }
    const auto data = tile->getStorage<imaging::RawImageStorage>()->getData<PF>();
    if (!data) {
        throw lbwrap::LBException(LB_ERROR_LOCK_FAILED);
    }
    return data;
}

}  // namespace

// Callers rely on this not returning for a nonzero code: transferGeometry, for one, raises on an
// empty grid of tiles and then reads tile (0, 0) without an else. It takes both library results
// and codes the checks in this code choose themselves.
void raiseOnError(lbError rc) {
    if (rc == LB_ERROR_NONE) {
        return;
    }
    // Cancelling is an ordinary outcome, so it alone skips the log; the logged text names the
    // condition that did not hold, not the code that came in.
    if (rc != LB_ERROR_CANCELLED) {
        LUMO_FAIL("rc == LB_ERROR_CANCELLED");
    }
    if (rc == LB_ERROR_OUT_OF_MEMORY) {
        throw std::bad_alloc();
    }
    throw lbwrap::LBException(rc);
}

bool GridGeometry::operator==(const GridGeometry& o) const {
    return width == o.width && height == o.height && tileWidth == o.tileWidth &&
           tileHeight == o.tileHeight && offsetX == o.offsetX && offsetY == o.offsetY;
}

// The raw pointer is wrapped only after the call succeeded, so GridPtr owns complete grids only.
// geometryOf is the inverse and lists the values in the same order.
GridPtr createGrid(const GridGeometry& g) {
    lbLSCTileInfo* grid = nullptr;
    raiseOnError(lbLSCCreateTileInfoWithCells(g.width, g.height, g.tileWidth, g.tileHeight,
                                              g.offsetX, g.offsetY, &grid, nullptr));
    return GridPtr(grid);
}

GridGeometry geometryOf(const lbLSCTileInfo& grid) {
    GridGeometry g;
    g.width = lbLSCGetWidth(&grid);
    g.height = lbLSCGetHeight(&grid);
    g.tileWidth = lbLSCGetCellWidth(&grid);
    g.tileHeight = lbLSCGetCellHeight(&grid);
    g.offsetX = lbLSCGetOffsetX(&grid);
    g.offsetY = lbLSCGetOffsetY(&grid);
    return g;
}

int32_t tileCount(const lbLSCTileInfo& grid) {
    return lbLSCGetColumns(&grid) * lbLSCGetRows(&grid);
}

// x and y go in as the request and come back as what fits each axis. Chunks are square, because
// createChunkGrid passes one n for both axes, so the smaller value wins: 8 and 6 give 6.
int32_t fitChunkSize(const lbLSCTileInfo& grid, int32_t requested) {
    int32_t x = requested, y = requested;
    raiseOnError(lbLSCFitCoarseningFactors(&grid, &x, &y));
    return std::min(x, y);
}

GridPtr createChunkGrid(const lbLSCTileInfo& grid, int32_t n) {
    lbLSCTileInfo* chunks = nullptr;
    raiseOnError(lbLSCCreateCoarserTileInfo(&grid, n, n, &chunks, nullptr));
    return GridPtr(chunks);
}

// The library reports the block's size in bytes, and _count turns that into single bins, not
// histograms: 100 tiles take 100 * 256 * 4 = 102400 bytes, so _count is 25600.
HistogramBlock::HistogramBlock(const lbLSCTileInfo& grid, int32_t preValue) {
    int64_t bytes = 0;
    raiseOnError(lbLSCCreateHistograms(&grid, preValue, &_block, &bytes));
    _bins = static_cast<int32_t*>(lbLockBlock(_block));
    // A constructor that throws never gets its destructor run, so the block has to be freed by
    // hand before raising.
    if (!_bins) {
        lbFreeBlock(_block);
        raiseOnError(LB_ERROR_OUT_OF_MEMORY);
    }
    _count = bytes / int64_t(sizeof(int32_t));
}

// The constructor's lock is held for the whole lifetime, which keeps bins() usable; it is given
// back before the block is freed.
HistogramBlock::~HistogramBlock() {
    lbUnlockBlock(_block);
    lbFreeBlock(_block);
}

// Each of pixels 0 to 2 holds an x and y pair in channels 0 and 1: the size, then the tile size,
// then the offset. Only the first tile is needed, as it contains row 0, and the width check
// guarantees the three pixels exist.
GridGeometry fineHistogramGeometry(const imaging::TileArray& tiles) {
    if (tiles.columns() != 1 || tiles.rows() == 0) {
        LUMO_FAIL("histTileCount.x == 1");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    const auto data = dataOf<imaging::PfRGBA32>(tiles(0, 0));
    if (data->width() < 3 || data->height() < 1) {
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    const auto value = [&](int32_t x, int32_t c) { return int32_t(data->pixel(x, 0)[c]); };
    GridGeometry g;
    g.width = value(0, 0), g.height = value(0, 1);
    g.tileWidth = value(1, 0), g.tileHeight = value(1, 1);
    g.offsetX = value(2, 0), g.offsetY = value(2, 1);
    return g;
}

namespace {

// Fills the grid's bins from channel `channel` of image rows `firstRow` on, walking every
// tile of the column.
template <imaging::RawPixelFormat PF>
void copyHistogramRows(const imaging::TileArray& tiles, const lbLSCTileInfo& grid, int32_t firstRow,
                       int32_t channel, int32_t* bins) {
    constexpr int32_t channels = imaging::PixelFormatTraits<PF>::channels;
    if (tiles.columns() != 1) {
        LUMO_FAIL("histTileCount.x == 1");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    // The count is 64 bits wide so that the row and bin offsets derived from it are computed in 64
    // bits too.
    const int64_t count = tileCount(grid);
    int64_t first = 0;
    // `first` is the image row at which tile t starts. The loop ends as soon as the rows seen
    // cover the grid, so later tiles are not even locked.
    for (uint64_t t = 0; t < tiles.rows() && first - firstRow < count; ++t) {
        const auto data = dataOf<PF>(tiles(0, t));
        if (data->width() != HISTLENGTH) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        for (int32_t y = 0; y < data->height(); ++y) {
            // Turns an image row into a histogram index. With firstRow 2 and tiles 64 rows high,
            // row 2 of the first tile gives 0 + 2 - 2 = 0 and row 0 of the second gives 64 + 0 - 2
            // = 62. Negative results are the leading special rows, results from count on are
            // surplus rows; both are skipped.
            const int64_t h = first + y - firstRow;
            if (h < 0 || h >= count) {
                continue;
            }
            const auto* line = data->line(y);
            int32_t* to = bins + h * HISTLENGTH;
            for (int32_t b = 0; b < HISTLENGTH; ++b) {
                to[b] = int32_t(line[channels * b + channel]);
            }
        }
        first += data->height();
    }
    // Too few rows would leave the last histograms at their initial values, so the copy raises
    // instead of passing on a partly filled block. Bins already copied stay changed.
    if (first - firstRow < count) {
        LUMO_FAIL("histogram rows cover the grid");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
}

}  // namespace

void copyFineHistograms(const imaging::TileArray& tiles, const lbLSCTileInfo& grid, int32_t* bins) {
    copyHistogramRows<imaging::PfRGBA32>(tiles, grid, SPECIALPURPOSEROWS, 3, bins);
}

void copyConvertedHistograms(const imaging::TileArray& tiles, const lbLSCTileInfo& grid,
                             int32_t* bins) {
    copyHistogramRows<imaging::PfR32>(tiles, grid, 1, 0, bins);
}

GridGeometry convertedHistogramGeometry(const imaging::TileArray& tiles) {
    if (tiles.columns() != 1 || tiles.rows() == 0) {
        LUMO_FAIL("histTileCount.x == 1");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    const auto data = dataOf<imaging::PfR32>(tiles(0, 0));
    if (data->width() < 6 || data->height() < 1) {
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    // The values are stored as unsigned pixels, and the casts restore the sign: an offset of -50
    // is held as 4294967246. The order must be that of GridGeometry's fields, since the braces
    // fill them by position.
    const uint32_t* v = data->line(0);
    return GridGeometry{int32_t(v[0]), int32_t(v[1]), int32_t(v[2]),
                        int32_t(v[3]), int32_t(v[4]), int32_t(v[5])};
}

TransferTables::TransferTables(const lbLSCTileInfo& grid) {
    int64_t bytes = 0;
    raiseOnError(lbLSCCreateTransferFunctions(&grid, &_levels, &bytes));
    // One table is 256 levels of two bytes, so 512 bytes; unlike HistogramBlock, the count is in
    // whole tables.
    _count = bytes / int64_t(sizeof(uint16_t) * HISTLENGTH);
}

TransferTables::~TransferTables() {
    lbLSCDestroyTransferFunctions(_levels);
}

void writeTransferRow(int32_t row, const GridGeometry& g, const TransferTables& tables,
                      uint16_t* line) {
    // Clearing first leaves zeros in the rest of row 0 and in rows beyond the last table, which
    // occur because transferImageHeight gives an upper bound.
    std::fill(line, line + HISTLENGTH, uint16_t(0));
    if (row == 0) {
        const int32_t values[6] = {g.width,      g.height,  g.tileWidth,
                                   g.tileHeight, g.offsetX, g.offsetY};
        // Six 32-bit values are 24 bytes and so fill 12 of the 16-bit pixels. transferGeometry
        // copies them back the same way and therefore insists on a width of at least 12.
        std::memcpy(line, values, sizeof values);
    } else if (row <= tables.count()) {
        const uint16_t* from = tables.levels() + int64_t(row - 1) * HISTLENGTH;
        std::copy(from, from + HISTLENGTH, line);
    }
}

GridGeometry transferGeometry(const imaging::TileArray& tiles) {
    if (tiles.columns() == 0 || tiles.rows() == 0) {
        raiseOnError(LB_ERROR_NULL_ARGUMENT);
    }
    const auto data = dataOf<imaging::PfR16>(tiles(0, 0));
    if (data->width() < 12 || data->height() < 1) {
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    int32_t v[6];
    std::memcpy(v, data->line(0), sizeof v);
    return GridGeometry{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// The tables are const here, yet their levels are overwritten: the const covers the object's
// pointer, not the memory behind it. The tables must already be sized for the image's grid, as
// their count sets the rows expected.
void readTransferTables(const imaging::TileArray& tiles, const TransferTables& tables) {
    if (tiles.columns() != 1) {
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    int64_t first = 0;
    for (uint64_t t = 0; t < tiles.rows() && first - 1 < tables.count(); ++t) {
        const auto data = dataOf<imaging::PfR16>(tiles(0, t));
        if (data->width() != HISTLENGTH) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        for (int32_t y = 0; y < data->height(); ++y) {
            // Row 0 is the geometry, giving k = -1, which is skipped. If the first tile has 256
            // rows, row 0 of the second is table 255.
            const int64_t k = first + y - 1;
            if (k >= 0 && k < tables.count()) {
                std::copy(data->line(y), data->line(y) + HISTLENGTH,
                          tables.levels() + k * HISTLENGTH);
            }
        }
        first += data->height();
    }
    if (first - 1 < tables.count()) {
        LUMO_FAIL("transfer rows cover the grid");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
}

// The bound follows from (c + 4) * (r + 4) = c * r + 4 * (c + r) + 16, where c + r is at most c *
// r + 1; n chunks thus need at most 5n + 20 tables. A histogram image of 65 rows has 64 chunks,
// hence 340 tables and 341 rows, unless the library's limit on centres is lower. Small images are
// raised to 256 rows.
int32_t transferImageHeight(int32_t histogramRows) {
    const int64_t chunks = std::max(histogramRows - 1, 1);
    const int64_t most = int64_t(LB_LSC_CENTRES) * LB_LSC_CENTRES;
    return int32_t(std::max<int64_t>(HISTLENGTH, 1 + std::min(5 * chunks + 20, most)));
}

math::Vec2i transferImageSize(const std::vector<util::SharedPtr<imaging::Image>>& inputs) {
    // Only the first input is looked at. A missing one counts as 0 by 0, for which the height
    // works out as 256.
    const math::Vec2i size = inputs.empty() || !inputs[0] ? math::Vec2i(0, 0) : inputs[0]->size();
    LUMO_ASSERT_MSG(size.x == HISTLENGTH, "sources[0]->width() == HISTLENGTH");
    return math::Vec2i(HISTLENGTH, transferImageHeight(size.y));
}

void applyTransferTables(const lbLSCTileInfo& grid, const TransferTables& tables,
                         const imaging::TileArray& luminance, const math::Vec2i& origin,
                         imaging::RawPixelFormat format, int32_t channel,
                         const util::SharedPtr<imaging::ImageTile>& result, const math::Recti& rect,
                         const MIIRecord& record, double scale) {
    if (luminance.columns() == 0 || luminance.rows() == 0 || !luminance(0, 0)) {
        return;
    }
    // The result is wrapped at rect.mins and each source at its own position, so both use image
    // coordinates and the library can match them up.
    const lbwrap::TilePtr out = lbwrap::wrapResultTile(result, rect.mins, imaging::PfR32F);
    // Positions are derived from the size of the first tile, so only the last column or row may
    // hold tiles of another size. With tiles 256 wide, column 1 starts at origin.x + 256.
    const math::Vec2i step(luminance(0, 0)->width(), luminance(0, 0)->height());
    for (uint64_t i = 0; i < luminance.rows(); ++i) {
        for (uint64_t j = 0; j < luminance.columns(); ++j) {
            const auto& tile = luminance(j, i);
            if (!tile) {
                continue;
            }
            const math::Vec2i at = origin + math::Vec2i(int(j) * step.x, int(i) * step.y);
            const math::Recti area =
                math::Recti(at, at + math::Vec2i(tile->width(), tile->height())) & rect;
            if (area.empty()) {
                continue;
            }
            const lbwrap::TilePtr in = lbwrap::wrapSourceTile(tile, at, format);
            // `plane` is declared beside the filter call because `source` may point to it until
            // that call returns.
            lbTile plane;
            lbTile* source = in.get();
            if (channel >= 0) {
                raiseOnError(lbGetTileChannel(in.get(), channel, &plane));
                source = &plane;
            }
            const lbwrap::Rect region(area);
            lbTile cutout;
            // The cutout limits what is written to the overlap; the source tile is passed whole.
            raiseOnError(lbGetTileCutout(out.get(), &region, &cutout));
            raiseOnError(lbLSCFilter(&grid, tables.levels(), source, &cutout, record.minl,
                                     record.maxl, scale));
        }
    }
}

MIIRecord readStatistics(const imaging::TileArray& tiles) {
    if (tiles.columns() == 0 || tiles.rows() == 0) {
        raiseOnError(LB_ERROR_NULL_ARGUMENT);
    }
    MIIRecord record;
    const lbwrap::TilePtr tile =
        lbwrap::wrapSourceTile(tiles(0, 0), math::Vec2i(0, 0), imaging::PfRGBA32F);
    raiseOnError(readMIIFromTile(tile.get(), &record));
    return record;
}

// The record must lie in a single tile, and the width check keeps readFromScanline from reading
// past the row.
BAWRecord readBlackAndWhitePoint(const imaging::TileArray& tiles) {
    if (tiles.columns() != 1 || tiles.rows() != 1) {
        LUMO_FAIL("sources[BAWMetaImage].size().maximumNorm() == 1u");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    const auto data = dataOf<imaging::PfR32F>(tiles(0, 0));
    if (data->width() < BAWRecord::kSize) {
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    return BAWRecord::readFromScanline(data->line(0));
}

// The initialiser goes by position: 0 first, then the adjusted lower, median and upper points,
// then the sinter ones. Reordering the struct's fields would silently mix them up.
hdrBlackAndWhitePoints kernelPoints(const BAWRecord& r) {
    return hdrBlackAndWhitePoints{0.0f,          r.adjustedLower, r.adjustedMedian, r.adjustedUpper,
                                  r.sinterLower, r.sinterMedian,  r.sinterUpper};
}

// A level of 300 by 400 against a full image of 3000 by 4000 gives 500 / 5000 = 0.1. Using doubles
// keeps the squares from overflowing.
double levelScale(const math::Vec2i& levelSize, const MIIRecord& record) {
    const double w = levelSize.x, h = levelSize.y;
    const double fw = record.width, fh = record.height;
    return std::sqrt(w * w + h * h) / std::sqrt(fw * fw + fh * fh);
}

}  // namespace lumo::kelda::tonemap
