#pragma once
// Sinter: the second local tone operator on the local-contrast grid. Its tables equalise each
// chunk's histogram, smoothed over "radiusParam", with the rise per level bounded by
// "matpParam" and anchored as "lemmingsParam" says. `SinterHist2TransferFilter` makes the
// transfer image that `LSCWorkerFilter` applies; `SinterFilter` does all steps in one filter.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class SinterHist2TransferFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    SinterHist2TransferFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override;
};

class SinterFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    SinterFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
