#pragma once
// The exposure records of a bracketed series (time, f-number, ISO and what follows from them),
// the four-table response curves that turn camera samples into linear values, and the cubic
// base-2 logarithm of the ghost detection and the control-point set-up.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

constexpr int32_t kMaxExposures = 512;
constexpr double kLn2Double = 0.6931471805599453;

struct hdrExposureInfo {
    int64_t tag;
    double exposureTime;
    double fNumber;
    double iso;
    int64_t spare;
    double relativeExposure;
    double exposureValue;
};

struct hdrExposureList {
    int32_t referenceIndex;
    int32_t count;
    hdrExposureInfo entries[kMaxExposures];
};

lbError hdrExposureListCreate(hdrExposureList** out);
void hdrExposureListDestroy(hdrExposureList* list);
void hdrExposureListCopy(const hdrExposureList* source, hdrExposureList* destination);
// Appends a copy of the entry; a full list (512 entries) or a count outside 0..512 gives 513.
lbError hdrExposureListAppend(hdrExposureList* list, const hdrExposureInfo& entry);
// 513 and the entry unchanged when the time, f-number or ISO is not above 0 (NaN included).
lbError hdrExposureInfoCompute(hdrExposureInfo* entry);
// False as soon as two of the first `count` entries are exactly equally bright, and for a count
// outside 0..512.
bool hdrExposuresDistinct(const hdrExposureList* list);
inline int32_t hdrMiddleIndex(int32_t n) {
    return (n - 1) / 2;
}

struct hdrResponseCurves {
    float* red;
    float* green;
    float* blue;
    float* lum;
    int32_t length;
};

// 513 for a length below 1.
lbError hdrResponseCurvesCreate(hdrResponseCurves** out, int32_t length);
void hdrResponseCurvesDestroy(hdrResponseCurves* curves);

// ln 2 in single precision, formed as the logarithm of 2.
float hdrLn2Float();
// (e - 127) + ((c3 m + c2) m + c1) m for the exponent e and mantissa fraction m of |x|.
float hdrFastLog2(float x);

}  // namespace lumo::kelda
