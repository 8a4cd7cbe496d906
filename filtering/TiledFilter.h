#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/DownstreamLink.h"
#include "filtering/Filter.h"
#include "filtering/FilterImageSource.h"
#include "filtering/FilterTask.h"

namespace lumo {
namespace filtering {

class TiledOutputTile;

// The filter kind whose output tiles are computed in pieces: each output tile is covered by
// sub-tiles, and each sub-tile is computed from one input region per source, assembled into one
// tile (mirrored where it reaches outside its image). How the output is cut (the tiling) is up to
// the concrete tiling strategies; this kind plans and runs the jobs.
class TiledFilter : public Filter {
public:
    class ImageSource;
    class Task;

    TiledFilter(uint64_t maxHandleCount, bool cacheTiles);

    // The size of the first source.
    virtual lumo::math::Vec2i resultSize(const std::vector<lumo::math::Vec2i>& sourceSizes) const;
    // The CPU preferred tile size; kinds that render on the GPU answer the GPU one.
    virtual lumo::math::Vec2i preferredTileSize(
        const std::vector<lumo::math::Vec2i>& sourceSizes) const;

    class TaskInfo : public FilterTaskInfo {
    public:
        // What one sub-item reads of one source.
        struct SourceTile {
            ImagePtr img;
            // In the image's own coordinates; it may reach outside the image.
            lumo::math::Recti tile;
            bool used = false;
        };
        struct SubItem {
            std::vector<SourceTile> sources;
            // Top-left corner of the output tile the sub-item lies in, in image coordinates.
            lumo::math::Vec2i tileOrigin{0, 0};
            // Relative to that output tile; never empty.
            lumo::math::Recti dstRect;
            const ImageSource* owner = nullptr;
        };
        std::vector<SubItem> subItems;
    };

    using SourceTiles = std::vector<lumo::util::SharedPtr<const imaging::ImageTile>>;

    // A task computes the sub-items of its info into the output tile (the whole tile, of which
    // it writes the sub-items' rectangles only). A source tile is empty exactly when the sub-item
    // does not use that source. The preprocessing result is the one of the request the job
    // belongs to (empty without preprocessing): a task is shared by requests of several versions.
    class Task : public FilterTask {
    public:
        Task(FilterImageSource* source, const TaskInfo& info);
        const TaskInfo& taskInfo() const { return _info; }
        // Sub-item k; info() is sub-item 0.
        const TaskInfo::SubItem& info(size_t k = 0) const;

        virtual void compute(lumo::util::SharedPtr<imaging::ImageTile>& destination,
                             const SourceTiles& sources, const FilterDataPtr& data,
                             const PreprocessDataPtr& preprocess) = 0;
        // The per-tile form: one entry of source tiles per sub-item.
        virtual void compute(lumo::util::SharedPtr<imaging::ImageTile>& destination,
                             const std::vector<SourceTiles>& sources, const FilterDataPtr& data,
                             const PreprocessDataPtr& preprocess);

    private:
        TaskInfo _info;
    };
};

class TiledFilter::ImageSource : public FilterImageSource {
public:
    enum TaskMode : int32_t { TaskPerSubtile = 0, TaskPerTile = 1 };

    struct SourceEntry {
        ImagePtr img;
        lumo::util::Connection connection;
        // The input's layout when the tiling was made.
        imaging::TileLayout layout;
    };
    struct SubTile {
        TaskInfo::SubItem info;
        lumo::util::SharedPtr<Task> task;
    };
    struct TileEntry {
        std::vector<SubTile> subTiles;
        // The output tile's rectangle clipped to the output image.
        lumo::math::Recti rect;
        lumo::util::SharedPtr<Task> task;
    };

    ~ImageSource() override;

    lumo::util::SharedPtr<imaging::ImageSource> selfRef() override;
    imaging::TileLayout tileLayout() const override { return _layout; }
    imaging::TileGetter createComputationJobs(int column, int row,
                                              lumo::thread::DependentJobList& jobs,
                                              lumo::thread::JobSet& existingJobs) override;
    void collectInputSources(imaging::ImageSourceList& inputs) override;

    // Replaces input `index` by an image of the same size; the tiling is made anew.
    void setSource(size_t index, const ImagePtr& image);

    // The output rectangle computable from `sourceRect` of source `index` alone.
    virtual lumo::math::Recti computableRect(const FilterDataPtr& data,
                                             const std::vector<lumo::math::Vec2i>& sourceSizes,
                                             uint32_t index,
                                             const lumo::math::Recti& sourceRect) = 0;
    // The rectangle of source `index` that the output rectangle needs.
    virtual lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                         const std::vector<lumo::math::Vec2i>& sourceSizes,
                                         uint32_t index, const lumo::math::Recti& outputRect) = 0;

protected:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                imaging::RawPixelFormat pixelFormat, TaskMode taskMode);

    // Fills _tiles (columns x rows of the layout) and each source entry's layout for the current
    // inputs and parameters. Sub-tiles of one tile may overlap: the planning cuts every later
    // one down to what the earlier ones leave.
    virtual void createTiling(const FilterDataPtr& data, const lumo::math::Vec2i& outputSize) = 0;

    std::vector<lumo::math::Vec2i> sourceSizes() const;
    // The start of every tiling: saves each input's current layout and sizes _tiles to the output
    // grid, every entry with its rectangle clipped to the output and no sub-tiles.
    void startTiling(const lumo::math::Vec2i& outputSize);

    std::vector<SourceEntry> _sources;
    imaging::TileLayout _layout;
    lumo::math::Vec2i _tileSize;
    lumo::container::Array2D<TileEntry> _tiles;

private:
    bool tilingValid(const FilterDataPtr& data) const;
    void separateSubTiles();
    void createTasks(TileEntry& entry);

    uint64_t _tilingVersion;
    TaskMode _taskMode;
    DownstreamLink _link;
    // Plans one tile at a time: the tiling, its tasks and the planning state are this source's.
    lumo::thread::Mutex _planningMutex;
};

}  // namespace filtering
}  // namespace lumo
