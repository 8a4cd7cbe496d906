#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// The weighted sum of up to 16 images of one size, "source0" to "source<n-1>" with the weights
// "sourceWeight<i>", divided by the sum of the weights while "normalize" is above 0. Inputs of
// weight 0 are never requested; when exactly one input is weighted and the sum would equal it,
// the input is passed through. More than 16 sources are refused when the filter is made: it
// then has no sources and gives no image.
class WeightedSumFilter : public CombinedFilter {
public:
    static constexpr uint32_t kMaxSources = 16;

    WeightedSumFilter(uint32_t sourceCount, bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

private:
    void choosePassThrough();

    uint32_t _sourceCount;
};

// One stage: the CPU or the GPU implementation.
class WeightedSumSwitchFilter : public GPUAutoSwitchFilter {
public:
    WeightedSumSwitchFilter(uint32_t sourceCount, bool cacheTiles);
};

class WeightedSumFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    WeightedSumFilterCPU(uint32_t sourceCount, bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    bool usesSource(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
                    uint32_t index) const override;
};

class WeightedSumFilterGPU : public ShaderFilter {
public:
    WeightedSumFilterGPU(uint32_t sourceCount, bool cacheTiles);

    bool usesSource(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
                    uint32_t index) const override;
};

}  // namespace filtering
}  // namespace lumo
