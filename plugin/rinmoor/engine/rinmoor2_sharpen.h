/* The unsharp mask on Y that restores detail after denoising; its blur widens with the
 * profile's granularity and the working scale. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_SHARPEN_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_SHARPEN_H

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Source and destination may be the same tile; the work is limited to the rectangles
 * of the limiting tile and, when given, of `limitRect`. */
lbError rinmoor2_sharpen(const lbTile* source, const lbTile* limitTile, const lbRect* limitRect,
                         const rinmoor2_Profile* profile, lbTile* destination, float scale,
                         float amount);
lbError rinmoor2_sharpenWorker(const lbTile* input, const lbTile* unused, const lbRect* rect,
                               const rinmoor2_Profile* profile, lbTile* destination, float scale,
                               float amount);
/* Coefficients of taps -2 to 2 and the taps in use. */
lbError rinmoor2_scaleSharpenKernel(float x, float kernel[5], int* first, int* last);

#ifdef __cplusplus
}
#endif

#endif
