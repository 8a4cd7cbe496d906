#pragma once
// Float tiles to 8- or 16-bit RGBA (linear or logarithmic), the 1.8-gamma encoding of integer
// tiles, whole tone-mapping chains on one region (brightness changes, cross-scale, display),
// grey previews of intermediate log-luminance images, and the mean brightness of integer
// images. Every created tile is released on every path; the first failing step's code is
// returned.

#include <cstdint>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"

namespace lumo::kelda {

// R, G and B of src (one channel: that channel three times) over [lo, hi] into an 8- or
// 16-bit RGBA destination, alpha at its maximum; 33 for other destinations or a source that
// is not float.
lbError convertLinearToInteger(lbTile* src, lbTile* dst, float lo, float hi);
lbError convertLog2ToInteger(lbTile* src, lbTile* dst, float lo, float hi);
// 33 unless both are 8- or both 16-bit four-channel tiles.
lbError encodeGamma18(lbTile* src, const void* unused, lbTile* dst);

lbError brightnessCrossScaleChain(const lbRect& region, const hdrToneMapSources& inputs,
                                  const MIIRecord& mii, const hdrToneMapParams& settings,
                                  const hdrBlackAndWhitePoints& baw, lbTile* out, double scale);
lbError toneMapChain(lbTile* hdr, const hdrToneMapSources& inputs, const MIIRecord& mii,
                     const hdrToneMapParams& settings, const hdrBlackAndWhitePoints& baw,
                     lbTile* out, double scale);
lbError brightnessPreview(const void* unused, const hdrToneMapSources& inputs, const MIIRecord& mii,
                          const hdrToneMapParams& settings, const hdrBlackAndWhitePoints& baw,
                          lbTile* out);
lbError detailPreview(const hdrToneMapSources& inputs, const MIIRecord& mii,
                      const hdrToneMapParams& settings, lbTile* out);
lbError luminancePreview(lbTile* src, const MIIRecord& mii, lbTile* out);
lbError luminancePreview(const MIIRecord& mii, lbTile* src, const void* unused, lbTile* out);
lbError ulfPreview(lbTile* src, const MIIRecord& mii, const hdrToneMapParams& settings,
                   lbTile* out);

// Adds (R + G + B) / 765 or / 196605 over every pixel; 4 for other sample sizes.
lbError sumBrightness(lbTile* image, double* sum);
// value / (w x h); 513 for an empty size.
lbError divideByArea(int32_t w, int32_t h, double* value);

}  // namespace lumo::kelda
