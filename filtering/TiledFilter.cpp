/*
 * Computes each output tile from just the input regions it needs, by dividing it into sub-tiles
 * that name one rectangle per source. Under _planningMutex, createComputationJobs validates or
 * rebuilds the tiling, plans the input tiles and chains assembly jobs, computation jobs and a
 * finishing job. The tiling in _tiles, together with its tasks, survives a version change as long
 * as tilingValid finds its source rectangles still sufficient. Depending on _taskMode, one job
 * computes the whole output tile or one job computes each sub-tile. Either way they share one
 * TiledOutputTile, whose result the returned getter reads.
 */
#include "filtering/TiledFilter.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TiledFilterJobs.h"
#include "imaging/Image.h"
#include "imaging/ImageFormatRegistry.h"
#include "jobs/TileAssemblyJob.h"

namespace lumo {
namespace filtering {

using imaging::ImageTile;
using imaging::TileGetter;
using imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

namespace {

// One input tile requested during a planning: its getter and the jobs that produce it.
struct RequestedTile {
    // Copied into the grid of each assembly job that reads this tile.
    TileGetter getter;
    // These become dependencies of those assembly jobs, so the getter is not called before the
    // tile exists.
    DependentJobList jobs;
};
using RequestedTiles = std::map<Vec2i, RequestedTile, imaging::TileCoordinateOrder>;

// Plans every tile of `images` that the sub-tiles read, once however many of them read it.
template <class SubTiles>
std::vector<RequestedTiles> requestInputTiles(const std::vector<ImagePtr>& images,
                                              const SubTiles& subTiles, JobSet& existingJobs) {
    // Indexed like `images`. A source that no sub-tile uses keeps an empty map.
    std::vector<RequestedTiles> requested(images.size());
    for (size_t s = 0; s < images.size(); ++s) {
        const TileLayout inputLayout = images[s]->tileLayout();
        for (const auto& subTile : subTiles) {
            if (!subTile.info.sources[s].used) {
                continue;
            }
            std::vector<Vec2i> coordinates;
            inputLayout.tilesInRect(subTile.info.sources[s].tile, coordinates, true);
            for (const Vec2i& c : coordinates) {
                // If one sub-tile reads tiles (0,0) and (1,0) and the next reads (1,0) and (2,0),
                // three tiles are planned, and both sub-tiles later find the same entry for (1,0).
                if (requested[s].count(c)) {
                    continue;
                }
                RequestedTile& tile = requested[s][c];
                tile.getter = images[s]->createComputationJobs(c.x, c.y, tile.jobs, existingJobs);
            }
        }
    }
    return requested;
}

// The parts of `a` outside `b`, as disjoint rectangles.
void subtract(const Recti& a, const Recti& b, std::vector<Recti>& out) {
    const Recti overlap = a & b;
    if (overlap.empty()) {
        out.push_back(a);
        return;
    }
    // Full-width strips above and below the overlap, then the parts to its left and right at the
    // overlap's height. For a = (0,0)-(10,10) and b = (4,4)-(6,6) the areas are 40, 40, 8 and 8,
    // which is 100 less the 4 that overlap. Pieces of zero width or height are dropped below.
    const Recti pieces[] = {
        Recti(a.mins, Vec2i(a.maxs.x, overlap.mins.y)),
        Recti(Vec2i(a.mins.x, overlap.maxs.y), a.maxs),
        Recti(Vec2i(a.mins.x, overlap.mins.y), Vec2i(overlap.mins.x, overlap.maxs.y)),
        Recti(Vec2i(overlap.maxs.x, overlap.mins.y), Vec2i(a.maxs.x, overlap.maxs.y)),
    };
    for (const Recti& piece : pieces) {
        if (!piece.empty()) {
            out.push_back(piece);
        }
    }
}

// The job that assembles source j's region of `item` from the input tiles requested for it.
jobs::TileAssemblyJob* createAssemblyJob(const TiledFilter::TaskInfo::SubItem& item, size_t j,
                                         const RequestedTiles& requested,
                                         const SharedPtr<imaging::ImageSource>& requester,
                                         const FilterData::String& label) {
    // The image comes from the sub-item, while `requested` was planned from the source list. Both
    // must use the same tile coordinates, or the lookup below throws. The source must be marked
    // used, because unused ones have no planned tiles.
    const TiledFilter::TaskInfo::SourceTile& source = item.sources[j];
    const ImagePtr& image = source.img;
    const SharedPtr<imaging::ImageSource>& target = image->source();
    LUMO_ASSERT(target);
    jobs::TileAssemblyJob* job = new jobs::TileAssemblyJob();
    job->sourceImage = requester;
    job->targetImage = target;
    job->version = target->version();
    job->layout_ = target->tileLayout();
    job->pixel_format_ = target->pixelFormat();
    // The sub-item's rectangle is relative to the image, which may be a part of its source. The
    // job works with the source's own layout, so the rectangle is shifted by the image's subrect.
    job->region_ = source.tile + image->subrect().mins;
    job->setDestinationStorageType(imaging::ImageFormatRegistry::cpuStorageType());
    job->setName(label);

    std::vector<Vec2i> coordinates;
    image->tileLayout().tilesInRect(source.tile, coordinates, true);
    LUMO_ASSERT(!source.tile.empty() && !coordinates.empty());
    // Finds the bounding box of the tile coordinates so that the grid covers only those. Tiles
    // (2,1), (3,1), (2,2) and (3,2) give first = (2,1) and last = (3,2), hence a 2 by 2 grid in
    // which tile (3,1) sits in cell (1,0).
    Vec2i first(0, 0);
    Vec2i last(-1, -1);
    for (size_t k = 0; k < coordinates.size(); ++k) {
        const Vec2i& c = coordinates[k];
        first = k ? Vec2i(std::min(first.x, c.x), std::min(first.y, c.y)) : c;
        last = k ? Vec2i(std::max(last.x, c.x), std::max(last.y, c.y)) : c;
    }
    job->source_grid_ = imaging::TileGetterArray(static_cast<uint64_t>(last.x - first.x + 1),
                                                 static_cast<uint64_t>(last.y - first.y + 1));
    for (const Vec2i& c : coordinates) {
        const auto it = requested.find(c);
        if (it == requested.end()) {
            // Nothing owns the job yet, so it has to be deleted before the throw.
            delete job;
            LUMO_FAIL("jobs(j, c)");
            throw std::logic_error("");
        }
        for (const SharedPtr<DependentJob>& dependency : it->second.jobs) {
            job->addDependency(dependency);
        }
        job->source_grid_(static_cast<uint64_t>(c.x - first.x),
                          static_cast<uint64_t>(c.y - first.y)) = it->second.getter;
    }
    // Cell (0,0) of the grid stands for tile `first` of the image; the offset turns that into a
    // tile coordinate of the source, to match layout_.
    job->grid_origin_ = first + image->tileOffset();
    return job;
}

// Gives out-of-bounds requests a getter that can still be called and returns a null tile.
TileGetter emptyTileGetter() {
    return TileGetter([] { return SharedPtr<const ImageTile>(); });
}

}  // namespace

TiledFilter::TiledFilter(uint64_t maxHandleCount, bool cacheTiles)
    : Filter(maxHandleCount, cacheTiles) {}

Vec2i TiledFilter::resultSize(const std::vector<Vec2i>& sourceSizes) const {
    if (sourceSizes.empty()) {
        LUMO_FAIL("!sourceSizes.empty()");
        return Vec2i(0, 0);
    }
    return sourceSizes.front();
}

Vec2i TiledFilter::preferredTileSize(const std::vector<Vec2i>&) const {
    return imaging::preferredCPUTileSize();
}

TiledFilter::Task::Task(FilterImageSource* source, const TaskInfo& info)
    : FilterTask(source), _info(info) {}

const TiledFilter::TaskInfo::SubItem& TiledFilter::Task::info(size_t k) const {
    LUMO_ASSERT(k < _info.subItems.size());
    // at() throws on a bad index even where the assertion lets it pass.
    return _info.subItems.at(k);
}

// Reached when a task runs in TaskPerTile mode without overriding this overload. It throws, so the
// mistake shows up instead of leaving the tile unwritten.
void TiledFilter::Task::compute(SharedPtr<ImageTile>&, const std::vector<SourceTiles>&,
                                const FilterDataPtr&, const PreprocessDataPtr&) {
    LUMO_FAIL("false");
    throw std::logic_error(
        "called default implementation for TaskPerTile TiledFilter::Task::compute "
        "implementation!");
}

TiledFilter::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                      const std::vector<ImagePtr>& inputs, const Vec2i& tileSize,
                                      imaging::RawPixelFormat pixelFormat, TaskMode taskMode)
    : FilterImageSource(filter, size, pixelFormat),
      _layout(size, tileSize, Vec2i(0, 0), size),
      _tileSize(tileSize),
      _tilingVersion(version() - 1),
      _taskMode(taskMode) {
    LUMO_ASSERT(inputs.size() == filter->unsafeGet()->sourceCount());
    // Sized before the loop, because setSource rejects an index beyond the end.
    _sources.resize(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        setSource(i, inputs[i]);
    }
    // Set again because setSource invalidates the source, which can move the version. One less
    // than the current version makes the first request build the tiling.
    _tilingVersion = version() - 1;
}

TiledFilter::ImageSource::~ImageSource() {
    for (SourceEntry& entry : _sources) {
        if (entry.connection.connected()) {
            entry.connection.disconnect();
        }
    }
}

SharedPtr<imaging::ImageSource> TiledFilter::ImageSource::selfRef() {
    const SharedPtr<imaging::ImageSource> self = FilterImageSource::selfRef();
    _link.setSelf(self);
    return self;
}

void TiledFilter::ImageSource::collectInputSources(imaging::ImageSourceList& inputs) {
    for (const SourceEntry& entry : _sources) {
        if (entry.img) {
            inputs.push_back(entry.img->source());
        }
    }
}

// Replaces one input and discards the tiling built for the old one. The new image must have the
// old one's size, since the output size and _layout were fixed at construction.
void TiledFilter::ImageSource::setSource(size_t index, const ImagePtr& image) {
    if (index >= _sources.size() || !image) {
        LUMO_FAIL("index < _sources.size() && image");
        return;
    }
    {
        Lock planning(_planningMutex);
        SourceEntry& entry = _sources[index];
        LUMO_ASSERT(!entry.img || entry.img->size() == image->size());
        if (entry.connection.connected()) {
            entry.connection.disconnect();
        }
        entry.img = image;
        entry.connection = _link.follow(image->source());
        entry.layout = TileLayout();
        // An empty grid makes tilingValid return false, so the next request at a new version
        // builds a new tiling. The tasks stored in the old entries go with it.
        _tiles = lumo::container::Array2D<TileEntry>();
    }
    // Called after the lock's scope has ended, so nothing it sets off runs with _planningMutex
    // held by this method.
    imaging::ImageSource::invalidate();
}

std::vector<Vec2i> TiledFilter::ImageSource::sourceSizes() const {
    std::vector<Vec2i> sizes;
    for (const SourceEntry& entry : _sources) {
        // A missing image still takes a slot, which keeps the sizes aligned with the source
        // indices.
        sizes.push_back(entry.img ? entry.img->size() : Vec2i(0, 0));
    }
    return sizes;
}

void TiledFilter::ImageSource::startTiling(const Vec2i& outputSize) {
    for (SourceEntry& entry : _sources) {
        // tilingValid later compares the inputs against these recorded layouts.
        entry.layout = entry.img->tileLayout();
    }
    const Vec2i count = _layout.tileCount;
    _tiles = lumo::container::Array2D<TileEntry>(uint64_t(count.x), uint64_t(count.y));
    for (int r = 0; r < count.y; ++r) {
        for (int c = 0; c < count.x; ++c) {
            const Vec2i corner(c * _tileSize.x, r * _tileSize.y);
            // Tiles at the right and bottom edges are clipped. For an output of 100 by 50 and
            // tiles of 64 by 64, column 1 covers (64,0)-(100,50).
            _tiles(uint64_t(c), uint64_t(r)).rect =
                Recti(corner, corner + _tileSize) & Recti(outputSize);
        }
    }
}

// Decides whether a tiling made for an earlier version can serve the new parameters. It fails if
// there is no tiling, an input changed its tile layout, a source became used or unused, or a
// sub-tile now needs pixels outside its planned source rectangle.
bool TiledFilter::ImageSource::tilingValid(const FilterDataPtr& data) const {
    if (_tiles.columns() == 0 || _tiles.rows() == 0) {
        return false;
    }
    for (const SourceEntry& entry : _sources) {
        if (entry.img->tileLayout() != entry.layout) {
            return false;
        }
    }
    const std::vector<Vec2i> sizes = sourceSizes();
    const Filter& filter = *this->filter()->unsafeGet();
    for (uint64_t r = 0; r < _tiles.rows(); ++r) {
        for (uint64_t c = 0; c < _tiles.columns(); ++c) {
            for (const SubTile& subTile : _tiles(c, r).subTiles) {
                const TaskInfo::SubItem& item = subTile.info;
                for (uint32_t i = 0; i < item.sources.size(); ++i) {
                    const bool uses = filter.usesSource(data, sizes, i);
                    if (uses != item.sources[i].used) {
                        return false;
                    }
                    if (uses) {
                        // dstRect is relative to the sub-item's tileOrigin, so the sum is the
                        // rectangle in output coordinates.
                        const Recti needed = const_cast<ImageSource*>(this)->sourceRect(
                            data, sizes, i, item.dstRect + item.tileOrigin);
                        // Containment test: the planned rectangle may be larger than needed, but
                        // not smaller. A need of (0,0)-(10,10) passes with (0,0)-(12,12) and fails
                        // with (0,0)-(8,10).
                        if ((needed & item.sources[i].tile) != needed) {
                            return false;
                        }
                    }
                }
            }
        }
    }
    return true;
}

// Makes the destination rectangles within each output tile disjoint, so that no pixel is computed
// by two sub-tiles. Where they overlap, the earlier one wins: (0,0)-(10,10) followed by
// (5,0)-(15,10) leaves (10,0)-(15,10) of the second. A sub-tile fully covered by earlier ones
// disappears.
void TiledFilter::ImageSource::separateSubTiles() {
    for (uint64_t r = 0; r < _tiles.rows(); ++r) {
        for (uint64_t c = 0; c < _tiles.columns(); ++c) {
            TileEntry& entry = _tiles(c, r);
            std::vector<SubTile> separated;
            std::vector<Recti> covered;
            for (const SubTile& subTile : entry.subTiles) {
                std::vector<Recti> pieces{subTile.info.dstRect};
                for (const Recti& earlier : covered) {
                    std::vector<Recti> rest;
                    for (const Recti& piece : pieces) {
                        subtract(piece, earlier, rest);
                    }
                    pieces.swap(rest);
                }
                for (const Recti& piece : pieces) {
                    // Each part keeps the whole source rectangles of the sub-tile it was cut from;
                    // only the destination shrinks.
                    SubTile part = subTile;
                    part.info.dstRect = piece;
                    separated.push_back(part);
                }
                // The uncut rectangle is recorded, since its missing parts are already covered by
                // earlier entries.
                covered.push_back(subTile.info.dstRect);
            }
            entry.subTiles.swap(separated);
        }
    }
}

// Creates just the tasks that are still missing. Existing ones are reused across versions while
// the tiling stays valid, so current parameters have to come from the job's filterData. Runs after
// separateSubTiles, because the TaskInfo copies the final sub-items.
void TiledFilter::ImageSource::createTasks(TileEntry& entry) {
    if (_taskMode == TaskPerTile) {
        if (!entry.task) {
            TaskInfo info;
            for (const SubTile& subTile : entry.subTiles) {
                info.subItems.push_back(subTile.info);
            }
            entry.task = newTask(info).dynamic_cast_to<Task>();
            LUMO_ASSERT(entry.task);
        }
    } else if (_taskMode == TaskPerSubtile) {
        for (SubTile& subTile : entry.subTiles) {
            if (!subTile.task) {
                TaskInfo info;
                info.subItems.push_back(subTile.info);
                subTile.task = newTask(info).dynamic_cast_to<Task>();
                LUMO_ASSERT(subTile.task);
            }
        }
    } else {
        LUMO_FAIL("false");
        throw std::logic_error("");
    }
}

TileGetter TiledFilter::ImageSource::createComputationJobs(int column, int row,
                                                           DependentJobList& jobs,
                                                           JobSet& existingJobs) {
    // Held for the whole planning, inputs included, because `entry` below refers into _tiles,
    // which setSource replaces under the same mutex.
    Lock planning(_planningMutex);
    const TileLayout layout = _layout;
    if (column < 0 || row < 0 || column >= layout.tileCount.x || row >= layout.tileCount.y) {
        LUMO_LOGF(DEBUG, "Ignore out of bounds tile (%*,%*)") % column % row;
        return emptyTileGetter();
    }
    // The filter installs a new snapshot before it raises the version: read in this order, the
    // snapshot is never older than the version the tiling is validated for.
    const uint64_t current = version();
    const FilterDataPtr data = filterData();
    LUMO_ASSERT(data);
    if (_tilingVersion != current) {
        if (!tilingValid(data)) {
            _tiles = lumo::container::Array2D<TileEntry>();
            createTiling(data, size());
            separateSubTiles();
        }
        // Stored last, so if createTiling throws, the version stays behind and the next request
        // tries again.
        _tilingVersion = current;
    }
    // Guards the access to _tiles below: the requested indices were checked against the layout,
    // not against this grid.
    if (_tiles.columns() != static_cast<uint64_t>(layout.tileCount.x) ||
        _tiles.rows() != static_cast<uint64_t>(layout.tileCount.y)) {
        LUMO_FAIL("_tiles matches the layout");
        throw std::logic_error(
            "TiledFilter::ImageSource::createTiling() left the tiling incomplete");
    }
    TileEntry& entry = _tiles(column, row);

    SharedPtr<DependentJob> finishJob;
    const TileGetter found = pendingTileJob(column, row, jobs, existingJobs, finishJob);
    // Without a finishing job there is nothing to plan, and the getter from pendingTileJob is the
    // answer.
    if (!finishJob) {
        return found;
    }

    std::vector<ImagePtr> images;
    for (const auto& source : _sources) {
        images.push_back(source.img);
    }
    const std::vector<RequestedTiles> requested =
        requestInputTiles(images, entry.subTiles, existingJobs);

    const SharedPtr<DependentJob> preprocessJob = createPreprocessJob(images, existingJobs, data);
    // The result is fetched when the getter is called. That is valid because setUp makes every
    // computation job depend on the preprocess job.
    const PreprocessGetter preprocess = preprocessJob ? PreprocessGetter([preprocessJob] {
        return static_cast<FilterImageSource::PreprocessJob*>(preprocessJob.get())->result();
    })
                                                      : PreprocessGetter();

    const Recti rect = layout.tileRect(column, row) & Recti(size());
    // One output object is shared by all computation jobs of this tile. It carries the version
    // read at the start, so it matches the tiling and the filter data.
    const SharedPtr<TiledOutputTile> output(
        new TiledOutputTile(ImageTile::create(rect.size(), pixelFormat(), drawParameters()), this,
                            entry.rect, current));
    createTasks(entry);

    const SharedPtr<imaging::ImageSource> self = FilterImageSource::selfRef();
    const bool gpu = usesGPU();
    auto setUp = [&](TiledFilterJob* job, const SharedPtr<Task>& task) {
        // Stamped with the version read at the start, not a fresh one, which could be newer than
        // the tiling in use.
        stampJob(*job, current);
        job->layout = layout;
        job->openGL = gpu;
        job->task = task;
        job->dstTile = output;
        job->filterData = data;
        job->preprocess = preprocess;
        if (preprocessJob) {
            job->addDependency(preprocessJob);
        }
    };
    // The getter of source j's region for one sub-item, after its assembly job.
    auto sourceGetter = [&](DependentJob* job, const TaskInfo::SubItem& item, size_t j) {
        if (!item.sources[j].used) {
            // An unused source still yields an empty getter, so position j in the job's list
            // belongs to source j.
            return TileGetter();
        }
        // The dependency and the getter both use the job that addUniqueJob returns, not the one
        // just created.
        const SharedPtr<DependentJob> assembly = lumo::thread::addUniqueJob(
            existingJobs, createAssemblyJob(item, j, requested[j], self, jobLabel()));
        job->addDependency(assembly);
        return TileGetter(
            [assembly] { return static_cast<jobs::TileAssemblyJob*>(assembly.get())->result; });
    };

    DependentJobList computations;
    // One job receives a list of getters per sub-tile, in the order of the task's sub-items. In
    // the other branch each sub-tile has its own job and task; createTasks has already thrown for
    // any other mode.
    if (_taskMode == TaskPerTile) {
        TiledFilterTileJob* job = new TiledFilterTileJob();
        setUp(job, entry.task);
        for (const SubTile& subTile : entry.subTiles) {
            std::vector<TileGetter> getters;
            for (size_t j = 0; j < _sources.size(); ++j) {
                getters.push_back(sourceGetter(job, subTile.info, j));
            }
            job->sources.push_back(getters);
        }
        computations.insert(lumo::thread::addUniqueJob(existingJobs, job));
    } else {
        for (const SubTile& subTile : entry.subTiles) {
            TiledFilterSubtileJob* job = new TiledFilterSubtileJob();
            setUp(job, subTile.task);
            for (size_t j = 0; j < _sources.size(); ++j) {
                job->sources.push_back(sourceGetter(job, subTile.info, j));
            }
            computations.insert(lumo::thread::addUniqueJob(existingJobs, job));
        }
    }
    // Can only happen with a job per sub-tile, since the other mode inserts its job
    // unconditionally. Without this check, the finishing job would have no computation to wait
    // for.
    if (computations.empty()) {
        LUMO_FAIL("!entry.subTiles.empty()");
        throw std::logic_error("TiledFilter::ImageSource: an output tile without sub-tiles");
    }

    // Capturing `output` keeps the tile alive for as long as the getter exists.
    const TileGetter result([output] { return output->result(); });
    return linkNotifyJob(finishJob, computations, result, jobs, existingJobs);
}

}  // namespace filtering
}  // namespace lumo
