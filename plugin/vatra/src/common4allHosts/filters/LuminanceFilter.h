#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace vatra {

// The luminance 0.299 R + 0.587 G + 0.114 B of "inputImage" as one 16-bit channel (the CPU
// side; the GPU side renders it into half floats with the program "filters/luminance").
class LuminanceFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit LuminanceFilter(bool cacheTiles);
};

class LuminanceFilterCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit LuminanceFilterCPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class LuminanceFilterGPU : public lumo::filtering::ShaderFilterGT {
public:
    class ImageSource;

    explicit LuminanceFilterGPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace vatra
}  // namespace lumo
