/*
 * Works out how far and how strongly to sharpen an image for its output, then applies an unsharp
 * mask to float tiles. A caller adds its tiles to the gradient histogram, sets the histogram's
 * width and height, and asks ksw3_osGetRadiusAndStrength for the two numbers that ksw3_osFilter
 * takes. For print devices the radius joins a detail term, built from pixel density, paper,
 * resolution and viewing distance, with an index of the image's own gradients; for a display both
 * numbers follow from the strength setting. ksw3_osGetRequiredRect4Filter has to stay in step with
 * the largest radius this model returns.
 */
#include "plugin/keswick/engine/ksw3OutputSharpening.h"

#include <algorithm>
#include <cmath>

#include "classic/blur/lbGaussianBlur.h"
#include "plugin/keswick/blur/kswGaussianBlur.h"
#include "plugin/keswick/blur/kswYoungVanVliet.h"
#include "plugin/keswick/engine/ksw3ImageCursor.h"
#include "plugin/keswick/tile/kswCopy.h"

namespace keswick {
namespace {

// The row of the viewing-distance table: distance factor and maximum printing size.
struct Distance {
    double factor;
    float maximumSize;
};

// Distances 2 to 6 name a fixed row; 1 picks the row from the print size instead. A 1000 x 800
// print gives s = 1800 x 0.75 = 1350, hence factor 1.4 and maximum size 48. The limits are
// exclusive, so s = 580 already takes the second row. For other distances the result is false and
// the row stays unset, so callers must test it before reading.
bool distanceRow(int32_t viewingDistance, float printWidth, float printHeight, Distance* row) {
    static const Distance fixed[] = {
        {1.0, 24.0f}, {1.4, 48.0f}, {2.3, 80.0f}, {4.0, 120.0f}, {8.0, 180.0f}};
    if (viewingDistance >= 2 && viewingDistance <= 6) {
        *row = fixed[viewingDistance - 2];
        return true;
    }
    if (viewingDistance != 1) {
        return false;
    }
    const float s = (printWidth + printHeight) * 0.75f;
    *row = s < 580.0f    ? Distance{1.0, 24.0f}
           : s < 1500.0f ? Distance{1.4, 48.0f}
           : s < 2430.0f ? Distance{2.0, 80.3f}
           : s < 3010.0f ? Distance{3.0, 120.0f}
                         : Distance{6.0, 180.0f};
    return true;
}

// The devices whose radius comes from the print model; the display has its own formula, and any
// other value is refused by the caller.
bool isPrinter(uint32_t device) {
    return device == ksw3_osInkjet || device == ksw3_osContinuousTone ||
           device == ksw3_osHalftone || device == ksw3_osHybridDevice;
}

// a x 4 x distance factor - 0.3 of the radius model, before it is raised to 0.
double detailTerm(const ksw3_OSParams* p) {
    const float pixelsPerMm = (float)p->imageWidth / p->printWidth;
    double resolutionFactor =
        ksw3_osGetResolution(p) / ksw3_osGetNeutralResolution(p->deviceType, p->inkCount);
    // Above 1.8 times the device's neutral value, more resolution no longer shrinks the detail
    // term.
    resolutionFactor = std::min(1.8, std::max(0.0, resolutionFactor));
    // For 3000 pixels over a width of 300, a resolution factor of 1.8 and a paper factor of 1.0, a
    // is 10 x 0.052 / 1.8 = 0.289; a distance factor of 1.0 then gives a term of 0.856.
    const double a = pixelsPerMm * 0.052 * ksw3_osGetPaperFactor(p->paperType) / resolutionFactor;
    return a * 4.0 *
               ksw3_osViewingDistanceSlider2Value(p->viewingDistance, p->printWidth,
                                                  p->printHeight) -
           0.3;
}

// NaN fails both comparisons and becomes 0.
float clampUnit(float v) {
    return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
}

}  // namespace

lbError ksw3_osCheckOSPrms(const ksw3_OSParams* p) {
    // The conditions are written positively and negated as a whole, so that a NaN size is refused
    // too. Resolutions may be 0, sizes may not.
    if (!(p->printResolutionX >= 0 && p->printResolutionY >= 0 && p->printWidth > 0.0f &&
          p->printHeight > 0.0f && p->imageWidth > 0 && p->imageHeight > 0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    // A field of 0 counts as not set. Which fields matter depends on the device: inkjet needs
    // distance, paper and ink count, halftone no ink count, the display none of them.
    bool fieldsSet;
    switch (p->deviceType) {
        case ksw3_osDisplay:
            fieldsSet = true;
            break;
        case ksw3_osInkjet:
            fieldsSet = p->viewingDistance && p->paperType && p->inkCount;
            break;
        case ksw3_osHalftone:
            fieldsSet = p->viewingDistance && p->paperType;
            break;
        case ksw3_osContinuousTone:
        case ksw3_osHybridDevice:
            fieldsSet = p->viewingDistance != 0;
            break;
        default:
            fieldsSet = false;
    }
    // The display strength must be in range for print devices as well, although their radius does
    // not use it.
    if (!fieldsSet || !(p->displayStrength >= 0.0f && p->displayStrength <= 1.0f)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    return LB_ERROR_NONE;
}

lbError ksw3_osGetRequiredRect4Filter(const ksw3_OSParams*, const lbRect* wanted, lbRect* needed,
                                      double scale) {
    // 13 is the upper limit that ksw3_osGetRadius puts on its result, so the border does not
    // depend on the parameters. Raising that limit means raising this number too.
    const double sigma = 13.0 * scale;
    int border = 0;
    lbError error = LB_ERROR_NONE;
    if (sigma > 2.0) {
        error = lbGaussianBlurGetRequiredBorderYoungVanVliet(sigma, &border);
    } else if (sigma > 0.0) {
        error = ::lbGaussianBlurGetRequiredBorder(&border, sigma);
    } else if (sigma != 0.0) {
        // Negative and NaN sigmas end here; exactly 0 passes with no border.
        error = LB_ERROR_INVALID_PARAMETER;
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // Worked out in 64 bits, so that growing a rectangle near the ends of the 32-bit range is
    // detected below instead of wrapping.
    const int64_t x = (int64_t)wanted->x - border, y = (int64_t)wanted->y - border;
    const int64_t width = (int64_t)wanted->width + 2 * (int64_t)border;
    const int64_t height = (int64_t)wanted->height + 2 * (int64_t)border;
    if (x < INT32_MIN || y < INT32_MIN || width > INT32_MAX || height > INT32_MAX) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *needed = {(int32_t)x, (int32_t)y, (int32_t)width, (int32_t)height};
    return LB_ERROR_NONE;
}

double ksw3_osGetPaperFactor(int32_t paperType) {
    static const double factors[] = {1.2, 1.5, 2.0, 1.1, 1.0, 0.9, 1.0, 1.3, 1.0, 0.9, 0.8};
    // Types are numbered from 1, so type 3 reads factors[2] = 2.0. An unset type (0) or an unknown
    // one is neutral.
    return paperType >= 1 && paperType <= 11 ? factors[paperType - 1] : 1.0;
}

lbError ksw3_osViewingDistanceSlider2MaxPrintingSize(int32_t viewingDistance, float* size,
                                                     float printWidth, float printHeight) {
    *size = 1.0f;
    Distance row;
    if (!distanceRow(viewingDistance, printWidth, printHeight, &row)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *size = row.maximumSize;
    return LB_ERROR_NONE;
}

double ksw3_osViewingDistanceSlider2Value(int32_t viewingDistance, float printWidth,
                                          float printHeight) {
    Distance row;
    // Unlike the maximum size, an unknown distance is no error here; it counts as factor 1.0.
    return distanceRow(viewingDistance, printWidth, printHeight, &row) ? row.factor : 1.0;
}

double ksw3_osGetResolution(const ksw3_OSParams* p) {
    switch (p->deviceType) {
        case ksw3_osContinuousTone:
        case ksw3_osHalftone:
            return p->printResolutionX;
        case ksw3_osHybridDevice:
            return 1450.0;
        case ksw3_osInkjet: {
            // The product in 64 bits: two resolutions beyond 46340 dpi cannot wrap.
            const double r =
                std::sqrt((double)((int64_t)p->printResolutionX * p->printResolutionY));
            // Beyond 1600 the value grows only with its square root: 2880 x 1440 has the mean
            // 2036, which becomes 1805. At 1600 both forms agree, so there is no jump.
            return r > 1600.0 ? std::sqrt(1600.0 * r) : r;
        }
        default:
            return 0.0;
    }
}

double ksw3_osGetNeutralResolution(uint32_t deviceType, int32_t inkCount) {
    switch (deviceType) {
        case ksw3_osInkjet:
            return inkCount == 2 ? 950.0 : inkCount == 1 ? 1000.0 : 800.0;
        case ksw3_osContinuousTone:
            return 270.0;
        case ksw3_osHalftone:
            return 150.0;
        case ksw3_osHybridDevice:
            return 1000.0;
        default:
            return 800.0;
    }
}

double ksw3_osGetImageIndex(const ksw3_OSHistogram* histogram) {
    if (!histogram) {
        return 100.0;
    }
    // One pair per 3500 pixels, the area taken in 64 bits so that large images cannot wrap.
    int64_t a = (int64_t)histogram->width * histogram->height / 3500;
    int index = 0;
    // Walks down from the strongest differences, using up the allowance a. Because a only falls,
    // the last index stored is the lowest level whose pairs, with all stronger ones, stay below
    // it. With a = 1000, 999 pairs in bins 90 to 255 and 5 in bin 89, the result is 90.
    for (int k = 255; k >= 1; --k) {
        a -= histogram->bins[k];
        if (a > 0) {
            index = k;
        }
    }
    return index;
}

lbError ksw3_osGetRadius(const ksw3_OSParams* params, const ksw3_OSHistogram* histogram,
                         double* radius) {
    if (ksw3_osCheckOSPrms(params) != LB_ERROR_NONE) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    // Strong gradients mean a high index and a small p: index 100 gives 0.6 to the power 1.5 =
    // 0.465. An index of 0 makes p infinite, which the limits below turn into 13.
    const double p = std::pow(60.0 / ksw3_osGetImageIndex(histogram), 1.5);
    const double b = std::max(0.0, detailTerm(params));
    // The larger of the two terms counts twice, and both forms agree where b equals p. With b =
    // 0.856 and p = 0.465, r is 2.176, scaled to 0.482.
    double r = b > p ? 2.0 * b + p : b + 2.0 * p;
    r = r * 31.0 / 140.0;
    *radius = std::min(13.0, std::max(0.4, r));
    return LB_ERROR_NONE;
}

lbError ksw3_osGetRadiusAndStrength(const ksw3_OSParams* params, const ksw3_OSHistogram* histogram,
                                    double* radius, double* strength) {
    // Print devices take a fixed strength, and only the radius varies; on failure the strength is
    // left unwritten.
    if (isPrinter(params->deviceType)) {
        lbError error = ksw3_osGetRadius(params, histogram, radius);
        if (error == LB_ERROR_NONE) {
            *strength = 2.75;
        }
        return error;
    }
    if (params->deviceType != ksw3_osDisplay) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    // The radius grows over the whole range, while the strength stops growing at the middle: 0.25
    // gives radius 0.5 and strength 1.3, and 1.0 gives 2.0 and 2.6.
    const double s = params->displayStrength;
    if (!(s >= 0.0 && s <= 1.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *radius = 2.0 * s;
    *strength = s <= 0.5 ? 5.2 * s : 2.6;
    return LB_ERROR_NONE;
}

lbError ksw3_osGetPIRadiusAndStrength(const ksw3_OSParams*, double* radius, double* strength) {
    *radius = 0.0;
    *strength = 0.0;
    return LB_ERROR_NONE;
}

lbError ksw3_osGetPIScalingFactor(const ksw3_OSParams* params, double* factor) {
    if (ksw3_osCheckOSPrms(params) != LB_ERROR_NONE) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (params->deviceType == ksw3_osDisplay) {
        *factor = 1.0;
        return LB_ERROR_NONE;
    }
    const double c = detailTerm(params);
    // A term of 0 or less has no usable reciprocal, so a fixed factor stands in.
    if (!(c > 0.0)) {
        *factor = 3.0;
        return LB_ERROR_NONE;
    }
    double f = 1.0 / c;
    // Factors above 0.7 are compressed by a square root that meets the straight part at 0.7. A
    // term of 0.856 gives 1.169, reduced to 0.905.
    if (f > 0.7) {
        f = 0.7 * std::sqrt(f / 0.7);
    }
    *factor = f;
    return LB_ERROR_NONE;
}

lbError ksw3_osFilter(const lbTile* source, lbTile* destination, double radius, double strength,
                      double piRadius, double, double scale) {
    if (radius < 0.0 || strength < 0.0 || piRadius < 0.0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (radius == 0.0) {
        lbError error = lbCopyTile2Tile(source, nullptr, 0, 0, destination);
        if (error != LB_ERROR_NONE || !(piRadius > 0.0)) {
            return error;
        }
    }
    // The source is still read after this call, so the two tiles must not share samples: the
    // differences below need the unblurred values.
    lbError error = keswick::lbGaussianBlurTile2Tile(source, destination, radius * scale);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const float k = (float)strength;
    const WorkingPixels in(source), out(destination);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const unsigned char* s = in.at(x, y);
            unsigned char* d = out.at(x, y);
            const float luma = in.get(s, 0), cb = in.get(s, 1), cr = in.get(s, 2);
            // The destination still holds the blur at this pixel, so each channel must be read
            // before it is overwritten. For luma 0.8, blur 0.7 and strength 2, the difference 0.1
            // is damped to 0.07 and the result is 0.94.
            float difference = luma - out.get(d, 0);
            if ((difference > 0.0f && luma > 0.7f) || (difference <= 0.0f && luma < 0.3f)) {
                difference *= 0.7f;
            }
            out.set(d, 0, clampUnit(luma + k * difference));
            out.set(d, 1, clampUnit(cb + 0.5f * (cb - out.get(d, 1)) * k));
            out.set(d, 2, clampUnit(cr + 0.5f * (cr - out.get(d, 2)) * k));
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_osAddToHistogram(const lbTile* tile, ksw3_OSHistogram* histogram) {
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const WorkingPixels pixels(tile);
    const lbRect& r = tile->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        // Each row starts afresh, so a tile of width w adds w - 1 pairs per row, and pairs that
        // straddle two tiles are not counted.
        float left = pixels.get(pixels.at(r.x, y), 0);
        for (int x = r.x + 1; x < r.x + r.width; ++x) {
            const float right = pixels.get(pixels.at(x, y), 0);
            // Values 0.5 and 0.3 give 51.5 and land in bin 51. The limits are tested before the
            // cast, since converting an out-of-range float to int is undefined.
            const float v = std::fabs(left - right) * 255.0f + 0.5f;
            // NaN counts as no difference.
            const int bin = v >= 255.0f ? 255 : (v > 0.0f ? (int)v : 0);
            ++histogram->bins[bin];
            left = right;
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_pwLinearTrfoSingleChannel(const lbTile* source, lbTile* destination, float x0,
                                       float x1, float y0, float y1) {
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    float m = 0.0f, c = (y0 + y1) / 2.0f;
    // Guards the division; with equal ends the slope stays 0. For 0.2 .. 0.6 onto 0 .. 1, m is 2.5
    // and c is -0.5, so 0.4 becomes 0.5.
    if (x0 != x1) {
        m = (y1 - y0) / (x1 - x0);
        c = y0 - m * x0;
    }
    const WorkingPixels in(source), out(destination);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            float v = in.get(in.at(x, y), 0);
            // With x0 above x1 no value passes this test, and the whole channel is copied.
            if (x0 <= v && v <= x1) {
                v = v * m + c;
            }
            out.set(out.at(x, y), 0, v);
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace keswick
