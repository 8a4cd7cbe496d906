/*
 * Plans and runs a filter whose task needs the tiles of all inputs at once. A tile request first
 * asks pendingTileJob whether the tile still needs planning; if so, refreshTask brings the task up
 * to date and the request finds or creates one FilterJob for the whole output. initializeMainJob
 * wires that job to the input tiles and allocates the destination tiles, from which the returned
 * getters read. When the job runs, compute() resolves the input getters into grids and hands them
 * to the task. The task is replaced only when an input's tile layout changes; parameters reach it
 * through the filter data.
 */
#include "filtering/SimpleFilter.h"

#include <stdexcept>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "filtering/JobKeys.h"
#include "imaging/Image.h"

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

SimpleFilter::SimpleFilter(uint64_t maxHandleCount, bool cacheTiles)
    : Filter(maxHandleCount, cacheTiles) {}

Vec2i SimpleFilter::resultSize(const std::vector<ImagePtr>& inputs) const {
    // Only the first input sets the size. An empty list or a null first image is reported and
    // gives (0, 0).
    if (inputs.empty() || !inputs.front()) {
        LUMO_FAIL("!inputs.empty() && inputs.front()");
        return Vec2i(0, 0);
    }
    return inputs.front()->size();
}

Vec2i SimpleFilter::preferredTileSize() const {
    return imaging::preferredCPUTileSize();
}

SimpleFilter::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                       const std::vector<ImagePtr>& inputs, const Vec2i& tileSize,
                                       imaging::RawPixelFormat pixelFormat)
    : FilterImageSource(filter, size, pixelFormat),
      _tileSize(tileSize),
      _layout(size, tileSize, Vec2i(0, 0), size) {
    // Every image must be non-null here. The layout stays at its default until refreshTask records
    // the real one on the first planned request.
    for (const ImagePtr& image : inputs) {
        Input input;
        input.image = image;
        input.connection = _link.follow(image->source());
        _inputs.push_back(input);
    }
}

SimpleFilter::ImageSource::~ImageSource() {
    // The connections are cut while _link still exists, since members are destroyed only after
    // this body.
    for (Input& input : _inputs) {
        input.connection.disconnect();
    }
}

SharedPtr<imaging::ImageSource> SimpleFilter::ImageSource::selfRef() {
    const SharedPtr<imaging::ImageSource> self = FilterImageSource::selfRef();
    _link.setSelf(self);
    return self;
}

void SimpleFilter::ImageSource::collectInputSources(imaging::ImageSourceList& inputs) {
    for (const Input& input : _inputs) {
        inputs.push_back(input.image->source());
    }
}

void SimpleFilter::ImageSource::refreshTask() {
    // A missing task counts as a change. The loop does not stop at the first difference, because
    // each stored layout must be current before it is copied into the TaskInfo.
    bool changed = !_task;
    for (Input& input : _inputs) {
        const TileLayout current = input.image->tileLayout();
        if (current != input.layout) {
            input.layout = current;
            changed = true;
        }
    }
    if (!changed) {
        return;
    }
    TaskInfo info;
    for (const Input& input : _inputs) {
        info.inputs.push_back(TaskInfo::Input{input.image, input.layout});
    }
    info.layout = _layout;
    _task = newTask(info).dynamic_cast_to<Task>();
    if (!_task) {
        LUMO_FAIL("_task");
        throw std::logic_error(
            "SimpleFilter::ImageSource::createTask() made no SimpleFilter::Task");
    }
}

TileGetter SimpleFilter::ImageSource::createComputationJobs(int column, int row,
                                                            DependentJobList& jobs,
                                                            JobSet& existingJobs) {
    SharedPtr<DependentJob> finishJob;
    const TileGetter found = pendingTileJob(column, row, jobs, existingJobs, finishJob);
    if (!finishJob) {
        if (found) {
            return found;
        }
        LUMO_FAIL("No tileNotifyJob created!");
        throw std::runtime_error("No tileNotifyJob created!");
    }
    // Must come before the job is built: compareKeys uses the task's address, so a stale task
    // could match a main job planned for old input layouts.
    refreshTask();

    // Starts out as a search key, with just the version stamp, the task and the filter data. If an
    // equal main job exists, this one is deleted; otherwise initializeMainJob completes it and
    // takes ownership.
    FilterJob* job = new FilterJob();
    stampJob(*job, version());
    job->task = _task;
    job->filterData = filterData();
    job->inputGetters.resize(_inputs.size());
    SharedPtr<DependentJob> main = lumo::thread::findEqualJob(existingJobs, *job);
    if (main) {
        delete job;
    } else {
        main = initializeMainJob(job, existingJobs);
    }

    // The getter holds the main job alive and looks the tile up when called, not now. A negative
    // index also fails the bounds test: -1 becomes 18446744073709551615 as uint64_t.
    const TileGetter tile([main, column, row] {
        const OutputTileGrid& tiles = static_cast<FilterJob*>(main.get())->destinationTiles;
        if (static_cast<uint64_t>(column) >= tiles.columns() ||
            static_cast<uint64_t>(row) >= tiles.rows()) {
            LUMO_FAIL("Requesting tile out of bounds.");
            return SharedPtr<const ImageTile>();
        }
        return SharedPtr<const ImageTile>(
            tiles(static_cast<uint64_t>(column), static_cast<uint64_t>(row)));
    });
    return linkNotifyJob(finishJob, DependentJobList{main}, tile, jobs, existingJobs);
}

