// Creative sharpening on working YCbCr tiles: Focus (sharpening against an edge-preserving
// blur above neutral, a variable-radius blur below), Structure (away from or toward a
// locally tone-mapped luminance) and Local Contrast (against a wide Gaussian), each set
// globally and on up to 64 control points. The masks turn the sliders into per-pixel
// amounts; the intermediate images are made over rectangles the driver chooses; the
// blending gives the result or one of its diagnostic views. Every input is read at the
// destination's coordinates, its edge pixels repeated; absent optional inputs read 0.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3CREATIVESHARPENING_H
#define PLUGIN_KESWICK_ENGINE_KSW3CREATIVESHARPENING_H

#include "classic/tile/lbTile.h"
#include "plugin/keswick/engine/ksw3Records.h"

namespace keswick {

// The slider mappings: neutral 0.5 gives 0.
float ksw3_csFocusAmount(float v);
float ksw3_csStructureAmount(float v);
float ksw3_csContrastAmount(float v);

// 513 when a global slider or a point's size or slider lies outside 0 .. 1.
lbError ksw3_csCheckCSParams(const ksw3_CSParams* params);
lbError ksw3_csNeedCSImage(const ksw3_CSParams* params, int* need);
lbError ksw3_csNeedVBlurImage(const ksw3_CSParams* params, int* need);
lbError ksw3_csNeedEPBlurImage(const ksw3_CSParams* params, int* need);
lbError ksw3_csNeedLSCImage(const ksw3_CSParams* params, int* need);
lbError ksw3_csNeedHighPassImage(const ksw3_CSParams* params, int* need);
lbError ksw3_csNeedMicroImage(const ksw3_CSParams* params, int* need);
// 5 x the square of the strongest blurring focus amount (at least 0.1), 0.05 .. 5.
double ksw3_getGlobalMaximalVBlurRadius(const ksw3_CSParams* params);

lbError ksw3_csGetRequiredFMaskRect(const ksw3_CSParams* params, const lbRect* in, lbRect* out,
                                    double scale);
lbError ksw3_csGetRequiredRect4VBlur(const ksw3_CSParams* params, const lbRect* in, lbRect* out,
                                     double scale);
lbError ksw3_csGetRequiredRect4EPBlur(const lbRect* in, lbRect* out, double scale);
lbError ksw3_csGetRequiredRect4LSC(const lbRect* in, lbRect* out, double scale);
lbError ksw3_csGetRequiredMicroRect(const lbRect* in, lbRect* out, double scale);
lbError ksw3_csGetRequiredRect4Micro(const lbRect* in, lbRect* out, double scale);
lbError ksw3_csGetRequiredRect4HighPass(const lbRect* in, lbRect* out, double scale);
// The union of every image's need: what the source working tile must cover.
lbError ksw3_csGetRequiredRect4Filter(const ksw3_CSParams* params, const lbRect* in, lbRect* out,
                                      double scale);

// Float tiles over `rect` (512 for a null one): the masks of two plain channels, the
// YCbCr images, the grey LSC image; all interleaved.
lbError ksw3_csCreateFMask(const lbRect* rect, lbTile** out);
lbError ksw3_csCreateBMask(const lbRect* rect, lbTile** out);
lbError ksw3_csCreateVBlurImage(const lbRect* rect, lbTile** out);
lbError ksw3_csCreateEPBlurImage(const lbRect* rect, lbTile** out);
lbError ksw3_csCreateHighPassImage(const lbRect* rect, lbTile** out);
lbError ksw3_csCreateMicroImage(const lbRect* rect, lbTile** out);
lbError ksw3_csCreateLSCImage(const lbRect* rect, lbTile** out);

// Channel 0: the blended focus amount; channel 1: the VBlur sigma, blurred at 7 x scale;
// `maxRadius` the largest sigma before that blur. 513 without an image size.
lbError ksw3_csFillFMask(const ksw3_CSParams* params, const lbTile* source, lbTile* fmask,
                         float* maxRadius, double scale);
// Channel 0: the blended structure amount; channel 1: the blended local-contrast amount.
lbError ksw3_csFillBMask(const ksw3_CSParams* params, const lbTile* source, lbTile* bmask,
                         double scale);
lbError ksw3_csFillVBlurImage(const ksw3_CSParams* params, const lbTile* source,
                              const lbTile* fmask, lbTile* vblur, double scale, float maxRadius);
// The sigma of each edge value along the falling polyline from 12 x scale to 0.1 x scale.
lbError ksw3_csFillERMask(const lbTile* edgeMask, double scale, lbTile* ermask, float* maxRadius);
lbError ksw3_csFillEPBlurImage(const ksw3_CSParams* params, const lbTile* source, lbTile* epblur,
                               double scale);
lbError ksw3_csFillHighPassImage(const lbTile* source, lbTile* highPass, double scale);
lbError ksw3_csFillMicroImage(const lbTile* source, lbTile* micro, double scale);
lbError ksw3_csFillLSCImage(const ksw3_CSLSCParams* lsc, const lbTile* source, lbTile* image,
                            double scale);
// The blurred value held within -0.0195407923 .. +0.0341963843 of the unblurred one.
lbError ksw3_csPostProcessLSCImage(const lbTile* unblurred, const lbTile* blurred, lbTile* out);
// x^4 of three channels; the fourth root back (in place allowed); channel 0 clamped.
lbError ksw3_csPowerThreeChannels(const lbTile* source, lbTile* destination);
lbError ksw3_csPowerThreeChannelsGeneric(const lbTile* source, lbTile* destination);
lbError ksw3_csInversePowerThreeChannels(const lbTile* source, lbTile* destination);
lbError ksw3_csLimitSingleChannel(const lbTile* source, float low, float high, lbTile* destination);

// The result or, by `debug`, a diagnostic view. VBlur, EPBlur, LSC and HighPass may be
// null (read as 0); 33 for tiles that are not float, 513 for unusable parameters.
lbError ksw3_csPerformBlending(const ksw3_CSParams* params, lbTile* fmask, const lbTile* vblur,
                               const lbTile* epblur, lbTile* bmask, const lbTile* lscImage,
                               double scale, const lbTile* highPass, const lbTile* source,
                               lbTile* destination);
lbError ksw3_csPerformBlendingWorker(const lbTile* source, const lbTile* fmask, const lbTile* vblur,
                                     const lbTile* epblur, const lbTile* bmask,
                                     const lbTile* lscImage, const lbTile* highPass,
                                     lbTile* destination);
// The selection of the inking points as grey; source and destination may be one tile.
lbError ksw3_csFilterInking(const ksw3_CSParams* params, const lbTile* source, lbTile* destination,
                            double scale);

}  // namespace keswick

#endif
