#pragma once

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo {
namespace filtering {

// The blend modes of the texture filters, numbered as their "blendMode" parameter's options.
enum ColorBlendMode : int {
    BlendNormal = 0,
    BlendMultiply = 1,
    BlendOverlay = 2,
    BlendScreen = 3,
    BlendSoftlight = 4,
    BlendLuminance = 5,
    BlendRelighten = 6,
    BlendOverlay2 = 7,
    BlendScreen2 = 8,
    BlendScreen4 = 9,
    BlendSoftlight2 = 10,
    BlendColorDodge = 11,
    BlendLighten = 12,
    BlendDarken = 13,
    BlendScreenPow = 14,
    BlendHardlight = 15,
    BlendAddExposure = 16,
    BlendFlare = 17,
};

// Combines the base colour with the layer colour (red, green, blue, nominally in [0, 1]) by
// `mode` at `opacity` (nominally in [0, 1]). Most modes compute a blended colour and mix it
// with the base by the opacity; luminance, screenPow, AddExposure and Flare use the opacity
// in their own way. A mode outside 0 to 17 is reported and blends as normal. Called once per
// pixel: no state, no allocation.
lumo::math::Vec3f blendColors(const lumo::math::Vec3f& base, const lumo::math::Vec3f& layer,
                              int mode, float opacity);

}  // namespace filtering
}  // namespace lumo
