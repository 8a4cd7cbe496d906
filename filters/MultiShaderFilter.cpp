/*
 * Chains shader filters so that a destination tile is rendered through all of them in one task.
 * The filter copies its passes' parameters into its own, and passFilterData turns them back into
 * one pass's view, which the source and the task hand to that pass. createResultImage stacks one
 * image per pass and puts an image source over the stack; rectangles travel through it forwards in
 * computableRect and backwards in sourceRect. The task uses both directions to size its scratch
 * tiles before it renders the passes in order. Filters, images and pass sources share one index,
 * the pass number.
 */
#include "filters/MultiShaderFilter.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using String = FilterData::String;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

namespace {

// This and the next two helpers give the image source's base class its size, tile step and format.
// They run in the initialiser list, before the constructor body checks anything, so an empty list
// or a null last image yields a fallback value.
Vec2i lastSize(const std::vector<ImagePtr>& images) {
    return images.empty() || !images.back() ? Vec2i(0, 0) : images.back()->size();
}

Vec2i lastTileStep(const std::vector<ImagePtr>& images) {
    return images.empty() || !images.back() ? gpuFilterTileSize()
                                            : images.back()->tileLayout().tileSize;
}

lumo::imaging::RawPixelFormat lastFormat(const std::vector<ImagePtr>& images) {
    return images.empty() || !images.back() ? lumo::imaging::PfRGBA16F
                                            : images.back()->source()->pixelFormat();
}

// The grids of `images` with no tile read.
InputGrids unreadGrids(const std::vector<ImagePtr>& images) {
    InputGrids grids(images.size());
    for (size_t s = 0; s < images.size(); ++s) {
        if (!images[s]) {
            continue;
        }
        InputGrid& grid = grids[s];
        grid.layout = images[s]->tileLayout();
        // Clamped before the conversion, because a negative count would become a huge unsigned
        // number and so a huge list below. A layout of 3 by 2 tiles gives 6 empty pointers.
        grid.columns = uint64_t(std::max(0, grid.layout.tileCount.x));
        grid.rows = uint64_t(std::max(0, grid.layout.tileCount.y));
        grid.tiles.assign(grid.columns * grid.rows, SharedPtr<const lumo::imaging::ImageTile>());
    }
    return grids;
}

}  // namespace

