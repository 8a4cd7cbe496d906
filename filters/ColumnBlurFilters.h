#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Blurs along the rows inside columns of "histogramWidth" pixels that start at x = 0: no tap
// reaches into a neighbouring column or row. Kernel type 0 is a Gaussian whose peak moves with
// the position inside the column and whose window counts taps outside the column as zeros,
// 1 a Gaussian over the column's taps alone, 2 a box. The left variant counts only taps at or
// left of the pixel, the pixel itself by its position inside the column.
class ColumnBlurFilterBaseCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    enum KernelType : int32_t { OffsetGaussian = 0, Gaussian = 1, Box = 2 };

    // Refuses a kernel type other than 0, 1 and 2.
    ColumnBlurFilterBaseCPU(bool left, bool cacheTiles, int32_t kernelType);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    bool _left;
    int32_t _kernelType;
};

class ColumnBlurFilterBaseCPU::ImageSource : public CPUFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize, bool left,
                int32_t kernelType);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    // Whole columns of the output rectangle's rows; the last column is clipped to the source.
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

private:
    bool _left;
    int32_t _kernelType;
};

struct ColumnBlurKernel;

// The side a column task blurs towards and its kernel type, from its image source.
struct ColumnBlurTaskState {
    bool left;
    int32_t kernelType;
};

class ColumnBlurFilterBaseCPU::Task : public KernelTask<ColumnBlurKernel, ColumnBlurTaskState> {
public:
    using KernelTask<ColumnBlurKernel, ColumnBlurTaskState>::KernelTask;
    ~Task() override;
};

class ColumnBlurFilterCPU : public ColumnBlurFilterBaseCPU {
public:
    ColumnBlurFilterCPU(bool cacheTiles, int32_t kernelType)
        : ColumnBlurFilterBaseCPU(false, cacheTiles, kernelType) {}
};

class ColumnLeftBlurFilterCPU : public ColumnBlurFilterBaseCPU {
public:
    ColumnLeftBlurFilterCPU(bool cacheTiles, int32_t kernelType)
        : ColumnBlurFilterBaseCPU(true, cacheTiles, kernelType) {}
};

// The column width a task uses: "histogramWidth" limited to its range, in whole pixels.
int columnWidth(const FilterData& data);

}  // namespace filtering
}  // namespace lumo
