#pragma once
// A CPU filter that takes a one-channel luminance image into the base-2 logarithmic domain of
// the tone mapping: every output sample is three times the fast logarithm of its input.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class HDRLuminanceFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit HDRLuminanceFilter(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class HDRLuminanceFilter::ImageSource : public filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override;
    math::Recti inputRect(const filtering::FilterDataPtr& data,
                          const std::vector<math::Vec2i>& sourceSizes, uint32_t index,
                          const math::Recti& outputRect) override;
};

class HDRLuminanceFilter::Task : public filtering::CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const filtering::FilterDataPtr& data,
                 const filtering::PreprocessDataPtr& preprocessData,
                 const std::vector<math::Recti>& inputRects,
                 const std::vector<math::Vec2i>& inputOrigins) override;
};

}  // namespace lumo::kelda
