#pragma once
// The display step: colour rebuilt from the HDR image's lightness and opponent channels with
// the tone-mapped luminance, a toe-and-shoulder lightness curve, saturation, blacks, whites,
// temperature and tint, linear ProPhoto RGB through the display curve, a contrast curve and
// the 1.8 gamma, with optional clipping marks; and the two views of the untouched HDR image.
// Results are 16-bit RGBA tiles with alpha 65535.

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/ColourSpaces.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"

namespace lumo::kelda {

// XYZ relative to the equal-energy white to linear ProPhoto RGB, formed once.
const Matrix3f& displayMatrix();

// Over out and hdr, tlum, lum, cp0, cp1 and cp2. 33 for an out that is not 16 bits or inputs
// of other samples, 34 for other channel counts, 512 for a missing input.
lbError computeDisplay(lbTile* hdr, lbTile* tlum, const hdrToneMapSources& inputs,
                       const void* unused, const hdrBlackAndWhitePoints& baw,
                       const hdrToneMapParams& settings, lbTile* out);
// The HDR image through the display curve, and without it.
lbError computeDisplayPureHdr(lbTile* hdr, const void* unused, const hdrToneMapParams& settings,
                              lbTile* out);
lbError computeDisplayLinearHdr(lbTile* hdr, const void* unused, const hdrToneMapParams& settings,
                                lbTile* out);

// The 260 entries of the contrast curve of a slider value.
void fillContrastTable(float contrast, float table[260]);
// 16-bit output of a display value through the contrast table (NaN gives 0).
uint16_t contrastOutput(float v, const float table[260]);

}  // namespace lumo::kelda
