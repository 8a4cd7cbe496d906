#pragma once
// The common values of the active control points as a 9 x 64 float table, one row per point
// in table order: its pixel position, distance factor, the knee-curved smoothed luminance and
// chroma under it, their logarithm and the strengths of luminance and chroma similarity. Reads
// only the few source pixels around the points.

#include <vector>

#include "filtering/GenericCPUFilter.h"

namespace lumo::kelda {

class CPCommonValuesSetupFilter : public filtering::GenericCPUFilter {
public:
    class ImageSource;
    class Task;

    // `fullImage` gives the full-resolution size the distance factor is scaled against.
    explicit CPCommonValuesSetupFilter(const filtering::ImagePtr& fullImage);
    static filtering::SharedFilter create(const filtering::ImagePtr& fullImage);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;

private:
    filtering::ImagePtr _fullImage;
};

}  // namespace lumo::kelda
