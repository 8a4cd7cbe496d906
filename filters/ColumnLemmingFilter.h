#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Limits the slope of the curve each column of an RGBA8 image holds, one pixel per bin:
// type 0 limits rises from the left and from the right and blends the two, type 1 pins the
// top at the right end and type 2 the bottom at the left end.
class ColumnLemmingFilter : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit ColumnLemmingFilter(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class ColumnLemmingFilter::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    // The whole columns under the output rectangle, the last one clipped to the source.
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct ColumnLemmingKernel;

class ColumnLemmingFilter::Task : public KernelTask<ColumnLemmingKernel> {
public:
    using KernelTask<ColumnLemmingKernel>::KernelTask;
    ~Task() override;
};

// The slope limits and the type of one task, parameters limited to their ranges.
struct LemmingSettings {
    int32_t left = 0;
    int32_t right = 0;
    int type = 0;
};

// One channel of one column of n pixels, `stride` samples apart, into `out` (same spacing).
// `scratch` holds at least 2 n values.
void limitColumn(const uint8_t* in, uint8_t* out, int n, int stride, const LemmingSettings& s,
                 std::vector<int64_t>& scratch);

}  // namespace filtering
}  // namespace lumo
