#include "common/libs/stdlib/math/FastExp2.h"

#include <cmath>

namespace lumo::math {

const FastExp2Table g_fastExp2Table;

FastExp2Table::FastExp2Table() {
    // The fractions accumulate exactly in single precision: 2^-13 plus steps of 2^-12.
    float fraction = 1.0f / 8192.0f;
    for (int i = 0; i < kSize; ++i) {
        const float t = static_cast<float>(std::pow(2.0, static_cast<double>(fraction)));
        const double mantissa = (static_cast<double>(t) - 1.0) * 8388608.0;
        _entries[i] = mantissa >= 8388608.0 ? 0x7FFFFFu : static_cast<uint32_t>(mantissa);
        fraction += 1.0f / 4096.0f;
    }
}

}  // namespace lumo::math
