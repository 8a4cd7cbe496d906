#pragma once
// The CPU filter that resamples one image ("anyImage") to another size with the separable
// resampler of the image base library: to the size of a second image ("targetSizeImage",
// whose pixels are never read), to a fixed size (one side 0: it follows the aspect ratio), or
// by two scale factors. The size is worked out anew from the source at every result image;
// the filter keeps only what it was constructed with, so requests may build in parallel.

#include <vector>

#include "filtering/CPUFilter.h"
#include "lbase/lbase2stdlibWrapper/DataTiles.h"

namespace lumo::kelda {

// Scale factors and the result size of one source size.
struct ScaleFilterScaling {
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    math::Vec2i size;
};

// The scaling of a w x h source: by the target size when one is given (a target image's size
// counts as one), else by the factors; sizes are rounded to the nearest pixel.
ScaleFilterScaling scaleFilterScaling(const math::Vec2i& source, const math::Vec2i& target,
                                      float scaleX, float scaleY);

template <class SourceGetter, class ResultGetter>
class ScaleFilterCPUTemplate : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    // Target-image form: sources "anyImage" and "targetSizeImage".
    ScaleFilterCPUTemplate(const math::Vec2i& tileSize, int32_t kernel);
    // Fixed-size form.
    ScaleFilterCPUTemplate(const math::Vec2i& tileSize, const math::Vec2i& targetSize,
                           int32_t kernel);
    // Scale-factor form.
    ScaleFilterCPUTemplate(const math::Vec2i& tileSize, int32_t kernel, float scaleX, float scaleY);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    bool usesSource(const filtering::FilterDataPtr& data, const std::vector<math::Vec2i>& sizes,
                    uint32_t index) const override {
        return index == 0;
    }
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override { return _tileSize; }

private:
    ScaleFilterScaling scaling(const std::vector<filtering::ImagePtr>& sources) const;

    math::Vec2i _tileSize;
    int32_t _kernel;
    float _scaleX;
    float _scaleY;
    math::Vec2i _targetSize;
};

template <class SourceGetter, class ResultGetter>
class ScaleFilterCPUTemplate<SourceGetter, ResultGetter>::ImageSource
    : public filtering::CPUFilter::ImageSource {
public:
    ImageSource(const filtering::SharedFilter& filter, const ScaleFilterScaling& scaling,
                const std::vector<filtering::ImagePtr>& inputs, const math::Vec2i& tileSize,
                int32_t kernel);

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override;
    math::Recti inputRect(const filtering::FilterDataPtr& data,
                          const std::vector<math::Vec2i>& sourceSizes, uint32_t index,
                          const math::Recti& outputRect) override;

private:
    float _scaleX;
    float _scaleY;
    int32_t _kernel;
};

template <class SourceGetter, class ResultGetter>
class ScaleFilterCPUTemplate<SourceGetter, ResultGetter>::Task : public filtering::CPUFilter::Task {
public:
    Task(filtering::FilterImageSource* source, const GenericCPUFilter::TaskInfo& info, float scaleX,
         float scaleY, int32_t kernel);

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const filtering::FilterDataPtr& data,
                 const filtering::PreprocessDataPtr& preprocessData,
                 const std::vector<math::Recti>& inputRects,
                 const std::vector<math::Vec2i>& inputOrigins) override;

private:
    float _scaleX;
    float _scaleY;
    int32_t _kernel;
};

extern template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter1f, lbwrap::ImageDataGetter1f>;
extern template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter3f, lbwrap::ImageDataGetter3f>;
extern template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter4f, lbwrap::ImageDataGetter4f>;
extern template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter3us,
                                             lbwrap::ImageDataGetter3us>;
extern template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter3ub,
                                             lbwrap::ImageDataGetter3ub>;

using ScaleFilter1f = ScaleFilterCPUTemplate<lbwrap::ImageDataGetter1f, lbwrap::ImageDataGetter1f>;

}  // namespace lumo::kelda
