/*
 * Manages a bounded list of exposures and the response tables of a stack, and supplies the
 * logarithm used with them. An entry's relative exposure must be computed before entries can be
 * compared for distinctness. Objects from the create functions are owned by the caller and go back
 * through the matching destroy function.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"

#include <cmath>
#include <cstring>
#include <new>

namespace lumo::kelda {

namespace {

struct Log2Cubic {
    float c1, c2, c3;
};

const Log2Cubic& log2Cubic() {
    static const Log2Cubic cubic = [] {
        const float ln2 = hdrLn2Float();
        // The cubic matches log2(1 + m) in value and slope at `m` = 0 and 1, so the approximation
        // passes smoothly from one power of two to the next.
        return Log2Cubic{1.0f / ln2, 3.0f - 2.5f / ln2, 1.5f / ln2 - 2.0f};
    }();
    return cubic;
}

// Before any kernel runs.
const Log2Cubic& g_log2Cubic = log2Cubic();

}  // namespace

lbError hdrExposureListCreate(hdrExposureList** out) {
    auto* list = new (std::nothrow) hdrExposureList;
    if (list == nullptr) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    std::memset(list, 0, sizeof(*list));
    // Zeroing alone would make the first entry the reference.
    list->referenceIndex = -1;
    *out = list;
    return LB_ERROR_NONE;
}

void hdrExposureListDestroy(hdrExposureList* list) {
    delete list;
}

void hdrExposureListCopy(const hdrExposureList* source, hdrExposureList* destination) {
    std::memcpy(destination, source, sizeof(*source));
}

lbError hdrExposureListAppend(hdrExposureList* list, const hdrExposureInfo& entry) {
    // Also rejects a negative count, so the write below stays inside the array.
    if (list->count < 0 || list->count >= kMaxExposures) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    list->entries[list->count++] = entry;
    return LB_ERROR_NONE;
}

lbError hdrExposureInfoCompute(hdrExposureInfo* entry) {
    // The negated comparisons also reject NaN. The entry is left unchanged on failure.
    if (!(entry->exposureTime > 0.0) || !(entry->fNumber > 0.0) || !(entry->iso > 0.0)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const double relative =
        entry->exposureTime * (1.0 / (entry->fNumber * entry->fNumber)) * (entry->iso / 100.0);
    if (!std::isfinite(relative) || !(relative > 0.0)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Half a second at f/2 and ISO 200 gives 0.5 x 0.25 x 2 = 0.25, so the exposure value is -2.
    entry->relativeExposure = relative;
    entry->exposureValue = std::log(relative) / kLn2Double;
    return LB_ERROR_NONE;
}

bool hdrExposuresDistinct(const hdrExposureList* list) {
    if (list->count < 0 || list->count > kMaxExposures) {
        return false;
    }
    for (int32_t i = 0; i < list->count; ++i) {
        for (int32_t j = i + 1; j < list->count; ++j) {
            // The comparison is exact; nearly equal exposures count as distinct.
            if (list->entries[i].relativeExposure == list->entries[j].relativeExposure) {
                return false;
            }
        }
    }
    return true;
}

lbError hdrResponseCurvesCreate(hdrResponseCurves** out, int32_t length) {
    if (length < 1) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The braces set all table pointers to null, so a failure partway through can be cleaned up by
    // the destroy function.
    auto* curves = new (std::nothrow) hdrResponseCurves{};
    if (curves == nullptr) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    curves->length = length;
    float** tables[4] = {&curves->red, &curves->green, &curves->blue, &curves->lum};
    for (float** table : tables) {
        *table = new (std::nothrow) float[size_t(length)]();
        if (*table == nullptr) {
            hdrResponseCurvesDestroy(curves);
            return LB_ERROR_OUT_OF_MEMORY;
        }
    }
    *out = curves;
    return LB_ERROR_NONE;
}

void hdrResponseCurvesDestroy(hdrResponseCurves* curves) {
    if (curves == nullptr) {
        return;
    }
    delete[] curves->red;
    delete[] curves->green;
    delete[] curves->blue;
    delete[] curves->lum;
    delete curves;
}

float hdrLn2Float() {
    return std::log(2.0f);
}

float hdrFastLog2(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof(bits));
    // Splits the float into an exponent and a fraction from 0 to below 1. For 6 = 4 x 1.5 the
    // parts are 2 and 0.5, and the result is about 2.590 against a true 2.585. The sign bit is
    // ignored, and 0 gives -127.
    const float m = float(bits & 0x7FFFFFu) * 1.1920929e-7f;
    const float e = float(int32_t((bits >> 23) & 0xFFu) - 127);
    const Log2Cubic& c = g_log2Cubic;
    return e + ((c.c3 * m + c.c2) * m + c.c1) * m;
}

}  // namespace lumo::kelda
