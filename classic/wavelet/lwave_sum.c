/*
 * Adds four tiles into a fifth, either with whole-row loops or with a walk over single pixels.
 * Each function made by LWAVE_SUM first asks chooseRows, which puts the five tiles through
 * rowsEligible and then reads the implementation selector; a null answer leads to the per-pixel
 * loop. The row-wise route hands a row function to lwave_sumRows, which walks the destination's
 * rows and planes. The two routes add the operands in different orders, so float results may
 * differ by rounding between them.
 */
#include "classic/wavelet/lwave_sum.h"

#include <string.h>

#include "classic/tile/lbPixel.h"
#include "classic/wavelet/lwave_implementation.h"
#include "classic/wavelet/lwave_sumRows.h"

/* The pairing is part of the result, because float addition is not associative. With a = 1e8, b =
   0, c = -1e8, d = 1 this gives (-1e8 + 1) + 1e8 = 0, while adding from left to right gives 1. The
   SSE2 form uses the same pairs, so both must change together. */
static void sumRow(const float* a, const float* b, const float* c, const float* d,
                   float* destination, int count) {
    for (int k = 0; k < count; ++k) {
        destination[k] = (c[k] + d[k]) + (a[k] + b[k]);
    }
}

/* Checks nothing itself: a direct caller must meet the conditions that rowsEligible tests for the
   per-type functions, except the minimum width. */
void lwave_sum_float_ANSIC(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination) {
    lwave_sumRows(a, b, c, d, destination, sumRow);
}

/* Compares edges, so equal rectangles pass: an input with x = -2 and width 20 ends at 18 and
   covers a destination from 0 to 16. */
static int covers(const lbTile* input, const lbTile* destination) {
    const lbRect* i = &input->rect;
    const lbRect* r = &destination->rect;
    return i->x <= r->x && i->y <= r->y && i->x + i->width >= r->x + r->width &&
           i->y + i->height >= r->y + r->height;
}

/* Row-wise summing reads runs of consecutive floats from every tile, so each input
 * must be such a planar tile over the whole destination with all its planes. */
static int rowsEligible(lbTile* const tiles[5]) {
    const lbTile* destination = tiles[4];
    if (destination->rect.width < 8 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return 0;
    }
    for (int i = 0; i < 5; ++i) {
        /* The destination is tested here too, as tile 4. A stride of exactly one float rules out
           mirrored tiles and views that skip columns. The row stride is left free because
           lwave_planeRow computes the address anew for each row. Inputs may have extra planes,
           since the walk counts the destination's. */
        if (lbGetBitmapFormat(tiles[i]) != LB_BITMAP_PLANAR ||
            tiles[i]->sampleType != LB_SAMPLE_FLOAT32 ||
            tiles[i]->pixelStride != (int32_t)sizeof(float) || !covers(tiles[i], destination) ||
            lbGetChannelCount(tiles[i]->channelDetails) <
                lbGetChannelCount(destination->channelDetails)) {
            return 0;
        }
    }
    return 1;
}

/* The row-wise form that the selector names for these tiles, or null. */
typedef void (*RowsFn)(lbTile*, lbTile*, lbTile*, lbTile*, lbTile*);
static RowsFn chooseRows(lbTile* const tiles[5]) {
    if (!rowsEligible(tiles)) {
        return NULL;
    }
    /* Reached only with float tiles, so the int32 and double sums get null above and stay on the
       per-pixel path whatever the selector says. */
    const int selector = lumo_NVFunctions_GetImplementation();
    return selector == lwave_SelectorSSE2   ? lwave_sum_float_SSE2
           : selector == 2 || selector == 4 ? lwave_sum_float_ANSIC
                                            : NULL;
}

/* Per pixel over the accessors' red, green and blue offsets; all twelve samples are
 * read before the three sums are written. */
#define LWAVE_SUM(NAME, T, ADD)                                                             \
    void NAME(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination) {            \
        lbTile* const tiles[5] = {a, b, c, d, destination};                                 \
        const RowsFn rows = chooseRows(tiles);                                              \
        if (rows) {                                                                         \
            rows(a, b, c, d, destination);                                                  \
            return;                                                                         \
        }                                                                                   \
        lbPixel pixels[5];                                                                  \
        for (int i = 0; i < 5; ++i) {                                                       \
            memset(&pixels[i], 0, sizeof pixels[i]);                                        \
            lbPixelInitByTile(&pixels[i], tiles[i]);                                        \
        }                                                                                   \
        const lbRect* r = &destination->rect;                                               \
        for (int y = r->y; y < r->y + r->height; ++y) {                                     \
            for (int x = r->x; x < r->x + r->width; ++x) {                                  \
                T v[4][3];                                                                  \
                for (int i = 0; i < 5; ++i) {                                               \
                    lbPixelMoveTo(&pixels[i], x, y);                                        \
                }                                                                           \
                for (int i = 0; i < 4; ++i) {                                               \
                    memcpy(&v[i][0], pixels[i].current + pixels[i].redOffset, sizeof(T));   \
                    memcpy(&v[i][1], pixels[i].current + pixels[i].greenOffset, sizeof(T)); \
                    memcpy(&v[i][2], pixels[i].current + pixels[i].blueOffset, sizeof(T));  \
                }                                                                           \
                const int offsets[3] = {pixels[4].redOffset, pixels[4].greenOffset,         \
                                        pixels[4].blueOffset};                              \
                for (int s = 0; s < 3; ++s) {                                               \
                    const T sum = ADD(ADD(ADD(v[0][s], v[1][s]), v[2][s]), v[3][s]);        \
                    memcpy(pixels[4].current + offsets[s], &sum, sizeof sum);               \
                }                                                                           \
            }                                                                               \
        }                                                                                   \
    }

#define LWAVE_ADD_FLOAT(x, y) ((x) + (y))
/* Adds as unsigned so that overflow wraps instead of being undefined: 2147483647 + 1 becomes
   -2147483648. */
#define LWAVE_ADD_INT(x, y) ((int32_t)((uint32_t)(x) + (uint32_t)(y)))
/* T fixes how many bytes are copied per sample, so it must match the sample type of all five
   tiles; lwave_backwardSingle picks the function by its output's type. */
LWAVE_SUM(lwave_sum_int, int32_t, LWAVE_ADD_INT)
LWAVE_SUM(lwave_sum_float, float, LWAVE_ADD_FLOAT)
LWAVE_SUM(lwave_sum_double, double, LWAVE_ADD_FLOAT)
