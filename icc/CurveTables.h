#pragma once

#include <cstdint>
#include <vector>

#include "icc/ParsedProfile.h"

namespace lumo {
namespace icc {

// Tables sampled from a profile's tone curves, and the interpolation in them. Inputs outside
// 0..1 are clamped and a NaN counts as 0 before any table index is formed.

// The forward curve at i/255 for i < 256, each value clamped into 0..1.
std::vector<float> buildInputCurveTable(const ProfileCurve& curve);

// The inverse curve as 16-bit values over an evenly spaced 16-bit input, 256 to 4096 entries
// or more.
std::vector<uint16_t> buildOutputCurveTable(const ProfileCurve& curve);

// Entry i of `length` is the input that the n-entry curve maps to i * 65535 / (length - 1).
std::vector<uint16_t> buildInverseCurveTable(const uint16_t* table, uint32_t entries,
                                             uint32_t length);

// The 16-bit input that the n-entry curve `table` maps to `value` (n >= 2).
uint16_t invertCurveValue(uint16_t value, const uint16_t* table, uint32_t entries);

// The 'para' function of `functionType` (0 to 4) at x = i/255 for i < 256, unclamped.
void evaluateParametricCurve(float (&output)[256], const float (&parameters)[7],
                             uint32_t functionType);

// Linear interpolation in an n-entry table over 0..1 (n >= 1).
float interpolateTable(const float* table, uint32_t entries, float x);
// The same over 16-bit entries, scaled by 1/65535.
float interpolateTable16(const uint16_t* table, uint64_t entries, float x);

// Clamps into 0..1 with a NaN mapped to 0.
inline float clampUnit(float x) {
    return x > 1.0f ? 1.0f : (x >= 0.0f ? x : 0.0f);
}

}  // namespace icc
}  // namespace lumo
