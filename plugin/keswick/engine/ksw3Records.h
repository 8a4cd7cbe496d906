// The parameter records of Keswick's sharpening engine: one per part of the engine,
// filled by the filter object's parameter computation and only read by the drivers and
// kernels. The gradient histogram is also the exact content of the stored histogram
// parameter (1032 bytes, native byte order).
#ifndef PLUGIN_KESWICK_ENGINE_KSW3RECORDS_H
#define PLUGIN_KESWICK_ENGINE_KSW3RECORDS_H

#include <cstdint>

namespace keswick {

enum { ksw3_maxPoints = 64 };

// Raw pre-sharpening.
struct ksw3_RPSParams {
    float strength;     // slider / 100
    float edgeBalance;  // 0 .. 1, neutral 0.5
    int32_t highIsoMode;
    int32_t imageWidth, imageHeight;
};

struct ksw3_CSControlPoint {
    int32_t x, y;  // full-image pixels
    float size;    // radius control, 0 .. 1
    float focus, structure, diffusion;
    int32_t inking;
    float colourY, colourCb, colourCr;  // -1 each: no colour
};

// Creative sharpening.
struct ksw3_CSParams {
    float focus;
    int32_t effectsDisabled;
    int32_t powerThreeBlur;
    float structure;
    float diffusion;
    float debug;
    int32_t imageWidth, imageHeight;
    int32_t pointCount;
    ksw3_CSControlPoint points[ksw3_maxPoints];
};

enum ksw3_OSOutputDevice : uint32_t {
    ksw3_osDeviceNone = 0,
    ksw3_osDisplay = 1,
    ksw3_osInkjet = 3,
    ksw3_osContinuousTone = 8,
    ksw3_osHalftone = 9,
    ksw3_osHybridDevice = 15
};

// Output sharpening.
struct ksw3_OSParams {
    uint32_t deviceType;
    float displayStrength;
    int32_t inkCount;         // 1 normal, 2 photo, 3 quadtone
    int32_t viewingDistance;  // 1 automatic, 2 .. 6, 0 none
    int32_t paperType;        // 1 .. 6 inkjet, 8 .. 11 halftone, 0 none
    int32_t printResolutionX, printResolutionY;
    float printWidth, printHeight;  // millimetres
    int32_t imageWidth, imageHeight;
};

struct ksw3_OSHistogram {
    int32_t width, height;
    uint32_t bins[256];
};
static_assert(sizeof(ksw3_OSHistogram) == 1032, "the stored histogram parameter is 1032 bytes");

struct ksw3_UISelectionPoint {
    int32_t x, y;
    float size;
    float opacity;  // slider / 200
    float colourY, colourCb, colourCr;
};

enum { ksw3_selectNone = 0, ksw3_selectColourRanges = 2, ksw3_selectControlPoints = 3 };

// The selection for display and blending.
struct ksw3_UIParams {
    int32_t pointCount;
    int32_t selectionType;
    ksw3_UISelectionPoint points[ksw3_maxPoints];
};

// The local-contrast tile data of the whole image; owns none of its buffers.
struct ksw3_CSLSCParams {
    void* tileInfo;
    uint64_t tileInfoSize;
    void* histograms;
    uint64_t histogramsSize;
    void* transferFunctions;
    uint64_t transferFunctionsSize;
};

}  // namespace keswick

#endif
