#pragma once
// The black-and-white point record: for three images measured from the small luminance (the
// luminance-adjusted one, the sinter-transferred one and the one adjusted for perceived
// brightness) their low percentile value, histogram median and high percentile value, after a
// leading zero. It travels as the single row of a 10 x 1 one-channel float image ("bawImg").

#include <cstdint>

namespace lumo::kelda {

struct BAWRecord {
    static constexpr int32_t kSize = 10;

    float reserved = 0.0f;
    float adjustedLower = 0.0f, adjustedMedian = 0.0f, adjustedUpper = 0.0f;
    float sinterLower = 0.0f, sinterMedian = 0.0f, sinterUpper = 0.0f;
    float perceivedLower = 0.0f, perceivedMedian = 0.0f, perceivedUpper = 0.0f;

    // The ten values in index order; a null row is reported and leaves the record (or row).
    void writeToScanline(float* scanline) const;
    static BAWRecord readFromScanline(const float* scanline);
};

}  // namespace lumo::kelda
