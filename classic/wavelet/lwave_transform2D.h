/* The multi-level, separable, two-dimensional wavelet transform of tiles. Each level
 * of the forward transform splits its input into three detail bands and a low-low
 * band that the next level takes; the backward transform rebuilds a tile from the
 * coarse band and the detail bands. With resample 0 at every level the transform is
 * undecimated: every band has the input's rectangle, and the taps spread with the
 * levels' dilations (0, 1, 3, 7, ...). */
#ifndef CLASSIC_WAVELET_LWAVE_TRANSFORM2D_H
#define CLASSIC_WAVELET_LWAVE_TRANSFORM2D_H

#include <stdint.h>

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_boundedCopy.h"
#include "classic/wavelet/lwave_kernel.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { lwave_MaxLevels = 10 };

typedef struct lwave_LevelOptions {
    int32_t dilation; /* samples left out between neighbouring taps; not negative */
    int32_t resample; /* 0: the next level works at this size; f > 0: on every (f + 1)-th
                         row and column of this level's low-low band */
    lwave_Kernel1D lowPass;
    lwave_Kernel1D highPass;
} lwave_LevelOptions;

typedef struct lwave_OptionSet {
    int32_t levelCount;      /* 0 to 10; a negative count gives a transform without tiles */
    int32_t borderTreatment; /* lwave_BorderTreatment of the caller's bordered input */
    lwave_LevelOptions levels[lwave_MaxLevels];
} lwave_OptionSet;

/* The transform's bands, in this order: the option set it was created with, the
 * detail tiles of levels 0 to 9 (first: high-pass down the columns and low-pass along
 * the rows; second: low-pass down, high-pass along; third: high-pass both ways) and the
 * coarse tile (low-pass both ways after the last level). Slots of unused levels are
 * null. The transform owns its tiles; callers read and change the detail tiles in
 * place between forward and backward, and may move the origin of all tiles together. */
typedef struct lwave_Transform2D {
    lwave_OptionSet options;
    lbTile* firstDetail[lwave_MaxLevels];
    lbTile* secondDetail[lwave_MaxLevels];
    lbTile* thirdDetail[lwave_MaxLevels];
    lbTile* coarse;
} lwave_Transform2D;

/* Creates the bands over the template's rectangle, cleared to zero: 513 for more than
 * ten levels, 4 without memory, or the code of tile creation. `*out` is written only
 * on success. */
lbError lwave_createTransform2D(const lbTile* templateTile, lbSampleType sampleType,
                                lbChannelDetails channelDetails, lbBitmapFormat bitmapFormat,
                                const lwave_OptionSet* forwardOptions, lwave_Transform2D** out);
lbError lwave_destroyTransform2D(lwave_Transform2D* transform);

/* Fills every band from the input. Each band is written where all taps fit inside the
 * input; callers pass a bordered input whose border covers the reach of all levels. */
lbError lwave_forward(const lbTile* input, lwave_Transform2D* transform);

/* Rebuilds the output from the coarse tile and the detail tiles with the backward
 * kernels of `backwardOptions` (same level count, dilations and resample values: 514
 * for another level count). The detail tiles are consumed: afterwards they hold the
 * filtered bands. */
lbError lwave_backward(lwave_Transform2D* transform, const lwave_OptionSet* backwardOptions,
                       lbTile* output);

/* One level of the reconstruction: output = A·A(coarse) + B·A(first) + A·B(second) +
 * B·B(third), with the details filtered in place. 513 for a negative dilation or
 * resample, 514 for a positive resample (only the undecimated levels are rebuilt), 33
 * for an output sample type other than int32, float and double. */
lbError lwave_backwardSingle(const lbTile* coarseInput, lbTile* firstDetail, lbTile* secondDetail,
                             lbTile* thirdDetail, const lwave_LevelOptions* backwardLevel,
                             lbTile* output);

/* The number of blocks of b samples that cover a samples (a, b positive). */
int lwave_down(int a, int b);

#ifdef __cplusplus
}
#endif

#endif
