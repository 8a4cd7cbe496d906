#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Declares the parameters of the gradient diffusion, the modifier bounds only in modifier
// mode 3.
void addGradfixParameters(FilterData& data, int modifierMode);

// The share of the full-resolution width ("originalWidth"; 0 means the level itself) that a
// level `levelWidth` wide has.
float gradfixLevelScale(const FilterData& data, int levelWidth);

// The diffusion step in pixels of a level `levelWidth` wide: "deltaT" (in pixels squared of
// the full-resolution image, "originalWidth" wide; 0 means the level itself) scaled twice by
// the level's share of that width.
float gradfixLevelStep(const FilterData& data, int levelWidth);

// How far beyond an output rectangle of `extent` pixels (its longer side) the diffusion of
// step `tau` over `steps` timesteps reads: as far as each implicit line solve reaches before
// its influence falls below 2^-17, once per timestep, at least 5, and limited so that a
// patch stays within kGradfixMaxPatch pixels a side.
int gradfixMargin(float tau, int steps, int extent);
// The same reach without the patch limit.
int gradfixReach(float tau, int steps);
constexpr int kGradfixMaxPatch = 2048;

// The gradient diffusion ("gradfix") of a processed image's luminance towards differences
// taken from the image it was processed from. u starts as the luminance of "processedImage"
// (its one channel in channel mode 1), g is the luminance of "inputImage"; each timestep is
// one implicit diffusion step of du/dt = d/dx (du/dx - t) along every row, then along every
// column, with targets t from the differences of g and u by `modifierMode`:
// 0 restore weakened or reversed differences, 1 amplify g's, 2 equalise small ones, 3 keep
// u's between bounds from g's (any other mode: zero targets). Channel mode 0 rebuilds the
// processed colours around the new luminance, blended by "strength", as RGBA16f; channel
// mode 1 writes the luminance alone as R16u. Other channel modes are refused.
class GradfixFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    // Throws an ImagingException for a channel mode other than 0 or 1.
    GradfixFilterCPU(int modifierMode, int channelMode, bool cacheTiles);

    static SharedFilter create(int modifierMode, int channelMode, bool cacheTiles);

    // Both images must have one size.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    int _modifierMode;
    int _channelMode;
};

class GradfixFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat, int modifierMode, int channelMode);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    // The output rectangle grown by the diffusion's margin, within the source.
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

private:
    int _modifierMode;
    int _channelMode;
};

struct GradfixKernel;

// The target rule and the channel mode of the filter, from its image source.
struct GradfixTaskState {
    int modifierMode;
    int channelMode;
};

class GradfixFilterCPU::Task : public KernelTask<GradfixKernel, GradfixTaskState> {
public:
    using KernelTask<GradfixKernel, GradfixTaskState>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
