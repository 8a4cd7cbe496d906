#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/SimpleFilter.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "icc/ColorProfile.h"
#include "icc/ShapedColorCube.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace filtering {

// The mode that produces `format`: RGB8u 3, RGB16u 4, RGBA8u 1, RGBA16u 2, any other 0 (keep the
// input's format).
int32_t modeForPixelFormat(lumo::imaging::RawPixelFormat format);

// The format a colour-management filter of `mode` writes for an input of `input`: modes 1 to 4
// a fixed format, 5 and 6 the 8-bit or 16-bit format of the input's three or four channels,
// every other mode the input's own format. PfInvalid for an input the kernels cannot produce
// (mode 0 on a format outside RGB and RGBA of 8-bit, 16-bit and float samples, modes 5 and 6 on
// one or two channels): such images are refused.
lumo::imaging::RawPixelFormat colorManagementOutputFormat(int32_t mode,
                                                          lumo::imaging::RawPixelFormat input);

// The colour cubes of one conversion (between the profiles' own tone curves where they are
// matrix profiles), sampled on first use and then shared read-only by every task of the filter
// that owns them.
class ColorCubeCache {
public:
    ColorCubeCache(const lumo::icc::ColorProfile::Ptr& from,
                   const lumo::icc::ColorProfile::Ptr& to);

    // The cube of `lattice` points per axis; null (warned about once) when the profiles cannot
    // be converted between.
    std::shared_ptr<const lumo::icc::ShapedColorCube> cube(int lattice);

private:
    lumo::icc::ColorProfile::Ptr _from;
    lumo::icc::ColorProfile::Ptr _to;
    lumo::thread::Mutex _mutex;
    // Lattice size to cube; an entry without cube records a failed conversion.
    std::vector<std::pair<int, std::shared_ptr<const lumo::icc::ShapedColorCube>>> _cubes;
};

// Converts an image from one ICC profile to another through a colour cube with trilinear
// interpolation, changing the pixel format on the way as the mode says.
class ColorManagementFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    ColorManagementFilterCPU(const lumo::icc::ColorProfile::Ptr& from,
                             const lumo::icc::ColorProfile::Ptr& to, bool cacheTiles, int32_t mode);

    // Empty, with an error logged, for an input the mode refuses.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    std::shared_ptr<ColorCubeCache> _cubes;
    int32_t _mode;
};

class ColorManagementFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const std::vector<ImagePtr>& inputs,
                lumo::imaging::RawPixelFormat format, std::shared_ptr<ColorCubeCache> cubes);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

private:
    std::shared_ptr<ColorCubeCache> _cubes;
};

struct ColorManagementKernel;

// The colour cubes of the filter, which its tasks share.
struct ColorManagementTaskState {
    std::shared_ptr<ColorCubeCache> cubes;
};

class ColorManagementFilterCPU::Task
    : public KernelTask<ColorManagementKernel, ColorManagementTaskState> {
public:
    using KernelTask<ColorManagementKernel, ColorManagementTaskState>::KernelTask;
    ~Task() override;
};

// A source-less filter whose one tile is the conversion sampled on 32 x 32 x 32 points between
// the profiles' tone curves (see ShapedColorCube): texel g * 32 + b of row r holds the cube's
// value at (r, g, b) / 31, alpha 1. Two rows below the lattice hold the curves, red, green and
// blue in a texel's channels over 1024 texels: row 32 the input curves over 0..1, row 33 the
// output curves over the square root of the cube's value.
class ColorTransformLookupTable : public SimpleFilter {
public:
    class ImageSource;
    class Task;

    static constexpr int NB_RED_SAMPLES = 32;
    static constexpr int NB_GREEN_SAMPLES = 32;
    static constexpr int NB_BLUE_SAMPLES = 32;
    static constexpr int NB_CURVE_ROWS = 2;
    static constexpr int NB_CURVE_SAMPLES = NB_GREEN_SAMPLES * NB_BLUE_SAMPLES;

    ColorTransformLookupTable(const lumo::icc::ColorProfile::Ptr& from,
                              const lumo::icc::ColorProfile::Ptr& to);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    lumo::icc::ColorProfile::Ptr _from;
    lumo::icc::ColorProfile::Ptr _to;
};

// Maps its input through the lookup image of a ColorTransformLookupTable; the result keeps the
// input's format, and alpha passes through.
class ColorManagementShader : public ShaderFilterGT {
public:
    class ImageSource;

    ColorManagementShader(const String& programName, bool interpolation, bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class ColorManagementShader::ImageSource : public ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
};

// The GPU conversion: the lookup table of the two profiles feeding the shader, which is made
// with `interpolation` and `cacheTiles`. The shader keeps the input's format.
class ColorManagementFilterGPU : public CombinedFilter {
public:
    ColorManagementFilterGPU(const lumo::icc::ColorProfile::Ptr& from,
                             const lumo::icc::ColorProfile::Ptr& to, bool interpolation,
                             bool cacheTiles);
};

// The conversion on the GPU when it can run there, else on the CPU. The CPU side writes the
// format `mode` says (see colorManagementOutputFormat); the first form keeps the input's format.
class ColorManagementFilter : public GPUAutoSwitchFilter {
public:
    ColorManagementFilter(const lumo::icc::ColorProfile::Ptr& from,
                          const lumo::icc::ColorProfile::Ptr& to, bool cacheTiles);
    ColorManagementFilter(const lumo::icc::ColorProfile::Ptr& from,
                          const lumo::icc::ColorProfile::Ptr& to, bool interpolation,
                          bool cacheTiles, int32_t mode);
};

}  // namespace filtering
}  // namespace lumo
