#pragma once

#include <vector>

#include "filters/DirectionField.h"

namespace lumo {
namespace filtering {

// The direction image of a zoom away from a centre, a rotation around it and a translation,
// normalised by the sum of the strengths and faded near a protected centre.
class DirectionsForBlurFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit DirectionsForBlurFilterCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class DirectionsForBlurFilterCPU::Task : public CPUFilter::Task {
public:
    using CPUFilter::Task::Task;
    ~Task() override;

    void compute(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                 const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocessData,
                 const std::vector<lumo::math::Recti>& inputRects,
                 const std::vector<lumo::math::Vec2i>& inputOrigins) override;
};

class DirectionsForBlurFilterCPU::ImageSource
    : public SizeOnlySource<DirectionsForBlurFilterCPU::Task> {
public:
    using SizeOnlySource<DirectionsForBlurFilterCPU::Task>::SizeOnlySource;
};

}  // namespace filtering
}  // namespace lumo
