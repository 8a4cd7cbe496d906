#pragma once

#include <vector>

#include "filters/ShaderFilter.h"

namespace lumo {
namespace sorrel {

// The sources and "handleCount" both inking nodes declare.
void declareInkingInputs(lumo::filtering::FilterData& data);

// The GPU node of the inking mask: the program "filters/inking".
class InkingGpuFilter : public lumo::filtering::ShaderFilterGT {
public:
    explicit InkingGpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace sorrel
}  // namespace lumo