SharedPtr<DependentJob> SimpleFilter::ImageSource::initializeMainJob(FilterJob* job,
                                                                     JobSet& existingJobs) {
    // Ownership is taken before any planning, so an exception further down releases the job.
    SharedPtr<DependentJob> owned(job);
    std::vector<ImagePtr> images;
    for (size_t i = 0; i < _inputs.size(); ++i) {
        const Input& input = _inputs[i];
        images.push_back(input.image);
        const Vec2i count = input.layout.tileCount;
        FilterJob::GetterGrid& getters = job->inputGetters[i];
        getters =
            FilterJob::GetterGrid(static_cast<uint64_t>(count.x), static_cast<uint64_t>(count.y));
        imaging::TileCoordinateSet all;
        input.layout.allTiles(all);
        TileGetterMap transferred;
        // One transfer plan covers all tiles of the input. Coordinates missing from `transferred`
        // keep an empty getter, which compute() turns into a null grid cell.
        job->addDependency(planCpuTransfer(input.image, all, existingJobs, transferred));
        for (const auto& tile : transferred) {
            getters(static_cast<uint64_t>(tile.first.x), static_cast<uint64_t>(tile.first.y)) =
                tile.second;
        }
    }
    const SharedPtr<DependentJob> preprocess =
        createPreprocessJob(images, existingJobs, job->filterData);
    if (preprocess) {
        // This dependency only sets the order; compute() passes no preprocess result to the task.
        job->addDependency(preprocess);
    }

    const Recti image(size());
    const Vec2i count = _layout.tileCount;
    job->destinationTiles =
        OutputTileGrid(static_cast<uint64_t>(count.x), static_cast<uint64_t>(count.y));
    for (int r = 0; r < count.y; ++r) {
        for (int c = 0; c < count.x; ++c) {
            // Edge tiles are clipped to the image. With a width of 100 and tiles 64 wide, column 1
            // gets a tile 36 wide.
            const Recti rect = _layout.tileRect(c, r) & image;
            job->destinationTiles(c, r) =
                ImageTile::create(rect.size(), pixelFormat(), drawParameters());
        }
    }
    // Planning the inputs may have added jobs to the set since the caller's lookup, so the key is
    // checked again before the insert.
    if (lumo::thread::findEqualJob(existingJobs, *job)) {
        LUMO_FAIL("SimpleFilter::initializeMainJob - job exists");
        throw std::runtime_error("SimpleFilter::initializeMainJob - job exists");
    }
    existingJobs.insert(owned);
    return owned;
}

SimpleFilter::ImageSource::FilterJob::FilterJob() {
    setKindTag(lumo::text::FastString<char>("SimpleFlt", lumo::text::MrmStatic));
}

lumo::text::FastString<char> SimpleFilter::ImageSource::FilterJob::description() const {
    return (lumo::text::FormatStream("SimpleFilterJob: %*") % describeTarget()).string();
}

bool SimpleFilter::ImageSource::FilterJob::compute() {
    std::vector<InputTileGrid> inputs;
    for (const GetterGrid& getters : inputGetters) {
        InputTileGrid grid(getters.columns(), getters.rows());
        for (uint64_t r = 0; r < getters.rows(); ++r) {
            for (uint64_t c = 0; c < getters.columns(); ++c) {
                // The getters can be called here because the jobs that produce their tiles are
                // dependencies of this one.
                if (getters(c, r)) {
                    grid(c, r) = getters(c, r)();
                }
            }
        }
        inputs.push_back(grid);
    }
    try {
        task->compute(destinationTiles, inputs, filterData);
    } catch (...) {
        // Tile getters handed out earlier share these tiles, so they are all cleared before the
        // exception travels on.
        for (uint64_t r = 0; r < destinationTiles.rows(); ++r) {
            for (uint64_t c = 0; c < destinationTiles.columns(); ++c) {
                destinationTiles(c, r)->clear();
            }
        }
        throw;
    }
    for (uint64_t r = 0; r < destinationTiles.rows(); ++r) {
        for (uint64_t c = 0; c < destinationTiles.columns(); ++c) {
            // One invalid tile fails the job for the whole output, not just for that tile.
            if (!destinationTiles(c, r)->valid()) {
                LUMO_FAIL("destinationTiles(c, r)->valid()");
                throw std::runtime_error("SimpleFilter::FilterJob::compute() invalid result tile!");
            }
        }
    }
    return true;
}

// Tasks are compared by identity, so jobs planned before and after a layout change stay distinct.
// The static_cast does not check the type: `other` must be a FilterJob.
int SimpleFilter::ImageSource::FilterJob::compareKeys(const imaging::ImageSourceJob& other) const {
    return compareAddresses(task.get(), static_cast<const FilterJob&>(other).task.get());
}

}  // namespace filtering
}  // namespace lumo
