#include <cmath>

#include "filters/DirectionalBlur.h"

// The portable pass: the same products and sums, in the same order, as the four-lane form.
namespace {

struct Tap {
    const float* p00;
    uint64_t down;
    float fu;
    float fv;
};

// The tap at step (c, d) from the centre of scratch pixel (x, y): the fractions come from the
// step alone, so that they do not depend on where the scratch image starts.
Tap tapAt(const DirectionalPassRow& row, int x, float c, float d) {
    const float iu = std::floor(c);
    const float iv = std::floor(d);
    const int64_t px = x + static_cast<int64_t>(iu);
    const int64_t py = row.y + static_cast<int64_t>(iv);
    const Tap tap{
        row.image + static_cast<uint64_t>(py) * row.stride + static_cast<uint64_t>(px) * 4,
        row.stride, c - iu, d - iv};
    return tap;
}

float sampleChannel(const Tap& t, int c) {
    const float top = (1.0f - t.fu) * t.p00[c] + t.fu * t.p00[4 + c];
    const float bottom = (1.0f - t.fu) * t.p00[t.down + c] + t.fu * t.p00[t.down + 4 + c];
    return (1.0f - t.fv) * top + t.fv * bottom;
}

}  // namespace

void directionalPassRow(const DirectionalPassRow& row) {
    for (int i = 0; i < row.count; ++i) {
        const int x = row.x + i;
        const float c = row.steps[2 * i];
        const float d = row.steps[2 * i + 1];
        const Tap centre = tapAt(row, x, 0.0f, 0.0f);
        const Tap ahead = tapAt(row, x, c, d);
        const Tap behind = tapAt(row, x, -c, -d);
        float* out = row.out + 4 * i;
        for (int k = 0; k < 4; ++k) {
            out[k] =
                (sampleChannel(centre, k) + sampleChannel(ahead, k) + sampleChannel(behind, k)) *
                0.3333333f;
        }
    }
}