// The filter a pass's slot copies into, cleared when the filter goes: a slot may still be
// running in an emission that began before the disconnection.
struct MultiShaderFilter::Mirror {
    lumo::thread::Mutex mutex;
    MultiShaderFilter* filter = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The filter

MultiShaderFilter::MultiShaderFilter(const std::vector<SharedFilter>& passes, bool cacheTiles)
    : GenericTiledFilter(0, cacheTiles), _filters(passes), _mirror(new Mirror()) {
    _mirror->filter = this;
    if (_filters.empty()) {
        LUMO_FAIL("!_filters.empty()");
        return;
    }
    // The slots capture this shared block and not the filter, so the block lives as long as a slot
    // does and can still be asked after the filter is gone.
    const SharedPtr<Mirror> mirror = _mirror;
    for (uint32_t i = 0; i < _filters.size(); ++i) {
        // Reading the declarations needs no write lock.
        const SharedPtr<Filter> pass = _filters[i]->readLock();
        if (i > 0 && pass->sourceCount() != 1) {
            LUMO_FAIL("i == 0 || fl->sourceCount() == 1");
        }
        if (!dynamic_cast<const ShaderFilterGT*>(pass.get())) {
            LUMO_FAIL("fl.dynamic_cast_to<const ShaderFilterGT>()");
        }
        for (int32_t k = 0; k < pass->parameterCount(); ++k) {
            const ParameterInfo* info = pass->parameterInfo(k);
            addParameter(mirroredName(i, info->name), info->components, info->values,
                         info->minValue, info->maxValue, info->discrete);
        }
        _connections.push_back(pass->parameterChangedSignal().connect(
            lumo::util::Function1<void, int32_t>([mirror, i](const int32_t& pidx) {
                // Must outlive the locked block: if this turns out to be the last reference,
                // releasing it runs the destructor, which takes the same mutex. It also keeps the
                // filter alive during the call below, which runs without the mutex.
                SharedFilter self;
                MultiShaderFilter* filter = nullptr;
                {
                    Lock lock(mirror->mutex);
                    filter = mirror->filter;
                    self = filter ? filter->holder() : SharedFilter();
                }
                if (self) {
                    filter->onPassParameterChanged(i, pidx);
                }
            })));
    }
    // The base class was built with 0 sources; the inputs are declared here under the names pass 0
    // gives them, since no later pass reads them.
    const SharedPtr<Filter> first = _filters[0]->readLock();
    for (uint32_t s = 0; s < first->sourceCount(); ++s) {
        addSource(first->sourceName(s));
    }
}

MultiShaderFilter::~MultiShaderFilter() {
    {
        // Cleared before the disconnections, so that a slot called between the two steps finds
        // null and returns without touching the filter.
        Lock lock(_mirror->mutex);
        _mirror->filter = nullptr;
    }
    for (lumo::util::Connection& connection : _connections) {
        connection.disconnect();
    }
}

String MultiShaderFilter::mirroredName(uint32_t pass, const String& name) {
    return (lumo::text::FormatStream("%*_%*") % pass % name.c_str()).string();
}

// Signals reach this slot once the pass's locks are released. The value is copied under the
// pass's read lock alone and this filter's write lock is taken only after it went: holding the
// pass while this filter's own listeners run, when its write lock is released, would block a
// listener that changes the pass.
void MultiShaderFilter::onPassParameterChanged(uint32_t pass, int32_t pidx) {
    const SharedFilter self = holder();
    if (!self || pass >= _filters.size()) {
        return;
    }
    String name;
    uint64_t components = 0;
    float values[4] = {0, 0, 0, 0};
    {
        const SharedPtr<Filter> locked = _filters[pass]->readLock();
        const ParameterInfo* info = locked->parameterInfo(pidx);
        if (!info) {
            return;
        }
        name = info->name;
        components = info->components;
        std::copy(info->values, info->values + 4, values);
    }
    const SharedPtr<Filter> locked = self->writeLock();
    // Looked up by name because the indices differ: with 3 parameters in pass 0, parameter 0 of
    // pass 1 comes after those three here. A parameter without a mirror gives a negative index and
    // is not copied.
    const int32_t mirrored = locked->parameterIndex(mirroredName(pass, name));
    if (mirrored >= 0) {
        locked->setParameter(mirrored, components, values);
    }
}

FilterDataPtr MultiShaderFilter::passFilterData(const std::vector<SharedFilter>& passes,
                                                const FilterData& data, uint32_t pass) {
    auto* view = new CustomFilterData();
    const FilterDataPtr result(view);
    if (pass >= passes.size() || !passes[pass]) {
        LUMO_FAIL("pass < _filters.size()");
        return result;
    }
    // The declarations of a pass never change after construction: read without its lock.
    const Filter& filter = *passes[pass]->unsafeGet();
    for (int32_t k = 0; k < filter.parameterCount(); ++k) {
        const ParameterInfo* own = filter.parameterInfo(k);
        const String name = mirroredName(pass, own->name);
        // Without its mirror (a declaration added later) the pass's own value stands.
        const ParameterInfo* info = data.hasParameter(name) ? data.parameterInfo(name) : own;
        // Declared under the pass's own name with the mirrored value, so when pass 1 looks up
        // "gamma" it gets what "1_gamma" holds in the data.
        view->addParameter(own->name, info->components, info->values, info->minValue,
                           info->maxValue, info->discrete);
    }
    for (uint32_t s = 0; s < filter.sourceCount(); ++s) {
        view->addSource(filter.sourceName(s));
    }
    return result;
}

ImagePtr MultiShaderFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    if (_filters.empty()) {
        return ImagePtr();
    }
    std::vector<ImagePtr> images;
    for (const SharedFilter& pass : _filters) {
        const SharedPtr<Filter> locked = pass->readLock();
        // The first pass is built over the filter's inputs, each later one over the single image
        // just made, so images[i] is the output of pass i. A pass that gives no image ends the
        // chain with a null result.
        const ImagePtr image = locked->createResultImage(
            images.empty() ? sources : std::vector<ImagePtr>{images.back()});
        if (!image) {
            return ImagePtr();
        }
        images.push_back(image);
    }
    auto* source = new ImageSource(holder(), sources, images);
    return lumo::imaging::Image::create(source->selfRef());
}

// The passes' read locks suffice, as invalidating changes no parameter; a write lock's release
// would hand the passes' pending notifications to this filter's slot on a thread that may hold
// this filter's write lock.
void MultiShaderFilter::invalidate() {
    for (const SharedFilter& pass : _filters) {
        pass->readLock()->invalidate();
    }
}

