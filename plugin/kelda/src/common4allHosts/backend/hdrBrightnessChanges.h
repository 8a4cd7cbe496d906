#pragma once
// The tone-mapped log2 luminance from pre-filtered log-luminance tiles: the simple luminance
// adjustment, and the full brightness changes (exposure, dark and bright strengths, the black,
// middle and white level mapping, structure, control points and the graduated filter).

#include <cstdint>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrImageStats.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"

namespace lumo::kelda {

// Slots of the source tiles of a tone-mapping kernel (hdrToneMapSources).
enum : int32_t {
    kToneMapLum = 0,
    kToneMapUlf = 1,
    kToneMapGauss = 2,
    kToneMapLsc = 3,
    kToneMapStructure = 4,
    kToneMapSinter = 5,
    kToneMapCp0 = 6,
    kToneMapCp1 = 7,
    kToneMapCp2 = 8
};

// Where black, middle grey and white are to land and where they lie in the sinter image, in
// log2 luminance, after a leading field the kernels do not read.
struct hdrBlackAndWhitePoints {
    float reserved;
    float blackOut, midOut, whiteOut;
    float blackIn, midIn, whiteIn;
};

// The reference the detail is measured from: b moved softly towards a in linear light.
float toneMapReference(float a, float b, float weightReflum);

// out = lum + strength (avg - ref(gauss, lsc)) over out, lum, gauss and lsc.
lbError computeLuminanceAdjust(const hdrToneMapSources& inputs, const MIIRecord& mii,
                               const hdrToneMapParams& settings, lbTile* out);
// Over out and the eight inputs (slots 0 to 5 one float channel, cp0 four bytes, cp1 four
// floats): 33 or 34 for tiles of other samples or channels, 512 for a missing one.
lbError computeBrightnessChanges(const void* unused, const hdrToneMapSources& inputs,
                                 const MIIRecord& mii, const hdrBlackAndWhitePoints& baw,
                                 const hdrToneMapParams& settings, lbTile* out);

}  // namespace lumo::kelda
