#include <algorithm>
#include <cmath>

#include "filters/SSBFilterOptimized.h"

namespace lumo {
namespace filtering {

namespace {

constexpr float kEdge = 8.33333f;
constexpr int kTaps = 17;

// The pass with the tap rule `Rule::add(acc, s, c)`, which adds one tap to the accumulator.
template <class Rule>
void passRow(const SsbPassRow& row) {
    for (int i = 0; i < row.count; ++i) {
        const uint64_t centre = uint64_t(row.y) * row.inStride + uint64_t(row.x + i);
        float c[3];
        float acc[3];
        for (int ch = 0; ch < 3; ++ch) {
            c[ch] = row.in[ch][centre];
            acc[ch] = c[ch];
        }
        for (int k = 1; k < kTaps; ++k) {
            const uint64_t at =
                uint64_t(row.y + row.dy[k]) * row.inStride + uint64_t(row.x + i + row.dx[k]);
            const float s[3] = {row.in[0][at], row.in[1][at], row.in[2][at]};
            Rule::add(acc, s, c);
        }
        for (int ch = 0; ch < 3; ++ch) {
            row.out[ch][i] = acc[ch] * row.scale;
        }
    }
}

// The weight summed in double, each tap added as (s - w d).
struct PlainRule {
    static void add(float* acc, const float* s, const float* c) {
        float d[3];
        for (int ch = 0; ch < 3; ++ch) {
            d[ch] = s[ch] - c[ch];
        }
        const double sum =
            double(std::fabs(d[2])) + (double(std::fabs(d[1])) + double(std::fabs(d[0])));
        const float w = std::min(static_cast<float>(sum * double(kEdge)), 1.0f);
        for (int ch = 0; ch < 3; ++ch) {
            acc[ch] = (s[ch] - w * d[ch]) + acc[ch];
        }
    }
};

// The weight summed in single precision, s added before w d is subtracted.
struct VectorRule {
    static void add(float* acc, const float* s, const float* c) {
        float d[3];
        for (int ch = 0; ch < 3; ++ch) {
            acc[ch] = acc[ch] + s[ch];
            d[ch] = s[ch] - c[ch];
        }
        const float sum = (std::fabs(d[2]) + std::fabs(d[1])) + std::fabs(d[0]);
        const float w = std::min(sum * kEdge, 1.0f);
        for (int ch = 0; ch < 3; ++ch) {
            acc[ch] = acc[ch] - d[ch] * w;
        }
    }
};

}  // namespace

void ssbPassRowPlain(const SsbPassRow& row) {
    passRow<PlainRule>(row);
}

void ssbPassRowVector(const SsbPassRow& row) {
    passRow<VectorRule>(row);
}

}  // namespace filtering
}  // namespace lumo
