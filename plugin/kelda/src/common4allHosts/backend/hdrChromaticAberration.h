#pragma once
// Lateral chromatic aberration corrected without resampling: each channel gets a multiple of
// the radial brightness gradient (from four neighbours at a distance set by the scale),
// which moves it along the radius from the image centre. Shifts run from 0 to 1, 0.5 leaving
// the image as it is. Three-channel 8- or 16-bit tiles, in any pairing; the result is only
// clamped to the destination's range, never rescaled.

#include "lbase/lbTypes.h"

namespace lumo::kelda {

// LB_ERROR_SAMPLE_TYPE_MISMATCH (49) for other sample types. An image whose half width or
// half height at `scale` is 0 is copied.
lbError lbCorrectChromaticAberration(lbTile* source, int32_t width, int32_t height,
                                     lbTile* destination, float redGreenShift,
                                     float blueYellowShift, double scale);
lbError lbCorrectChromaticAberrationTileSet(lbTileSet* source, int32_t width, int32_t height,
                                            lbTile* destination, float redGreenShift,
                                            float blueYellowShift, double scale);

}  // namespace lumo::kelda
