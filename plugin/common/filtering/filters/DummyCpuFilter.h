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

class DummyCpuFilter::ImageSource : public lumo::filtering::CPUSimdFilter::ImageSource {
public:
    using lumo::filtering::CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

}  // namespace plugin_common
}  // namespace lumo