bool MultiShaderFilter::usesSource(const FilterDataPtr& data, const std::vector<Vec2i>& sizes,
                                   uint32_t index) const {
    if (_filters.empty()) {
        return false;
    }
    return _filters[0]->unsafeGet()->usesSource(passFilterData(*data, 0), sizes, index);
}

Vec2i MultiShaderFilter::resultSize(const std::vector<Vec2i>& sourceSizes) const {
    if (_filters.empty()) {
        return Vec2i(0, 0);
    }
    std::vector<Vec2i> sizes = sourceSizes;
    for (const SharedFilter& pass : _filters) {
        const SharedPtr<Filter> locked = pass->readLock();
        // Each pass turns the list into the one size the next pass reads. A pass that is not a
        // TiledFilter leaves the list as it is.
        if (const auto* tiled = dynamic_cast<const TiledFilter*>(locked.get())) {
            sizes = {tiled->resultSize(sizes)};
        }
    }
    return sizes.empty() ? Vec2i(0, 0) : sizes[0];
}

// ---------------------------------------------------------------------------------------------
// The image source

MultiShaderFilter::ImageSource::ImageSource(const SharedFilter& filter,
                                            const std::vector<ImagePtr>& inputs,
                                            const std::vector<ImagePtr>& passImages)
    : GenericTiledFilter::ImageSource(filter, lastSize(passImages), inputs,
                                      lastTileStep(passImages), lastFormat(passImages),
                                      TaskPerSubtile),
      _filters(static_cast<const MultiShaderFilter*>(filter->unsafeGet())->passes()),
      _images(passImages) {
    _maxTileSize = Vec2i(1024, 1024);
    reportOversizedTiles(_tileSize);
    if (_images.size() != _filters.size()) {
        LUMO_FAIL("_images.size() == _filters.size()");
    }
    for (const ImagePtr& image : _images) {
        auto* source = dynamic_cast<TiledFilter::ImageSource*>(image->source().get());
        if (!source) {
            LUMO_FAIL("src->_images[i]->source().dynamic_cast_to<TiledFilter::ImageSource>()");
        }
        // Pushed even when null, so that index i means pass i here as in _images and _filters;
        // users of the list test for null. The pointer owns nothing and relies on _images keeping
        // the pass image for as long as this object lives.
        _passSources.push_back(source);
        // Invalidating a pass image, as a pass's parameter change does, invalidates this too.
        _passConnections.push_back(_passLink.follow(image->source()));
    }
}

MultiShaderFilter::ImageSource::~ImageSource() {
    for (lumo::util::Connection& connection : _passConnections) {
        connection.disconnect();
    }
}

SharedPtr<lumo::imaging::ImageSource> MultiShaderFilter::ImageSource::selfRef() {
    const SharedPtr<lumo::imaging::ImageSource> self = GenericTiledFilter::ImageSource::selfRef();
    // The constructor has already made the link follow the pass sources; here it learns which
    // source they lead to. createResultImage therefore has to go through selfRef() once the object
    // is built.
    _passLink.setSelf(self);
    return self;
}

void MultiShaderFilter::ImageSource::collectInputSources(lumo::imaging::ImageSourceList& inputs) {
    GenericTiledFilter::ImageSource::collectInputSources(inputs);
    for (const ImagePtr& image : _images) {
        inputs.push_back(image->source());
    }
}

lumo::imaging::TileGetter MultiShaderFilter::ImageSource::createComputationJobs(
    int column, int row, lumo::thread::DependentJobList& jobs, lumo::thread::JobSet& existingJobs) {
    checkTextureSizes(tileLayout(), _sources);
    return GenericTiledFilter::ImageSource::createComputationJobs(column, row, jobs, existingJobs);
}

SharedPtr<FilterTask> MultiShaderFilter::ImageSource::createTask(const FilterTaskInfo& info) {
    return SharedPtr<FilterTask>(
        new MultiShaderFilter::Task(this, static_cast<const TiledFilter::TaskInfo&>(info)));
}

std::vector<Vec2i> MultiShaderFilter::ImageSource::passInputSizes(
    size_t pass, const std::vector<Vec2i>& sourceSizes) const {
    return pass == 0 ? sourceSizes : std::vector<Vec2i>{_images[pass - 1]->size()};
}

