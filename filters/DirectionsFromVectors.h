#pragma once

#include <vector>

#include "filters/DirectionField.h"

namespace lumo {
namespace filtering {

// The direction image of up to eight vectors placed on the image, blended by closeness, with
// the displacement faded to nothing inside an ellipse around the first vector's centre.
class DirectionsFromVectors : public CPUFilter {
public:
    class ImageSource;
    class Task;

    static constexpr int kVectors = 8;

    explicit DirectionsFromVectors(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class DirectionsFromVectors::Task : public CPUFilter::Task {
public:
    using CPUFilter::Task::Task;
    ~Task() override;

    void compute(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                 const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocessData,
                 const std::vector<lumo::math::Recti>& inputRects,
                 const std::vector<lumo::math::Vec2i>& inputOrigins) override;
};

class DirectionsFromVectors::ImageSource : public SizeOnlySource<DirectionsFromVectors::Task> {
public:
    using SizeOnlySource<DirectionsFromVectors::Task>::SizeOnlySource;
};

}  // namespace filtering
}  // namespace lumo
