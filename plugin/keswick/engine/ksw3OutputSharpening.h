// Output sharpening: the blur radius and strength that a display or a print device asks
// for (from device, paper, viewing distance, printer resolution, printed size and the
// image's gradient histogram), the unsharp mask applied to a working tile with its
// luminance overshoot damped near black and white and half the amount on Cb and Cr, the
// maximum printing size of a viewing distance and the soft-proof preview's scale. Also
// the gradient histogram's accumulation and a piecewise-linear map of one channel.
// Stateless; 513 for an unusable record or argument, 33 for tiles that are not float.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3OUTPUTSHARPENING_H
#define PLUGIN_KESWICK_ENGINE_KSW3OUTPUTSHARPENING_H

#include "classic/tile/lbTile.h"
#include "plugin/keswick/engine/ksw3Records.h"

namespace keswick {

// 0 when the sizes and resolutions are usable, the device known with its own fields set
// and the display strength within 0 .. 1; else 513.
lbError ksw3_osCheckOSPrms(const ksw3_OSParams* params);
// The wanted rectangle grown by the border of the largest blur, sigma 13 x scale.
lbError ksw3_osGetRequiredRect4Filter(const ksw3_OSParams* params, const lbRect* wanted,
                                      lbRect* needed, double scale);

double ksw3_osGetPaperFactor(int32_t paperType);
// 1.0 is stored first; a distance outside 1 .. 6 then returns 513.
lbError ksw3_osViewingDistanceSlider2MaxPrintingSize(int32_t viewingDistance, float* size,
                                                     float printWidth, float printHeight);
double ksw3_osViewingDistanceSlider2Value(int32_t viewingDistance, float printWidth,
                                          float printHeight);
double ksw3_osGetResolution(const ksw3_OSParams* params);
double ksw3_osGetNeutralResolution(uint32_t deviceType, int32_t inkCount);
// The lowest difference level that fewer than one pixel pair in 3500 reaches; 100 without
// a histogram.
double ksw3_osGetImageIndex(const ksw3_OSHistogram* histogram);

lbError ksw3_osGetRadius(const ksw3_OSParams* params, const ksw3_OSHistogram* histogram,
                         double* radius);
lbError ksw3_osGetRadiusAndStrength(const ksw3_OSParams* params, const ksw3_OSHistogram* histogram,
                                    double* radius, double* strength);
// Both 0: the print impression adds nothing.
lbError ksw3_osGetPIRadiusAndStrength(const ksw3_OSParams* params, double* radius,
                                      double* strength);
lbError ksw3_osGetPIScalingFactor(const ksw3_OSParams* params, double* factor);

// Unsharp mask of the source into the destination at sigma radius x scale (radius 0
// copies); the destination holds the blur first, then the result. The print-impression
// strength is not used.
lbError ksw3_osFilter(const lbTile* source, lbTile* destination, double radius, double strength,
                      double piRadius, double piStrength, double scale);
// Counts |Y(x) - Y(x + 1)| x 255, rounded and limited to 0 .. 255, of every horizontal pair
// into the bins; width and height are the caller's.
lbError ksw3_osAddToHistogram(const lbTile* tile, ksw3_OSHistogram* histogram);
// Channel 0 values within x0 .. x1 mapped linearly onto y0 .. y1 (x0 = x1: onto their
// mean), others copied; only channel 0 of the destination is written. 33 for tiles that
// are not float (which would be read past their samples).
lbError ksw3_pwLinearTrfoSingleChannel(const lbTile* source, lbTile* destination, float x0,
                                       float x1, float y0, float y1);

}  // namespace keswick

#endif