bool MultiShaderFilter::ImageSource::needsPreprocessing(const FilterDataPtr& data) {
    for (size_t i = 0; i < _images.size(); ++i) {
        FilterImageSource* source = _passSources[i];
        const FilterDataPtr view = passFilterData(_filters, *data, uint32_t(i));
        // A pass has a preprocessing step if it says so or if it names input tiles for one.
        // preprocess() applies the same test to choose the passes it runs, so the two conditions
        // must change together.
        if (source &&
            (source->needsPreprocessing(view) || !source->preprocessInputTiles(view).empty())) {
            return true;
        }
    }
    return false;
}

FilterPreprocessData* MultiShaderFilter::ImageSource::preprocess(const FilterDataPtr& data,
                                                                 const InputGrids&,
                                                                 FilterPreprocessData* previous,
                                                                 const SourceTileMap&) {
    const auto* last = dynamic_cast<const MultiShaderPreprocessData*>(previous);
    if (previous && !last) {
        LUMO_FAIL("multiShaderData");
    }
    auto* result = new MultiShaderPreprocessData();
    // Counts the runs: 0 without a previous result, then 1, 2 and so on.
    result->generation = last ? last->generation + 1 : 0;
    result->passes.resize(_images.size());
    std::vector<ImagePtr> inputs;
    for (const SourceEntry& entry : _sources) {
        inputs.push_back(entry.img);
    }
    for (size_t i = 0; i < _images.size(); ++i) {
        if (!dynamic_cast<ShaderFilterGT::ImageSource*>(_images[i]->source().get())) {
            LUMO_FAIL("_images[i]->source().dynamic_cast_to<ShaderFilterGT::ImageSource>()");
        }
        FilterImageSource* source = _passSources[i];
        const FilterDataPtr view = passFilterData(_filters, *data, uint32_t(i));
        const std::vector<ImagePtr> passInputs =
            i == 0 ? inputs : std::vector<ImagePtr>{_images[i - 1]};
        if (!source ||
            (!source->needsPreprocessing(view) && source->preprocessInputTiles(view).empty())) {
            continue;
        }
        const PreprocessDataPtr before =
            last && i < last->passes.size() ? last->passes[i] : PreprocessDataPtr();
        // The grids carry the layout of the inputs but empty tile pointers, so the step gets sizes
        // and positions from them, not pixels.
        FilterPreprocessData* made =
            source->computePreprocessData(view, unreadGrids(passInputs), before.get());
        // When the pass hands back the object it was given, that object already has an owner in
        // the previous result. Its pointer is shared then, as wrapping the raw pointer again would
        // make a second, separate claim on it.
        result->passes[i] = made == before.get() ? before : PreprocessDataPtr(made);
    }
    return result;
}

Recti MultiShaderFilter::ImageSource::computableRect(const FilterDataPtr& data,
                                                     const std::vector<Vec2i>& sourceSizes,
                                                     uint32_t index, const Recti& sourceRect) {
    Recti rect = sourceRect;
    for (size_t i = 0; i < _images.size(); ++i) {
        if (rect.empty()) {
            return rect;
        }
        if (_passSources[i]) {
            rect = _passSources[i]->computableRect(passFilterData(_filters, *data, uint32_t(i)),
                                                   passInputSizes(i, sourceSizes),
                                                   i == 0 ? index : 0, rect);
        }
    }
    return rect;
}

Recti MultiShaderFilter::ImageSource::sourceRect(const FilterDataPtr& data,
                                                 const std::vector<Vec2i>& sourceSizes,
                                                 uint32_t index, const Recti& outputRect) {
    Recti rect = outputRect;
    // The test reads i before the decrement, so with 3 passes the body sees 2, 1 and 0 and the
    // unsigned counter then ends the loop. Each turn takes rect from the region pass i writes to
    // the region it reads.
    for (size_t i = _images.size(); i-- > 0;) {
        if (_passSources[i]) {
            rect = _passSources[i]->sourceRect(passFilterData(_filters, *data, uint32_t(i)),
                                               passInputSizes(i, sourceSizes), i == 0 ? index : 0,
                                               rect);
        }
    }
    return rect;
}

// ---------------------------------------------------------------------------------------------
// The task

