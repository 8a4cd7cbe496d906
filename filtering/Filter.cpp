/*
 * Carries a change of filter data to the live sources and the signal listeners. A setter first
 * stores through FilterData; if that reports a change, a virtual hook hands the live sources a
 * fresh snapshot and tells them at once, and a signal emission is queued. deliverNotifications
 * empties the queue when the holder is unlocked and no lock is left, which needs a filter wrapped
 * by makeSharedFilter. The source set and the queue each have a mutex, and neither is held while
 * sources or listeners run.
 */
#include "filtering/Filter.h"

#include <exception>

#include "common/libs/stdlib/debug/Log.h"
#include "filtering/FilterImageSource.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {

using lumo::util::Function0;
using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;
typedef lumo::thread::ScopedLock<lumo::thread::Mutex> Lock;

bool Filter::WeakSourceOrder::operator()(const WeakSharedPtr<FilterImageSource>& a,
                                         const WeakSharedPtr<FilterImageSource>& b) const {
    // std::less gives a total order even for unrelated pointers, which the built-in < does not
    // promise. Weak references with the same count() pointer are one entry, so adding a source
    // twice keeps one, and removal works with any reference that shares the pointer.
    return std::less<const void*>()(a.count(), b.count());
}

Filter::Filter(uint64_t maxHandleCount, bool cacheTiles)
    : FilterData(maxHandleCount), _cacheTiles(cacheTiles) {}

Filter::~Filter() = default;

Filter::SourceSet Filter::liveSources() {
    Lock lock(_liveSourcesMutex);
    // Returns a copy, so the mutex is free again before a source is called; a source added or
    // removed meanwhile changes the set, not the copy being walked.
    return _liveSources;
}

void Filter::addLiveSource(const WeakSharedPtr<FilterImageSource>& source) {
    Lock lock(_liveSourcesMutex);
    _liveSources.insert(source);
}

void Filter::removeLiveSource(const WeakSharedPtr<FilterImageSource>& source) {
    Lock lock(_liveSourcesMutex);
    _liveSources.erase(source);
}

template <class Fn>
void Filter::tellLiveSources(Snapshot snapshot, const Fn& tell) {
    const SourceSet sources = liveSources();
    if (sources.empty()) {
        return;
    }
    // One snapshot serves all sources told of this change. The setters store the new value before
    // they come here, so the snapshot already contains it.
    const FilterDataPtr data = snapshot == Snapshot::Fresh ? dataSnapshot() : FilterDataPtr();
    for (const WeakSharedPtr<FilterImageSource>& weak : sources) {
        // The strong reference keeps the source alive through both calls. A source that has gone
        // is skipped, and its entry stays until removeLiveSource.
        if (const SharedPtr<FilterImageSource> source = weak.lock()) {
            if (data) {
                source->setFilterData(data);
            }
            tell(*source);
        }
    }
}

void Filter::invalidate() {
    tellLiveSources(Snapshot::Kept, [](FilterImageSource& source) { source.invalidate(); });
}

bool Filter::usesSource(const FilterDataPtr&, const std::vector<lumo::math::Vec2i>&,
                        uint32_t) const {
    return true;
}

void* Filter::handleAdded(int64_t id) {
    tellLiveSources(Snapshot::Fresh, [id](FilterImageSource& source) { source.handleAdded(id); });
    return nullptr;
}

void Filter::handleRemoved(int64_t id, void* data) {
    tellLiveSources(Snapshot::Fresh,
                    [id, data](FilterImageSource& source) { source.handleRemoved(id, data); });
}

void Filter::parameterChanged(int32_t pidx) {
    tellLiveSources(Snapshot::Fresh, [this, pidx](FilterImageSource& source) {
        source.parameterChanged(pidx, *this);
    });
}

void Filter::handleParameterChanged(int64_t id, int32_t pidx) {
    tellLiveSources(Snapshot::Fresh, [this, id, pidx](FilterImageSource& source) {
        source.handleParameterChanged(id, pidx, *this);
    });
}

bool Filter::setParameter(int32_t pidx, uint64_t count, const float* values) {
    // False covers a refused value as well as an equal one: setting 0.5 over 0.5 tells neither
    // sources nor listeners.
    if (!setParameterValues(pidx, count, values)) {
        return false;
    }
    parameterChanged(pidx);
    // A plain pointer is enough in the callable: the queue belongs to this filter, and
    // deliverNotifications keeps the holder alive while it runs what it took out.
    Filter* self = this;
    queueNotification(Function0<void>([self, pidx] { self->_parameterChangedSignal.emit(pidx); }));
    return true;
}

