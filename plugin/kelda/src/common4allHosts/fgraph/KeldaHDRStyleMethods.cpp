#include "plugin/kelda/src/common4allHosts/fgraph/KeldaHDRStyleMethods.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::kelda::KeldaHDRStyleMethods {

namespace {

// The "crossScaleE" of each detail style's row of the model's style table.
const float kStyleCrossScaleE[kDetailStyles] = {0.5f, 0.5f, 0.35f, 0.5f, 0.4f};

}  // namespace

float styleDetailStrength(uint32_t detailStyle, float value) {
    // Stored settings may hold any style: the table has five rows.
    const uint32_t s = std::min(detailStyle, kDetailStyles - 1);
    const float right = kStyleCrossScaleE[s];
    const float base = s == 1 ? 2.0f : 1.5f;
    const float c = s == 1 ? logf(0.42857143f) / logf(0.5f) : logf(0.6f) / logf(0.5f);
    LUMO_ASSERT_MSG(base * right <= 1.0f, "base * right <= 1.0f");
    return right * (powf(value, c) * (base - 0.25f) + 0.25f);
}

float styleDramaStrength(uint32_t dramaStyle, float value) {
    if (dramaStyle < 3) {
        return 0.0f;
    }
    return powf(value, logf(0.75f) / logf(0.5f));
}

std::pair<float, float> styleStrengths(uint32_t detailStyle, uint32_t dramaStyle, float value) {
    return {styleDetailStrength(detailStyle, value), styleDramaStrength(dramaStyle, value)};
}

std::pair<float, float> controlPointStyleStrengths(uint32_t detailStyle, uint32_t dramaStyle,
                                                   float value, float global) {
    const float a = (value - 0.5f) * 2.0f;
    const float b = a + global;
    float bp = b;
    if (b < 0.0f) {
        bp = 0.0f;
    } else if (b > 1.0f) {
        // The overshoot is compressed into (1, 1.2]; a global slider of 0 leaves no room to
        // divide by, and takes the top of that range.
        bp = global > 0.0f ? std::min((a - (1.0f - global)) / global * 0.2f + 1.0f, 1.2f) : 1.2f;
    }
    const float detail =
        (styleDetailStrength(detailStyle, bp) - styleDetailStrength(detailStyle, global)) * 0.5f +
        0.5f;
    const float drama =
        (styleDramaStrength(dramaStyle, bp) - styleDramaStrength(dramaStyle, global)) * 0.5f + 0.5f;
    return {detail, drama};
}

}  // namespace lumo::kelda::KeldaHDRStyleMethods
