/*
 * Holds the constants of the fifteen border kinds and the small conversions from raw parameter
 * values to a kind, a table row and a grunge factor. Both versions of the border take them from
 * here, which keeps their outlines alike.
 */
#include "filters/ImageBorderKinds.h"

#include <cmath>

#include "common/libs/stdlib/math/FastExp2.h"

namespace lumo {
namespace filtering {

namespace {

// The row number is the kind, and the values follow the member order of the struct, so a new
// member has to be added at the same place in all rows.
const ImageBorderKind kKinds[numBorderTypes] = {
    {0, 1, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0, 1, 0, 0.0f, 20.0f, 20.0f, 0.07f, -0.15f, 0.02f, 0.016f, 0.04f},
    {0, 1, 0, 0.0f, 20.0f, 20.0f, 0.14f, -0.115f, -0.04f, 0.016f, 0.04f},
    {0, 1, 0, 0.0f, 20.0f, 20.0f, 0.21f, -0.06f, -0.1f, 0.016f, 0.04f},
    {0, 5, 2, 0.0f, 20.0f, 20.0f, 0.07f, -0.15f, 0.02f, 0.032f, 0.08f},
    {0, 1, 0, -0.4f, 20.0f, 19.6f, 0.02f, -0.34f, -0.05f, 0.023f, 0.04f},
    {0, 1, 0, -0.4f, 20.0f, 19.6f, 0.03f, -0.34f, -0.05f, 0.062f, 0.18f},
    {0, 1, 0, 0.33f, 2.0f, 22.6f, -0.15f, -0.17f, -0.09f, 0.016f, 0.04f},
    {1, 1, 1, -0.23f, 22.6f, 3.4f, 0.25f, 0.0f, 0.0f, 0.072f, 0.27f},
    {0, 5, 0, -0.4f, 20.0f, 19.6f, 0.03f, -0.34f, -0.05f, 0.062f, 0.18f},
    {1, 5, 1, -0.23f, 22.6f, 3.4f, 0.12f, 0.0f, 0.0f, 0.072f, 0.2f},
    {2, 1, 2, 0.37f, 12.6f, 1.0f, 0.7f, -0.25f, 0.29f, 0.06f, 0.15f},
    {2, 1, 2, 0.33f, 3.0f, 16.6f, 0.1f, 0.03f, 0.42f, 0.07f, 0.25f},
    {2, 1, 2, 0.0f, 0.0f, 16.6f, 0.0f, 0.03f, 0.42f, 0.07f, 0.25f},
    {2, 1, 2, 0.0f, 0.0f, 16.6f, 0.0f, 0.03f, 0.42f, 0.07f, 0.25f},
};

}  // namespace

// Rounds to nearest, so 1.4 gives 1 and -0.4 gives 0. Huge values become a kind outside the table
// and not-a-number gives -1, which keeps the cast within range.
int borderKindOf(float borderType) {
    if (!(std::fabs(borderType) < 1.0e6f)) {
        return borderType > 0.0f ? numBorderTypes : -1;
    }
    return static_cast<int>(borderType >= 0.0f ? borderType + 0.5f : borderType - 0.5f);
}

const ImageBorderKind& imageBorderKind(int kind) {
    return kKinds[kind < 0 ? 0 : (kind >= numBorderTypes ? numBorderTypes - 1 : kind)];
}

// Doubles or halves over the declared range: 100 gives about 2, 0 gives 1 and -100 about 0.5.
float borderGrungeFactor(float borderGrunge) {
    const float x = borderGrunge * 0.01f * 0.9999999f;
    return x < -127.0f ? 0.0f : lumo::math::fastExp2(x);
}

}  // namespace filtering
}  // namespace lumo
