#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"

namespace lumo {
namespace plugin_common {

// The unfiltered image as a filter result: the colour of the one source "inputImage" as
// normalised floats in RGBA 16-bit float tiles, opaque.
class DummyCpuFilter : public lumo::filtering::CPUSimdFilter {
public:
    class ImageSource;

    explicit DummyCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace plugin_common
}  // namespace lumo
