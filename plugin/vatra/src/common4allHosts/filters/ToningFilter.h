#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace vatra {

// Split toning of the black-and-white result along its luminance: dark tones take
// "toneHueLow", light tones "toneHueHigh", "toneHueBalance" moves the crossover and the two
// strengths set how much colour each end takes. The CPU side reads its lookups from the
// image source's preprocessed tables; the GPU side renders the same tables as 64 x 64 images.
class ToningFilterAutoSwitch : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit ToningFilterAutoSwitch(bool cacheTiles);
};

class ToningFilterCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit ToningFilterCPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

// One of the two lookups as a 64 x 64 image (entry row x 64 + column in the first channel).
class ToningLookupTable : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    enum Kind { Saturation, Hue };

    explicit ToningLookupTable(Kind kind);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;

private:
    Kind _kind;
};

class ToningFilterGPU : public lumo::filtering::CombinedFilter {
public:
    explicit ToningFilterGPU(bool cacheTiles);
};

}  // namespace vatra
}  // namespace lumo
