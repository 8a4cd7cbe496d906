#pragma once
// The strong blurs of the luminance that the tone mapping takes its radii from: BlurFilterS
// blurs a one-channel luminance image as a whole (a copy, a Gaussian, or three box means over
// an integral image for large sigmas), the sigma a fraction of the image size set by
// "radiusParam"; BlurFilterH does that on a small copy ("smallImageForBlur") and scales the
// result up to the full luminance size. "miidataimg" is an input so that the statistics exist
// first; the result does not depend on it.

#include <vector>

#include "filtering/SimpleFilter.h"
#include "filters/CombinedFilter.h"

namespace lumo::kelda {

class BlurFilterS : public filtering::SimpleFilter {
public:
    class ImageSource;
    class Task;

    BlurFilterS();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class BlurFilterS::ImageSource : public filtering::SimpleFilter::ImageSource {
public:
    ImageSource(const filtering::SharedFilter& filter, const math::Vec2i& size,
                const std::vector<filtering::ImagePtr>& inputs, const math::Vec2i& tileSize)
        : SimpleFilter::ImageSource(filter, size, inputs, tileSize, imaging::PfR32F) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override;
};

class BlurFilterS::Task : public filtering::SimpleFilter::Task {
public:
    using SimpleFilter::Task::Task;

    void compute(const filtering::OutputTileGrid& destinationTiles,
                 const std::vector<filtering::InputTileGrid>& inputs,
                 const filtering::FilterDataPtr& data) override;
};

// The half-width of the three box means that stand in for a Gaussian of sigma.
int32_t boxHalfWidthForSigma(double sigma);

class BlurFilterH : public filtering::CombinedFilter {
public:
    BlurFilterH();

private:
    filtering::SharedFilter _scale;
    filtering::SharedFilter _blur;
};

}  // namespace lumo::kelda
