#pragma once

namespace lumo {
namespace sorrel {

// The YCbCr pair the lane mix drives chroma channels with; both directions clamp each
// component to [0, 1].
inline float unitClamp(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

inline void rgbToYcbcr(const float rgb[3], float ycc[3]) {
    ycc[0] = unitClamp(0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]);
    ycc[1] = unitClamp(-0.169f * rgb[0] - 0.331f * rgb[1] + 0.5f * rgb[2] + 0.5f);
    ycc[2] = unitClamp(0.5f * rgb[0] - 0.419f * rgb[1] - 0.081f * rgb[2] + 0.5f);
}

inline void ycbcrToRgb(const float ycc[3], float rgb[3]) {
    const float u = ycc[1] - 0.5f;
    const float v = ycc[2] - 0.5f;
    rgb[0] = unitClamp(ycc[0] - 0.000927f * u + 1.402f * v);
    rgb[1] = unitClamp(ycc[0] - 0.344f * u - 0.714f * v);
    rgb[2] = unitClamp(ycc[0] + 1.772f * u + 0.00099f * v);
}

}  // namespace sorrel
}  // namespace lumo
