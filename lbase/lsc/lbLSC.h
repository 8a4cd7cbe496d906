#pragma once
// Local structure contrast: a grid of cells over an image, a 256-bin histogram per cell,
// a transfer function per cell made from it, and filters that map every pixel through the
// functions of the 5 x 5 cells around it with Gaussian weights of the distances to their
// centres. Grids have at most 128 columns and rows.

#include "lbase/lbBlock.h"
#include "lbase/lbTypes.h"

enum : int32_t { LB_LSC_MAX_CELLS = 128, LB_LSC_CENTRES = 132 };

struct lbLSCTileInfo {
    int32_t width;
    int32_t height;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
    int32_t columns;
    int32_t rows;
    int32_t lastColumn;
    int32_t lastRow;
    int32_t xEnd;
    int32_t yEnd;
    int32_t columnCentres[LB_LSC_CENTRES];
    int32_t rowCentres[LB_LSC_CENTRES];
    int32_t weightCount;
    int16_t* integerWeights;
    float* floatWeights;
};

lbError lbLSCCreateTileInfo(int32_t width, int32_t height, int32_t cellSize, lbLSCTileInfo** info,
                            int32_t* size);
lbError lbLSCCreateTileInfoWithCells(int32_t width, int32_t height, int32_t cellWidth,
                                     int32_t cellHeight, int32_t left, int32_t top,
                                     lbLSCTileInfo** info, int32_t* size);
lbError lbLSCCreateTileInfoCentered(int32_t width, int32_t height, int32_t cellWidth,
                                    int32_t cellHeight, lbLSCTileInfo** info, int32_t* size);
lbError lbLSCCreateCoarserTileInfo(const lbLSCTileInfo* info, int32_t factorX, int32_t factorY,
                                   lbLSCTileInfo** out, int32_t* size);
lbError lbLSCFitCoarseningFactors(const lbLSCTileInfo* info, int32_t* factorX, int32_t* factorY);
void lbLSCDestroyTileInfo(lbLSCTileInfo* info);

int32_t lbLSCGetColumns(const lbLSCTileInfo* info);
int32_t lbLSCGetRows(const lbLSCTileInfo* info);
int32_t lbLSCGetWidth(const lbLSCTileInfo* info);
int32_t lbLSCGetHeight(const lbLSCTileInfo* info);
int32_t lbLSCGetCellWidth(const lbLSCTileInfo* info);
int32_t lbLSCGetCellHeight(const lbLSCTileInfo* info);
int32_t lbLSCGetOffsetX(const lbLSCTileInfo* info);
int32_t lbLSCGetOffsetY(const lbLSCTileInfo* info);

// The cell of a coordinate; margins belong to the first and last cells.
int32_t lbLSCColumnOf(const lbLSCTileInfo* info, int32_t x);
int32_t lbLSCRowOf(const lbLSCTileInfo* info, int32_t y);

// Histograms: columns x rows blocks of 256 counts in one block of the block allocator; the
// fill and add functions take the locked array.
lbError lbLSCCreateHistograms(const lbLSCTileInfo* info, int32_t initialCount,
                              lbBlockHandle* histograms, int64_t* size);
lbError lbLSCFillHistograms(lbTile* tile, const lbLSCTileInfo* info, int32_t* histograms, float low,
                            float high);
lbError lbLSCFillHistogramsFromIntegerTile(lbTile* tile, const lbLSCTileInfo* info,
                                           int32_t* histograms);
lbError lbLSCAddHistogramsToGrid(const lbLSCTileInfo* fine, const lbLSCTileInfo* coarse,
                                 const int32_t* fineHistograms, int32_t* coarseHistograms);

// Transfer functions: (columns + 4) x (rows + 4) blocks of 256 levels; cell (c, r) is block
// (c + 2, r + 2), the frame copies the nearest cell.
lbError lbLSCCreateTransferFunctions(const lbLSCTileInfo* info, uint16_t** table, int64_t* size);
void lbLSCDestroyTransferFunctions(uint16_t* table);
void lbLSCFillTransferFunctions(const lbLSCTileInfo* info, const int32_t* histograms,
                                uint16_t* table, int32_t mode, float strength);
void lbLSCFillEqualizingTransferFunctions(const lbLSCTileInfo* info, const int32_t* histograms,
                                          int32_t stepLimit, int32_t mode, uint16_t* table,
                                          float spread);

lbError lbLSCFilter(const lbLSCTileInfo* info, const uint16_t* table, lbTile* source,
                    lbTile* destination, float low, float high, double scale);
lbError lbLSCFilterInterpolated(const lbLSCTileInfo* info, const uint16_t* table, lbTile* source,
                                lbTile* destination, float low, float high, double scale);
