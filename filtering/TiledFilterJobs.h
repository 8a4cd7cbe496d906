#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "filtering/TiledFilter.h"
#include "imaging/ImageSourceJobs.h"

namespace lumo {
namespace filtering {

// The output tile of one planned tile, shared by all its computation jobs. Whether the tile is
// taken from the tile cache (another request finished it meanwhile) or computed is decided once,
// by the first job that runs, and every other job follows that decision: a tile is never handed
// out half computed.
class TiledOutputTile {
public:
    TiledOutputTile(const lumo::util::SharedPtr<imaging::ImageTile>& tile,
                    const imaging::ImageSource* source, const lumo::math::Recti& rect,
                    uint64_t version)
        : _tile(tile), _source(source), _rect(rect), _version(version) {}

    bool mustCompute();
    // What the finishing job delivers: the cached tile or the computed one.
    lumo::util::SharedPtr<const imaging::ImageTile> result() const;
    const lumo::util::SharedPtr<imaging::ImageTile>& tile() const { return _tile; }

private:
    enum State { Undecided, Cached, Computed };

    mutable lumo::thread::Mutex _mutex;
    State _state = Undecided;
    lumo::util::SharedPtr<const imaging::ImageTile> _cached;
    const lumo::util::SharedPtr<imaging::ImageTile> _tile;
    const imaging::ImageSource* _source;
    const lumo::math::Recti _rect;
    const uint64_t _version;
};

// What both computation jobs of the tiled filters share.
class TiledFilterJob : public imaging::ImageSourceJob {
public:
    lumo::util::SharedPtr<TiledOutputTile> dstTile;
    lumo::util::SharedPtr<TiledFilter::Task> task;
    FilterDataPtr filterData;
    imaging::TileLayout layout;
    // The preprocessing result of this job's own request.
    PreprocessGetter preprocess;
    bool openGL = false;

    TiledFilterJob();
    RunMode precondition() override { return openGL ? OpenGL : ThreadPool; }
    bool compute() override;

protected:
    virtual void computeTile(lumo::util::SharedPtr<imaging::ImageTile>& destination,
                             const PreprocessDataPtr& preprocess) = 0;
    int compareKeys(const imaging::ImageSourceJob& other) const override;
    lumo::text::FastString<char> describe(const char* kind) const;
    // The tile of `getter`, which a used source must deliver.
    static TiledFilter::SourceTiles fetch(const std::vector<imaging::TileGetter>& getters,
                                          const TiledFilter::TaskInfo::SubItem& item);
};

// Computes one sub-tile with the sub-tile's task.
class TiledFilterSubtileJob : public TiledFilterJob {
public:
    std::vector<imaging::TileGetter> sources;

    lumo::thread::DependentJob* clone() const override { return new TiledFilterSubtileJob(*this); }
    uint64_t memorySize() const override;
    lumo::text::FastString<char> description() const override;

protected:
    void computeTile(lumo::util::SharedPtr<imaging::ImageTile>& destination,
                     const PreprocessDataPtr& preprocess) override;
};

// Computes every sub-tile of an output tile with one call of the tile's task.
class TiledFilterTileJob : public TiledFilterJob {
public:
    std::vector<std::vector<imaging::TileGetter>> sources;

    lumo::thread::DependentJob* clone() const override { return new TiledFilterTileJob(*this); }
    uint64_t memorySize() const override;
    lumo::text::FastString<char> description() const override;

protected:
    void computeTile(lumo::util::SharedPtr<imaging::ImageTile>& destination,
                     const PreprocessDataPtr& preprocess) override;
};

}  // namespace filtering
}  // namespace lumo
