#pragma once

#include <cstdint>

namespace lumo {
namespace filtering {

// The fifteen border kinds: 0 no border, 1 to 12 rough borders of a dark and a light layer whose
// outlines five textures and a seedable variation disturb, 13 a black and 14 a white band.
constexpr int numBorderTypes = 15;

// One kind's constants, named after the program uniforms that carry them.
struct ImageBorderKind {
    int stripeChannel;  // channel of "texture3" read for the edge stripes
    int grungeTexture;  // 1 or 5: the source of the rotated grunge samples
    int grungeChannel;  // channel read from it
    float border1;      // weight of the edge stripe in the light layer
    float border2;      // gain of the dark layer
    float border3;      // gain of the light layer
    float border4;      // offset of the light layer
    float border5;      // weight of the corner grunge in the dark layer
    float border6;      // weight of the corner grunge in the light layer
    float border7;      // weight of the rotated grunge samples (border8 too), before the factor
    float border9;      // weight of the large-scale sample, before the factor
};

// "borderType" rounded half away from zero.
int borderKindOf(float borderType);
// Whether the kind lies in the table.
inline bool isBorderKind(int kind) {
    return kind >= 0 && kind < numBorderTypes;
}
// The constants of `kind`; a kind outside the table reads its nearest end.
const ImageBorderKind& imageBorderKind(int kind);
// 2^(grunge / 100), by the fast exponent: it scales border7, border8 and border9.
float borderGrungeFactor(float borderGrunge);

}  // namespace filtering
}  // namespace lumo