void Filter::setParameterByName(const String& name, uint64_t count, const float* values) {
    const int32_t pidx = parameterIndex(name);
    if (pidx >= 0) {
        setParameter(pidx, count, values);
    }
}

void Filter::setParameter(const String& name, float v0) {
    const float v[1] = {v0};
    setParameterByName(name, 1, v);
}

void Filter::setParameter(const String& name, float v0, float v1) {
    const float v[2] = {v0, v1};
    setParameterByName(name, 2, v);
}

void Filter::setParameter(const String& name, float v0, float v1, float v2) {
    const float v[3] = {v0, v1, v2};
    setParameterByName(name, 3, v);
}

void Filter::setParameter(const String& name, float v0, float v1, float v2, float v3) {
    const float v[4] = {v0, v1, v2, v3};
    setParameterByName(name, 4, v);
}

bool Filter::setCustomParameter(int32_t pidx, const CustomParameterValue& value) {
    if (!setCustomParameterValue(pidx, value)) {
        return false;
    }
    parameterChanged(pidx);
    Filter* self = this;
    queueNotification(Function0<void>([self, pidx] { self->_parameterChangedSignal.emit(pidx); }));
    return true;
}

bool Filter::setCustomParameter(const String& name, const CustomParameterValue& value) {
    const int32_t pidx = parameterIndex(name);
    return pidx >= 0 && setCustomParameter(pidx, value);
}

bool Filter::setHandleParameter(int64_t id, int32_t pidx, uint64_t count, const float* values) {
    if (!setHandleParameterValues(id, pidx, count, values)) {
        return false;
    }
    handleParameterChanged(id, pidx);
    Filter* self = this;
    queueNotification(
        Function0<void>([self, id, pidx] { self->_handleParameterChangedSignal.emit(id, pidx); }));
    return true;
}

bool Filter::setHandleParameterByName(int64_t id, const String& name, uint64_t count,
                                      const float* values) {
    const int32_t pidx = handleParameterIndex(name);
    return pidx >= 0 && setHandleParameter(id, pidx, count, values);
}

bool Filter::setHandleParameter(int64_t id, const String& name, float v0) {
    const float v[1] = {v0};
    return setHandleParameterByName(id, name, 1, v);
}

bool Filter::setHandleParameter(int64_t id, const String& name, float v0, float v1) {
    const float v[2] = {v0, v1};
    return setHandleParameterByName(id, name, 2, v);
}

bool Filter::setHandleParameter(int64_t id, const String& name, float v0, float v1, float v2) {
    const float v[3] = {v0, v1, v2};
    return setHandleParameterByName(id, name, 3, v);
}

bool Filter::setHandleParameter(int64_t id, const String& name, float v0, float v1, float v2,
                                float v3) {
    const float v[4] = {v0, v1, v2, v3};
    return setHandleParameterByName(id, name, 4, v);
}

int64_t Filter::addHandle() {
    const int64_t id = FilterData::addHandle();
    if (id < 0) {
        return -1;
    }
    // The handle is in the data before handleAdded runs, so an override can read its starting
    // values and the snapshot sent by the base includes it. The pointer it returns is stored after
    // that.
    setHandleData(id, handleAdded(id));
    // No setter has announced the starting values of a new handle, so the sources are told of each
    // here. Listeners get the one handlesChanged signal instead.
    for (int32_t i = 0; i < handleParameterCount(); ++i) {
        handleParameterChanged(id, i);
    }
    Filter* self = this;
    queueNotification(Function0<void>([self] { self->_handlesChangedSignal.emit(); }));
    return id;
}

void Filter::removeHandle(int64_t id) {
    if (!hasHandle(id)) {
        return;
    }
    // The data pointer has to be read before the handle is erased. Erasing comes before
    // handleRemoved, so the snapshot sent out no longer holds the handle and the hook depends on
    // the pointer passed to it.
    void* data = handleData(id);
    FilterData::removeHandle(id);
    handleRemoved(id, data);
    Filter* self = this;
    queueNotification(Function0<void>([self] { self->_handlesChangedSignal.emit(); }));
}

