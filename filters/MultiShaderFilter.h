#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "filtering/DownstreamLink.h"
#include "filtering/GenericTiledFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// A pass's parameters under its own names, as one multi-shader filter's data holds them.
class CustomFilterData : public FilterData {};

// The preprocessing of a multi-shader source: the result of every pass's own step (empty where
// a pass has none), made again on every run, whose count the generation gives.
class MultiShaderPreprocessData : public FilterPreprocessData {
public:
    int32_t generation = 0;
    std::vector<PreprocessDataPtr> passes;
};

// A fixed chain of shader filters, its passes, run as one GPU filter: each destination
// sub-tile is one task that renders every pass back to back on the OpenGL thread. Pass 0 reads
// the filter's inputs, every later pass the result of the one before from one of two scratch
// tiles sized to the region pass 0 must produce, and the last pass writes the destination. No
// intermediate image is tiled, cached or moved between CPU and GPU.
//
// Every parameter of pass i appears on this filter as "i_name", its default the pass's value
// at construction. A change of the pass's own parameter is copied here; a change made here
// leaves the pass as it is and reaches it through the pass's view of this filter's data
// (passFilterData). Every pass is a ShaderFilterGT, every pass after the first has one source.
class MultiShaderFilter : public GenericTiledFilter {
public:
    class ImageSource;
    class Task;

    MultiShaderFilter(const std::vector<SharedFilter>& passes, bool cacheTiles);
    ~MultiShaderFilter() override;

    // Fresh pass images over `sources` and one source over them.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // Invalidates every pass; this filter's sources follow as their dependents.
    void invalidate() override;
    bool usesSource(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
                    uint32_t index) const override;
    // The size the last pass makes of what the ones before make of `sourceSizes`.
    lumo::math::Vec2i resultSize(const std::vector<lumo::math::Vec2i>& sourceSizes) const override;
    lumo::math::Vec2i preferredTileSize(const std::vector<lumo::math::Vec2i>&) const override {
        return gpuFilterTileSize();
    }

    const std::vector<SharedFilter>& passes() const { return _filters; }
    // Pass `pass`'s parameters under its own names with the values "pass_name" has in `data`.
    FilterDataPtr passFilterData(const FilterData& data, uint32_t pass) const {
        return passFilterData(_filters, data, pass);
    }
    static FilterDataPtr passFilterData(const std::vector<SharedFilter>& passes,
                                        const FilterData& data, uint32_t pass);
    // "pass_name".
    static String mirroredName(uint32_t pass, const String& name);

private:
    struct Mirror;

    void onPassParameterChanged(uint32_t pass, int32_t pidx);

    std::vector<SharedFilter> _filters;
    lumo::util::SharedPtr<Mirror> _mirror;
    std::vector<lumo::util::Connection> _connections;
};

// The result of one createResultImage: the filter's inputs and the pass images, which it keeps
// for their sizes, rectangles, tasks, preprocessing and invalidation but never asks for tiles.
// Its size, tile step and format are the last pass image's.
class MultiShaderFilter::ImageSource : public GenericTiledFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const std::vector<ImagePtr>& inputs,
                const std::vector<ImagePtr>& passImages);
    ~ImageSource() override;

    lumo::util::SharedPtr<lumo::imaging::ImageSource> selfRef() override;
    // The inputs, then every pass image's source.
    void collectInputSources(lumo::imaging::ImageSourceList& inputs) override;
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& jobs,
                                                    lumo::thread::JobSet& existingJobs) override;
    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    bool usesGPU() const override { return true; }
    bool needsPreprocessing(const FilterDataPtr& data) override;
    // Runs every pass's preprocessing step in place, each given its previous result; the
    // passes read no input tiles there.
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids& grids,
                                     FilterPreprocessData* previous,
                                     const SourceTileMap& tiles) override;
    // Forward through the passes, stopping at the first empty rectangle.
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
    // Backward from the last pass. Only pass 0 sees `index`; the others read source 0.
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;

    const std::vector<ImagePtr>& passImages() const { return _images; }
    const std::vector<SharedFilter>& passes() const { return _filters; }
    // Pass image `pass`'s source, null (reported when made) for one of another kind.
    TiledFilter::ImageSource* passSource(size_t pass) const { return _passSources[pass]; }
    // The sizes pass `pass` reads: `sourceSizes` for pass 0, the image before it otherwise.
    std::vector<lumo::math::Vec2i> passInputSizes(
        size_t pass, const std::vector<lumo::math::Vec2i>& sourceSizes) const;

private:
    std::vector<SharedFilter> _filters;
    std::vector<ImagePtr> _images;
    std::vector<TiledFilter::ImageSource*> _passSources;
    DownstreamLink _passLink;
    std::vector<lumo::util::Connection> _passConnections;
};

// Renders one destination sub-tile through every pass.
class MultiShaderFilter::Task : public TiledFilter::Task {
public:
    using TiledFilter::Task::Task;

    void compute(lumo::util::SharedPtr<lumo::imaging::ImageTile>& destination,
                 const TiledFilter::SourceTiles& sources, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocess) override;
};

}  // namespace filtering
}  // namespace lumo
