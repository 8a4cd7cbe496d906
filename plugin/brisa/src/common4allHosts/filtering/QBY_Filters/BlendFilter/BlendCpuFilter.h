#pragma once

#include <vector>

#include "filtering/CPUFilter.h"

// Mixes two RGB images by "blending" percent: 0 gives "inputImage1", 100 "inputImage2", each
// sample out = (s2 b + s1 (1 - b)) M + 0.5 truncated, in single precision, b = blending / 100,
// s1 and s2 the samples over their maxima and M the result's. Two RGB 8-bit inputs give RGB
// 8-bit; any other pair is read as RGB 8-bit (an RGB 8-bit input) or RGB 16-bit (any other)
// and gives RGB 16-bit, declared so. "originalWidth" and "originalHeight" are accepted for
// models that set the full-resolution size on every filter; the blend does not use them.
class BlendCpuFilter : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit BlendCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};
