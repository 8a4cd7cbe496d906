#pragma once
// A CPU filter whose result is a rectangle of a destination frame, each pixel taken from its
// one source ("inputImage") at the transform of its position: a plain copy when the
// transform is (nearly) the identity, the back end's bicubic warp otherwise.

#include <vector>

#include "filtering/CPUFilter.h"
#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"

namespace lumo::kelda {

class ResampleFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    // `transform` maps destination-frame positions to source positions; `rect` is the part of
    // the destination frame the result covers.
    ResampleFilter(const AlignmentTransform& transform, const math::Recti& rect);
    static filtering::SharedFilter create(const AlignmentTransform& transform,
                                          const math::Recti& rect);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override { return math::Vec2i(512, 512); }

private:
    AlignmentTransform _transform;
    math::Recti _rect;
};

class ResampleFilter::ImageSource : public filtering::CPUFilter::ImageSource {
public:
    ImageSource(const filtering::SharedFilter& filter, const math::Vec2i& size,
                const std::vector<filtering::ImagePtr>& inputs, const math::Vec2i& tileSize,
                imaging::RawPixelFormat format, const AlignmentTransform& transform,
                const math::Recti& rect);

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override;
    // The source pixels the output region's transformed corners reach, 3 pixels wider, clipped
    // to the source.
    math::Recti inputRect(const filtering::FilterDataPtr& data,
                          const std::vector<math::Vec2i>& sourceSizes, uint32_t index,
                          const math::Recti& outputRect) override;

private:
    AlignmentTransform _transform;
    math::Recti _rect;
};

class ResampleFilter::Task : public filtering::CPUFilter::Task {
public:
    Task(filtering::FilterImageSource* source, const GenericCPUFilter::TaskInfo& info,
         const AlignmentTransform& transform, const math::Vec2i& origin);

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const filtering::FilterDataPtr& data,
                 const filtering::PreprocessDataPtr& preprocessData,
                 const std::vector<math::Recti>& inputRects,
                 const std::vector<math::Vec2i>& inputOrigins) override;

private:
    AlignmentTransform _transform;
    math::Vec2i _origin;
};

}  // namespace lumo::kelda
