#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

#include <cmath>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/backend/LBException.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda::tonemap {

const String kHistDataImage("histdataimg");
const String kMiiDataImage("miidataimg");
const String kInputImage("inputImage");
const String kLuminanceImage("luminanceImage");
const String kTransferImage("transferImage");

namespace {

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

void raiseOnError(lbError rc) {
    if (rc == LB_ERROR_NONE) {
        return;
    }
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

HistogramBlock::HistogramBlock(const lbLSCTileInfo& grid, int32_t preValue) {
    int64_t bytes = 0;
    raiseOnError(lbLSCCreateHistograms(&grid, preValue, &_block, &bytes));
    _bins = static_cast<int32_t*>(lbLockBlock(_block));
    if (!_bins) {
        lbFreeBlock(_block);
        raiseOnError(LB_ERROR_OUT_OF_MEMORY);
    }
    _count = bytes / int64_t(sizeof(int32_t));
}

HistogramBlock::~HistogramBlock() {
    lbUnlockBlock(_block);
    lbFreeBlock(_block);
}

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

void copyFineHistograms(const imaging::TileArray& tiles, const lbLSCTileInfo& grid, int32_t* bins) {
    const int64_t count = tileCount(grid);
    int64_t first = 0;
    for (uint64_t t = 0; t < tiles.rows() && first - SPECIALPURPOSEROWS < count; ++t) {
        const auto data = dataOf<imaging::PfRGBA32>(tiles(0, t));
        if (data->width() != HISTLENGTH) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        for (int32_t y = 0; y < data->height(); ++y) {
            const int64_t h = first + y - SPECIALPURPOSEROWS;
            if (h < 0 || h >= count) {
                continue;
            }
            const uint32_t* line = data->line(y);
            int32_t* to = bins + h * HISTLENGTH;
            for (int32_t b = 0; b < HISTLENGTH; ++b) {
                to[b] = int32_t(line[4 * b + 3]);
            }
        }
        first += data->height();
    }
    if (first - SPECIALPURPOSEROWS < count) {
        LUMO_FAIL("histogram rows cover the grid");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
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

double levelScale(const math::Vec2i& levelSize, const MIIRecord& record) {
    const double w = levelSize.x, h = levelSize.y;
    const double fw = record.width, fh = record.height;
    return std::sqrt(w * w + h * h) / std::sqrt(fw * fw + fh * fh);
}

}  // namespace lumo::kelda::tonemap
