#pragma once

#include <vector>

#include "filters/DirectionField.h"

// The blur radius map of the bokeh blur, one float per pixel from 0 (sharp) to 1 (full blur):
// an ellipse or a band around a centre line, or full blur everywhere. It reads no pixel of its
// input, whose size alone it takes.
class RadiusForBlurFilterCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit RadiusForBlurFilterCPU(bool cacheTiles);
    ~RadiusForBlurFilterCPU() override;

    static lumo::filtering::SharedFilter create(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class RadiusForBlurFilterCPU::Task : public lumo::filtering::CPUFilter::Task {
public:
    using lumo::filtering::CPUFilter::Task::Task;
    ~Task() override;

    void compute(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                 const std::vector<lumo::imaging::TileArray>& grids,
                 const lumo::filtering::FilterDataPtr& data,
                 const lumo::filtering::PreprocessDataPtr& preprocessData,
                 const std::vector<lumo::math::Recti>& inputRects,
                 const std::vector<lumo::math::Vec2i>& inputOrigins) override;
};

class RadiusForBlurFilterCPU::ImageSource
    : public lumo::filtering::SizeOnlySource<RadiusForBlurFilterCPU::Task, lumo::imaging::PfR32F> {
public:
    using lumo::filtering::SizeOnlySource<RadiusForBlurFilterCPU::Task,
                                          lumo::imaging::PfR32F>::SizeOnlySource;
};
