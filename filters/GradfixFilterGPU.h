#pragma once

#include <cstdint>
#include <vector>

#include "filtering/GenericTiledFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ProgramCache.h"

namespace lumo {
namespace filtering {

// The widest margin a GPU patch of at most 1024 pixels a side leaves room for.
constexpr int kGradfixGPUMaxMargin = 510;

// Whether the diffusion's margin at full resolution, where the level step is "deltaT" itself,
// fits a GPU patch.
bool gradfixFitsGPU(const FilterData& data);

// The gradient diffusion of GradfixFilterCPU on the GPU, with the same sources, parameters and
// modes. Each timestep is a sweep along the rows and one along the columns; a sweep is a set-up
// pass, one pass per doubling span and a final pass of "filters/gradfix", alternating between
// two RGBA16F work tiles of the patch's size. The six programs (pass kind by axis) are built by
// the tasks on the OpenGL thread, each once, under a mutex of the filter's own.
class GradfixFilterGPU : public GenericTiledFilter {
public:
    class ImageSource;
    using String = FilterData::String;

    enum Pass { SetUp = 0, Step = 1, Final = 2 };

    // Throws an ImagingException for a channel mode other than 0 or 1.
    GradfixFilterGPU(int modifierMode, int channelMode, bool cacheTiles);
    ~GradfixFilterGPU() override;

    // Both images must have one size.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // Empties the program slots and leaves the building to the next tasks: the caller need not
    // be on the OpenGL thread.
    void invalidate() override;
    lumo::math::Vec2i preferredTileSize(
        const std::vector<lumo::math::Vec2i>& sourceSizes) const override;

    const String& programName() const { return _programName; }
    int modifierMode() const { return _modifierMode; }
    int channelMode() const { return _channelMode; }
    // The program of `pass` along one axis, built first when its slot is empty; on the OpenGL
    // thread. Throws an ImagingException of the GPU kind when it does not build.
    lumo::util::SharedPtr<lumo::gpu::Shader> program(Pass pass, bool horizontal,
                                                     uint64_t sourceCount);

private:
    lumo::util::SharedPtr<lumo::gpu::Shader> buildProgram(Pass pass, bool horizontal,
                                                          uint64_t sourceCount) const;

    String _programName;
    int _modifierMode;
    int _channelMode;
    ProgramCache<int> _programs;
};

class GradfixFilterGPU::ImageSource : public GenericTiledFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    bool usesGPU() const override { return true; }
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& jobs,
                                                    lumo::thread::JobSet& existingJobs) override;
    // Each side moves inward by the diffusion's margin unless it lies on the image border.
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
    // The output rectangle grown by the diffusion's margin, within the image.
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
};

// Renders one sub-tile through every sweep of every timestep; the last pass writes the output.
class GradfixFilterGPUTask : public TiledFilter::Task {
public:
    using TiledFilter::Task::Task;

    void compute(lumo::util::SharedPtr<lumo::imaging::ImageTile>& destination,
                 const TiledFilter::SourceTiles& sources, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocess) override;
};

// The gradient diffusion behind the CPU/GPU switch. The GPU side is used only while the
// diffusion's margin at full resolution fits a GPU patch; wider ones run on the CPU.
class GradfixFilter : public GPUAutoSwitchFilter {
public:
    GradfixFilter(int modifierMode, int channelMode, bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

protected:
    bool wantsGPU() const override;
};

}  // namespace filtering
}  // namespace lumo
