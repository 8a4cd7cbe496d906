#pragma once

#include <atomic>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "imaging/ImagePyramid.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace filtering {

// A Gaussian blur whose cost does not grow with its radius: a pyramid level is blurred on a
// coarser level of the same pyramid, where sigma is a few pixels, and resampled back. Source
// "inputImage"; parameters "blurRadius" (of the full-resolution diagonal), "absoluteRadius"
// (full-resolution pixels; above 0 it replaces "blurRadius"), "originalWidth",
// "originalHeight", "inputLevelOffset" and "interpolationMethod" (0 nearest, 1 bilinear,
// 2 bicubic). The result tiles have the filter's format whatever the input's.
class FastBlurFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    // A format the kernel does not write is reported and the result declared float RGB.
    FastBlurFilterCPU(lumo::imaging::RawPixelFormat format, bool cacheTiles);

    // A single image is halved into a pyramid first, so that it is blurred as its preview is.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;

    lumo::imaging::RawPixelFormat format() const { return _format; }

private:
    ImagePtr levelImage(const ImagePyramidPtr& pyramid, int level,
                        const lumo::math::Vec2i& tileSize);

    lumo::imaging::RawPixelFormat _format;
};

// One pyramid level of the blur. It reads the level the parameters choose, chosen again on
// every parameter change; a task keeps the levels it was planned with.
class FastBlurFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& sources, const lumo::math::Vec2i& tileSize,
                const ImagePyramidPtr& pyramid, int level, lumo::imaging::RawPixelFormat format);
    ~ImageSource() override;

    void updateInputLevel(const Filter& filter);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    void parameterChanged(int32_t pidx, Filter& filter) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

    int ownLevel() const { return _ownLevel; }
    int inputLevel() const;

private:
    ImagePyramidPtr _pyramid;
    int _ownLevel;
    std::atomic<int> _inputLevel;
};

// The blur on the GPU when it can run there, else on the CPU.
class FastBlurAutoSwitchFilter : public GPUAutoSwitchFilter {
public:
    FastBlurAutoSwitchFilter(bool cacheTiles, lumo::imaging::RawPixelFormat format);
};

// The filter clients create: the switch filter behind one front. While both radii are 0 the
// front passes its input through.
class FastBlurFilter : public CombinedFilter {
public:
    FastBlurFilter(bool cacheTiles, lumo::imaging::RawPixelFormat format);
    ~FastBlurFilter() override;

    void parameterChanged(int32_t pidx) override;

private:
    SharedFilter _blur;
};

SharedFilter createFastBlurFilter(bool cacheTiles, lumo::imaging::RawPixelFormat format);

}  // namespace filtering
}  // namespace lumo