bool Filter::copyParameters(const Filter& other) {
    // Refused before anything is altered; passing this test also leaves room for the handles added
    // below.
    if (other.handleCount() > maxHandleCount()) {
        return false;
    }
    while (handleCount() > other.handleCount()) {
        removeHandle(*handlesBegin());
    }
    while (handleCount() < other.handleCount()) {
        if (addHandle() < 0) {
            break;
        }
    }
    for (int32_t i = 0; i < other.parameterCount(); ++i) {
        const ParameterInfo* info = other.parameterInfo(i);
        const int32_t mine = parameterIndex(info->name);
        if (mine >= 0) {
            setParameter(mine, info->components, info->values);
        }
    }
    HandleIterator theirs = other.handlesBegin();
    // Handles are paired by position, not by id: with ids 4 and 7 here and 1 and 2 there, 4 takes
    // the values of 1 and 7 those of 2. Handle parameters are matched by index, unlike the name
    // lookup above, so both filters need them in the same order.
    for (HandleIterator it = handlesBegin(); it != handlesEnd() && theirs != other.handlesEnd();
         ++it, ++theirs) {
        for (int32_t i = 0; i < other.handleParameterCount(); ++i) {
            const float* values = other.handleParameterValues(*theirs, i);
            if (values) {
                setHandleParameter(*it, i, other.handleParameterInfo(i)->components, values);
            }
        }
    }
    return true;
}

FilterDataPtr Filter::dataSnapshot() const {
    // Copies just the FilterData part of the filter; signals, queue and live sources stay behind.
    return FilterDataPtr(new FilterData(*this));
}

void Filter::queueNotification(const Function0<void>& callable) {
    Lock lock(_notificationsMutex);
    _notifications.push_back(callable);
}

void Filter::deliverNotifications() {
    const SharedFilter holder = _selfRef.lock();
    // Leaving early keeps the queue intact for a later call that finds the lock count at zero.
    // Callables queued before the filter has a holder wait in the same way.
    if (!holder || holder->lockCount() > 0) {
        return;
    }
    std::deque<Function0<void>> pending;
    {
        Lock lock(_notificationsMutex);
        // Swapping under the mutex lets the listeners run without it. One that changes the filter
        // again queues into the emptied _notifications, which a later call delivers.
        pending.swap(_notifications);
    }
    // This runs inside the release of a lock: nothing may leave it, or the process ends.
    while (!pending.empty()) {
        try {
            pending.front()();
        } catch (const std::exception& e) {
            LUMO_LOGF(ERROR, "Filter: a notification listener threw an exception: %*") % e.what();
        } catch (...) {
            LUMO_LOGF(ERROR, "Filter: a notification listener threw an unknown exception");
        }
        pending.pop_front();
    }
}

SharedFilter Filter::makeSharedFilter(Filter* filter) {
    if (!filter->_selfRef.isNull()) {
        LUMO_FAIL("filter->_selfRef.isNull()");
        return filter->_selfRef.lock();
    }
    // The unlock callback keeps a plain pointer, because a SharedFilter stored inside the holder
    // would keep the holder alive for ever.
    SharedFilter holder(
        new FilterHolder(filter, Function0<void>([filter] { filter->deliverNotifications(); })));
    filter->_selfRef = holder;
    return holder;
}

ImagePyramidPtr Filter::createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) {
    using lumo::imaging::ImagePyramid;
    int levels = 1;
    bool single = true;
    // A source the filter does not read may come without a pyramid.
    for (const ImagePyramidPtr& pyramid : sources) {
        if (pyramid) {
            levels = std::max(levels, pyramid->levelCount());
            single = single && pyramid->isSingleImage();
        }
    }
    std::vector<ImagePtr> outputs;
    for (int i = 0; i < levels; ++i) {
        std::vector<ImagePtr> inputs;
        for (const ImagePyramidPtr& pyramid : sources) {
            // An empty image keeps the place of an absent pyramid, so the position in inputs still
            // names the source. The level count is the largest among the sources: with 1 and 4
            // levels, the first pyramid is also asked for levels 1 to 3.
            inputs.push_back(pyramid ? pyramid->level(i) : ImagePtr());
        }
        const ImagePtr output = createResultImage(inputs);
        // If level 1 repeats the size of level 0, one output is left and the result is a single
        // image; if level 2 repeats level 1, two outputs are kept and the result is a pyramid.
        if (i > 0 && output->size() == outputs.back()->size()) {
            // A fixed-size output: every further level would be the same image.
            single = outputs.size() == 1;
            break;
        }
        outputs.push_back(output);
    }
    if (single) {
        return ImagePyramid::createSingle(outputs.front());
    }
    return ImagePyramid::create(outputs);
}

}  // namespace filtering
}  // namespace lumo
