/*
 * Plans and runs the computation of output tiles on the CPU. Planning turns a tile's stored record
 * into a job that carries the filter data, getters for the input tiles, the rectangles to read and
 * the tile's task, and makes it wait for preprocessing and the input transfers. When the job runs,
 * it looks in the tile cache, then resolves the getters and hands the tiles to the task. Records
 * and tasks outlive a request and change under the planning mutex. The inputs mutex is taken
 * second and lets walks over the input images proceed without waiting for planning.
 */
#include "filtering/GenericCPUFilter.h"

#include <stdexcept>
#include <tuple>
#include <typeinfo>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TileCache.h"

namespace lumo {
namespace filtering {

using lumo::imaging::ImageTile;
using lumo::imaging::TileCoordinateSet;
using lumo::imaging::TileGetter;
using lumo::imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;
typedef lumo::thread::ScopedLock<lumo::thread::Mutex> Lock;

// With no inputs, or an empty first one, the failure is reported and the size is (0, 0). The other
// inputs are not looked at.
Vec2i GenericCPUFilter::resultSize(const std::vector<ImagePtr>& inputs) const {
    if (inputs.empty() || !inputs.front()) {
        LUMO_FAIL("!inputs.empty()");
        return Vec2i(0, 0);
    }
    return inputs.front()->size();
}

Vec2i GenericCPUFilter::preferredTileSize() const {
    return lumo::imaging::preferredCPUTileSize();
}

GenericCPUFilter::Task::Task(FilterImageSource* source, const TaskInfo& info)
    : FilterTask(source), _info(info) {
    // The record owns its task and the task keeps a copy of the record. Emptying the copied
    // pointer keeps a task from owning another task, or itself.
    _info.task = SharedPtr<Task>();
}

// Both vectors get their final size before setSource runs, because it rejects an index outside
// `_inputs`. The tile records come last, so that they start with the layouts of the installed
// inputs. No task is made here: refreshTask makes it when a tile is first planned.
GenericCPUFilter::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                           const std::vector<ImagePtr>& inputs,
                                           const Vec2i& tileSize,
                                           lumo::imaging::RawPixelFormat pixelFormat)
    : FilterImageSource(filter, size, pixelFormat), _layout(size, tileSize, Vec2i(0, 0), size) {
    LUMO_ASSERT(inputs.size() == filter->unsafeGet()->sourceCount());
    _inputs.resize(inputs.size());
    _sourceSizes.resize(inputs.size(), Vec2i(0, 0));
    for (uint32_t i = 0; i < inputs.size(); ++i) {
        setSource(i, inputs[i]);
    }
    const Vec2i count = _layout.tileCount;
    // A negative tile count would turn into a huge unsigned number, so it is raised to 0 first.
    _columns = uint64_t(std::max(0, count.x));
    _rows = uint64_t(std::max(0, count.y));
    std::vector<TileLayout> sourceLayouts;
    for (const Input& input : _inputs) {
        sourceLayouts.push_back(input.image ? input.image->tileLayout() : TileLayout());
    }
    _tiles.resize(_columns * _rows);
    for (uint64_t r = 0; r < _rows; ++r) {
        for (uint64_t c = 0; c < _columns; ++c) {
            // Records lie row by row: with 3 columns, tile (1, 2) is record 1 + 3 * 2 = 7.
            // createComputationJobs uses the same formula.
            TaskInfo& record = _tiles[c + _columns * r];
            record.layout = _layout;
            record.tile = Vec2i(int(c), int(r));
            record.tileRect = _layout.tileRect(int(c), int(r)) & Recti(size);
            record.sourceLayouts = sourceLayouts;
        }
    }
}

// The connected callbacks hold a plain pointer to this source, so they must be cut before it goes
// away.
GenericCPUFilter::ImageSource::~ImageSource() {
    for (Input& input : _inputs) {
        if (input.connection.connected()) {
            input.connection.disconnect();
        }
    }
}

// An empty image is allowed: the input then has size (0, 0) and no connection, and planning skips
// it. An index out of range changes nothing.
void GenericCPUFilter::ImageSource::setSource(uint32_t index, const ImagePtr& image) {
    if (index >= _inputs.size()) {
        LUMO_FAIL("index < _inputs.size()");
        return;
    }
    {
        // Not while a request is planned; the version is raised outside this lock, as planning
        // takes the sources' job locks before it.
        Lock planning(_planningMutex);
        Lock inputs(_inputsMutex);
        Input& input = _inputs[index];
        // The previous image's source must stop listing this one as a dependent before the
        // connection is replaced.
        if (input.connection.connected()) {
            input.connection.disconnect();
        }
        input.image = image;
        _sourceSizes[index] = image ? image->size() : Vec2i(0, 0);
        if (image) {
            // A shared pointer captured here would be held by the input's signal and keep this
            // source alive, so the callback asks for one only when it runs.
            GenericCPUFilter::ImageSource* self = this;
            input.connection = image->source()->dependents().connect(
                lumo::util::Function1<void, lumo::imaging::ImageSourceList*>(
                    [self](lumo::imaging::ImageSourceList* const& list) {
                        // Only a source that is handed out and still alive joins the walk.
                        if (const SharedPtr<FilterImageSource> me = self->existingSelf()) {
                            list->push_back(me);
                        }
                    }));
        }
    }
    // The qualified name picks this class's version without virtual dispatch, so the call acts the
    // same from the constructor as later.
    ImageSource::invalidate();
}

void GenericCPUFilter::ImageSource::collectInputSources(lumo::imaging::ImageSourceList& inputs) {
    Lock lock(_inputsMutex);
    for (const Input& input : _inputs) {
        if (input.image) {
            inputs.push_back(input.image->source());
        }
    }
}

// Empty images are kept, unlike in collectInputSources, so that a position in `images` is still
// the input's index.
void GenericCPUFilter::ImageSource::appendInputImages(std::vector<ImagePtr>& images) const {
    Lock lock(_inputsMutex);
    for (const Input& input : _inputs) {
        images.push_back(input.image);
    }
}

// The caller holds the planning mutex, which setSource also needs to replace an image, so
// `_inputs` can be read here without the inputs mutex.
const SharedPtr<GenericCPUFilter::Task>& GenericCPUFilter::ImageSource::refreshTask(
    TaskInfo& record) {
    bool changed = !record.task;
    // The loop goes on after the first difference, because the new task copies the record and must
    // see every layout up to date.
    for (size_t i = 0; i < _inputs.size(); ++i) {
        const TileLayout current = _inputs[i].image ? _inputs[i].image->tileLayout() : TileLayout();
        if (record.sourceLayouts[i] != current) {
            record.sourceLayouts[i] = current;
            changed = true;
        }
    }
    if (changed) {
        record.task = SharedPtr<Task>();
        record.task = newTask(record).dynamic_cast_to<Task>();
        LUMO_ASSERT(record.task);
    }
    return record.task;
}

// The planning mutex is held to the end, so inputs, sizes and the tile record stay consistent for
// the whole plan. The filter data is fetched once and shared by preprocessing, the rectangle
// queries and the job.
TileGetter GenericCPUFilter::ImageSource::createComputationJobs(int column, int row,
                                                                DependentJobList& dependencies,
                                                                JobSet& graph) {
    Lock planning(_planningMutex);
    const FilterDataPtr data = filterData();
    LUMO_ASSERT(data);
    if (column < 0 || row < 0 || uint64_t(column) >= _columns || uint64_t(row) >= _rows) {
        LUMO_FAIL("column < _columns && row < _rows");
        return TileGetter();
    }
    TaskInfo& record = _tiles[column + _columns * row];

    SharedPtr<DependentJob> finishJob;
    const TileGetter existing = pendingTileJob(column, row, dependencies, graph, finishJob);
    // Without a finishing job there is nothing to compute for this request, and the getter in hand
    // is the answer.
    if (!finishJob) {
        return existing;
    }

    CPUFilterJob* job = new CPUFilterJob();
    // The finishing job fixed the version this tile is computed for.
    stampJob(*job, static_cast<lumo::imaging::ImageSourceJob*>(finishJob.get())->version);
    job->filterData = data;
    job->layout = _layout;
    const size_t count = _inputs.size();
    job->inputGetters.resize(count);
    // Inputs skipped below keep an empty getter map, an empty rectangle and a zero origin, so
    // index i means the same input in all three vectors.
    job->inputRects.assign(count, Recti());
    job->inputOrigins.assign(count, Vec2i(0, 0));

    std::vector<ImagePtr> images;
    appendInputImages(images);
    job->preprocessJob = createPreprocessJob(images, graph, data);
    if (job->preprocessJob) {
        // compute() reads the preprocessing result directly, so that job has to finish first.
        job->addDependency(job->preprocessJob);
    }

    const Filter* filter = this->filter()->unsafeGet();
    for (uint32_t i = 0; i < count; ++i) {
        const ImagePtr& image = _inputs[i].image;
        if (!image || !filter->usesSource(data, _sourceSizes, i)) {
            continue;
        }
        TileCoordinateSet tiles;
        Recti rect = inputTiles(data, _sourceSizes, i, record.tileRect, tiles);
        const Recti bounds(_sourceSizes[i]);
        LUMO_ASSERT((rect & bounds) == rect);
        rect = rect & bounds;
        if (tiles.empty()) {
            continue;
        }
        // Starts past the last tile and takes the minimum of each axis separately: tiles (2, 1)
        // and (1, 2) give (1, 1).
        Vec2i first = image->tileLayout().tileCount;
        for (const Vec2i& tile : tiles) {
            first.x = std::min(first.x, tile.x);
            first.y = std::min(first.y, tile.y);
        }
        job->addDependency(planCpuTransfer(image, tiles, graph, job->inputGetters[i]));
        job->inputOrigins[i] = image->tileLayout().tileRect(first.x, first.y).mins;
        // The task gets the rectangle relative to the first tile. With 256-pixel tiles starting at
        // 0 and first tile (1, 1), a rectangle beginning at (300, 260) begins at (44, 4).
        job->inputRects[i] = rect - job->inputOrigins[i];
    }

    job->outputTile = ImageTile::create(record.tileRect.size(), pixelFormat(), drawParameters());
    // The task is the job's comparison key, so it must be set before the job is added to the
    // graph.
    job->task = refreshTask(record);

    const SharedPtr<DependentJob> computation = lumo::thread::addUniqueJob(graph, job);
    // Uses the job that addUniqueJob returned, which need not be the one built above. The getter
    // keeps that job alive and reads `resultTile` when called, as it is still empty during
    // planning.
    const TileGetter result(
        [computation] { return static_cast<CPUFilterJob*>(computation.get())->resultTile; });
    return linkNotifyJob(finishJob, DependentJobList{computation}, result, dependencies, graph);
}

GenericCPUFilter::ImageSource::CPUFilterJob::CPUFilterJob() {
    setKindTag(lumo::text::FastString<char>("CPUFlt", lumo::text::MrmStatic));
}

// Counts the delivered tile only, so the value is 0 until compute() has succeeded.
uint64_t GenericCPUFilter::ImageSource::CPUFilterJob::memorySize() const {
    return resultTile ? resultTile->memorySize() : 0;
}

lumo::text::FastString<char> GenericCPUFilter::ImageSource::CPUFilterJob::description() const {
    const uint64_t address = reinterpret_cast<uintptr_t>(task.get());
    // A job without a task is described with tile (-1, -1).
    const Vec2i tile = task ? task->info().tile : Vec2i(-1, -1);
    return (lumo::text::FormatStream("CPUFilterJob: (task: %*, vers: %*) tile(%*, %*)") %
            (lumo::text::FastString<char>("@", lumo::text::MrmStatic) +
             lumo::text::itostr(address, 16)) %
            version % tile.x % tile.y)
        .string();
}

// The cast holds only for another CPUFilterJob, so the kinds must match before this is called.
// Jobs with the same task compare equal; std::less gives an order even for pointers to unrelated
// objects, and its bool result supplies the 1 or 0.
int GenericCPUFilter::ImageSource::CPUFilterJob::compareKeys(
    const lumo::imaging::ImageSourceJob& other) const {
    const Task* mine = task.get();
    const Task* theirs = static_cast<const CPUFilterJob&>(other).task.get();
    return std::less<const Task*>()(mine, theirs) ? -1 : std::less<const Task*>()(theirs, mine);
}

bool GenericCPUFilter::ImageSource::CPUFilterJob::compute() {
    const TaskInfo& info = task->info();
    if (targetImage->cachesTiles() && targetImage->cachingEnabled()) {
        // The lookup includes the version, so a tile cached for another version does not match. A
        // hit skips the inputs and the task, and `outputTile` stays unused.
        const SharedPtr<const ImageTile> cached =
            lumo::imaging::TileCache::findTile(targetImage.get(), info.tileRect, version);
        if (cached) {
            resultTile = cached;
            return true;
        }
    }
    std::vector<InputTileMap> inputs(inputGetters.size());
    for (size_t i = 0; i < inputGetters.size(); ++i) {
        for (const auto& entry : inputGetters[i]) {
            SharedPtr<const ImageTile> tile;
            if (entry.second) {
                tile = entry.second();
            } else {
                LUMO_FAIL("entry.second");
            }
            // A missing or invalid input ends the job with an exception, before the task can read
            // from it.
            if (!tile || !tile->valid()) {
                throw std::runtime_error(
                    "GenericCPUFilter::ImageSource::CPUFilterJob::compute() invalid input tile!");
            }
            LUMO_ASSERT(tile->hasStorage(
                lumo::imaging::storageTypeName<lumo::imaging::RawImageStorage>(), false));
            inputs[i][entry.first] = tile;
        }
    }
    PreprocessDataPtr preprocessed;
    if (preprocessJob) {
        // The cast relies on createPreprocessJob having returned a PreprocessJob.
        preprocessed =
            static_cast<FilterImageSource::PreprocessJob*>(preprocessJob.get())->result();
    }
    task->computeTile(outputTile, inputs, filterData, preprocessed, inputRects, inputOrigins);
    if (!outputTile || !outputTile->valid()) {
        LUMO_FAIL("outputTile && outputTile->valid()");
        throw std::runtime_error(
            "GenericCPUFilter::ImageSource::CPUFilterJob::compute() invalid result tile!");
    }
    // Set only after the validity check, so a failed computation leaves the getter with an empty
    // tile.
    resultTile = outputTile;
    return true;
}

}  // namespace filtering
}  // namespace lumo
