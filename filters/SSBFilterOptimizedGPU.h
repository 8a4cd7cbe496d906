#pragma once

#include <cstdint>
#include <vector>

#include "filtering/GenericTiledFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ProgramCache.h"

namespace lumo {
namespace filtering {

// The structure blur on the GPU: three renderings of "filters/blur_ssb_optimized", one per
// pass (the first converting to Y, Cb and Cr), through two RGBA16F intermediate tiles of the
// source tile's size. Taps are clamped to the image as on the CPU. The programs are built by
// the tasks on the OpenGL thread, each once, under a mutex of the filter's own.
class SSBOptimizedFilterGPU : public GenericTiledFilter {
public:
    class ImageSource;
    using String = FilterData::String;

    static constexpr int kSteps = 3;

    SSBOptimizedFilterGPU(bool cacheTiles, lumo::imaging::RawPixelFormat pixelFormat);
    ~SSBOptimizedFilterGPU() override;

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // Empties the program slots and leaves the building to the next tasks: the caller need not
    // be on the OpenGL thread.
    void invalidate() override;
    lumo::math::Vec2i preferredTileSize(
        const std::vector<lumo::math::Vec2i>& sourceSizes) const override;

    const String& programName() const { return _programName; }
    // The program of `step` (1 to 3), built first when its slot is empty; on the OpenGL thread.
    // Throws an ImagingException of the GPU kind when it does not build.
    lumo::util::SharedPtr<lumo::gpu::Shader> stepProgram(int step, uint64_t sourceCount);

private:
    lumo::util::SharedPtr<lumo::gpu::Shader> buildStepProgram(int step, uint64_t sourceCount);

    String _programName;
    lumo::imaging::RawPixelFormat _pixelFormat;
    ProgramCache<int> _programs;
};

class SSBOptimizedFilterGPU::ImageSource : public GenericTiledFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    bool usesGPU() const override { return true; }
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& jobs,
                                                    lumo::thread::JobSet& existingJobs) override;
    // Each side moves inward by the three passes' margin unless it lies on the image border.
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
    // The output rectangle grown by the three passes' margin, within the image.
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
};

// Renders one sub-tile: pass 1 from the source texture into the first intermediate tile, pass 2
// into the second, pass 3 into the output tile.
class SSBOptimizedFilterGPUTask : public TiledFilter::Task {
public:
    using TiledFilter::Task::Task;

    void compute(lumo::util::SharedPtr<lumo::imaging::ImageTile>& destination,
                 const TiledFilter::SourceTiles& sources, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocess) override;
};

// The structure blur behind the CPU/GPU switch; the GPU side renders RGBA16F.
class SSBOptimizedFilter : public GPUAutoSwitchFilter {
public:
    explicit SSBOptimizedFilter(bool cacheTiles);
};

}  // namespace filtering
}  // namespace lumo