void MultiShaderFilter::Task::compute(SharedPtr<lumo::imaging::ImageTile>& destination,
                                      const TiledFilter::SourceTiles& sources,
                                      const FilterDataPtr& data,
                                      const PreprocessDataPtr& preprocess) {
    auto* owner = static_cast<MultiShaderFilter::ImageSource*>(source());
    const std::vector<ImagePtr>& images = owner->passImages();
    const size_t n = images.size();
    if (n == 0) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError,
                                              "A multi-shader filter without passes",
                                              std::string());
    }
    const TaskInfo::SubItem& item = info();
    const auto* prepared = dynamic_cast<const MultiShaderPreprocessData*>(preprocess.get());
    // One view per pass, made once and used both for the rectangles and for rendering, so that
    // margins and drawing go by the same parameter values.
    std::vector<FilterDataPtr> views;
    for (size_t i = 0; i < n; ++i) {
        views.push_back(passFilterData(owner->passes(), *data, uint32_t(i)));
    }
    // All passes are tested before the first is used, as the code below dereferences each source
    // without a further test.
    for (size_t i = 0; i < n; ++i) {
        if (!owner->passSource(i)) {
            throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError,
                                                  "A pass of a multi-shader filter is not tiled",
                                                  std::string());
        }
    }

    // The region of image 0 that pass 0 must produce: the destination grown backwards through
    // the margins of the later passes.
    const Recti wanted = item.dstRect + item.tileOrigin;
    Recti first = wanted;
    // Pass k reads image k - 1, so each turn gives the region needed there. Take three passes, the
    // later two with a margin of 2 pixels: 100 to 200 becomes 98 to 202 at k = 2 and 96 to 204 at
    // k = 1. A single pass skips the loop; n is at least 1 here, so n - 1 does not wrap.
    for (size_t k = n - 1; k >= 1; --k) {
        first = owner->passSource(k)->sourceRect(views[k], {images[k - 1]->size()}, 0, first);
    }

    std::vector<SharedPtr<TiledFilter::Task>> tasks;
    Recti written = first;
    for (size_t i = 0; i < n; ++i) {
        TiledFilter::ImageSource* pass = owner->passSource(i);
        TaskInfo::SubItem sub;
        sub.owner = pass;
        if (i == 0) {
            sub.sources = item.sources;
        } else {
            sub.sources.push_back(TaskInfo::SourceTile{images[i - 1], first, true});
            // The region that can be computed shrinks again with each pass: in the same example,
            // away from the image's borders, 96 to 204 becomes 98 to 202 after pass 1 and 100 to
            // 200 after pass 2, exactly the part wanted.
            written = pass->computableRect(views[i], {images[i - 1]->size()}, 0, written);
            if (written.empty()) {
                LUMO_FAIL("!dstrect.empty()");
            }
        }
        if (i + 1 == n) {
            sub.tileOrigin = item.tileOrigin;
            sub.dstRect = item.dstRect;
            if (!(written & Recti(pass->size())).contains(wanted)) {
                LUMO_FAIL("(dstrect & Recti(src->size())).contains(sti.dstRect + sti.dstOffset)");
            }
        } else {
            // Scratch tiles start at first.mins, so the rectangle is cut to the tile and counted
            // from there. In the example pass 1 writes 98 to 202, which is 2 to 106 in a scratch
            // tile 108 wide.
            sub.tileOrigin = first.mins;
            sub.dstRect = (written & first) - first.mins;
        }
        TaskInfo passInfo;
        passInfo.subItems.push_back(sub);
        tasks.push_back(pass->createTask(passInfo).dynamic_cast_to<TiledFilter::Task>());
    }

    // Pass d writes scratch d mod 2 and reads the other; both cover `first` of their image.
    SharedPtr<lumo::imaging::ImageTile> scratch[2];
    if (n > 1) {
        for (auto& tile : scratch) {
            tile = lumo::imaging::ImageTile::create(first.size(), owner->pixelFormat(), {});
        }
    }
    for (size_t d = 0; d < n; ++d) {
        const PreprocessDataPtr passData =
            prepared && d < prepared->passes.size() ? prepared->passes[d] : PreprocessDataPtr();
        // Tile (d + 1) mod 2 is the one pass d - 1 wrote: pass 2 reads tile 1 and writes tile 0
        // over the result of pass 0, which is no longer needed. The passes must therefore run in
        // this order.
        const TiledFilter::SourceTiles inputs =
            d == 0 ? sources : TiledFilter::SourceTiles{scratch[(d + 1) % 2]};
        if (d + 1 == n) {
            tasks[d]->compute(destination, inputs, views[d], passData);
        } else {
            tasks[d]->compute(scratch[d % 2], inputs, views[d], passData);
        }
    }
}

}  // namespace filtering
}  // namespace lumo
