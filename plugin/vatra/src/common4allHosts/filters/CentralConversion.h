#pragma once

#include <cstdint>

#include "filtering/FilterData.h"

namespace lumo {
namespace vatra {

// One activated control point as the conversion weighs it: its position in pixels of the image
// being computed, the spatial distance scale and offset, the colour features at the point, and
// its two value vectors (brightness, contrast, pivot luminance, structure; white amplification,
// black amplification, fine structure, selective colourisation).
struct ControlPointRecord {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 0.0f;
    float offset = 1.0f;
    float features[3] = {0.0f, 0.0f, 0.0f};
    float p0[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float p1[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool activated = false;

    // From the point's row of the parameter image: eight RGBA pixels.
    static ControlPointRecord fromRow(const float* row);
};

// The per-tile constants of the conversion, derived once from the filter's values with the
// sections' fallbacks applied, for an image of `width` x `height` pixels.
struct CentralSettings {
    float GB = 0, AB = 0, LB = 0, MB = 0, HB = 0;
    float GC = 0, k1 = 1, k2 = 1;
    float WP = 0, BP = 0, SC = 0;
    float GS = 0, HS = 0, MS = 0, LS = 0, FS = 0;
    float PS = 0, PH = 0;
    float CH = 0, CS = 0;
    float sens[6] = {0, 0, 0, 0, 0, 0};
    float J0 = 0, hiGain = 0, loGain = 0, wpOff = 0, bpOff = 0, A2 = 0, S4 = 0;
    bool colourMix = false;
    bool toneZones = false;
    bool structureZones = false;
    bool filmCurve = false;
    bool pointListEnabled = false;

    // Vignette.
    bool vignette = false;
    float vs = 0, vp = 2, vz = 0.5f, cx = 0, cy = 0, rx = 1, ry = 1, cornerNorm = 1;
    float invP = 0.5f, twoInvP = 1.41421354f;
    // Burn edges: left, right, top, bottom.
    bool burnEdges = false;
    float beStrength[4] = {0, 0, 0, 0};
    float beLow[4] = {0, 0, 0, 0};
    float beHigh[4] = {0, 0, 0, 0};
    float beWidth[4] = {1, 1, 1, 1};
    float width = 1, height = 1;

    static CentralSettings of(const lumo::filtering::FilterData& data, int width, int height);
};

// One row of the conversion's inputs; a null auxiliary row reads as "not used" (0).
struct CentralRow {
    int count = 0;
    // The input colour, three values per pixel in [0, 1] (already scaled).
    const float* rgb = nullptr;
    // Denoised Y, Cb, Cr of 16-bit samples.
    const uint16_t* denoised = nullptr;
    // Sources 2 to 8, one 16-bit sample per pixel.
    const uint16_t* detail[7] = {};
    // Image position of the row's first pixel.
    int x = 0;
    int y = 0;
};

// Converts one row into `out` (RGBA float), with the activated control points `points`
// (`pointCount` of them; ignored unless the list is enabled) and the film curve `curve`
// (256 entries, or null).
void convertRow(const CentralSettings& settings, const ControlPointRecord* points, int pointCount,
                const float* curve, const CentralRow& row, float* out);

// The pieces of the conversion that other filters and the tests reach.
void weightControlPoints(const ControlPointRecord* records, int count, const float D[3], float P[4],
                         float Q[4], float X, float Y);
float colorExposure(float r, float g, float b, float J, float hue, float strength,
                    const float sens[6]);
float globalContrastCurve(float L, float k1, float k2, float PS, float PH);
void relightColor(const float rgb[3], float c, float L, float out[3]);

}  // namespace vatra
}  // namespace lumo
